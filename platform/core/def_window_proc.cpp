// The default answers to messages: what a window does with a message its procedure leaves alone.
#include "platform/core/menu_record.h"
#include "platform/core/window_record.h"
#include "platform/host/host.h"

using namespace win16;

namespace {

// Carries out a system command: close, iconify, restore, move, or the system menu itself.
LRESULT SystemCommand(HWND hWnd, WindowRecord& w, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(hWnd, SW_MINIMIZE);
        break;
    case SC_RESTORE:
        // A hidden window is restored while it stays hidden; the program shows it when ready.
        if (w.visible)
            ShowWindow(hWnd, SW_RESTORE);
        else
            w.iconic = false;
        break;
    case SC_MOVE:
        host::StartUserMove(hWnd);
        break;
    case SC_KEYMENU:
        if (LOWORD(static_cast<DWORD>(lParam)) == VK_SPACE || lParam == 0)
            TrackSystemMenu(hWnd);
        break;
    default:
        // No sizing border and no maximize box: SC_SIZE and SC_MAXIMIZE change nothing.
        break;
    }
    return 0;
}

} // namespace

// The default processing of a message.
LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->window_class->wndclass.hbrBackground;
        if (brush == 0 || wParam == 0)
            return 0;
        FillRect(static_cast<HDC>(wParam), &w->erase_area, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SYSCOMMAND:
        return SystemCommand(hWnd, *w, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (wParam == VK_SPACE)
            SendMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
        else if (wParam == VK_F1 + 3)
            SendMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_NCACTIVATE:
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}
