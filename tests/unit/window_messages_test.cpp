// The window manager's message sequences: creation, destruction, showing, placing, the queue
// and painting, observed through a window procedure that records what it receives.
#include "platform/host/host_events.h"
#include "platform/testing.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
};

std::vector<Received> received;
LRESULT create_answer = 0;
bool validate_on_paint = true;
UINT position_flags = 0; // of the last WM_WINDOWPOSCHANGED

LRESULT RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received.push_back({hWnd, msg, wParam});
    switch (msg) {
    case WM_CREATE:
        return create_answer;
    case WM_PAINT:
        if (!validate_on_paint)
            return 0;
        break;
    case WM_WINDOWPOSCHANGED:
        position_flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
        break;
    default:
        break;
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

std::vector<UINT> Messages() {
    std::vector<UINT> out;
    for (const Received& r : received)
        out.push_back(r.message);
    return out;
}

int Count(UINT message) {
    int n = 0;
    for (const Received& r : received)
        n += r.message == message;
    return n;
}

class WindowMessages : public ::testing::Test {
  protected:
    void SetUp() override {
        received.clear();
        create_answer = 0;
        validate_on_paint = true;
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = RecordingProc;
        wc.cbWndExtra = 4;
        wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
        wc.lpszClassName = "Recorder";
        RegisterClass(&wc);
    }

    HWND Make(DWORD style, int x = 10, int y = 20, int w = 200, int h = 100) {
        return CreateWindow("Recorder", "Caption", style, x, y, w, h, 0, 0, 0, nullptr);
    }

    // Runs the queue until it is empty, as a message loop would.
    void Pump() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(msg.wParam);
                break;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
};

TEST_F(WindowMessages, CreationSequenceOfHiddenAndVisibleWindows) {
    struct Case {
        DWORD style;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {WS_OVERLAPPED,
         {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
        {WS_OVERLAPPED | WS_VISIBLE,
         {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
          WM_SHOWWINDOW}},
    };
    for (const Case& c : cases) {
        received.clear();
        HWND hWnd = Make(c.style);
        ASSERT_NE(hWnd, 0);
        EXPECT_EQ(Messages(), c.expected) << "style " << std::hex << c.style;
        EXPECT_EQ(IsWindowVisible(hWnd), (c.style & WS_VISIBLE) ? TRUE : FALSE);
        for (const Received& r : received)
            EXPECT_EQ(r.hwnd, hWnd);
        DestroyWindow(hWnd);
    }
}

TEST_F(WindowMessages, CreateStructCarriesTheCreationParameter) {
    static void* seen_param = nullptr;
    static std::string seen_name;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
            seen_param = cs->lpCreateParams;
            seen_name = cs->lpszName;
        }
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "ParamCheck";
    ASSERT_NE(RegisterClass(&wc), 0);
    int object = 0;
    HWND hWnd = CreateWindow("paramcheck", "Named", 0, 0, 0, 50, 50, 0, 0, 0, &object);
    ASSERT_NE(hWnd, 0) << "class names match without regard to case";
    EXPECT_EQ(seen_param, &object);
    EXPECT_EQ(seen_name, "Named");
}

TEST_F(WindowMessages, RefusedCreationGivesNoWindow) {
    create_answer = -1;
    HWND hWnd = Make(WS_VISIBLE);
    EXPECT_EQ(hWnd, 0);
    EXPECT_EQ(Count(WM_DESTROY), 1);
    EXPECT_EQ(Count(WM_NCDESTROY), 1);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
}

TEST_F(WindowMessages, RegisteringTheSameClassTwiceFails) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "RECORDER";
    EXPECT_EQ(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(nullptr), 0);
}

TEST_F(WindowMessages, DestructionSendsDestroyThenNcDestroyAndTheHandleGoesStale) {
    HWND hWnd = Make(WS_VISIBLE);
    received.clear();
    EXPECT_TRUE(DestroyWindow(hWnd));
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_FALSE(DestroyWindow(hWnd));
    // Every call on a stale handle fails harmlessly.
    RECT r{1, 2, 3, 4};
    GetWindowRect(hWnd, &r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(SendMessage(hWnd, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(hWnd, WM_USER, 0, 0));
    EXPECT_FALSE(ShowWindow(hWnd, SW_SHOW));
    EXPECT_EQ(BeginPaint(hWnd, nullptr), 0);
    EXPECT_EQ(SetWindowWord(hWnd, 0, 7), 0);
    MoveWindow(hWnd, 0, 0, 10, 10, TRUE);
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
}

TEST_F(WindowMessages, CloseButtonLeadsToDestroyThroughDefaultProcessing) {
    HWND hWnd = Make(WS_VISIBLE);
    received.clear();
    PostMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    std::vector<UINT> expected = {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY};
    std::vector<UINT> got;
    for (UINT m : Messages())
        if (m != WM_PAINT && m != WM_ERASEBKGND && m != WM_KILLFOCUS && m != WM_SETFOCUS)
            got.push_back(m);
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(WindowMessages, WindowWordsHoldWhatWasSetWithinTheClassBytes) {
    HWND hWnd = Make(0);
    EXPECT_EQ(GetWindowWord(hWnd, 0), 0);
    EXPECT_EQ(SetWindowWord(hWnd, 0, 0xBEEF), 0);
    EXPECT_EQ(SetWindowWord(hWnd, 2, 0x1234), 0);
    EXPECT_EQ(GetWindowWord(hWnd, 0), 0xBEEF);
    EXPECT_EQ(GetWindowWord(hWnd, 2), 0x1234);
    EXPECT_EQ(SetWindowWord(hWnd, 0, 1), 0xBEEF);
    // Outside the four extra bytes nothing is read or written.
    for (int index : {3, 4, -1, -6, 1000}) {
        EXPECT_EQ(SetWindowWord(hWnd, index, 9), 0) << index;
        EXPECT_EQ(GetWindowWord(hWnd, index), 0) << index;
    }
}

TEST_F(WindowMessages, MoveWindowGivesTheClientAreaTheOuterSizeLessTheFrame) {
    HWND hWnd = Make(WS_VISIBLE, 5, 6, 30, 0);
    RECT window, client;
    GetWindowRect(hWnd, &window);
    GetClientRect(hWnd, &client);
    int diff_x = (window.right - window.left) - client.right;
    int diff_y = (window.bottom - window.top) - client.bottom;
    EXPECT_GE(diff_x, 0);
    EXPECT_GE(diff_y, 0);
    received.clear();
    MoveWindow(hWnd, window.left, window.top, 300 + diff_x, 240 + diff_y, TRUE);
    GetClientRect(hWnd, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 240);
    GetWindowRect(hWnd, &window);
    EXPECT_EQ(window.left, 5);
    EXPECT_EQ(window.top, 6);
    EXPECT_EQ(Count(WM_SIZE), 1);
    EXPECT_EQ(Count(WM_MOVE), 0) << "the corner did not move";
    RECT update;
    EXPECT_TRUE(GetUpdateRect(hWnd, &update, FALSE));
    EXPECT_EQ(update.right, 300);
    EXPECT_EQ(update.bottom, 240);
}

// A frame the desktop gives the window later keeps its client area and its top-left corner;
// the outer rectangle grows by the frame, and the window hears of it once, as a frame change.
TEST_F(WindowMessages, AFrameGivenLaterKeepsTheClientAreaAndIsTold) {
    HWND hWnd = Make(WS_VISIBLE, 5, 6, 300, 200);
    RECT client_before;
    GetClientRect(hWnd, &client_before);
    received.clear();
    win16::testing::SetFrameByDesktop(hWnd, RECT{2, 21, 3, 4});
    ASSERT_EQ(Messages(), std::vector<UINT>{WM_WINDOWPOSCHANGED});
    EXPECT_EQ(position_flags & (SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE),
              SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE);
    RECT window, client;
    GetWindowRect(hWnd, &window);
    GetClientRect(hWnd, &client);
    EXPECT_EQ(client.right, client_before.right);
    EXPECT_EQ(client.bottom, client_before.bottom);
    EXPECT_EQ(window.left, 5);
    EXPECT_EQ(window.top, 6);
    EXPECT_EQ(window.right - window.left, client.right + 2 + 3);
    EXPECT_EQ(window.bottom - window.top, client.bottom + 21 + 4);
    POINT origin{0, 0};
    ClientToScreen(hWnd, &origin);
    EXPECT_EQ(origin.x, 5 + 2);
    EXPECT_EQ(origin.y, 6 + 21);
}

TEST_F(WindowMessages, ShowStatesAndIconic) {
    struct Case {
        int show;
        bool visible;
        bool iconic;
    };
    const Case cases[] = {
        {SW_SHOWMINNOACTIVE, true, true}, {SW_SHOW, true, true},     {SW_HIDE, false, true},
        {SW_RESTORE, true, false},        {SW_MINIMIZE, true, true}, {SW_SHOWNORMAL, true, false},
    };
    HWND hWnd = Make(0);
    for (const Case& c : cases) {
        ShowWindow(hWnd, c.show);
        EXPECT_EQ(IsWindowVisible(hWnd) != FALSE, c.visible) << c.show;
        EXPECT_EQ(IsIconic(hWnd) != FALSE, c.iconic) << c.show;
    }
    EXPECT_TRUE(ShowWindow(hWnd, SW_HIDE)) << "it was visible before";
    EXPECT_FALSE(ShowWindow(hWnd, SW_HIDE)) << "it was hidden before";
}

TEST_F(WindowMessages, RestoringAHiddenIconicWindowKeepsItHidden) {
    HWND hWnd = Make(WS_VISIBLE);
    ShowWindow(hWnd, SW_MINIMIZE);
    ShowWindow(hWnd, SW_HIDE);
    DefWindowProc(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(hWnd));
    EXPECT_FALSE(IsWindowVisible(hWnd));
    ShowWindow(hWnd, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(hWnd));
    EXPECT_FALSE(IsIconic(hWnd));
}

TEST_F(WindowMessages, AnInvalidatedWindowGetsExactlyOnePaint) {
    HWND hWnd = Make(WS_VISIBLE);
    Pump();
    received.clear();
    RECT a{0, 0, 10, 10}, b{50, 50, 60, 60};
    InvalidateRect(hWnd, &a, FALSE);
    InvalidateRect(hWnd, &b, TRUE);
    Pump();
    EXPECT_EQ(Count(WM_PAINT), 1);
    EXPECT_EQ(Count(WM_ERASEBKGND), 1);
    Pump();
    EXPECT_EQ(Count(WM_PAINT), 1) << "validated by the default processing";
    // The erase painted the class brush over the update area.
    EXPECT_EQ(win16::testing::ClientPixel(hWnd, 55, 55), RGB(192, 192, 192));
}

TEST_F(WindowMessages, PaintComesAfterPostedMessagesAndQuitBeforePaint) {
    HWND hWnd = Make(WS_VISIBLE);
    Pump();
    received.clear();
    InvalidateRect(hWnd, nullptr, FALSE);
    PostMessage(hWnd, WM_USER, 1, 0);
    PostMessage(hWnd, WM_USER, 2, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 2);
    PostQuitMessage(7);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, hWnd);
}

TEST_F(WindowMessages, BeginPaintValidatesAlsoOutsidePaint) {
    HWND hWnd = Make(WS_VISIBLE);
    Pump();
    InvalidateRect(hWnd, nullptr, TRUE);
    received.clear();
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    EXPECT_NE(hdc, 0);
    EXPECT_EQ(ps.hdc, hdc);
    EXPECT_EQ(ps.rcPaint.right, 200);
    EXPECT_EQ(Count(WM_ERASEBKGND), 1);
    EndPaint(hWnd, &ps);
    EXPECT_FALSE(GetUpdateRect(hWnd, nullptr, FALSE));
    Pump();
    EXPECT_EQ(Count(WM_PAINT), 0);
}

TEST_F(WindowMessages, UpdateWindowPaintsAtOnceAndOnlyWhenNeeded) {
    HWND hWnd = Make(WS_VISIBLE);
    Pump();
    received.clear();
    UpdateWindow(hWnd);
    EXPECT_EQ(Count(WM_PAINT), 0);
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
    EXPECT_EQ(Count(WM_PAINT), 1);
}

TEST_F(WindowMessages, TranslateMessageTypesTheCharacterOfAKey) {
    HWND hWnd = Make(WS_VISIBLE);
    Pump();
    struct Case {
        WPARAM vk;
        WPARAM expected_char; // 0: no WM_CHAR
    };
    const Case cases[] = {{'S', 's'},        {'7', '7'},    {VK_SPACE, ' '},
                          {VK_ESCAPE, 0x1B}, {VK_PRIOR, 0}, {VK_NEXT, 0}};
    for (const Case& c : cases) {
        received.clear();
        PostMessage(hWnd, WM_KEYDOWN, c.vk, 1);
        Pump();
        std::vector<WPARAM> chars;
        for (const Received& r : received)
            if (r.message == WM_CHAR)
                chars.push_back(r.wParam);
        if (c.expected_char == 0)
            EXPECT_TRUE(chars.empty()) << c.vk;
        else
            EXPECT_EQ(chars, std::vector<WPARAM>{c.expected_char}) << c.vk;
    }
}

TEST_F(WindowMessages, FocusMovesWithKillAndSetFocus) {
    HWND first = Make(WS_VISIBLE), second = Make(WS_VISIBLE);
    SetFocus(first);
    received.clear();
    EXPECT_EQ(SetFocus(second), first);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].hwnd, first);
    EXPECT_EQ(received[0].message, WM_KILLFOCUS);
    EXPECT_EQ(received[1].hwnd, second);
    EXPECT_EQ(received[1].message, WM_SETFOCUS);
    EXPECT_EQ(GetFocus(), second);
    DestroyWindow(second);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(WindowMessages, ClientToScreenAddsTheClientOrigin) {
    HWND hWnd = Make(WS_VISIBLE, 40, 50);
    POINT p{3, 4};
    ClientToScreen(hWnd, &p);
    RECT window;
    GetWindowRect(hWnd, &window);
    EXPECT_GE(p.x, window.left + 3);
    EXPECT_GE(p.y, window.top + 4);
}

} // namespace

// The context-menu key and Shift+F10, as the desktop reports them, ask for the context menu
// (WM_CONTEXTMENU, point -1, -1) and type nothing; F10 alone and a held key's repeats do not.
TEST_F(WindowMessages, TheKeyboardAsksForTheContextMenu) {
    HWND hWnd = Make(WS_VISIBLE);
    Pump();
    struct Case {
        const char* name;
        WPARAM vk;
        bool shift;
        bool repeat;
        int menus;
    };
    const Case cases[] = {
        {"ContextMenuKey", VK_APPS, false, false, 1},    {"ShiftF10", VK_F10, true, false, 1},
        {"F10Alone", VK_F10, false, false, 0},           {"ShiftSpace", VK_SPACE, true, false, 0},
        {"HeldContextMenuKey", VK_APPS, false, true, 0},
    };
    for (const Case& c : cases) {
        received.clear();
        win16::QueueKeyDown(hWnd, c.vk, false, c.repeat, u"", c.shift);
        win16::QueueKeyUp(hWnd, c.vk, false, c.shift);
        MSG msg;
        std::vector<LPARAM> points;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_CONTEXTMENU) {
                points.push_back(msg.lParam);
                EXPECT_EQ(msg.wParam, hWnd) << c.name;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        EXPECT_EQ(static_cast<int>(points.size()), c.menus) << c.name;
        for (LPARAM point : points)
            EXPECT_EQ(point, -1) << c.name;
    }
}

// Shift as it was held with the key message last taken from the queue.
TEST_F(WindowMessages, GetKeyStateFollowsTheKeyBeingHandled) {
    HWND hWnd = Make(WS_VISIBLE);
    Pump();
    win16::QueueKeyDown(hWnd, 'A', false, false, u"A", true);
    win16::QueueKeyDown(hWnd, 'B', false, false, u"b", false);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

// A disabled window hears WM_ENABLE, takes no keys or clicks from the desktop, follows the
// desktop's iconify and restore without a system command, and keeps its close button shut.
TEST_F(WindowMessages, ADisabledWindowTakesNoInputAndFollowsTheDesktopsState) {
    HWND hWnd = Make(WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX);
    Pump();
    received.clear();
    EXPECT_FALSE(EnableWindow(hWnd, FALSE)) << "it was enabled";
    EXPECT_TRUE(EnableWindow(hWnd, FALSE)) << "it was disabled";
    EXPECT_EQ(Count(WM_ENABLE), 1);
    EXPECT_FALSE(IsWindowEnabled(hWnd));

    received.clear();
    win16::QueueKeyDown(hWnd, VK_SPACE, false, false, u" ");
    win16::QueueMouse(hWnd, WM_RBUTTONDOWN, 5, 5);
    win16::QueueSystemCommand(hWnd, SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(hWnd));
    win16::QueueSystemCommand(hWnd, SC_RESTORE);
    EXPECT_FALSE(IsIconic(hWnd));
    win16::QueueSystemCommand(hWnd, SC_CLOSE);
    Pump();
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_TRUE(IsWindowVisible(hWnd));
    EXPECT_EQ(Count(WM_KEYDOWN) + Count(WM_RBUTTONDOWN) + Count(WM_SYSCOMMAND), 0);
    EXPECT_EQ(Count(WM_SIZE), 2) << "iconified and restored";

    EnableWindow(hWnd, TRUE);
    EXPECT_TRUE(IsWindowEnabled(hWnd));
    received.clear();
    win16::QueueSystemCommand(hWnd, SC_MINIMIZE);
    Pump();
    EXPECT_EQ(Count(WM_SYSCOMMAND), 1);
    EXPECT_TRUE(IsIconic(hWnd));
}
