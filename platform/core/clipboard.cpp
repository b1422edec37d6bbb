// The clipboard: the text the program leaves on it reaches the desktop's clipboard when the
// program closes it.
#include "platform/core/global_memory.h"
#include "platform/core/testing_state.h"
#include "platform/core/trace.h"
#include "platform/core/window_record.h"
#include "platform/host/host.h"
#include "platform/text.h"

#include <cstring>
#include <string>

using namespace win16;

namespace {

bool clipboard_open = false;
HGLOBAL clipboard_block = 0;
// What the desktop's clipboard is to hold once the program closes the clipboard, and whether
// the program changed it since it opened it. The desktop gets one text per opening, never the
// empty one of EmptyClipboard before the new text: a clipboard manager that keeps a copy of
// each new selection would otherwise keep the empty one.
bool desktop_text_pending = false;
std::string desktop_text;

// The desktop text of CF_TEXT bytes, with the desktop's LF for the program's CR LF.
std::string DesktopClipboardText(std::string_view bytes) {
    std::string decoded = text::DesktopText(bytes);
    std::string text;
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i)
        if (!(decoded[i] == '\r' && i + 1 < decoded.size() && decoded[i + 1] == '\n'))
            text += decoded[i];
    return text;
}

// Lets go of the block the clipboard holds.
void DropBlock() {
    if (GlobalBlock* block = FindBlock(clipboard_block)) {
        block->owned_by_clipboard = false;
        GlobalFree(clipboard_block);
    }
    clipboard_block = 0;
}

} // namespace

// The blocks go with the handle table; the desktop's clipboard is emptied.
void testing_state::ResetClipboard() {
    clipboard_open = false;
    clipboard_block = 0;
    desktop_text_pending = false;
    desktop_text.clear();
    host::SetClipboardText("");
}

// Opens the clipboard for a window (0: for the program); FALSE when it is open already.
BOOL OpenClipboard(HWND hWnd) {
    if (clipboard_open || (hWnd != 0 && WindowArgument(hWnd) == nullptr))
        return FALSE;
    clipboard_open = true;
    return TRUE;
}

// Empties the clipboard; FALSE when it is not open.
BOOL EmptyClipboard() {
    if (!clipboard_open)
        return FALSE;
    DropBlock();
    desktop_text.clear();
    desktop_text_pending = true;
    return TRUE;
}

// Hands a block of text to the clipboard (CF_TEXT): its bytes up to the first NUL, or the
// whole block when it holds none. The block then belongs to the clipboard. The block the
// clipboard holds already may be handed over again (its text may have changed): it is kept.
HANDLE SetClipboardData(UINT wFormat, HANDLE hMem) {
    if (!clipboard_open || wFormat != CF_TEXT)
        return 0;
    GlobalBlock* block = BlockArgument(hMem);
    if (block == nullptr)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(block->bytes.get());
    size_t length = strnlen(bytes, block->size);
    std::string text(bytes, length);
    if (hMem != clipboard_block)
        DropBlock();
    block->owned_by_clipboard = true;
    clipboard_block = hMem;
    if (TraceEnabled("clipboard"))
        TraceLine("clipboard", "clipboard " + TraceQuote(text));
    desktop_text = DesktopClipboardText(text);
    desktop_text_pending = true;
    return hMem;
}

// Closes the clipboard and hands the desktop what the program left on it, when it changed it.
BOOL CloseClipboard() {
    if (!clipboard_open)
        return FALSE;
    clipboard_open = false;
    if (desktop_text_pending) {
        host::SetClipboardText(desktop_text);
        desktop_text_pending = false;
        desktop_text.clear();
    }
    return TRUE;
}
