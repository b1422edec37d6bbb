// The state of the collection search, and the Search dialog's procedure.
#pragma once

#include "platform/win16.h"

#include <cstdint>

extern char search_string[120];
extern std::int16_t same_search;
extern std::int16_t search_ok;
extern std::int32_t last_find;
extern std::int32_t last_poem_start;

// The procedure of the Search dialog, "DIALOG_2".
BOOL SEARCHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
