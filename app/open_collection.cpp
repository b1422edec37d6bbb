// Opening another collection from the desktop's file dialog.
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "collection/open_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// The dialog's filters: the program's data files, and every file.
constexpr char kFilters[] = "Versola collections (*.dat)\0*.dat\0All files\0*\0";

// The folder of the collection shown, where the dialog starts.
std::string CollectionFolder() {
    std::error_code error;
    const std::filesystem::path data = std::filesystem::absolute(collection.collection_name, error);
    return error ? std::string() : data.parent_path().string();
}

} // namespace

// Asks for a data file in the desktop's file dialog and opens it as the command line would; a
// cancel changes nothing.
void MainWindow::OpenCollection(HWND handle) {
    char file[kRememberedSize] = "";
    const std::string folder = CollectionFolder();
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = handle;
    ofn.lpstrFilter = kFilters;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = "Open collection";
    ofn.Flags = OFN_FILEMUSTEXIST;
    if (!GetOpenFileName(&ofn)) {
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            PoetryError("Versola cannot open a collection whose path is that long.");
        return;
    }
    OpenCollectionFile(handle, file);
}

namespace {

// Whether the collection's data file can be read, as the collection reads it; when not, says
// why.
bool CanReadDataFile(const Collection& candidate) {
    char name[kFileNameSize];
    candidate.DataFileName(name);
    errno = 0;
    const int fd = OpenRegularFile(name);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    std::snprintf(error_buf, sizeof error_buf, "Versola cannot open the data file %s:\n%s", name,
                  errno != 0 ? std::strerror(errno)
                             : "it is no regular file, or a link that another user made");
    PoetryError(error_buf);
    return false;
}

// Loads the candidate's index or, failing that, says so and compiles it, as start-up does with
// the program's collection; true when it gives poems to show, else says so.
bool ReadyIndex(Collection& candidate, const char* path) {
    TryLoadIndex(candidate);
    if (candidate.index_ok != 0 && candidate.nitems > 0)
        return true;
    std::snprintf(error_buf, sizeof error_buf,
                  "Versola keeps the collection it shows: %s gives no poem to show.", path);
    PoetryError(error_buf);
    return false;
}

} // namespace

// Opens the collection beside the one shown, as the command line would; only when its index is
// ready and it holds poems does it take the place of the one shown, which otherwise stays as
// it was. The search string goes on to the new collection, the history starts anew, the
// collection is remembered and a poem of it is shown.
bool MainWindow::OpenCollectionFile(HWND handle, const char* path) {
    auto candidate = std::make_unique<Collection>();
    const Outcome<bool> named = candidate->SetCollectionPath(path);
    ShowReports(named.reports);
    if (!named.value)
        return false;
    // A path too long for the file names is read from its folder, entered for the candidate and
    // left again when the candidate is not taken.
    std::error_code error;
    const std::filesystem::path before = std::filesystem::current_path(error);
    const std::string& folder = candidate->collection_folder;
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::snprintf(error_buf, sizeof error_buf, "Versola cannot enter the folder %s: %s",
                      folder.c_str(), std::strerror(errno));
        PoetryError(error_buf);
        return false;
    }
    candidate->SetFileNames();
    if (!CanReadDataFile(*candidate) || !ReadyIndex(*candidate, path)) {
        if (!folder.empty() && !error)
            std::filesystem::current_path(before, error);
        return false;
    }
    candidate->randomize();
    std::strcpy(candidate->search_string, collection.search_string);
    collection = std::move(*candidate);
    history.Clear();
    RememberCollection(collection.ChosenDataFile());
    GetIndexLoadPoem();
    Resize();
    InvalidateRect(handle, nullptr, TRUE);
    UpdateWindow(handle);
    return true;
}
