// The message queue: posted and input messages in order, then the quit message, then WM_PAINT
// for windows with something to paint; when there is nothing, the host's events are awaited.
#include "platform/core/message_queue.h"

#include "platform/core/layer_limits.h"
#include "platform/core/testing_state.h"
#include "platform/core/trace.h"
#include "platform/core/window_record.h"
#include "platform/host/host.h"
#include "platform/host/host_events.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

namespace win16 {
namespace {

struct QueuedMessage {
    MSG msg;
    std::u16string text; // what a key-down types, for TranslateMessage
    bool shift = false;  // Shift was held with a key of the host's
};

std::deque<QueuedMessage> queue;
// Texts of the host's key-downs taken from the queue, by time stamp, for TranslateMessage.
std::deque<std::pair<DWORD, std::u16string>> key_texts;
bool quit_pending = false;
int quit_code = 0;
DWORD input_clock = 0;
// Whether Shift was held with the key message last taken from the queue (GetKeyState).
bool shift_down = false;

// A time stamp for a new message; strictly increasing, so it also names the message.
DWORD NextTime() {
    return ++input_clock;
}

bool InFilter(const MSG& msg, HWND hWnd, UINT low, UINT high) {
    if (hWnd != 0 && msg.hwnd != hWnd)
        return false;
    if (low == 0 && high == 0)
        return true;
    return msg.message >= low && msg.message <= high;
}

void Enqueue(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, std::u16string text = {},
             bool shift = false) {
    QueuedMessage entry{};
    entry.msg.hwnd = hWnd;
    entry.msg.message = message;
    entry.msg.wParam = wParam;
    entry.msg.lParam = lParam;
    entry.msg.time = NextTime();
    entry.text = std::move(text);
    entry.shift = shift;
    queue.push_back(std::move(entry));
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

// Whether the host's input for a window is to be dropped: the window is gone or disabled.
bool RefusesInput(HWND hWnd) {
    WindowRecord* w = FindWindow(hWnd);
    return w == nullptr || w->disabled;
}

// The first window (in slot order) that waits for WM_PAINT and passes the filter.
HWND WindowToPaint(HWND filter) {
    if (filter != 0) {
        WindowRecord* w = FindWindow(filter);
        return w != nullptr && w->update_pending ? filter : 0;
    }
    for (HWND h : LiveHandles(ObjectKind::Window)) {
        WindowRecord* w = FindWindow(h);
        if (w->update_pending)
            return h;
    }
    return 0;
}

// Takes the next message that passes the filter, without waiting. Posted and input messages
// come first, then the quit message, then paint messages.
bool TakeMessage(MSG* msg, HWND hWnd, UINT low, UINT high, bool remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!InFilter(it->msg, hWnd, low, high))
            continue;
        *msg = it->msg;
        if (remove) {
            if (IsKeyMessage(it->msg.message))
                shift_down = it->shift;
            if (!it->text.empty()) {
                key_texts.emplace_back(it->msg.time, std::move(it->text));
                if (key_texts.size() > kKeyTextsKept)
                    key_texts.pop_front();
            }
            queue.erase(it);
        }
        return true;
    }
    if (quit_pending) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(quit_code);
        msg->time = NextTime();
        if (remove)
            quit_pending = false;
        return true;
    }
    if (low == 0 && high == 0 ? true : (WM_PAINT >= low && WM_PAINT <= high)) {
        HWND paint = WindowToPaint(hWnd);
        if (paint != 0) {
            *msg = MSG{};
            msg->hwnd = paint;
            msg->message = WM_PAINT;
            msg->time = NextTime();
            return true;
        }
    }
    return false;
}

// The character a key types when the host gave no text: letters in lower case, digits and the
// keys that have a control character.
char16_t CharacterOfKey(WPARAM vk) {
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<char16_t>(vk - 'A' + 'a');
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE)
        return static_cast<char16_t>(vk);
    switch (vk) {
    case VK_RETURN:
        return u'\r';
    case VK_ESCAPE:
        return 0x1B;
    case VK_BACK:
        return 0x08;
    case VK_TAB:
        return u'\t';
    default:
        return 0;
    }
}

} // namespace

void testing_state::ResetQueue() {
    queue.clear();
    key_texts.clear();
    quit_pending = false;
    quit_code = 0;
    input_clock = 0;
    shift_down = false;
}

bool RunModalLoop(const std::function<bool()>& done, const std::function<void()>& idle) {
    while (!done()) {
        MSG msg;
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(msg.wParam);
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        host::ProcessEvents();
        if (done() || !queue.empty() || quit_pending)
            continue;
        if (idle) {
            idle();
            continue;
        }
        if (testing_state::RunIdleHook())
            continue;
        host::WaitForEvents();
    }
    return true;
}

std::string MessageName(UINT message) {
    struct Name {
        UINT message;
        const char* name;
    };
    static constexpr Name names[] = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_INITMENU, "WM_INITMENU"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
    };
    for (const Name& n : names)
        if (n.message == message)
            return n.name;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

void QueueKeyDown(HWND hWnd, WPARAM virtual_key, bool alt, bool repeat, const std::u16string& text,
                  bool shift) {
    if (RefusesInput(hWnd))
        return;
    LPARAM lParam = 1;
    if (alt)
        lParam |= LPARAM{1} << 29;
    if (repeat)
        lParam |= LPARAM{1} << 30;
    Enqueue(hWnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtual_key, lParam, text, shift);
}

void QueueKeyUp(HWND hWnd, WPARAM virtual_key, bool alt, bool shift) {
    if (RefusesInput(hWnd))
        return;
    LPARAM lParam = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    if (alt)
        lParam |= LPARAM{1} << 29;
    Enqueue(hWnd, alt ? WM_SYSKEYUP : WM_KEYUP, virtual_key, lParam, {}, shift);
}

void QueueMouse(HWND hWnd, UINT message, int x, int y) {
    if (RefusesInput(hWnd))
        return;
    Enqueue(hWnd, message, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// A disabled window follows the desktop's iconify and restore at once, as the desktop does it
// with the modal dialog that owns it; the program hears of it by WM_SIZE only, so nothing it
// does on a restore happens behind its dialog.
void QueueSystemCommand(HWND hWnd, WPARAM command) {
    WindowRecord* w = FindWindow(hWnd);
    if (w == nullptr)
        return;
    if (!w->disabled) {
        Enqueue(hWnd, WM_SYSCOMMAND, command, 0);
        return;
    }
    if (command == SC_MINIMIZE && w->visible && !w->iconic)
        ShowWindow(hWnd, SW_SHOWMINNOACTIVE);
    else if (command == SC_RESTORE && w->visible && w->iconic)
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
}

void ForgetWindow(HWND hWnd) {
    std::erase_if(queue, [hWnd](const QueuedMessage& m) { return m.msg.hwnd == hWnd; });
}

} // namespace win16

using namespace win16;

// Waits for the next message of the filter; FALSE for WM_QUIT.
BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    MSG scratch;
    MSG* msg = lpMsg != nullptr ? lpMsg : &scratch;
    for (;;) {
        if (TakeMessage(msg, hWnd, wMsgFilterMin, wMsgFilterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        host::ProcessEvents();
        if (!queue.empty() || quit_pending)
            continue;
        if (testing_state::RunIdleHook())
            continue;
        host::WaitForEvents();
    }
}

// Takes (or looks at) the next message of the filter without waiting; FALSE when there is none.
BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    MSG scratch;
    MSG* msg = lpMsg != nullptr ? lpMsg : &scratch;
    return TakeMessage(msg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0)
               ? TRUE
               : FALSE;
}

// Posts WM_CHAR (WM_SYSCHAR with Alt) for what a key-down types; TRUE when it posted any. The
// context-menu key and Shift+F10 post WM_CONTEXTMENU instead, with the point -1, -1 that says
// the keyboard asked for the window's context menu.
BOOL TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    if (lpMsg->message == WM_KEYDOWN &&
        (lpMsg->wParam == VK_APPS || (lpMsg->wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))) {
        if ((lpMsg->lParam & (LPARAM{1} << 30)) == 0)
            Enqueue(lpMsg->hwnd, WM_CONTEXTMENU, lpMsg->hwnd, -1);
        return TRUE;
    }
    std::u16string text;
    // The host's key-downs carry their text; find it by the message's time stamp.
    auto known = std::find_if(key_texts.begin(), key_texts.end(),
                              [lpMsg](const auto& entry) { return entry.first == lpMsg->time; });
    if (known != key_texts.end()) {
        text = known->second;
        key_texts.erase(known);
    } else {
        char16_t c = CharacterOfKey(lpMsg->wParam);
        if (c != 0)
            text.push_back(c);
    }
    UINT char_message = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (char16_t c : text)
        Enqueue(lpMsg->hwnd, char_message, static_cast<WPARAM>(c), lpMsg->lParam);
    return text.empty() ? FALSE : TRUE;
}

// Hands a message to its window's procedure and returns the answer.
LRESULT DispatchMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr)
        return 0;
    // A message posted to no window (hwnd 0) has no procedure to go to.
    WindowRecord* w = lpMsg->hwnd != 0 ? WindowArgument(lpMsg->hwnd) : nullptr;
    if (w == nullptr || w->proc == nullptr)
        return 0;
    if (TraceEnabled("message")) {
        char line[96];
        std::snprintf(line, sizeof line, "message 0x%04X %s 0x%04X 0x%08lX", lpMsg->hwnd,
                      MessageName(lpMsg->message).c_str(), lpMsg->wParam,
                      static_cast<unsigned long>(static_cast<DWORD>(lpMsg->lParam)));
        TraceLine("message", line);
    }
    return w->proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// Appends a message to the queue; FALSE for an unknown window (0 posts to the thread).
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd != 0 && WindowArgument(hWnd) == nullptr)
        return FALSE;
    Enqueue(hWnd, msg, wParam, lParam);
    return TRUE;
}

// Calls the window's procedure at once; 0 for an unknown window.
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    return w->proc(hWnd, msg, wParam, lParam);
}

// Shift as it was held with the key message last taken from the queue; every other key reads as
// up.
SHORT GetKeyState(int nVirtKey) {
    return nVirtKey == static_cast<int>(VK_SHIFT) && shift_down ? SHORT(-32768) : SHORT(0);
}

// Makes GetMessage return FALSE with this code once the queue is drained.
void PostQuitMessage(int nExitCode) {
    quit_pending = true;
    quit_code = nExitCode;
}
