// The index read an entry at a time from its file, kept open from the start-up on, until the
// table is read whole.
#include "collection/collection.h"
#include "collection/index_file.h"

#include <cstdio>

// The count of an index file laid out as Compile writes it, the file kept open so that each
// entry is read from its own line when its poem is chosen; any other file is read whole.
Outcome<int> Collection::OpenIndex(const char* file_name) {
    char buf[kFileNameSize];
    auto lines = std::make_unique<IndexLines>();
    if (std::snprintf(buf, sizeof buf, "%s.idx", file_name) >= kFileNameSize || !lines->Open(buf)) {
        return LoadIndex(file_name);
    }
    index_lines_ = std::move(lines);
    nitems = index_lines_->count();
    return IndexTaken();
}

std::int32_t Collection::Entry(std::int32_t k) {
    std::int32_t value = 0;
    if (index_lines_ && index_lines_->Read(k, &value)) {
        return value;
    }
    if (index_lines_) {
        ReadKeptIndexFile();
    }
    return index[k];
}

// The count read now is the file's as it stands; the program keeps the one it started with.
void Collection::ReadKeptIndexFile() {
    BlockReader reader;
    reader.Adopt(index_lines_->Release());
    index_lines_.reset();
    std::int32_t count = nitems;
    ReadIndexNumbers(reader, count, index.get(), kIndexCapacity);
}

void Collection::CloseKeptFiles() {
    index_lines_.reset();
    search_file_.reset();
}
