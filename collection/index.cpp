// The poem index: the base names of the collection files, the table of poem offsets, and
// loading it from the index file or building it from the data file.
#include "collection/byte_scan.h"
#include "collection/collection.h"
#include "collection/index_cache.h"
#include "collection/index_file.h"
#include "collection/index_freshness.h"
#include "collection/wait_cursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Tells the user that a collection has more poems than the table holds.
void Collection::ReportIndexFull(Reports& reports) const {
    reports.push_back(ErrorReport("Poetry index holds at most " + std::to_string(kIndexCapacity) +
                                  " poems; the rest are left out."));
}

// An index just read is taken for the data file as it is now, its entries to be checked as
// they are loaded; a count larger than the table is cut to the table's size, which is said.
Outcome<int> Collection::IndexTaken() {
    index_data = DataStamp();
    entries_checked = false;
    Outcome<int> outcome{1, {}};
    if (nitems > kIndexCapacity) {
        nitems = kIndexCapacity;
        ReportIndexFull(outcome.reports);
    }
    return outcome;
}

// Reads the count and the entries without checking them: a count that cannot be read leaves
// nitems as it was, an entry that cannot be read repeats the last one read (0 before any).
// A count larger than the table is cut to the table's size. A file that is visibly cut short
// (an interrupted write) leaves nitems as it was. The index read is taken for the data file
// as it is now; its entries are checked one by one as they are loaded.
Outcome<int> Collection::LoadIndex(const char* file_name) {
    char buf[kFileNameSize];
    BlockReader reader;
    if (std::snprintf(buf, sizeof buf, "%s.idx", file_name) >= kFileNameSize || !reader.Open(buf)) {
        return {0, {}};
    }
    index_lines_.reset(); // the table is written from here on
    const std::int32_t before = nitems;
    const bool whole = ReadIndexNumbers(reader, nitems, index.get(), kIndexCapacity);
    reader.Close();
    if (!whole) {
        nitems = before;
        return {kIndexCutShort, {}};
    }
    return IndexTaken();
}

namespace {

// How the scan for poem starts goes on after the character that follows a separator.
enum class Next { On, Full, End };

// Finds the poem starts in the data file: each separator and the character after it end a
// poem (carriage returns aside), and the next poem starts after that character; a Ctrl-Z ends
// the text. Separator lines (a separator, CR and LF) go straight into the table from a vector
// pass; elsewhere one vector pass over a stretch collects the separators and Ctrl-Z bytes, and
// the table takes an entry for each separator in turn. Stops when the table is full; true
// then.
bool FindPoemStarts(BlockReader& file, WaitCursor& wait, std::int32_t* table,
                    std::int32_t& nitems) {
    const StopFinder separators;
    std::int32_t stops[1024];
    std::int32_t count = nitems; // kept out of memory while the table is written
    bool skipping = false;       // a separator was met, its following character not yet
    // The character after a separator is at position: the next poem starts after it, or at it
    // when it is a Ctrl-Z, which ends the text.
    auto skipped = [&](std::int32_t position, bool ctrl_z) {
        skipping = false;
        if (count == kIndexCapacity) {
            return Next::Full;
        }
        table[count++] = ctrl_z ? position : position + 1;
        return ctrl_z ? Next::End : Next::On;
    };
    Next next = Next::On;
    while (next == Next::On && file.Next()) {
        wait.Tick();
        const unsigned char* data = file.data();
        const std::int32_t size = file.size();
        const std::int32_t offset = file.offset();
        std::int32_t x = 0; // the bytes before this have been looked at
        if (skipping) {
            while (x < size && data[x] == '\r') {
                ++x;
            }
            if (x == size) {
                continue;
            }
            next = skipped(offset + x, data[x] == 26);
            ++x;
        }
        while (next == Next::On && x < size) {
            // Separator lines by vectors, as far as they go; then, the plain way, the part of
            // the block they could not take.
            int lines = 0;
            std::int32_t until = size;
            x = FindSeparatorLines(data, x, size, offset, table + count, kIndexCapacity - count,
                                   &lines, &until);
            count += lines;
            if (x >= until) {
                continue;
            }
            int found = 0;
            const std::int32_t looked =
                separators.Collect(data, x, until, size, stops, 1024, &found);
            for (int k = 0; k < found && next == Next::On; ++k) {
                const std::int32_t p = stops[k];
                if (p < x) {
                    continue; // the character after a separator is no separator of its own
                }
                if (data[p] == 26) {
                    next = Next::End;
                    break;
                }
                std::int32_t q = p + 1;
                while (q < size && data[q] == '\r') {
                    ++q;
                }
                if (q == size) {
                    skipping = true; // in the next block
                    x = size;
                    break;
                }
                next = skipped(offset + q, data[q] == 26);
                x = q + 1;
            }
            x = std::max(x, looked);
        }
    }
    if (skipping) {
        next = skipped(file.end(), true);
    }
    nitems = count;
    return next == Next::Full;
}

} // namespace

// Tells the user that the data file goes on past the largest position.
void Collection::ReportDataCut(Reports& reports) const {
    char buf[kFileNameSize];
    DataFileName(buf);
    reports.push_back(ErrorReport(std::string("Poetry data file ") + buf +
                                  " is larger than 2 GiB; what lies past its first 2 GiB is "
                                  "left out."));
}

// A folder that cannot be written (a read-only mount, another user's folder) leaves the cache;
// the cache's folders are made when first needed.
bool Collection::WriteIndex() {
    char buf[kFileNameSize];
    if (std::snprintf(buf, sizeof buf, "%s.idx", index_filename) < kFileNameSize &&
        WriteIndexFile(buf, nitems, index.get())) {
        return true;
    }
    if (cache_index_filename[0] == '\0' ||
        std::snprintf(buf, sizeof buf, "%s.idx", cache_index_filename) >= kFileNameSize) {
        return false;
    }
    MakeCacheFolders(cache_index_filename);
    return WriteIndexFile(buf, nitems, index.get());
}

// Scans the data file for the poem starts, then writes the index file. An index that cannot
// be written anywhere is kept in memory for the run, which is said once. The pointer shows the
// wait cursor while a long scan and the write run.
Outcome<int> Collection::Compile() {
    Outcome<int> outcome{0, {}};
    const FileStamp data = DataStamp();
    index_data = data; // a data file that cannot be read now is not tried at every load
    BlockReader reader;
    if (!OpenDataFileForScan(reader, outcome.reports)) {
        entries_checked = false;
        return outcome;
    }
    WaitCursor wait;
    nitems = 0;
    index_lines_.reset();
    index[0] = 0;
    nitems = 1;
    const bool too_many = FindPoemStarts(reader, wait, index.get(), nitems);
    const bool cut = reader.cut();
    reader.Close();
    entries_checked = true;
    wait.Tick();
    const bool written = WriteIndex();
    wait.Restore();
    if (too_many) {
        ReportIndexFull(outcome.reports);
    }
    if (cut) {
        ReportDataCut(outcome.reports);
    }
    outcome.value = 1;
    if (written) {
        outcome.reports.push_back(NoticeReport("Poetry index compiled."));
    } else if (!told_unsaved) {
        told_unsaved = true;
        outcome.reports.push_back(
            ErrorReport("Poetry index cannot be saved; it is kept for this run only."));
    }
    return outcome;
}
