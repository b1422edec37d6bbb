// The Search dialog, "DIALOG_2": it takes the search string and hands its result to the search
// through the collection's search state.
#pragma once

#include "platform/win16.h"

// The procedure of the Search dialog.
BOOL SEARCHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
