// The program's collection: its operations with their messages shown in boxes.
#include "app/poetry.h"

#include "app/shell.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

Collection collection;

namespace {

// Shows what an operation reported and gives its result.
template <class T> T Shown(const Outcome<T>& outcome) {
    ShowReports(outcome.reports);
    return outcome.value;
}

} // namespace

// Every message is formatted into error_buf, which holds what fits of it.
void ShowReports(const Reports& reports) {
    for (const Report& report : reports) {
        std::snprintf(error_buf, sizeof error_buf, "%s", report.text.c_str());
        if (report.kind == Report::Kind::Error) {
            PoetryError(error_buf);
        } else {
            PoetryNotify(error_buf);
        }
    }
}

// The collection named on the command line, whose folder the program enters, or a message.
bool SetCollectionPath(const std::string& path) {
    if (!Shown(collection.SetCollectionPath(path)))
        return false;
    const std::string& folder = collection.collection_folder;
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::snprintf(error_buf, sizeof error_buf, "Versola cannot enter the folder %s: %s",
                      folder.c_str(), std::strerror(errno));
        PoetryError(error_buf);
        return false;
    }
    return true;
}

// Fixes the base names of both files, then loads or builds the index.
void InitPoetry() {
    collection.SetFileNames();
    TryLoadIndex();
}

// The program's collection.
void TryLoadIndex() {
    TryLoadIndex(collection);
}

// When no index can be opened or the one found is visibly cut short, the user is told before
// the data file is compiled into a new one. An index older than its data file (which the user
// edited or replaced) is compiled anew with no more than "Poetry index compiled.": the user
// did nothing wrong, and an error box would only alarm. Of an index file as Compile writes it
// only the count is read here; each entry is read when its poem is chosen.
void TryLoadIndex(Collection& target) {
    const IndexFound found = Shown(target.FindIndex());
    target.index_ok = found == IndexFound::Fresh ? 1 : 0;
    if (found == IndexFound::Missing)
        PoetryError("Index file not found; will compile new one");
    if (found == IndexFound::CutShort)
        PoetryError("Index file damaged; will compile new one");
    if (found != IndexFound::Fresh)
        target.index_ok = Shown(target.Compile());
}

// An index is compiled anew, as "Compile index" does, once its data file has changed.
bool RefreshIndex() {
    if (!collection.DataChanged())
        return false;
    Compile();
    return true;
}

// The index file read, or a message when the table is full.
int LoadIndex(const char* file_name) {
    return Shown(collection.LoadIndex(file_name));
}

// The index compiled, and what became of it told.
int Compile() {
    return Shown(collection.Compile());
}

// A poem chosen at random, or a message when there is none.
int GetIndex() {
    return Shown(collection.GetIndex());
}

int LoadPoem(const char* file_name, std::int32_t position) {
    return Shown(collection.LoadPoem(file_name, position));
}
