// The poem index: the base names of the collection files, the table of poem offsets, and
// loading it from the index file or building it from the data file.
#include "app/shell.h"
#include "collection/collection.h"
#include "collection/data_file.h"
#include "collection/index_file.h"
#include "collection/text_reader.h"

#include <cstdio>
#include <cstring>

char data_filename[kFileNameSize];
char index_filename[kFileNameSize];
std::int32_t nitems = 0;
int index_ok = 0;

namespace poetry {
std::int32_t index[kIndexCapacity];
}

namespace {

// Tells the user that a collection has more poems than the table holds.
void ReportIndexFull() {
    std::snprintf(error_buf, sizeof error_buf,
                  "Poetry index holds at most %ld poems; the rest are left out.",
                  static_cast<long>(kIndexCapacity));
    PoetryError(error_buf);
}

} // namespace

// Fixes the base names of both files, then loads or builds the index.
void InitPoetry() {
    std::strcpy(index_filename, collection_name);
    std::strcpy(data_filename, collection_name);
    TryLoadIndex();
}

// Loads the index file; when it cannot be opened, compiles the data file into a new one.
void TryLoadIndex() {
    index_ok = LoadIndex(index_filename);
    if (index_ok == 0) {
        PoetryError("Index file not found; will compile new one");
        index_ok = Compile();
    }
}

// Reads the count and the entries without checking them: a count that cannot be read leaves
// nitems as it was, an entry that cannot be read repeats the last one read (0 before any).
// A count larger than the table is cut to the table's size.
int LoadIndex(const char* file_name) {
    char buf[kFileNameSize];
    TextReader reader;
    if (std::snprintf(buf, sizeof buf, "%s.idx", file_name) >= kFileNameSize || !reader.Open(buf)) {
        return 0;
    }
    ScanLong(reader, nitems);
    const bool too_many = nitems > kIndexCapacity;
    if (too_many) {
        nitems = kIndexCapacity;
    }
    std::int32_t data = 0;
    for (std::int32_t i = 0; i < nitems; ++i) {
        ScanLong(reader, data);
        poetry::index[i] = data;
    }
    reader.Close();
    if (too_many) {
        ReportIndexFull();
    }
    return 1;
}

// Scans the data file: each separator and the character after it end a poem, and the next
// poem starts at the position after that character. The scan stops when the table is full.
// Then writes the index file; a file that cannot be created or written completely is
// reported, and the new index is kept in memory all the same.
int Compile() {
    char buf[kFileNameSize];
    TextReader reader;
    if (!OpenDataFileForScan(reader))
        return 0;
    nitems = 0;
    poetry::index[0] = 0;
    nitems = 1;
    bool too_many = false;
    while (reader.SkipTo('#') != EOF) {
        reader.Get();
        if (nitems == kIndexCapacity) {
            too_many = true;
            break;
        }
        poetry::index[nitems] = reader.Tell();
        ++nitems;
    }
    reader.Close();
    if (too_many) {
        ReportIndexFull();
    }
    if (std::snprintf(buf, sizeof buf, "%s.idx", index_filename) >= kFileNameSize ||
        !WriteIndexFile(buf, nitems, poetry::index)) {
        std::snprintf(error_buf, sizeof error_buf, "Poetry index file %s cannot be created\n", buf);
        PoetryError(error_buf);
        return 0;
    }
    PoetryNotify("Poetry index compiled.");
    return 1;
}
