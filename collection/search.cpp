// The collection search: the Search dialog, and a forward scan of the data file for the next
// poem that holds the search string, blind to the case of letters, one poem per match.
#include "collection/search.h"

#include "app/shell.h"
#include "app/window.h"
#include "collection/collection.h"
#include "collection/data_file.h"
#include "collection/text_reader.h"
#include "resources/ids.h"

#include <cstdio>
#include <cstring>

char search_string[120];
std::int16_t same_search = 0;
std::int16_t search_ok = 0;
std::int32_t last_find = -1;
std::int32_t last_poem_start = 0;

namespace {

// Whether a character read from the file matches a character of the search string. The file's
// character is folded (bit 0x20 set), which makes capital letters match the small letters the
// dialog stores. A byte of the upper half also matches itself unfolded: the lead bytes of
// UTF-8 letters have no small form 0x20 above them, and without this no letter beyond ASCII
// could ever be found in a UTF-8 collection.
bool Matches(unsigned char ch, char wanted) {
    auto c = static_cast<unsigned char>(wanted);
    return (ch | 0x20) == c || (c >= 0x80 && ch == c);
}

} // namespace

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
// poem holding the next match, -1 when there is none, 0 when the file cannot be opened.
std::int32_t MainWindow::DoSearch() {
    std::int32_t i = 0;
    int ch = 0;
    std::int16_t found = 0;
    auto search_length = static_cast<std::int16_t>(std::strlen(search_string));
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
    TextReader file;
    if (!OpenDataFileForScan(file))
        return 0;
    file.Seek(find_start);

    bool at_end = false;
    for (;;) {
        ch = file.Get();
        if (ch == EOF) {
            at_end = true;
            break;
        }
        if (i < search_length && Matches(static_cast<unsigned char>(ch), search_string[i]) &&
            last_poem_start != previous_poem_start) {
            if (i == 0)
                last_find = file.Tell();
            if (i == search_length - 1)
                found = 1;
            ++i;
        } else {
            i = 0;
        }
        if (ch == '#') {
            int skipped = file.Get();
            last_poem_start = file.Tell();
            if (skipped == EOF) {
                at_end = true;
                break;
            }
        }
        if (found)
            break;
    }

    file.Close();
    if (at_end)
        last_find = -1;
    return found ? last_poem_start : -1;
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
