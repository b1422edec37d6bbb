// The About box, "DIALOG_1".
#pragma once

#include "platform/win16.h"

// The About box's procedure: it ends only through its Ok button.
BOOL ABOUTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
