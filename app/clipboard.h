// The Copy command: the whole poem, every page of it, as plain text on the clipboard.
#pragma once

#include "platform/win16.h"

// Puts the text on the clipboard as CF_TEXT, every markup code removed.
void CopyToClipboard(HWND handle, const char* s);
