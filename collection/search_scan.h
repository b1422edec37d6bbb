// The scan of the collection search: one forward pass over the data file for the next poem that
// holds the search string. Letters match whatever their case, in any script; ASCII keeps the
// byte rule of the search (the file's byte with bit 0x20 set equals the string's byte), and the
// text of the file is read character by character as the display reads it: a well-formed UTF-8
// sequence is one character, any other byte of the upper half a Windows-1252 one.
#pragma once

#include "collection/block_reader.h"
#include "collection/wait_cursor.h"

#include <cstdint>

// How a scan ended: found when the whole string matched, at_end when it met the end of the text.
struct ScanOutcome {
    bool found;
    bool at_end;
};

// Scans file from find_start for search_string. Matches are passed over while last_poem_start
// equals previous_poem_start (the poem of the previous match); last_find is left just after
// the first byte of the match, and last_poem_start at the start of the poem the scan is in.
// The wait cursor is told of every block read. A block that file read last and that holds
// find_start is scanned again without being read (the caller keeps the file only unchanged).
ScanOutcome ScanForString(BlockReader& file, const char* search_string, std::int32_t find_start,
                          std::int32_t previous_poem_start, std::int32_t& last_find,
                          std::int32_t& last_poem_start, WaitCursor& wait);
