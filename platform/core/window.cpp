// Windows: creation with its message sequence, destruction, showing, placing and window words.
#include "platform/core/layer_limits.h"
#include "platform/core/menu_record.h"
#include "platform/core/testing_state.h"
#include "platform/core/trace.h"
#include "platform/core/window_internal.h"
#include "platform/core/window_record.h"
#include "platform/gdi/icons.h"
#include "platform/host/host.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

namespace win16 {
namespace {

HWND focus_window = 0;

bool IsTopLevel(const WindowRecord& w) {
    return (w.style & WS_CHILD) == 0;
}

// The desktop's frame around a window, or the one the tests gave it.
RECT FrameOf(HWND hWnd) {
    const RECT* stand_in = testing_state::FrameMargins(hWnd);
    return stand_in != nullptr ? *stand_in : host::FrameMargins(hWnd);
}

int FrameWidth(HWND hWnd) {
    RECT m = FrameOf(hWnd);
    return m.left + m.right;
}

int FrameHeight(HWND hWnd) {
    RECT m = FrameOf(hWnd);
    return m.top + m.bottom;
}

// The device pixel ratio of the window's screen, or the one the tests stand in with.
double DevicePixelRatio(HWND hWnd) {
    double ratio = testing_state::DevicePixelRatio();
    return ratio > 0 ? ratio : host::DevicePixelRatio(hWnd);
}

// Gives the client area a new size, or the scale of its screen: a new surface, which must be
// painted whole, and for a new size the WM_SIZE message.
void SetClientSize(HWND hWnd, WindowRecord& w, int width, int height) {
    width = std::clamp(width, 0, kMaxSurfaceSide);
    height = std::clamp(height, 0, kMaxSurfaceSide);
    const double scale = SurfaceScale(DevicePixelRatio(hWnd), width, height);
    const bool resized = width != w.client_width || height != w.client_height;
    if (!resized && scale == w.surface.Scale())
        return;
    // The new surface starts white; what it shows comes from the repaint that follows.
    host::Surface surface(width, height, host::PixelOf(RGB(255, 255, 255)), scale);
    w.surface = std::move(surface);
    w.client_width = width;
    w.client_height = height;
    InvalidateRect(hWnd, nullptr, TRUE);
    if (resized)
        SendMessage(hWnd, WM_SIZE, w.iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height)));
}

void ApplyHostGeometry(HWND hWnd, const WindowRecord& w) {
    if (IsTopLevel(w))
        host::SetGeometry(hWnd, w.outer.left, w.outer.top, w.client_width, w.client_height);
}

void SendMoved(HWND hWnd, const WindowRecord& w) {
    RECT m = FrameOf(hWnd);
    SendMessage(
        hWnd, WM_MOVE, 0,
        MAKELONG(static_cast<WORD>(w.outer.left + m.left), static_cast<WORD>(w.outer.top + m.top)));
}

host::WindowLook LookOf(const WindowRecord& w) {
    host::WindowLook look;
    look.caption = text::DesktopText(w.text);
    look.caption_bar = (w.style & WS_POPUP) == 0 || (w.style & WS_CAPTION) == WS_CAPTION;
    look.system_menu = (w.style & WS_SYSMENU) != 0;
    look.minimize_box = (w.style & WS_MINIMIZEBOX) != 0;
    look.maximize_box = (w.style & WS_MAXIMIZEBOX) != 0;
    look.sizing_border = (w.style & WS_THICKFRAME) != 0;
    return look;
}

void DestroyRecord(HWND hWnd) {
    WindowRecord* w = FindWindow(hWnd);
    if (w == nullptr)
        return;
    host::DestroyWindow(hWnd);
    DestroyMenuRecord(w->system_menu);
    ForgetWindow(hWnd);
    if (focus_window == hWnd)
        focus_window = 0;
    FreeHandle(hWnd);
}

} // namespace

// Takes the host's windows and dialogs down; the records go with the handle table.
void testing_state::ResetWindows() {
    for (HWND hWnd : LiveHandles(ObjectKind::Window)) {
        host::DestroyDialog(hWnd);
        host::DestroyWindow(hWnd);
    }
    focus_window = 0;
}

host::Surface* WindowSurface(HWND hWnd) {
    WindowRecord* w = FindWindow(hWnd);
    return w != nullptr ? &w->surface : nullptr;
}

const host::Surface* ClientSurface(HWND hWnd) {
    return WindowSurface(hWnd);
}

// The first paint of a window that is no longer iconic shows its picture again.
void WindowSurfaceChanged(HWND hWnd) {
    WindowRecord* w = FindWindow(hWnd);
    if (w == nullptr)
        return;
    if (w->picture_withheld && !w->iconic) {
        w->picture_withheld = false;
        host::ShowPicture(hWnd, true);
    }
    host::Refresh(hWnd);
}

void HostWindowScaleChanged(HWND hWnd) {
    if (WindowRecord* w = FindWindow(hWnd))
        SetClientSize(hWnd, *w, w->client_width, w->client_height);
}

// The window keeps its client area and its outer top-left corner; its outer size grows or
// shrinks with the frame, and the window hears of it as a program that changed its own frame
// would.
void HostWindowFrameChanged(HWND hWnd) {
    WindowRecord* w = FindWindow(hWnd);
    if (w == nullptr)
        return;
    RECT m = FrameOf(hWnd);
    int width = m.left + w->client_width + m.right, height = m.top + w->client_height + m.bottom;
    w->outer.right = w->outer.left + width;
    w->outer.bottom = w->outer.top + height;
    WINDOWPOS position{hWnd,
                       0,
                       w->outer.left,
                       w->outer.top,
                       width,
                       height,
                       static_cast<UINT>(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                         SWP_FRAMECHANGED)};
    SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

// A move by the user is framed by WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE, as a move through the
// system menu's Move is; the desktop's own moves send WM_MOVE alone.
void HostWindowMoved(HWND hWnd, int x, int y, bool by_user) {
    WindowRecord* w = FindWindow(hWnd);
    if (w == nullptr || (w->outer.left == x && w->outer.top == y))
        return;
    int width = w->outer.right - w->outer.left, height = w->outer.bottom - w->outer.top;
    w->outer = RECT{x, y, x + width, y + height};
    if (TraceEnabled("move")) {
        char line[64];
        std::snprintf(line, sizeof line, "move 0x%04X %d %d %s", hWnd, x, y,
                      by_user ? "user" : "desktop");
        TraceLine("move", line);
    }
    if (by_user)
        SendMessage(hWnd, WM_ENTERSIZEMOVE, 0, 0);
    if ((w = FindWindow(hWnd)) != nullptr)
        SendMoved(hWnd, *w);
    if (by_user && FindWindow(hWnd) != nullptr)
        SendMessage(hWnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace win16

using namespace win16;

// Makes a window and sends WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE, then
// WM_SIZE and WM_MOVE, and shows it when the style says WS_VISIBLE.
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, void* lpParam) {
    const WindowClassRecord* window_class = FindClass(lpClassName);
    if (window_class == nullptr)
        return 0;
    if ((dwStyle & WS_CHILD) && WindowArgument(hWndParent) == nullptr)
        return 0;
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (nWidth == CW_USEDEFAULT)
        nWidth = nHeight = 300;

    auto record = std::make_unique<WindowRecord>();
    record->window_class = window_class;
    record->proc = window_class->wndclass.lpfnWndProc;
    record->style = dwStyle & ~WS_VISIBLE;
    record->text = lpWindowName != nullptr && !IS_INTRESOURCE(lpWindowName) ? lpWindowName : "";
    record->parent = hWndParent;
    record->extra.assign(static_cast<size_t>(window_class->wndclass.cbWndExtra), 0);
    record->outer = RECT{x, y, x + std::max(nWidth, 0), y + std::max(nHeight, 0)};
    WindowRecord* w = record.get();
    HWND hWnd = AllocateHandle(ObjectKind::Window, std::move(record));
    if (hWnd == 0)
        return 0;
    if (IsTopLevel(*w)) {
        host::CreateWindow(hWnd, LookOf(*w), x, y, 0, 0);
        if (const host::Surface* icon = gdi::IconPictureOf(window_class->wndclass.hIcon)) {
            host::SetIcon(hWnd, *icon);
            std::vector<std::span<const unsigned char>> png_files;
            for (const IconPicture& picture : gdi::IconPicturesOf(window_class->wndclass.hIcon))
                png_files.push_back(picture.png);
            host::AddIconPictures(hWnd, png_files);
        }
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;

    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{kMaxSurfaceSide, kMaxSurfaceSide};
    mmi.ptMaxTrackSize = POINT{kMaxSurfaceSide, kMaxSurfaceSide};
    SendMessage(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (SendMessage(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        DestroyRecord(hWnd);
        return 0;
    }
    NCCALCSIZE_PARAMS calc{};
    calc.rgrc[0] = w->outer;
    SendMessage(hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
    if (SendMessage(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hWnd);
        return 0;
    }
    if ((w = FindWindow(hWnd)) == nullptr)
        return 0;

    // The outer size asked for, less the frame the desktop adds, is the client area.
    SetClientSize(hWnd, *w, nWidth - FrameWidth(hWnd), nHeight - FrameHeight(hWnd));
    if ((w = FindWindow(hWnd)) == nullptr)
        return 0;
    if (w->client_width == 0 && w->client_height == 0)
        SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, 0);
    ApplyHostGeometry(hWnd, *w);
    SendMoved(hWnd, *w);
    if ((dwStyle & WS_VISIBLE) && FindWindow(hWnd) != nullptr)
        ShowWindow(hWnd, SW_SHOW);
    return FindWindow(hWnd) != nullptr ? hWnd : 0;
}

// Sends WM_DESTROY and WM_NCDESTROY, then forgets the window; FALSE for an unknown window or
// one already being destroyed.
BOOL DestroyWindow(HWND hWnd) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || w->destroying)
        return FALSE;
    w->destroying = true;
    if (w->visible) {
        w->visible = false;
        host::SetVisibility(hWnd, host::Visibility::Hidden, false);
    }
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    DestroyRecord(hWnd);
    return TRUE;
}

// Whether the handle names a live window. It is the way to ask, so a handle that names none is
// the answer and not logged as a bad handle.
BOOL IsWindow(HWND hWnd) {
    return FindWindow(hWnd) != nullptr ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    WindowRecord* w = WindowArgument(hWnd);
    return w != nullptr && w->iconic ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
    WindowRecord* w = WindowArgument(hWnd);
    return w != nullptr && w->visible ? TRUE : FALSE;
}

// Hides, shows, iconifies or restores a window; nonzero when it was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return FALSE;
    bool was_visible = w->visible;
    bool visible = true, iconic = w->iconic, activate = true;
    switch (nCmdShow) {
    case SW_HIDE:
        visible = false;
        activate = false;
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_RESTORE:
        iconic = false;
        break;
    case SW_SHOWNOACTIVATE:
        iconic = false;
        activate = false;
        break;
    case SW_SHOW:
        break;
    case SW_SHOWNA:
        activate = false;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        iconic = true;
        break;
    case SW_SHOWMINNOACTIVE:
        iconic = true;
        activate = false;
        break;
    default:
        return was_visible ? TRUE : FALSE;
    }
    if (visible != was_visible) {
        SendMessage(hWnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
        if ((w = FindWindow(hWnd)) == nullptr)
            return was_visible ? TRUE : FALSE;
    }
    bool iconic_changed = iconic != w->iconic;
    w->visible = visible;
    w->iconic = iconic;
    if (iconic && !w->picture_withheld && IsTopLevel(*w)) {
        w->picture_withheld = true;
        host::ShowPicture(hWnd, false);
    }
    if (IsTopLevel(*w)) {
        host::Visibility shown = !visible ? host::Visibility::Hidden
                                 : iconic ? host::Visibility::Minimized
                                          : host::Visibility::Normal;
        host::SetVisibility(hWnd, shown, activate);
    }
    // A window shown again, or restored from its icon, is painted whole: its picture is
    // withheld until then.
    if ((visible && !was_visible) || (iconic_changed && !iconic))
        InvalidateRect(hWnd, nullptr, TRUE);
    if (iconic_changed)
        SendMessage(hWnd, WM_SIZE, iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                    iconic ? 0
                           : MAKELONG(static_cast<WORD>(w->client_width),
                                      static_cast<WORD>(w->client_height)));
    return was_visible ? TRUE : FALSE;
}

// Places a window: outer top-left corner at (x, y), outer size nWidth by nHeight, the frame
// included; the client area is what remains inside the frame.
void MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return;
    bool moved = x != w->outer.left || y != w->outer.top;
    w->outer = RECT{x, y, x + std::max(nWidth, 0), y + std::max(nHeight, 0)};
    int old_w = w->client_width, old_h = w->client_height;
    SetClientSize(hWnd, *w, nWidth - FrameWidth(hWnd), nHeight - FrameHeight(hWnd));
    if ((w = FindWindow(hWnd)) == nullptr)
        return;
    ApplyHostGeometry(hWnd, *w);
    if (moved)
        SendMoved(hWnd, *w);
    if (bRepaint && (old_w != w->client_width || old_h != w->client_height || moved))
        InvalidateRect(hWnd, nullptr, TRUE);
}

// The outer rectangle in screen coordinates, the desktop's frame included.
void GetWindowRect(HWND hWnd, RECT* lpRect) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || lpRect == nullptr)
        return;
    RECT m = FrameOf(hWnd);
    lpRect->left = w->outer.left;
    lpRect->top = w->outer.top;
    lpRect->right = w->outer.left + m.left + w->client_width + m.right;
    lpRect->bottom = w->outer.top + m.top + w->client_height + m.bottom;
}

// The client area, with its origin at (0, 0).
void GetClientRect(HWND hWnd, RECT* lpRect) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || lpRect == nullptr)
        return;
    *lpRect = RECT{0, 0, w->client_width, w->client_height};
}

// Turns a point in client coordinates into screen coordinates.
void ClientToScreen(HWND hWnd, POINT* lpPoint) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || lpPoint == nullptr)
        return;
    RECT m = FrameOf(hWnd);
    lpPoint->x += w->outer.left + m.left;
    lpPoint->y += w->outer.top + m.top;
}

// Gives the window the keyboard focus; returns the window that had it.
HWND SetFocus(HWND hWnd) {
    HWND previous = focus_window;
    if (hWnd != 0 && WindowArgument(hWnd) == nullptr)
        return previous;
    if (hWnd != 0 && IsWindowVisible(hWnd))
        host::Activate(hWnd);
    if (hWnd == previous)
        return previous;
    focus_window = hWnd;
    if (previous != 0)
        SendMessage(previous, WM_KILLFOCUS, hWnd, 0);
    if (hWnd != 0)
        SendMessage(hWnd, WM_SETFOCUS, previous, 0);
    return previous;
}

HWND GetFocus() {
    return focus_window;
}

// Copies the window's text, at most nMaxCount - 1 bytes cut at a character boundary, and a
// NUL; returns the bytes copied.
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || lpString == nullptr || nMaxCount <= 0)
        return 0;
    return text::CopyTextOut(w->text, lpString, nMaxCount);
}

// A window word of the class's extra bytes; 0 for an index outside them.
WORD GetWindowWord(HWND hWnd, int nIndex) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) + 2 > w->extra.size())
        return 0;
    return static_cast<WORD>(w->extra[nIndex] | (w->extra[nIndex + 1] << 8));
}

// Sets a window word; returns its previous value, 0 for an index outside the extra bytes.
WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) + 2 > w->extra.size())
        return 0;
    WORD previous = static_cast<WORD>(w->extra[nIndex] | (w->extra[nIndex + 1] << 8));
    w->extra[nIndex] = static_cast<BYTE>(wNewWord & 0xFF);
    w->extra[nIndex + 1] = static_cast<BYTE>(wNewWord >> 8);
    return previous;
}

BOOL CanPlaceWindows() {
    return host::CanPlaceWindows() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return FALSE;
    bool was_disabled = w->disabled;
    w->disabled = bEnable == FALSE;
    if (w->disabled != was_disabled)
        SendMessage(hWnd, WM_ENABLE, w->disabled ? FALSE : TRUE, 0);
    return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    WindowRecord* w = WindowArgument(hWnd);
    return w != nullptr && !w->disabled ? TRUE : FALSE;
}

// Keeps the program's bytes and gives the desktop their text, also when it is the same again
// (the same poem chosen anew is read again).
BOOL SetWindowAccessibleText(HWND hWnd, LPCSTR lpText) {
    ACCESSIBLEPAGE page = {lpText, nullptr, nullptr, nullptr, 0};
    return SetWindowAccessiblePage(hWnd, &page);
}

namespace {

// The bytes of a string argument that may be null or a resource number: none then.
const char* StringArgument(LPCSTR lpString) {
    return lpString != nullptr && !IS_INTRESOURCE(lpString) ? lpString : "";
}

} // namespace

// The lines beyond the page's count, or all of them when lpLines is null, are plain and have no
// place; a negative count is none.
BOOL SetWindowAccessiblePage(HWND hWnd, const ACCESSIBLEPAGE* lpPage) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || lpPage == nullptr)
        return FALSE;
    w->accessible_text = StringArgument(lpPage->lpText);
    host::AccessiblePage page;
    page.text = text::DesktopText(w->accessible_text);
    page.name = text::DesktopText(StringArgument(lpPage->lpName));
    page.description = text::DesktopText(StringArgument(lpPage->lpDescription));
    int count = lpPage->lpLines != nullptr ? std::max(lpPage->nLines, 0) : 0;
    for (int i = 0; i < count; ++i) {
        const ACCESSIBLELINE& line = lpPage->lpLines[i];
        page.lines.push_back({(line.style & ALS_BOLD) != 0, (line.style & ALS_ITALIC) != 0,
                              line.rc.left, line.rc.top, std::max(line.rc.right - line.rc.left, 0),
                              std::max(line.rc.bottom - line.rc.top, 0)});
    }
    host::SetAccessiblePage(hWnd, page);
    return TRUE;
}

int GetWindowAccessibleText(HWND hWnd, LPSTR lpString, int nMaxCount) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || lpString == nullptr || nMaxCount <= 0)
        return 0;
    return text::CopyTextOut(w->accessible_text, lpString, nMaxCount);
}
