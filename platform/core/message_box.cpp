// Message boxes: modal, owned by their owner, answered by the user or a test's answerer.
#include "platform/core/testing_state.h"
#include "platform/core/trace.h"
#include "platform/core/window_record.h"
#include "platform/host/host.h"

#include <string>

using namespace win16;

// Shows a modal box with the style's icon and buttons; returns the button pressed.
int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType) {
    std::string text = lpText != nullptr && !IS_INTRESOURCE(lpText) ? lpText : "";
    std::string caption = lpCaption != nullptr && !IS_INTRESOURCE(lpCaption) ? lpCaption : "Error";
    if (TraceEnabled("msgbox"))
        TraceLine("msgbox", "msgbox " + TraceQuote(caption) + " " + std::to_string(wType) + " " +
                                TraceQuote(text));
    HWND owner = hWndParent != 0 && WindowArgument(hWndParent) != nullptr ? hWndParent : 0;
    if (const auto& answerer = testing_state::MessageBoxAnswerer())
        return answerer(testing::MessageBoxCall{owner, text, caption, wType});
    return host::RunMessageBox(owner, text, caption, wType);
}
