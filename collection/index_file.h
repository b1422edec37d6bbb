// Reading and writing the index file: the count, an empty line, then one offset per line.
#pragma once

#include "collection/block_reader.h"

#include <cstdint>

// Reads the numbers of an index file the way the conversion "%ld" reads them from a text-mode
// stream: white space before a number is skipped, a sign may lead, values beyond 32 bits are
// held at the nearest limit, carriage returns are dropped and a Ctrl-Z ends the text. count
// gets the first number (and keeps its value when none can be read); then entry i gets the next
// number for i from 0 while i is less than count and capacity. An entry that cannot be read
// gets the value of the last one read (0 before any); the character that stopped the read is
// left where it is, so the reads after it stop there too. False when the file is visibly cut
// short: the text ends before the count and all its entries (even those past capacity), or
// its last character is no line feed.
bool ReadIndexNumbers(BlockReader& reader, std::int32_t& count, std::int32_t* entries,
                      std::int32_t capacity);

// Writes count with "%ld\n\n" and each of the count entries with "%ld\n" into a new file in the
// folder of file_name (of the file a symbolic link names, when the link is the user's own or
// root's), flushes it to the disk and only then puts it in the place of file_name, so that the
// file under that name is at every moment the old one or the whole new one. The new file is
// unnamed until then where the file system allows, else under a random temporary name; the
// temporary files of writers that were stopped before their rename are removed first. False
// when the file cannot be created or a write fails (a full disk), and when file_name names
// something that is not a regular file, or is another user's link; nothing is left behind
// then.
bool WriteIndexFile(const char* file_name, std::int32_t count, const std::int32_t* entries);
