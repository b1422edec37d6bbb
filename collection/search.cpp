// The collection search: a forward scan of the data file for the next poem that holds the
// search string, blind to the case of letters, one poem per match.
#include "collection/collection.h"
#include "collection/search_scan.h"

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
    BlockReader file;
    if (!OpenDataFileForScan(file, outcome.reports))
        return outcome;
    WaitCursor wait;
    const ScanOutcome scan = ScanForString(file, search_string, find_start, previous_poem_start,
                                           last_find, last_poem_start, wait);
    file.Close();
    wait.Restore();
    if (scan.at_end)
        last_find = -1;
    outcome.value = scan.found ? last_poem_start : -1;
    return outcome;
}
