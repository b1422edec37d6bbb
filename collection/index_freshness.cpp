// Keeping the index with its data file: the index found at start-up is taken only when it is
// not older than the data file; a change of the data file under the running program is told by
// its stamp; and an entry of an index read from a file is checked to be a poem start before the
// poem is loaded. None of this reads more than the few bytes before one entry, so a start on a
// large collection costs what it did.
#include "collection/index_freshness.h"

#include "collection/open_file.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned char kSeparator = '#';
constexpr unsigned char kCtrlZ = 26;

// How far back before an entry the separator is looked for: the separator, the carriage
// returns of its line end and the character after them.
constexpr std::int32_t kLookBack = 64;

} // namespace

// The file is opened as it is for reading, so that a name that cannot be read (another user's
// link, a FIFO) has no stamp.
FileStamp StampOf(const char* file_name) {
    const int fd = OpenRegularFile(file_name);
    if (fd < 0) {
        return {};
    }
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    close(fd);
    if (!known) {
        return {};
    }
    return {static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

bool IsPoemStart(const char* data_file, std::int32_t position) {
    if (position <= 0) {
        return position == 0;
    }
    const int fd = OpenRegularFile(data_file);
    if (fd < 0) {
        return true; // a missing data file is the load's to report
    }
    struct stat info;
    unsigned char bytes[kLookBack + 1];
    const std::int32_t from = std::max(0, position - kLookBack);
    ssize_t got = -1;
    if (fstat(fd, &info) == 0 && position <= info.st_size) {
        got = pread(fd, bytes, static_cast<size_t>(position - from + 1), from);
    }
    close(fd);
    const std::int32_t at = position - from; // bytes[at] is the byte at position, if any
    if (got < at) {
        return false;
    }
    // Whether the "#" at r is a separator: in a run of them (carriage returns aside) the first
    // is, the second is the character skipped after it, and so on. A run that reaches back past
    // the bytes looked at counts as none.
    auto separator_at = [&](std::int32_t r) {
        int run = 0;
        for (; r >= 0 && (bytes[r] == kSeparator || bytes[r] == '\r'); --r) {
            run += bytes[r] == kSeparator ? 1 : 0;
        }
        return (r >= 0 || from == 0) && run % 2 == 1;
    };
    // A separator before k, carriage returns passed over.
    auto separator_before = [&](std::int32_t k) {
        while (k > 0 && bytes[k - 1] == '\r') {
            --k;
        }
        return k > 0 && bytes[k - 1] == kSeparator && separator_at(k - 1);
    };
    const unsigned char skipped = bytes[at - 1];
    if (skipped != '\r' && skipped != kCtrlZ && separator_before(at - 1)) {
        return true;
    }
    // No character followed the separator: the text ends here.
    return (got == at || bytes[at] == kCtrlZ) && separator_before(at);
}

FileStamp Collection::DataStamp() const {
    char data[kFileNameSize];
    return DataFileName(data) ? StampOf(data) : FileStamp{};
}

bool Collection::DataChanged() const {
    const FileStamp now = DataStamp();
    return now.size >= 0 && !(now == index_data);
}

// The index beside the data file comes first, then the one in the cache; an index that cannot
// be opened counts as missing, and one older than the data file is passed over unread.
Outcome<IndexFound> Collection::FindIndex() {
    const FileStamp data = DataStamp();
    IndexFound found = IndexFound::Missing;
    for (const char* base : {index_filename, cache_index_filename}) {
        char buf[kFileNameSize];
        if (base[0] == '\0' || std::snprintf(buf, sizeof buf, "%s.idx", base) >= kFileNameSize) {
            continue;
        }
        const FileStamp index_file = StampOf(buf);
        if (index_file.size < 0) {
            continue;
        }
        if (data.size >= 0 && index_file.modified_ns < data.modified_ns) {
            found = found == IndexFound::Missing ? IndexFound::Stale : found;
            continue;
        }
        Outcome<int> loaded = OpenIndex(base);
        if (loaded.value == 1) {
            return {IndexFound::Fresh, std::move(loaded.reports)};
        }
        if (loaded.value == kIndexCutShort && found == IndexFound::Missing) {
            found = IndexFound::CutShort;
        }
    }
    return {found, {}};
}
