// The commands of the popup menu and of the "Versola Options" submenu of the system menu.
#include "app/about.h"
#include "app/clipboard.h"
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "resources/font_families.h"
#include "resources/ids.h"

#include <cstring>

namespace {

// Makes the fonts of another family and shows the page in them.
void ChooseFamily(MainWindow& window, const char* family) {
    HWND handle = window.GetHandle();
    std::strcpy(DesiredFont, family);
    window.fonts.DeleteFonts();
    window.fonts.CreateFonts(DesiredFont, desired_char_height);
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

// Runs a command from IDM_NEXT (101) to IDM_OPEN (118) and returns 1; any other identifier does
// nothing and returns 0.
std::int16_t MainWindow::Command(WORD Item) {
    HWND handle = GetHandle();
    if (const FontFamilyChoice* family = FontFamilyForCommand(Item)) {
        ChooseFamily(*this, family->name);
        return 1;
    }
    switch (Item) {
    case IDM_NEXT:
        NextPage(handle);
        break;
    case IDM_COMPILE: {
        // The history holds positions in the data file as its index was made: a compile after
        // the file changed starts it again, as the compile made before a choice does.
        const bool changed = collection.DataChanged();
        Compile();
        if (changed)
            history.Clear();
        break;
    }
    case IDM_ABOUT:
        About(handle);
        break;
    case IDM_EXIT:
        SendMessage(handle, WM_CLOSE, 0, 0);
        break;
    case IDM_BIGGER:
        ChangeHeight(1);
        break;
    case IDM_SMALLER:
        ChangeHeight(-1);
        break;
    case IDM_PREVIOUS:
        PreviousPage(handle);
        break;
    case IDM_SEARCH:
        Search(handle, 1);
        break;
    case IDM_NEXT_MATCH:
        Search(handle, 0);
        break;
    case IDM_COPY:
        CopyToClipboard(handle, collection.poem_buffer);
        break;
    case IDM_PREVIOUS_POEM:
        PreviousPoem(handle);
        break;
    case IDM_OPEN:
        OpenCollection(handle);
        break;
    default:
        return 0;
    }
    return 1;
}
