// The testing seams: an idle hook and answerers that stand in for the user.
#include "platform/core/testing_state.h"

#include "platform/core/window_record.h"
#include "platform/host/host.h"

#include <utility>

namespace win16 {
namespace {

testing::IdleHook idle_hook;
testing::MessageBoxAnswerer message_box_answerer;
testing::DialogAnswerer dialog_answerer;
testing::PopupMenuAnswerer popup_menu_answerer;

} // namespace

bool testing_state::RunIdleHook() {
    if (!idle_hook)
        return false;
    // A copy, so that a hook may replace itself while it runs.
    testing::IdleHook hook = idle_hook;
    hook();
    return true;
}

const testing::MessageBoxAnswerer& testing_state::MessageBoxAnswerer() {
    return message_box_answerer;
}
const testing::DialogAnswerer& testing_state::DialogAnswerer() {
    return dialog_answerer;
}
const testing::PopupMenuAnswerer& testing_state::PopupMenuAnswerer() {
    return popup_menu_answerer;
}

void testing::ResetLayer() {
    testing_state::ResetWindows();
    ResetHandles();
    testing_state::ResetClasses();
    testing_state::ResetQueue();
    testing_state::ResetClipboard();
    idle_hook = nullptr;
    message_box_answerer = nullptr;
    dialog_answerer = nullptr;
    popup_menu_answerer = nullptr;
    testing::StopCapturingTrace();
}

void testing::StartHost(int& argc, char** argv) {
    host::StartApplication(argc, argv, true);
}
void testing::SetIdleHook(IdleHook hook) {
    idle_hook = std::move(hook);
}
void testing::SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    message_box_answerer = std::move(answerer);
}
void testing::SetDialogAnswerer(DialogAnswerer answerer) {
    dialog_answerer = std::move(answerer);
}
void testing::SetPopupMenuAnswerer(PopupMenuAnswerer answerer) {
    popup_menu_answerer = std::move(answerer);
}

std::string testing::ClipboardText() {
    return host::ClipboardText();
}

COLORREF testing::ClientPixel(HWND hWnd, int x, int y) {
    WindowRecord* w = FindWindow(hWnd);
    return w != nullptr ? w->surface.ColourAt(x, y) : 0;
}

} // namespace win16
