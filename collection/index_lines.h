// An index file read a line at a time, for a start-up that reads of the index only what its
// first poem needs. It must be laid out as Compile writes it: the count and an empty line, then
// one unsigned decimal number per line, every line ended by a line feed, no number written
// with fewer digits than the one before it (rising offsets never are). The lines of numbers of
// one length then stand together in one run of lines of one width, so entry k lies at a place
// that the lengths of the runs give; a binary search over the lines finds each run's end. The
// file stays open: while it is the same file, unchanged, an entry read from its own line is
// what a read of the whole file gives it.
#pragma once

#include <cstdint>
#include <sys/stat.h>

class IndexLines {
  public:
    IndexLines() = default;
    ~IndexLines();
    IndexLines(const IndexLines&) = delete;
    IndexLines& operator=(const IndexLines&) = delete;

    // Opens the file and finds its runs; false, with nothing kept open, when it cannot be
    // opened or is not laid out so, its runs and its size not agreeing with its count.
    bool Open(const char* file_name);

    // The count on the file's first line.
    std::int32_t count() const { return count_; }

    // Reads entry k (from 0, below the count) into *value; false when the file is no longer as
    // it was opened (its size or time of change differ) or the entry's line holds no number.
    bool Read(std::int32_t k, std::int32_t* value) const;

    // Gives up the open file to the caller, who closes it; -1 when none is open.
    int Release();

  private:
    // Digits a line's number may have: a signed 32-bit offset has at most ten.
    static constexpr int kMaxDigits = 10;

    // Whether the line at position holds a number of exactly `digits` digits.
    bool IsLine(std::int64_t position, int digits) const;

    // The count from the first line, and where the entries begin; false when it is no
    // positive number on a line of its own, followed by an empty line.
    bool ReadCount(std::int64_t* entries_start);

    int fd_ = -1;
    struct stat opened_ = {};
    std::int32_t count_ = 0;
    // For each length of number, from 1 digit: the first entry of its run and the place of
    // that entry's line. The entry after the last run is the count.
    std::int32_t run_first_[kMaxDigits + 2] = {};
    std::int64_t run_start_[kMaxDigits + 2] = {};
};
