// Copying the poem shown to the clipboard.
#pragma once

#include "platform/win16.h"

// Puts the text on the clipboard as CF_TEXT, every markup code removed.
void CopyToClipboard(HWND handle, const char* s);
