// The Search and Next match commands: the Search dialog, a scan of the collection, and the poem
// that holds the match shown, or a notice that there is none.
#include "app/poetry.h"
#include "app/search_dialog.h"
#include "app/shell.h"
#include "app/window.h"
#include "resources/ids.h"

#include <cstring>

// Runs the Search dialog when asked (or when there is no string yet), scans, and shows the
// poem that holds the match from its first page on, which joins the history, or says that there
// is none.
void MainWindow::Search(HWND handle, std::int16_t ask) {
    if (ask || collection.search_string[0] == '\0') {
        DLGPROC lpProcSearch = MakeProcInstance(SEARCHDLGPROC, Main::hInstance);
        DialogBox(Main::hInstance, "DIALOG_2", handle, lpProcSearch);
        FreeProcInstance(lpProcSearch);
    } else {
        collection.same_search = 1;
        collection.search_ok = 1;
    }
    if (!collection.search_ok)
        return;
    // Positions of the last scan and of the history mean nothing in a data file that changed
    // since: the scan starts again at the top, and the history anew.
    if (RefreshIndex()) {
        collection.same_search = 0;
        history.Clear();
    }
    std::int32_t position = DoSearch();
    if (position > -1) {
        LoadPoem(collection.data_filename, position);
        history.Add(position);
        Resize();
        InvalidateRect(handle, nullptr, TRUE);
        UpdateWindow(handle);
    } else {
        collection.last_poem_start = 0;
        PoetryNotify("Search string not found.");
    }
}

// One scan of the collection: the start of the poem holding the next match, -1 when there is
// none, 0 after a message when the data file cannot be opened.
std::int32_t MainWindow::DoSearch() {
    const Outcome<std::int32_t> outcome = collection.DoSearch();
    ShowReports(outcome.reports);
    return outcome.value;
}

// Shows the last string, takes the new one on Ok; only Ok and Cancel end it.
BOOL SEARCHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        if (collection.search_string[0] != '\0')
            SetDlgItemText(hDlg, IDC_SEARCH_STRING, collection.search_string);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_SEARCH_STRING:
            return TRUE;
        case IDC_SEARCH_OK: {
            char Text[kSearchStringSize];
            GetDlgItemText(hDlg, IDC_SEARCH_STRING, Text, 40);
            collection.same_search = std::strcmp(Text, collection.search_string) == 0 ? 1 : 0;
            std::strcpy(collection.search_string, Text);
            collection.search_ok = 1;
            EndDialog(hDlg, 0);
            return TRUE;
        }
        case IDC_SEARCH_CANCEL:
            EndDialog(hDlg, 0);
            collection.search_ok = 0;
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
