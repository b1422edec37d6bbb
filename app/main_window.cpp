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
        DeleteFonts();
        DeleteObject(GreyPen);
        DeleteObject(WhitePen);
        if (bitmap != 0)
            DeleteObject(bitmap);
        PostQuitMessage(0);
        break;
    case WM_PAINT:
        Paint();
        break;
    default:
        return DefWindowProc(GetHandle(), iMessage, wParam, lParam);
    }
    return 0;
}
