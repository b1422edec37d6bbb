// Handles that cannot lie: every call of the interface that takes a handle refuses 0, a freed
// handle, a handle of another kind and a handle whose slot now holds a newer object, changes
// nothing, and says so on the "handle" trace channel.
#include "platform/testing.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr HANDLE kSlotBits = 0x0FFF;

LRESULT OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

HWND NewWindow() {
    return CreateWindow("HandleOwner", "Owner", 0, 0, 0, 40, 30, 0, 0, 0, nullptr);
}

// Handles of one family gone bad: one freed (its slot still free), one freed whose slot now holds
// a newer object, and that newer object's own. Objects are made and freed until one lands in
// the slot of the second.
struct StaleHandles {
    HANDLE freed = 0;
    HANDLE reused = 0;
    HANDLE newer = 0;
};

StaleHandles MakeStale(const std::function<HANDLE()>& make,
                       const std::function<void(HANDLE)>& free) {
    StaleHandles stale;
    stale.reused = make();
    free(stale.reused);
    for (int k = 0; k < 3 * 4096 && stale.newer == 0; ++k) {
        HANDLE h = make();
        if ((h & kSlotBits) == (stale.reused & kSlotBits))
            stale.newer = h;
        else
            free(h);
    }
    EXPECT_NE(stale.newer, 0) << "the slot of " << stale.reused << " was never reused";
    stale.freed = make();
    free(stale.freed);
    return stale;
}

// One call that takes a handle of some kind, made with a bad one: true when it refused.
struct HandleCall {
    const char* name;  // as the trace names the call
    const char* kind;  // window, dialog, menu, dc, object, brush, icon, memory
    bool zero_is_none; // 0 is a valid "none" here, not a bad handle
    std::function<bool(HANDLE)> refuses;
};

class Handles : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.cbWndExtra = 2;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "HandleOwner";
        RegisterClass(&wc);
        window = NewWindow();
        menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 7, "item");
        dc = CreateCompatibleDC(0);
        pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
        icon = LoadIcon(0, IDI_APPLICATION);
        ASSERT_TRUE(window && menu && dc && pen && block && icon);

        stale_window = MakeStale(NewWindow, [](HANDLE h) { DestroyWindow(h); });
        stale_menu = MakeStale(CreatePopupMenu, [](HANDLE h) { DestroyMenu(h); });
        stale_dc = MakeStale([] { return CreateCompatibleDC(0); }, [](HANDLE h) { DeleteDC(h); });
        stale_object = MakeStale([] { return CreateSolidBrush(RGB(9, 9, 9)); },
                                 [](HANDLE h) { DeleteObject(h); });
        stale_memory = MakeStale([] { return GlobalAlloc(GMEM_MOVEABLE, 4); },
                                 [](HANDLE h) { GlobalFree(h); });
        win16::testing::CaptureTrace("handle",
                                     [this](const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override { win16::testing::StopCapturingTrace(); }

    // The bad handles for a call of this kind: 0, freed, another kind's, a reused slot's.
    std::vector<std::pair<const char*, HANDLE>> BadHandles(const std::string& kind) const {
        const StaleHandles& stale = kind == "window" || kind == "dialog" ? stale_window
                                    : kind == "menu"                     ? stale_menu
                                    : kind == "dc"                       ? stale_dc
                                    : kind == "memory"                   ? stale_memory
                                                                         : stale_object;
        // Another kind: a menu for calls on windows, a window for every other call, and for a
        // call on dialogs a window that is no dialog.
        HANDLE other = kind == "window" ? menu : window;
        return {{"zero", 0},
                {"freed", stale.freed},
                {"other kind", other},
                {"reused slot", stale.reused}};
    }

    HWND window = 0;
    HMENU menu = 0;
    HDC dc = 0;
    HPEN pen = 0;
    HGLOBAL block = 0;
    HICON icon = 0;
    StaleHandles stale_window, stale_menu, stale_dc, stale_object, stale_memory;
    std::vector<std::string> lines;
};

// Every call, given each bad handle in turn.
TEST_F(Handles, EveryCallRefusesBadHandlesAndSaysSo) {
    RECT rect{1, 2, 3, 4};
    POINT point{5, 6};
    char text[8] = "x";
    TEXTMETRIC tm{};
    PAINTSTRUCT ps{};
    const std::vector<HandleCall> calls = {
        {"DestroyWindow", "window", false, [](HANDLE h) { return !DestroyWindow(h); }},
        {"ShowWindow", "window", false, [](HANDLE h) { return !ShowWindow(h, SW_SHOW); }},
        {"IsIconic", "window", false, [](HANDLE h) { return !IsIconic(h); }},
        {"IsWindowVisible", "window", false, [](HANDLE h) { return !IsWindowVisible(h); }},
        {"MoveWindow", "window", false,
         [](HANDLE h) {
             MoveWindow(h, 1, 1, 10, 10, TRUE);
             return true;
         }},
        {"GetWindowRect", "window", false,
         [&](HANDLE h) {
             GetWindowRect(h, &rect);
             return rect.left == 1 && rect.bottom == 4;
         }},
        {"GetClientRect", "window", false,
         [&](HANDLE h) {
             GetClientRect(h, &rect);
             return rect.left == 1 && rect.bottom == 4;
         }},
        {"ClientToScreen", "window", false,
         [&](HANDLE h) {
             ClientToScreen(h, &point);
             return point.x == 5 && point.y == 6;
         }},
        {"SetFocus", "window", true,
         [&](HANDLE h) {
             SetFocus(window);
             return SetFocus(h) == window && GetFocus() == window;
         }},
        {"GetWindowText", "window", false,
         [&](HANDLE h) { return GetWindowText(h, text, sizeof text) == 0; }},
        {"GetWindowWord", "window", false, [](HANDLE h) { return GetWindowWord(h, 0) == 0; }},
        {"SetWindowWord", "window", false, [](HANDLE h) { return SetWindowWord(h, 0, 9) == 0; }},
        {"DefWindowProc", "window", false,
         [](HANDLE h) { return DefWindowProc(h, WM_NCCREATE, 0, 0) == 0; }},
        {"InvalidateRect", "window", false,
         [](HANDLE h) {
             InvalidateRect(h, nullptr, TRUE);
             return true;
         }},
        {"UpdateWindow", "window", false,
         [](HANDLE h) {
             UpdateWindow(h);
             return true;
         }},
        {"GetUpdateRect", "window", false, [](HANDLE h) { return !GetUpdateRect(h, nullptr, 0); }},
        {"BeginPaint", "window", false, [&](HANDLE h) { return BeginPaint(h, &ps) == 0; }},
        {"GetDC", "window", false, [](HANDLE h) { return GetDC(h) == 0; }},
        {"PostMessage", "window", true, [](HANDLE h) { return !PostMessage(h, WM_USER, 0, 0); }},
        {"SendMessage", "window", false,
         [](HANDLE h) { return SendMessage(h, WM_NCCREATE, 0, 0) == 0; }},
        {"DispatchMessage", "window", true,
         [](HANDLE h) {
             MSG msg{};
             msg.hwnd = h;
             msg.message = WM_NCCREATE;
             return DispatchMessage(&msg) == 0;
         }},
        {"GetSystemMenu", "window", false, [](HANDLE h) { return GetSystemMenu(h, FALSE) == 0; }},
        {"OpenClipboard", "window", true,
         [](HANDLE h) {
             bool refused = !OpenClipboard(h);
             if (!refused)
                 CloseClipboard();
             return refused;
         }},
        {"TrackPopupMenu", "window", false,
         [&](HANDLE h) { return !TrackPopupMenu(menu, 0, 0, 0, 0, h, nullptr); }},
        {"MessageBox", "window", true,
         [](HANDLE h) {
             HWND owner = 1;
             win16::testing::SetMessageBoxAnswerer([&owner](const auto& call) {
                 owner = call.owner;
                 return IDOK;
             });
             MessageBox(h, "text", "caption", MB_OK);
             win16::testing::SetMessageBoxAnswerer(nullptr);
             return owner == 0;
         }},
        {"EndDialog", "dialog", false,
         [](HANDLE h) {
             EndDialog(h, 1);
             return true;
         }},
        {"GetDlgItem", "dialog", false, [](HANDLE h) { return GetDlgItem(h, 1) == 0; }},
        {"SetDlgItemText", "dialog", false,
         [](HANDLE h) {
             SetDlgItemText(h, 1, "text");
             return true;
         }},
        {"GetDlgItemText", "dialog", false,
         [&](HANDLE h) { return GetDlgItemText(h, 1, text, sizeof text) == 0 && text[0] == 0; }},
        {"DestroyMenu", "menu", false, [](HANDLE h) { return !DestroyMenu(h); }},
        {"AppendMenu", "menu", false, [](HANDLE h) { return !AppendMenu(h, MF_STRING, 1, "a"); }},
        {"DeleteMenu", "menu", false, [](HANDLE h) { return !DeleteMenu(h, 0, MF_BYPOSITION); }},
        {"GetMenuItemCount", "menu", false, [](HANDLE h) { return GetMenuItemCount(h) == -1; }},
        {"GetMenuItemID", "menu", false, [](HANDLE h) { return GetMenuItemID(h, 0) == 0xFFFF; }},
        {"GetSubMenu", "menu", false, [](HANDLE h) { return GetSubMenu(h, 0) == 0; }},
        {"GetMenuString", "menu", false,
         [&](HANDLE h) { return GetMenuString(h, 0, text, sizeof text, MF_BYPOSITION) == 0; }},
        {"TrackPopupMenu", "menu", false,
         [&](HANDLE h) { return !TrackPopupMenu(h, 0, 0, 0, 0, window, nullptr); }},
        {"AppendMenu", "menu", false,
         [&](HANDLE h) {
             int before = GetMenuItemCount(menu);
             return !AppendMenu(menu, MF_POPUP, h, "popup") && GetMenuItemCount(menu) == before;
         }},
        {"SelectObject", "dc", false, [&](HANDLE h) { return SelectObject(h, pen) == 0; }},
        {"DeleteDC", "dc", false, [](HANDLE h) { return !DeleteDC(h); }},
        {"CreateCompatibleDC", "dc", true, [](HANDLE h) { return CreateCompatibleDC(h) == 0; }},
        {"CreateCompatibleBitmap", "dc", false,
         [](HANDLE h) { return CreateCompatibleBitmap(h, 4, 4) == 0; }},
        {"FillRect", "dc", false,
         [&](HANDLE h) {
             RECT r{0, 0, 1, 1};
             return FillRect(h, &r, GetStockObject(BLACK_BRUSH)) == 0;
         }},
        {"Rectangle", "dc", false, [](HANDLE h) { return !Rectangle(h, 0, 0, 2, 2); }},
        {"MoveTo", "dc", false, [](HANDLE h) { return MoveTo(h, 1, 1) == 0; }},
        {"LineTo", "dc", false, [](HANDLE h) { return !LineTo(h, 1, 1); }},
        {"TextOut", "dc", false, [](HANDLE h) { return !TextOut(h, 0, 0, "a", 1); }},
        {"SetTextColor", "dc", false, [](HANDLE h) { return SetTextColor(h, 0) == 0xFFFFFFFF; }},
        {"SetBkColor", "dc", false, [](HANDLE h) { return SetBkColor(h, 0) == 0xFFFFFFFF; }},
        {"SetBkMode", "dc", false, [](HANDLE h) { return SetBkMode(h, OPAQUE) == 0; }},
        {"GetTextExtent", "dc", false, [](HANDLE h) { return GetTextExtent(h, "a", 1) == 0; }},
        {"GetTextMetrics", "dc", false, [&](HANDLE h) { return !GetTextMetrics(h, &tm); }},
        {"GetTextFace", "dc", false,
         [&](HANDLE h) { return GetTextFace(h, sizeof text, text) == 0; }},
        {"GetPixel", "dc", false, [](HANDLE h) { return GetPixel(h, 0, 0) == 0xFFFFFFFF; }},
        {"BitBlt", "dc", false,
         [&](HANDLE h) { return !BitBlt(h, 0, 0, 1, 1, dc, 0, 0, SRCCOPY); }},
        {"BitBlt", "dc", false,
         [&](HANDLE h) { return !BitBlt(dc, 0, 0, 1, 1, h, 0, 0, SRCCOPY); }},
        {"DrawIcon", "dc", false, [&](HANDLE h) { return !DrawIcon(h, 0, 0, icon); }},
        {"ReleaseDC", "dc", false, [&](HANDLE h) { return ReleaseDC(window, h) == 0; }},
        {"EndPaint", "dc", true,
         [&](HANDLE h) {
             PAINTSTRUCT given{};
             given.hdc = h;
             EndPaint(window, &given);
             return true;
         }},
        {"SelectObject", "object", false,
         [&](HANDLE h) {
             SelectObject(dc, pen);
             return SelectObject(dc, h) == 0 && SelectObject(dc, pen) == pen;
         }},
        {"DeleteObject", "object", false, [](HANDLE h) { return !DeleteObject(h); }},
        {"FillRect", "brush", false,
         [&](HANDLE h) {
             RECT r{0, 0, 1, 1};
             return FillRect(dc, &r, h) == 0;
         }},
        {"DrawIcon", "icon", false, [&](HANDLE h) { return !DrawIcon(dc, 0, 0, h); }},
        {"GlobalLock", "memory", false, [](HANDLE h) { return GlobalLock(h) == nullptr; }},
        {"GlobalUnlock", "memory", false, [](HANDLE h) { return !GlobalUnlock(h); }},
        {"GlobalFree", "memory", false, [](HANDLE h) { return GlobalFree(h) == h; }},
        {"SetClipboardData", "memory", false,
         [](HANDLE h) {
             OpenClipboard(0);
             bool refused = SetClipboardData(CF_TEXT, h) == 0;
             CloseClipboard();
             return refused;
         }},
    };
    for (const HandleCall& call : calls) {
        for (auto [what, handle] : BadHandles(call.kind)) {
            if (call.zero_is_none && handle == 0)
                continue;
            SCOPED_TRACE(std::string(call.name) + " (" + call.kind + ") with " + what);
            lines.clear();
            EXPECT_TRUE(call.refuses(handle));
            bool logged = false;
            for (const std::string& line : lines)
                logged = logged || line.rfind("handle " + std::string(call.name) + " ", 0) == 0;
            EXPECT_TRUE(logged) << "trace: " << ::testing::PrintToString(lines);
        }
    }
    // The objects the calls were given in good faith are untouched.
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_NE(GlobalLock(block), nullptr);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
}

// A newer object in the slot of a freed handle answers only to its own handle.
TEST_F(Handles, ANewerObjectInTheSlotAnswersOnlyToItsOwnHandle) {
    for (const StaleHandles* stale :
         {&stale_window, &stale_menu, &stale_dc, &stale_object, &stale_memory}) {
        ASSERT_NE(stale->newer, 0);
        EXPECT_NE(stale->newer, stale->reused);
        EXPECT_EQ(stale->newer & kSlotBits, stale->reused & kSlotBits);
    }
    EXPECT_TRUE(IsWindow(stale_window.newer));
    EXPECT_FALSE(IsWindow(stale_window.reused));
    EXPECT_EQ(GetMenuItemCount(stale_menu.newer), 0);
    EXPECT_EQ(GetMenuItemCount(stale_menu.reused), -1);
    EXPECT_NE(SetBkMode(stale_dc.newer, OPAQUE), 0);
    EXPECT_EQ(SetBkMode(stale_dc.reused, OPAQUE), 0);
    EXPECT_NE(GlobalLock(stale_memory.newer), nullptr);
    EXPECT_EQ(GlobalLock(stale_memory.reused), nullptr);
    EXPECT_FALSE(DeleteObject(stale_object.reused));
    EXPECT_TRUE(DeleteObject(stale_object.newer));
}

// A freed handle is refused however many objects of its family come after it, until the
// family has used every one of its handles; only then does it start over, says so, and goes
// on making objects.
TEST_F(Handles, AFreedHandleStaysRefusedUntilItsFamilyHasUsedEveryHandle) {
    const std::string starting_over =
        "handle table: every menu handle has been used; starting over";
    HMENU freed = CreatePopupMenu();
    DestroyMenu(freed);
    int made = 0;
    while (std::find(lines.begin(), lines.end(), starting_over) == lines.end()) {
        HMENU newer = CreatePopupMenu();
        ASSERT_NE(newer, 0) << "after " << made << " menus";
        ASSERT_NE(newer, freed) << "after " << made << " menus";
        ASSERT_LT(++made, 17 * 4096);
        DestroyMenu(newer);
    }
    EXPECT_GT(made, 14 * 4096) << "every slot served many menus before the family started over";
    EXPECT_EQ(GetMenuItemCount(freed), -1);
    for (int k = 0; k < 100; ++k) {
        HMENU newer = CreatePopupMenu();
        ASSERT_NE(newer, 0);
        DestroyMenu(newer);
    }
    EXPECT_NE(CreatePen(PS_SOLID, 1, 0), 0);
}

// Once a family starts over, its objects take the free slots freed longest ago first, as
// before: the slots of the last menus made before starting over come only after every other.
TEST_F(Handles, AfterStartingOverTheSlotsFreedLongestAgoComeFirst) {
    const std::string starting_over =
        "handle table: every menu handle has been used; starting over";
    std::deque<HANDLE> last_slots; // of the last menus before starting over, in the order freed
    HMENU first_after = 0;
    for (int made = 0; first_after == 0; ++made) {
        ASSERT_LT(made, 17 * 4096);
        HMENU menu = CreatePopupMenu();
        ASSERT_NE(menu, 0);
        DestroyMenu(menu);
        if (std::find(lines.begin(), lines.end(), starting_over) != lines.end()) {
            first_after = menu;
        } else {
            last_slots.push_back(menu & kSlotBits);
            if (last_slots.size() > 200)
                last_slots.pop_front();
        }
    }
    const std::set<HANDLE> freed_last(last_slots.begin(), last_slots.end());
    EXPECT_EQ(freed_last.count(first_after & kSlotBits), 0u);
    for (int k = 0; k < 3000; ++k) {
        HMENU menu = CreatePopupMenu();
        ASSERT_NE(menu, 0);
        DestroyMenu(menu);
        ASSERT_EQ(freed_last.count(menu & kSlotBits), 0u) << "menu " << k << " after starting over";
    }
}

// After a start every family takes the slots no one has used yet, in slot order, passing over
// those another family holds (and the permanent objects'); a slot freed since comes only after
// all of them.
TEST(HandleOrder, FreshSlotsComeInOrderBeforeAnySlotFreedSince) {
    win16::testing::ResetLayer();
    HPEN first = CreatePen(PS_SOLID, 1, 0);
    ASSERT_NE(first, 0);
    DeleteObject(first);
    std::vector<HMENU> menus;
    for (int k = 0; k < 50; ++k) {
        menus.push_back(CreatePopupMenu());
        ASSERT_NE(menus.back(), 0);
        EXPECT_GT(menus[k] & kSlotBits, k > 0 ? menus[k - 1] & kSlotBits : first & kSlotBits)
            << "menu " << k;
    }
    for (HMENU menu : menus)
        DestroyMenu(menu);
    // The pens pass over the menus' slots, freed since the start, and the first pen's.
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_GT(pen & kSlotBits, menus.back() & kSlotBits);
    DeleteObject(pen);
    // A new start makes every slot fresh again.
    win16::testing::ResetLayer();
    HMENU again = CreatePopupMenu();
    EXPECT_EQ(again & kSlotBits, first & kSlotBits);
    DestroyMenu(again);
}

// The clipboard may be given the block it holds already: it keeps it, with its new text.
TEST_F(Handles, TheClipboardsOwnBlockCanBeSetAgain) {
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    std::memcpy(GlobalLock(text), "first", 5);
    GlobalUnlock(text);
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    std::memcpy(GlobalLock(text), "again", 5);
    GlobalUnlock(text);
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    CloseClipboard();
    EXPECT_EQ(win16::testing::ClipboardText(), "again");
    EXPECT_EQ(GlobalFree(text), text) << "the block still belongs to the clipboard";
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_EQ(GlobalLock(text), nullptr) << "emptying the clipboard freed its block";
}

} // namespace
