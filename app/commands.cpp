// The commands of the popup menu and of the "Versola Options" submenu of the system menu.
#include "app/about.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "collection/clipboard_copy.h"
#include "collection/collection.h"
#include "display/display.h"

#include <cstring>

namespace {

// The family names of the font commands 107 to 112, in identifier order.
constexpr const char* kFamilies[] = {"Roman", "Swiss", "Modern", "Script", "Decorative", "Any"};

// Makes the fonts of another family and shows the page in them.
void ChooseFamily(MainWindow& window, const char* family) {
    HWND handle = window.GetHandle();
    std::strcpy(DesiredFont, family);
    DeleteFonts();
    CreateFonts();
    window.Resize();
    InvalidateRect(handle, nullptr, TRUE);
    UpdateWindow(handle);
}

// The About box.
void About(HWND handle) {
    DLGPROC lpProcAbout = MakeProcInstance(ABOUTDLGPROC, Main::hInstance);
    DialogBox(Main::hInstance, "DIALOG_1", handle, lpProcAbout);
    FreeProcInstance(lpProcAbout);
}

} // namespace

// Runs command 101 to 116 and returns 1; any other identifier does nothing and returns 0.
std::int16_t MainWindow::Command(WORD Item) {
    HWND handle = GetHandle();
    switch (Item) {
    case 101:
        NextPage(handle);
        break;
    case 102:
        Compile();
        break;
    case 103:
        About(handle);
        break;
    case 104:
        SendMessage(handle, WM_CLOSE, 0, 0);
        break;
    case 105:
        ChangeHeight(1);
        break;
    case 106:
        ChangeHeight(-1);
        break;
    case 107:
    case 108:
    case 109:
    case 110:
    case 111:
    case 112:
        ChooseFamily(*this, kFamilies[Item - 107]);
        break;
    case 113:
        PreviousPage(handle);
        break;
    case 114:
        Search(handle, 1);
        break;
    case 115:
        Search(handle, 0);
        break;
    case 116:
        CopyToClipboard(handle, poem_buffer);
        break;
    default:
        return 0;
    }
    return 1;
}
