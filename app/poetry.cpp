// The program's collection: its operations with their messages shown in boxes.
#include "app/poetry.h"

#include "app/shell.h"

#include <cstdio>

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

// The collection named on the command line, or a message.
bool SetCollectionPath(const std::string& path) {
    return Shown(collection.SetCollectionPath(path));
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

// When the index file cannot be opened or is visibly cut short, the user is told before the
// data file is compiled into a new one. Of an index file as Compile writes it only the count is
// read here; each entry is read when its poem is chosen.
void TryLoadIndex(Collection& target) {
    const int loaded = Shown(target.OpenIndex(target.index_filename));
    target.index_ok = loaded == 1 ? 1 : 0;
    if (loaded != 1) {
        PoetryError(loaded == kIndexCutShort ? "Index file damaged; will compile new one"
                                             : "Index file not found; will compile new one");
        target.index_ok = Shown(target.Compile());
    }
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
