// The main window of tests that run the program's operations without its message loop.
#include "tests/support/main_window.h"

#include "app/shell.h"

#include <optional>

MainWindow& MakeMainWindow() {
    static std::optional<MainWindow> window;
    Main::hInstance = 1;
    Main::nCmdShow = SW_SHOWNORMAL;
    MainWindow::Register();
    window.emplace();
    return *window;
}
