// The collection search: the Search dialog, and a forward scan of the data file for the next
// poem that holds the search string, blind to the case of letters, one poem per match.
#include "collection/search.h"

#include "app/shell.h"
#include "app/window.h"
#include "collection/collection.h"
#include "collection/data_file.h"
#include "collection/search_scan.h"
#include "resources/ids.h"

#include <cstdio>
#include <cstring>

char search_string[120];
std::int16_t same_search = 0;
std::int16_t search_ok = 0;
std::int32_t last_find = -1;
std::int32_t last_poem_start = 0;

// Runs the Search dialog when asked (or when there is no string yet), scans, and shows the
// poem that holds the match, or says that there is none.
void MainWindow::Search(HWND handle, std::int16_t ask) {
    if (ask || search_string[0] == '\0') {
        DLGPROC lpProcSearch = MakeProcInstance(SEARCHDLGPROC, Main::hInstance);
        DialogBox(Main::hInstance, "DIALOG_2", handle, lpProcSearch);
        FreeProcInstance(lpProcSearch);
    } else {
        same_search = 1;
        search_ok = 1;
    }
    if (!search_ok)
        return;
    std::int32_t position = DoSearch();
    if (position > -1) {
        LoadPoem(data_filename, position);
        Resize();
        InvalidateRect(handle, nullptr, TRUE);
        UpdateWindow(handle);
    } else {
        last_poem_start = 0;
        PoetryNotify("Search string not found.");
    }
}

// Scans the data file from the top (a fresh search) or from just after the last match (a
// continued search, which passes over the rest of that match's poem). Returns the start of the
// poem holding the next match, -1 when there is none, 0 when the file cannot be opened. The
// pointer shows the wait cursor while a long scan runs.
std::int32_t MainWindow::DoSearch() {
    std::int32_t find_start;
    std::int32_t previous_poem_start;

    if (same_search) {
        // On from just after the first character of the last match, where that scan went on
        // comparing: the byte there may be the separator that ends the matched poem, and the
        // poem after it must not be passed over. -1 (the end was met) starts at the top.
        find_start = last_find < 0 ? 0 : last_find;
        previous_poem_start = last_poem_start;
    } else {
        find_start = 0;
        last_poem_start = 0;
        previous_poem_start = -1;
    }
    BlockReader file;
    if (!OpenDataFileForScan(file))
        return 0;
    WaitCursor wait;
    const ScanOutcome outcome = ScanForString(file, search_string, find_start, previous_poem_start,
                                              last_find, last_poem_start, wait);
    file.Close();
    wait.Restore();
    if (outcome.at_end)
        last_find = -1;
    return outcome.found ? last_poem_start : -1;
}

// The Search dialog: shows the last string, takes the new one on Ok; only Ok and Cancel end it.
BOOL SEARCHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        if (search_string[0] != '\0')
            SetDlgItemText(hDlg, IDC_SEARCH_STRING, search_string);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_SEARCH_STRING:
            return TRUE;
        case IDC_SEARCH_OK: {
            char Text[120];
            GetDlgItemText(hDlg, IDC_SEARCH_STRING, Text, 40);
            same_search = std::strcmp(Text, search_string) == 0 ? 1 : 0;
            std::strcpy(search_string, Text);
            search_ok = 1;
            EndDialog(hDlg, 0);
            return TRUE;
        }
        case IDC_SEARCH_CANCEL:
            EndDialog(hDlg, 0);
            search_ok = 0;
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
