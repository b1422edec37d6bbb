// Start-up and the message loop: WinMain reads the command line and the preferences, makes the
// main window, loads the index, makes the fonts and drawing objects, shows a first poem and
// runs the loop.
#include "app/command_line.h"
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"

HINSTANCE Main::hInstance = 0;
HINSTANCE Main::hPrevInstance = 0;
std::int16_t Main::nCmdShow = 0;

HMENU PopupMenu = 0;
HMENU SystemMenu = 0;

// Runs until WM_QUIT; returns its wParam, the program's exit code.
std::int16_t Main::MessageLoop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<std::int16_t>(msg.wParam);
}

// The program's entry point. A command line that cannot be followed ends it with exit code 1
// before any window is made.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
    if (!ReadCommandLine(lpszCmdLine))
        return 1;

    ReadPreferences();

    Main::hInstance = hInstance;
    Main::hPrevInstance = hPrevInstance;
    Main::nCmdShow = static_cast<std::int16_t>(nCmdShow);

    if (Main::hPrevInstance == 0)
        MainWindow::Register();

    collection.randomize();

    collection.search_string[0] = '\0';

    MainWindow MainWnd;

    PopupMenu = LoadMenu(Main::hInstance, "MENU_1");
    SystemMenu = GetSystemMenu(MainWnd.GetHandle(), FALSE);
    DeleteMenu(SystemMenu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(SystemMenu, SC_MAXIMIZE, MF_BYCOMMAND);
    AppendMenu(SystemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(SystemMenu, MF_POPUP, PopupMenu, "Versola Options");

    InitPoetry();
    MainWnd.fonts.CreateFonts(DesiredFont, desired_char_height);

    MainWnd.drawing_objects.CreateDrawingObjects(Main::hInstance);

    if (nCmdShow == SW_SHOWNORMAL) {
        MainWnd.GetIndexLoadPoem();
        MainWnd.Resize();
    }

    return Main::MessageLoop();
}
