// The file dialog: GetOpenFileName shows the desktop's dialog for choosing a file to open,
// modal to its owner, answered by the user or by a test's answerer.
#include "platform/core/message_queue.h"
#include "platform/core/testing_state.h"
#include "platform/core/window_record.h"
#include "platform/host/host.h"
#include "platform/text.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace win16;

namespace {

// Why the last GetOpenFileName failed; 0 after a cancel or a success.
DWORD last_file_dialog_error = 0;

// The pairs of a filter list: each a name and its patterns, the list ended by an empty string.
// A name without patterns ends the list.
std::vector<std::pair<std::string, std::string>> ReadFilters(LPCSTR list) {
    std::vector<std::pair<std::string, std::string>> filters;
    if (list == nullptr)
        return filters;
    while (*list != '\0') {
        std::string name = list;
        list += name.size() + 1;
        if (*list == '\0')
            break;
        std::string patterns = list;
        list += patterns.size() + 1;
        filters.emplace_back(std::move(name), std::move(patterns));
    }
    return filters;
}

// The folder the dialog shows at first: the one asked for, else the current folder.
std::string FirstFolder(LPCSTR initial) {
    if (initial != nullptr && initial[0] != '\0')
        return initial;
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// What a test's answerer typed, as the dialog would take it: a relative path from the folder
// shown.
std::string FromFolder(const std::string& typed, const std::string& folder) {
    if (typed.empty() || typed[0] == '/')
        return typed;
    return (std::filesystem::path(folder) / typed).lexically_normal().string();
}

// Shows the host's dialog, modal to the owner, and waits for its answer; the answerer, when
// one is set, plays the user in it. nullopt when it was cancelled. The focus goes back where it
// was.
std::optional<std::string> RunHostDialog(HWND owner, const host::FileDialogLook& look,
                                         const testing::FileDialogAnswerer& answerer,
                                         const testing::FileDialogCall& call) {
    HWND previous_focus = GetFocus();
    const int dialog = host::OpenFileDialog(owner, look);
    bool owner_disabled_here = owner != 0 && EnableWindow(owner, FALSE) == FALSE;
    if (answerer)
        host::AnswerFileDialog(dialog, answerer(call));
    int answer = 0;
    std::string path;
    RunModalLoop(
        [dialog, &answer, &path] { return (answer = host::FileDialogAnswer(dialog, &path)) != 0; });
    host::CloseFileDialog(dialog);
    if (owner_disabled_here && IsWindow(owner))
        EnableWindow(owner, TRUE);
    // The window that had the focus has it again, and the desktop is told so.
    if (previous_focus != 0 && IsWindow(previous_focus))
        SetFocus(previous_focus);
    if (answer != 1)
        return std::nullopt;
    return path;
}

} // namespace

DWORD CommDlgExtendedError() {
    return last_file_dialog_error;
}

// Builds the dialog from the record, shows it (or asks the answerer) and copies the path
// chosen into the record's buffer when it fits.
BOOL GetOpenFileName(OPENFILENAME* lpofn) {
    last_file_dialog_error = 0;
    if (lpofn == nullptr || lpofn->lpstrFile == nullptr || lpofn->nMaxFile == 0) {
        last_file_dialog_error = CDERR_INITIALIZATION;
        return FALSE;
    }
    if (lpofn->lStructSize != sizeof(OPENFILENAME)) {
        last_file_dialog_error = CDERR_STRUCTSIZE;
        return FALSE;
    }
    HWND owner =
        lpofn->hwndOwner != 0 && WindowArgument(lpofn->hwndOwner) != nullptr ? lpofn->hwndOwner : 0;
    testing::FileDialogCall call{
        owner,
        "",
        ReadFilters(lpofn->lpstrFilter),
        0,
        FirstFolder(lpofn->lpstrInitialDir),
        std::string(lpofn->lpstrFile, strnlen(lpofn->lpstrFile, lpofn->nMaxFile))};
    call.title = text::DesktopText(lpofn->lpstrTitle != nullptr ? lpofn->lpstrTitle : "Open");
    if (lpofn->nFilterIndex >= 1 && lpofn->nFilterIndex <= call.filters.size())
        call.filter_index = static_cast<int>(lpofn->nFilterIndex) - 1;

    host::FileDialogLook look{call.title,  {},        call.filter_index,
                              call.folder, call.file, (lpofn->Flags & OFN_FILEMUSTEXIST) != 0};
    for (const auto& [name, patterns] : call.filters)
        look.filters.emplace_back(text::DesktopText(name), patterns);

    // A copy, so that an answerer may replace itself while it answers.
    const testing::FileDialogAnswerer answerer = testing_state::FileDialogAnswerer();
    std::optional<std::string> chosen;
    if (answerer && !testing_state::AnswerThroughHost()) {
        chosen = answerer(call);
        if (chosen)
            chosen = FromFolder(*chosen, call.folder);
    } else {
        chosen = RunHostDialog(owner, look, answerer, call);
    }
    if (!chosen || chosen->empty())
        return FALSE;
    if (chosen->size() >= lpofn->nMaxFile) {
        last_file_dialog_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(lpofn->lpstrFile, chosen->c_str(), chosen->size() + 1);
    return TRUE;
}
