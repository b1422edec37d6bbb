// The main window: its class, its creation, and the messages it answers.
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "display/display.h"

#include <cstdlib>

char MainWindow::szClassName[14] = "Versola";
HWND GlobalWindow = 0;

// Registers the class "Versola"; ends the program when that fails.
void MainWindow::Register() {
    WNDCLASS wndclass;
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WNDPROC;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 2;
    wndclass.hInstance = Main::hInstance;
    wndclass.hIcon = LoadIcon(Main::hInstance, "versola");
    wndclass.hCursor = LoadCursor(0, IDC_ARROW);
    wndclass.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wndclass.lpszMenuName = nullptr;
    wndclass.lpszClassName = szClassName;
    if (!RegisterClass(&wndclass))
        std::exit(0);
}

// Creates, binds and shows the main window; ends the program when it cannot be created.
MainWindow::MainWindow() {
    hWnd = CreateWindow(szClassName, szClassName,
                        WS_OVERLAPPED | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, XPos, YPos, 30, 0,
                        0, 0, Main::hInstance, this);
    GlobalWindow = hWnd;
    if (!hWnd)
        std::exit(0);
    Show(Main::nCmdShow);
}

// Answers the messages the program handles with 0; the others get default processing.
LRESULT MainWindow::WndProc(UINT iMessage, WPARAM wParam, LPARAM lParam) {
    switch (iMessage) {
    case WM_CREATE:
        break;
    case WM_DESTROY:
        WritePreferences();
        fonts.DeleteFonts();
        DeleteObject(drawing_objects.GreyPen);
        DeleteObject(drawing_objects.WhitePen);
        if (bitmap != 0)
            DeleteObject(bitmap);
        PostQuitMessage(0);
        break;
    case WM_PAINT:
        Paint();
        break;
    case WM_KEYDOWN:
        KeyDown(wParam);
        break;
    case WM_CHAR:
        Char(wParam);
        break;
    case WM_SYSKEYDOWN:
        if (!SysKeyDown(wParam))
            return DefWindowProc(GetHandle(), iMessage, wParam, lParam);
        break;
    case WM_COMMAND:
        Command(wParam);
        break;
    case WM_SYSCOMMAND:
        SystemCommand(wParam, lParam);
        break;
    case WM_RBUTTONDOWN:
        PopUpMenu(lParam);
        break;
    case WM_CONTEXTMENU:
        // The context-menu key or Shift+F10: the popup opens at the page's top-left corner.
        PopUpMenu(MAKELONG(kPageInset, kPageInset));
        break;
    case WM_EXITSIZEMOVE:
        KeepUserPosition();
        break;
    case WM_WINDOWPOSCHANGED:
        if (lParam != 0 && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED))
            FrameChanged();
        break;
    default:
        return DefWindowProc(GetHandle(), iMessage, wParam, lParam);
    }
    return 0;
}

// A system command: a restore from the icon hides the window, restores it, moves on to the
// next page or poem and only then shows it again; the program's own commands chosen from the
// "Versola Options" submenu run here; the rest is the platform's.
void MainWindow::SystemCommand(WPARAM wParam, LPARAM lParam) {
    HWND handle = GetHandle();
    if (wParam == SC_RESTORE)
        ShowWindow(handle, SW_HIDE);
    if (Command(wParam))
        return;
    DefWindowProc(handle, WM_SYSCOMMAND, wParam, lParam);
    if (wParam == SC_RESTORE) {
        NextPage(handle);
        ShowWindow(handle, SW_SHOW);
        SetFocus(handle);
    }
}

// The right button opens the popup menu at the cursor.
void MainWindow::PopUpMenu(LPARAM lParam) {
    HWND handle = GetHandle();
    POINT point;
    point.x = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    point.y = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
    ClientToScreen(handle, &point);
    TrackPopupMenu(PopupMenu, 0, point.x, point.y, 0, handle, nullptr);
}
