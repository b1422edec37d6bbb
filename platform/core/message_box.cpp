// Message boxes: modal, owned by their owner, answered by the user or a test's answerer. The
// host shows the box; the layer runs its own queue until the box has an answer.
#include "platform/core/message_queue.h"
#include "platform/core/testing_state.h"
#include "platform/core/trace.h"
#include "platform/core/window_record.h"
#include "platform/host/host.h"
#include "platform/text.h"

#include <string>

using namespace win16;

namespace {

// The answer of a box closed without a button: Cancel for a style of several buttons, else
// its one button, Ok.
int AnswerWithoutButton(UINT style) {
    UINT buttons = style & 0x0F;
    return buttons >= MB_OKCANCEL && buttons <= MB_RETRYCANCEL ? IDCANCEL : IDOK;
}

} // namespace

// Shows a modal box with the style's icon and buttons, its owner disabled while it is open;
// returns the button pressed. A quit
// message that arrives while the box is open takes it down (the quit stays pending for the
// program's own loop).
int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType) {
    std::string text = lpText != nullptr && !IS_INTRESOURCE(lpText) ? lpText : "";
    std::string caption = lpCaption != nullptr && !IS_INTRESOURCE(lpCaption) ? lpCaption : "Error";
    if (TraceEnabled("msgbox"))
        TraceLine("msgbox", "msgbox " + TraceQuote(caption) + " " + std::to_string(wType) + " " +
                                TraceQuote(text));
    HWND owner = hWndParent != 0 && WindowArgument(hWndParent) != nullptr ? hWndParent : 0;
    // A copy, so that an answerer may replace itself while it answers.
    const testing::MessageBoxAnswerer answerer = testing_state::MessageBoxAnswerer();
    const testing::MessageBoxCall call{owner, text, caption, wType};
    if (answerer && !testing_state::AnswerThroughHost())
        return answerer(call);
    int box =
        host::OpenMessageBox(owner, text::DesktopText(text), text::DesktopText(caption), wType);
    // The owner takes no input while its box is open.
    bool owner_disabled_here = owner != 0 && EnableWindow(owner, FALSE) == FALSE;
    if (answerer)
        host::PressMessageBoxButton(box, answerer(call));
    int answer = 0;
    RunModalLoop([box, &answer] { return (answer = host::MessageBoxAnswer(box)) != 0; });
    host::CloseMessageBox(box);
    if (owner_disabled_here && IsWindow(owner))
        EnableWindow(owner, TRUE);
    return answer > 0 ? answer : AnswerWithoutButton(wType);
}
