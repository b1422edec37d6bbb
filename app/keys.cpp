// The keyboard: Escape, Space, Page Up and Page Down as keys, N and S as characters.
#include "app/window.h"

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
    default:
        break;
    }
}
