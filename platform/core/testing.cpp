// The testing seams: an idle hook and answerers that stand in for the user.
#include "platform/core/testing_state.h"

#include "platform/core/window_record.h"
#include "platform/host/host.h"
#include "platform/host/host_events.h"

#include <map>
#include <utility>

namespace win16 {
namespace {

testing::IdleHook idle_hook;
testing::MessageBoxAnswerer message_box_answerer;
testing::DialogAnswerer dialog_answerer;
testing::PopupMenuAnswerer popup_menu_answerer;
testing::FileDialogAnswerer file_dialog_answerer;
bool answer_through_host = false;
std::vector<RECT> fake_work_areas;
double fake_device_pixel_ratio = 0;
std::map<HWND, RECT> fake_frames;
testing::TextOutListener text_out_listener;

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
const testing::FileDialogAnswerer& testing_state::FileDialogAnswerer() {
    return file_dialog_answerer;
}
bool testing_state::AnswerThroughHost() {
    return answer_through_host;
}
const std::vector<RECT>& testing_state::WorkAreas() {
    return fake_work_areas;
}
double testing_state::DevicePixelRatio() {
    return fake_device_pixel_ratio;
}
const RECT* testing_state::FrameMargins(HWND hWnd) {
    auto found = fake_frames.find(hWnd);
    return found != fake_frames.end() ? &found->second : nullptr;
}
void testing_state::TextDrawn(HDC hdc, int x, int y, const char* text, int count) {
    if (text_out_listener)
        text_out_listener(hdc, x, y,
                          count > 0 ? std::string(text, static_cast<size_t>(count)) : "");
}

void testing::ResetLayer() {
    testing_state::ResetWindows();
    ResetHandles();
    testing_state::ResetClasses();
    testing_state::ResetQueue();
    testing_state::ResetClipboard();
    testing_state::ResetCursor();
    idle_hook = nullptr;
    message_box_answerer = nullptr;
    dialog_answerer = nullptr;
    popup_menu_answerer = nullptr;
    file_dialog_answerer = nullptr;
    answer_through_host = false;
    fake_work_areas.clear();
    fake_frames.clear();
    text_out_listener = nullptr;
    fake_device_pixel_ratio = 0;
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
void testing::SetFileDialogAnswerer(FileDialogAnswerer answerer) {
    file_dialog_answerer = std::move(answerer);
}

void testing::SetAnswerThroughHost(bool through_host) {
    answer_through_host = through_host;
}

int testing::LiveHostWidgets() {
    return host::LiveWidgetCount();
}

std::string testing::ClipboardText() {
    return host::ClipboardText();
}

COLORREF testing::ClientPixel(HWND hWnd, int x, int y) {
    WindowRecord* w = FindWindow(hWnd);
    return w != nullptr ? w->surface.ColourAt(x, y) : 0;
}

testing::DeviceSize testing::ClientDeviceSize(HWND hWnd) {
    WindowRecord* w = FindWindow(hWnd);
    return w != nullptr ? DeviceSize{w->surface.DeviceWidth(), w->surface.DeviceHeight()}
                        : DeviceSize{0, 0};
}

COLORREF testing::ClientDevicePixel(HWND hWnd, int x, int y) {
    WindowRecord* w = FindWindow(hWnd);
    if (w == nullptr || x < 0 || y < 0 || x >= w->surface.DeviceWidth() ||
        y >= w->surface.DeviceHeight())
        return 0;
    return host::ColourOf(w->surface.Row(y)[x]);
}

void testing::SetDevicePixelRatio(double ratio) {
    fake_device_pixel_ratio = ratio;
}

void testing::SetWorkAreas(std::vector<RECT> work_areas) {
    fake_work_areas = std::move(work_areas);
}

void testing::MoveWindowByDesktop(HWND hWnd, int x, int y, bool by_user) {
    HostWindowMoved(hWnd, x, y, by_user);
}

void testing::SetFrameByDesktop(HWND hWnd, RECT margins) {
    fake_frames[hWnd] = margins;
    HostWindowFrameChanged(hWnd);
}

void testing::SetTextOutListener(TextOutListener listener) {
    text_out_listener = std::move(listener);
}

} // namespace win16
