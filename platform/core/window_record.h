// The window manager's records: registered classes and windows.
#pragma once

#include "platform/core/handles.h"
#include "platform/host/surface.h"

#include <string>
#include <vector>

namespace win16 {

struct WindowClassRecord {
    std::string name;
    WNDCLASS wndclass;
};

struct WindowRecord : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::Window;

    const WindowClassRecord* window_class = nullptr;
    WindowProc proc = nullptr;
    DWORD style = 0;
    std::string text;
    HWND parent = 0;
    HMENU system_menu = 0;
    std::vector<BYTE> extra; // window words

    // Outer rectangle in screen coordinates, as last placed by the program.
    RECT outer{};
    int client_width = 0;
    int client_height = 0;
    bool visible = false;
    bool iconic = false;
    bool destroying = false;
    bool disabled = false; // EnableWindow(FALSE): no input, the desktop's state changes only
    // The host shows no picture of the window from its iconify until its first paint after it
    // is restored (host::ShowPicture).
    bool picture_withheld = false;
    std::string accessible_text; // bytes, as the program gave them

    // What needs painting: the bounding rectangle of every invalidation since the last
    // validation, and whether the background is to be erased first.
    RECT update{};
    bool update_pending = false;
    bool erase_pending = false;
    // The area that WM_ERASEBKGND erases: what needed painting when BeginPaint ran.
    RECT erase_area{};

    host::Surface surface;
};

// The record of a live window, or null.
inline WindowRecord* FindWindow(HWND hWnd) {
    return Lookup<WindowRecord>(hWnd);
}

// The record of the window a caller of the interface named, or null (logged).
inline WindowRecord* WindowArgument(HWND hWnd, const char* call = __builtin_FUNCTION()) {
    return Argument<WindowRecord>(hWnd, call);
}

// The registered class of that name (names match without regard to case), or null.
const WindowClassRecord* FindClass(LPCSTR name);

// Forgets a window that is going away: focus, pending paint and queued messages.
void ForgetWindow(HWND hWnd);

} // namespace win16
