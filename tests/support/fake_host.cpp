// A host without any toolkit, for tests of the layer and the program that need no desktop:
// windows, dialogs and boxes are records, fonts have fixed measures, and everything that would
// wait for a user answers at once, the same way every time.
//
// What it does in place of a user: a message box is answered with its first button (as Enter
// on the default button would), a file dialog stays open until the layer answers it or takes it
// down, a popup menu is dismissed, and waiting for input with none to come ends the test
// program with a message (a test on this host plays the user through the layer's idle hook and
// answerers). Dialog controls keep their text, an ES_LOWERCASE edit
// lowers ASCII letters, Tab moves the focus along the tab stops, Space clicks the focused push
// button. A font's cell is its requested height (16 pixels by default), every character but a
// tab or a control character is half a cell wide, and drawing a character fills its box. The
// desktop does not scale: its device pixel ratio is 1.
#include "tests/support/fake_host.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace win16::host {
namespace {

struct FakeWindow {
    WindowLook look;
    int x = 0, y = 0, client_width = 0, client_height = 0;
    Visibility visibility = Visibility::Hidden;
    bool picture_shown = true;
    win16::host::AccessiblePage accessible_page;
    int accessible_changes = 0;
};

struct FakeControl {
    HWND dialog = 0;
    DialogControlLook look;
    std::string text;
};

struct FakeDialog {
    std::vector<HWND> controls; // in tab order
    HWND focus = 0;
    bool shown = false;
};

struct FakeBox {
    UINT style;
    int answer;
};

struct FakeFileDialog {
    int answer; // as FileDialogAnswer gives it
    std::string path;
};

struct State {
    std::map<HWND, FakeWindow> windows;
    std::map<HWND, FakeDialog> dialogs;
    std::map<HWND, FakeControl> controls;
    std::map<int, FakeBox> boxes;
    int last_box = 0;
    std::map<int, FakeFileDialog> file_dialogs;
    int last_file_dialog = 0;
    std::string clipboard;
    std::optional<UINT> next_menu_choice; // ChooseInNextPopupMenu
};

State& TheState() {
    static State state;
    return state;
}

fake_host::Session* session = nullptr;

// The first button of a message box style, which Enter chooses.
int FirstButton(UINT style) {
    switch (style & 0x0F) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

// What an edit control makes of text it is given.
std::string Filtered(const FakeControl& control, std::string_view text) {
    std::string kept(text);
    if (control.look.kind == DialogControlKind::LineEdit && control.look.lowercase)
        for (char& c : kept)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return kept;
}

bool TakesFocus(const FakeControl& control) {
    return control.look.tab_stop && control.look.visible && !control.look.disabled;
}

// Control characters other than tab take no room (as in the Qt host).
bool IsHiddenControl(char32_t c) {
    return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F);
}

class FakeFont : public RealizedFont {
  public:
    explicit FakeFont(const FontRequest& request) {
        const int cell = request.height > 0   ? std::min(request.height, 4096)
                         : request.height < 0 ? (std::min(-request.height, 4096) * 5 + 2) / 4
                                              : 16;
        measures_.ascent = (cell * 4 + 2) / 5;
        measures_.descent = cell - measures_.ascent;
        measures_.internal_leading =
            request.height < 0 ? cell - std::min(-request.height, 4096) : 0;
        measures_.average_width = std::max(1, cell / 2);
        measures_.max_width = std::max(1, cell);
        measures_.weight = request.weight <= 0 ? FW_NORMAL : request.weight;
        measures_.italic = request.italic;
        measures_.family = request.pitch_and_family & 0xF0;
        measures_.fixed_pitch =
            measures_.family == FF_MODERN || (request.pitch_and_family & 0x03) == FIXED_PITCH;
        face_ = !request.face.empty() && request.face != "Any" ? request.face : "Fake";
    }

    int TextWidth(std::string_view bytes) const override {
        return ForEachCharacter(bytes, [](int) {});
    }

    // Each box is placed and sized in device pixels, as a font realized at the device size
    // would draw it: its edges need not fall where logical pixels begin.
    void DrawText(Surface& surface, int x, int y, std::string_view bytes,
                  COLORREF colour) const override {
        const double scale = surface.Scale();
        auto device = [scale](int logical) {
            return static_cast<std::int64_t>(logical * scale + 0.5);
        };
        // Edges far off the surface are brought just outside it, where they clip alike.
        auto clamped = [](std::int64_t edge, int length) {
            return static_cast<int>(std::clamp<std::int64_t>(edge, -1, length + 1));
        };
        const std::int64_t left = surface.DeviceX(x), top = surface.DeviceY(y);
        const std::int64_t box =
            std::max<std::int64_t>(1, device(std::max(1, measures_.average_width - 1)));
        const int w = surface.DeviceWidth(), h = surface.DeviceHeight();
        ForEachCharacter(bytes, [&](int at) {
            surface.FillDevice(RECT{clamped(left + device(at), w), clamped(top + device(1), h),
                                    clamped(left + device(at) + box, w),
                                    clamped(top + device(measures_.ascent), h)},
                               colour);
        });
    }

  private:
    // Calls shown(x) for every character that shows, at its offset from the start of the
    // text; returns the advance of the whole text.
    template <class Shown> int ForEachCharacter(std::string_view bytes, Shown shown) const {
        const int width = measures_.average_width, tab = 8 * width;
        int x = 0;
        // The characters of the bytes as the desktop text has them (text::DesktopText), read in
        // place: each well-formed UTF-8 sequence, else a byte's Windows-1252 character.
        // ASCII, most of any text, stands for itself.
        for (std::size_t i = 0; i < bytes.size();) {
            char32_t c = static_cast<unsigned char>(bytes[i]);
            std::size_t length =
                c < 0x80 ? 1 : text::DecodeUtf8({bytes.data() + i, bytes.size() - i}, &c);
            if (length == 0) {
                c = text::Windows1252Character(static_cast<unsigned char>(bytes[i]));
                length = 1;
            }
            i += length;
            if (c == U'\t') {
                x = (x / tab + 1) * tab;
            } else if (!IsHiddenControl(c)) {
                shown(x);
                x += width;
            }
        }
        return x;
    }
};

} // namespace

// ---- The application ----

void StartApplication(int&, char**, bool) {}

void SetDesktopFileName(std::string_view) {}

void ProcessEvents() {}

void WaitForEvents() {
    std::fprintf(stderr, "fake host: the layer waits for input, and no user will give any\n");
    std::abort();
}

// ---- Top-level windows ----

void CreateWindow(HWND hWnd, const WindowLook& look, int x, int y, int client_width,
                  int client_height) {
    FakeWindow window;
    window.look = look;
    window.x = x;
    window.y = y;
    window.client_width = client_width;
    window.client_height = client_height;
    TheState().windows[hWnd] = window;
}

void DestroyWindow(HWND hWnd) {
    TheState().windows.erase(hWnd);
}

void SetVisibility(HWND hWnd, Visibility visibility, bool) {
    auto found = TheState().windows.find(hWnd);
    if (found != TheState().windows.end())
        found->second.visibility = visibility;
}

void SetGeometry(HWND hWnd, int x, int y, int client_width, int client_height) {
    auto found = TheState().windows.find(hWnd);
    if (found == TheState().windows.end())
        return;
    found->second.x = x;
    found->second.y = y;
    found->second.client_width = client_width;
    found->second.client_height = client_height;
}

RECT FrameMargins(HWND) {
    return RECT{};
}

void SetIcon(HWND, const Surface&) {}

void AddIconPictures(HWND, const std::vector<std::span<const unsigned char>>&) {}

// A dialog's control takes the keyboard focus; top-level windows have nothing to activate.
void Activate(HWND hWnd) {
    FocusDialogItem(hWnd);
}

void Refresh(HWND) {}

void StartUserMove(HWND) {}

void ShowPicture(HWND hWnd, bool shown) {
    auto found = TheState().windows.find(hWnd);
    if (found != TheState().windows.end())
        found->second.picture_shown = shown;
}

void SetAccessiblePage(HWND hWnd, const AccessiblePage& page) {
    auto found = TheState().windows.find(hWnd);
    if (found == TheState().windows.end())
        return;
    found->second.accessible_page = page;
    ++found->second.accessible_changes;
}

// The fake desktop places windows where the program says, like X11.
bool CanPlaceWindows() {
    return true;
}

// ---- Dialog boxes ----

DialogBaseUnits DialogFontBaseUnits() {
    return DialogBaseUnits{6, 13};
}

void CreateDialog(HWND hDlg, HWND, std::string_view, bool, int, int, int, int) {
    TheState().dialogs[hDlg] = FakeDialog{};
}

std::string AddDialogControl(HWND hDlg, HWND hCtl, const DialogControlLook& look) {
    State& state = TheState();
    auto dialog = state.dialogs.find(hDlg);
    if (dialog == state.dialogs.end())
        return look.text;
    FakeControl& control = state.controls[hCtl];
    control = FakeControl{hDlg, look, ""};
    control.text = Filtered(control, look.text);
    dialog->second.controls.push_back(hCtl);
    return control.text;
}

void ShowDialog(HWND hDlg) {
    auto found = TheState().dialogs.find(hDlg);
    if (found != TheState().dialogs.end())
        found->second.shown = true;
}

void DestroyDialog(HWND hDlg) {
    State& state = TheState();
    auto found = state.dialogs.find(hDlg);
    if (found == state.dialogs.end())
        return;
    for (HWND hCtl : found->second.controls)
        state.controls.erase(hCtl);
    state.dialogs.erase(found);
}

bool FocusDialogItem(HWND hWnd) {
    State& state = TheState();
    auto control = state.controls.find(hWnd);
    if (control != state.controls.end()) {
        state.dialogs[control->second.dialog].focus = hWnd;
        return true;
    }
    return state.dialogs.count(hWnd) != 0;
}

std::string SetDialogItemText(HWND hCtl, std::string_view text) {
    auto found = TheState().controls.find(hCtl);
    if (found == TheState().controls.end())
        return std::string(text);
    FakeControl& control = found->second;
    std::string now = Filtered(control, text);
    bool changed = now != control.text;
    control.text = now;
    if (changed && control.look.kind == DialogControlKind::LineEdit)
        DialogEditChanged(hCtl, now);
    return now;
}

void TypeIntoDialogItem(HWND hCtl, std::string_view text) {
    auto found = TheState().controls.find(hCtl);
    if (found == TheState().controls.end() ||
        found->second.look.kind != DialogControlKind::LineEdit)
        return;
    FakeControl& control = found->second;
    control.text += Filtered(control, text);
    DialogEditChanged(hCtl, control.text);
}

void ClickDialogItem(HWND hCtl) {
    auto found = TheState().controls.find(hCtl);
    if (found != TheState().controls.end() &&
        found->second.look.kind == DialogControlKind::PushButton && !found->second.look.disabled)
        DialogButtonClicked(hCtl);
}

void PressDialogKey(HWND hDlg, WPARAM virtual_key) {
    State& state = TheState();
    auto dialog = state.dialogs.find(hDlg);
    if (dialog == state.dialogs.end())
        return;
    const HWND focus = dialog->second.focus;
    switch (virtual_key) {
    case VK_RETURN:
    case VK_ESCAPE:
        DialogKeyPressed(hDlg, virtual_key, focus);
        break;
    case VK_TAB: {
        const std::vector<HWND>& order = dialog->second.controls;
        auto at = std::find(order.begin(), order.end(), focus);
        for (std::size_t step = 1; step <= order.size(); ++step) {
            std::size_t from = at == order.end() ? order.size() - 1 : at - order.begin();
            HWND next = order[(from + step) % order.size()];
            if (TakesFocus(state.controls[next])) {
                dialog->second.focus = next;
                DialogItemFocused(next);
                break;
            }
        }
        break;
    }
    case VK_SPACE:
        ClickDialogItem(focus);
        break;
    default:
        break;
    }
}

void PressDialogCloseButton(HWND hDlg) {
    if (TheState().dialogs.count(hDlg) != 0)
        DialogCloseRequested(hDlg);
}

// ---- Message boxes ----

int OpenMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style) {
    State& state = TheState();
    int answer = FirstButton(style);
    if (session != nullptr) {
        session->boxes.push_back({owner, std::string(text), std::string(caption), style});
        if (session->box_answer_given)
            answer = session->box_answer;
    }
    state.boxes[++state.last_box] = FakeBox{style, answer};
    return state.last_box;
}

int MessageBoxAnswer(int box) {
    auto found = TheState().boxes.find(box);
    return found != TheState().boxes.end() ? found->second.answer : -1;
}

void CloseMessageBox(int box) {
    TheState().boxes.erase(box);
}

void PressMessageBoxButton(int box, int button) {
    auto found = TheState().boxes.find(box);
    if (found == TheState().boxes.end())
        return;
    const UINT buttons = found->second.style & 0x0F;
    const std::vector<int> offered =
        buttons == MB_OKCANCEL           ? std::vector<int>{IDOK, IDCANCEL}
        : buttons == MB_ABORTRETRYIGNORE ? std::vector<int>{IDABORT, IDRETRY, IDIGNORE}
        : buttons == MB_YESNOCANCEL      ? std::vector<int>{IDYES, IDNO, IDCANCEL}
        : buttons == MB_YESNO            ? std::vector<int>{IDYES, IDNO}
        : buttons == MB_RETRYCANCEL      ? std::vector<int>{IDRETRY, IDCANCEL}
                                         : std::vector<int>{IDOK};
    found->second.answer =
        std::find(offered.begin(), offered.end(), button) != offered.end() ? button : -1;
}

// ---- File dialogs ----

int OpenFileDialog(HWND, const FileDialogLook& look) {
    State& state = TheState();
    if (session != nullptr)
        session->file_dialogs.push_back(look);
    state.file_dialogs[++state.last_file_dialog] = FakeFileDialog{0, ""};
    return state.last_file_dialog;
}

int FileDialogAnswer(int dialog, std::string* path) {
    auto found = TheState().file_dialogs.find(dialog);
    if (found == TheState().file_dialogs.end())
        return -1;
    if (found->second.answer == 1 && path != nullptr)
        *path = found->second.path;
    return found->second.answer;
}

void CloseFileDialog(int dialog) {
    TheState().file_dialogs.erase(dialog);
}

void AnswerFileDialog(int dialog, const std::optional<std::string>& path) {
    auto found = TheState().file_dialogs.find(dialog);
    if (found != TheState().file_dialogs.end())
        found->second = path ? FakeFileDialog{1, *path} : FakeFileDialog{-1, ""};
}

// ---- Popup menus ----

namespace {

// Whether an enabled command item of the items or their submenus gives the command.
bool Offers(const std::vector<MenuItemLook>& items, UINT command) {
    for (const MenuItemLook& item : items) {
        if (!item.enabled)
            continue;
        if (item.kind == MenuItemLook::Kind::Submenu
                ? Offers(item.items, command)
                : item.kind == MenuItemLook::Kind::Command && item.id == command)
            return true;
    }
    return false;
}

} // namespace

UINT RunPopupMenu(const std::vector<MenuItemLook>& items, int x, int y, HWND) {
    if (session != nullptr) {
        session->menus.push_back(items);
        session->menu_points.push_back(POINT{x, y});
    }
    if (std::optional<UINT> choice = std::exchange(TheState().next_menu_choice, std::nullopt))
        return Offers(items, *choice) ? *choice : 0;
    return session != nullptr ? session->menu_choice : 0;
}

void ChooseInNextPopupMenu(UINT command) {
    TheState().next_menu_choice = command;
}

// ---- Clipboard ----

void SetClipboardText(std::string_view text) {
    TheState().clipboard = std::string(text);
    if (session != nullptr)
        session->clipboard_texts.emplace_back(text);
}

std::string ClipboardText() {
    return TheState().clipboard;
}

// ---- Fonts ----

void ShowBusyCursor(bool) {}

// The fake desktop has no screens of its own: tests that need some set them (SetWorkAreas,
// SetDevicePixelRatio).
std::vector<RECT> WorkAreas() {
    return {};
}

double DevicePixelRatio(HWND) {
    return 1;
}

std::shared_ptr<const RealizedFont> RealizeFont(const FontRequest& request) {
    return std::make_shared<const FakeFont>(request);
}

bool CanRealizeFonts() {
    return true;
}

int LiveWidgetCount() {
    const State& state = TheState();
    return static_cast<int>(state.windows.size() + state.dialogs.size() + state.controls.size() +
                            state.boxes.size());
}

} // namespace win16::host

fake_host::Session::Session() {
    win16::host::session = this;
}

fake_host::Session::~Session() {
    win16::host::session = nullptr;
}

std::string fake_host::Session::Caption(HWND hWnd) const {
    auto found = win16::host::TheState().windows.find(hWnd);
    return found != win16::host::TheState().windows.end() ? found->second.look.caption : "";
}

bool fake_host::Session::PictureShown(HWND hWnd) const {
    auto found = win16::host::TheState().windows.find(hWnd);
    return found != win16::host::TheState().windows.end() && found->second.picture_shown;
}

std::string fake_host::Session::AccessibleText(HWND hWnd) const {
    auto found = win16::host::TheState().windows.find(hWnd);
    return found != win16::host::TheState().windows.end() ? found->second.accessible_page.text : "";
}

win16::host::AccessiblePage fake_host::Session::AccessiblePageOf(HWND hWnd) const {
    auto found = win16::host::TheState().windows.find(hWnd);
    return found != win16::host::TheState().windows.end() ? found->second.accessible_page
                                                          : win16::host::AccessiblePage();
}

int fake_host::Session::AccessibleTextChanges(HWND hWnd) const {
    auto found = win16::host::TheState().windows.find(hWnd);
    return found != win16::host::TheState().windows.end() ? found->second.accessible_changes : 0;
}
