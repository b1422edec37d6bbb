// The keyboard: Escape, Space, Page Up, Page Down, Backspace and Alt+Left as keys, N, S and
// Ctrl+O as characters.
#include "app/window.h"

namespace {

// The character that Ctrl+O types.
constexpr WORD kCtrlO = 'O' - '@';

} // namespace

void MainWindow::KeyDown(WORD Item) {
    HWND handle = GetHandle();
    switch (Item) {
    case VK_ESCAPE:
        SendMessage(handle, WM_CLOSE, 0, 0);
        break;
    case VK_SPACE:
    case VK_NEXT:
        NextPage(handle);
        break;
    case VK_PRIOR:
        PreviousPage(handle);
        break;
    case VK_BACK:
        PreviousPoem(handle);
        break;
    default:
        break;
    }
}

void MainWindow::Char(WORD Item) {
    HWND handle = GetHandle();
    switch (Item) {
    case 'N':
    case 'n':
        Search(handle, 0);
        break;
    case 'S':
    case 's':
        Search(handle, 1);
        break;
    case kCtrlO:
        OpenCollection(handle);
        break;
    default:
        break;
    }
}

// A key pressed with Alt: Alt+Left goes back to the poem shown before; any other is the
// platform's (Alt+Space, Alt+F4). True when the program took it.
bool MainWindow::SysKeyDown(WORD Item) {
    if (Item != VK_LEFT)
        return false;
    PreviousPoem(GetHandle());
    return true;
}
