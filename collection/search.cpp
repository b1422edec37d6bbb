// The collection search: a forward scan of the data file for the next poem that holds the
// search string, blind to the case of letters, one poem per match.
#include "collection/collection.h"
#include "collection/open_file.h"
#include "collection/search_scan.h"

#include <cstdio>

// Scans the data file from the top (a fresh search) or from just after the last match (a
// continued search, which passes over the rest of that match's poem). The pointer shows the
// wait cursor while a long scan runs.
Outcome<std::int32_t> Collection::DoSearch() {
    std::int32_t find_start;
    std::int32_t previous_poem_start;

    if (same_search) {
        // On from just after the first character of the last match, where that scan went on
        // comparing: the byte there may be the separator that ends the matched poem, and the
        // poem after it must not be passed over. -1 (the end was met) starts at the top.
        find_start = last_find < 0 ? 0 : last_find;
        previous_poem_start = last_poem_start;
    } else {
        find_start = 0;
        last_poem_start = 0;
        previous_poem_start = -1;
    }
    Outcome<std::int32_t> outcome{0, {}};
    BlockReader* file = DataFileForSearch(outcome.reports);
    if (file == nullptr)
        return outcome;
    WaitCursor wait;
    const ScanOutcome scan = ScanForString(*file, search_string, find_start, previous_poem_start,
                                           last_find, last_poem_start, wait);
    const bool cut = file->cut();
    // A scan that met the end leaves no file open; after a match the file stays for the next.
    if (scan.at_end || !scan.found || !search_file_kept_)
        search_file_.reset();
    wait.Restore();
    if (scan.at_end)
        last_find = -1;
    if (scan.at_end && cut)
        ReportDataCut(outcome.reports);
    outcome.value = scan.found ? last_poem_start : -1;
    return outcome;
}

// Kept between the steps of a search, the file is read from where the last step stopped, in
// the block that step read last: the bytes of the file under the data file's name, as a file
// opened anew would give them, as long as it is that same file (device and inode), unchanged
// (size and time of change). A file changed a moment ago is opened for one step only.
BlockReader* Collection::DataFileForSearch(Reports& reports) {
    char buf[kFileNameSize];
    if (search_file_ && search_file_kept_ && DataFileName(buf) &&
        IsStillTheFile(buf, search_file_->fd(), search_file_state_))
        return search_file_.get();
    search_file_.reset(new BlockReader); // its buffer left unset, as the reads fill it
    if (!OpenDataFileForScan(*search_file_, reports)) {
        search_file_.reset();
        return nullptr;
    }
    search_file_kept_ =
        ::fstat(search_file_->fd(), &search_file_state_) == 0 && IsSettled(search_file_state_);
    return search_file_.get();
}
