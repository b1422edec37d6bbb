// Reading and writing the numbers of the index file: the count, an empty line, then one
// offset per line.
#pragma once

#include "collection/text_reader.h"

#include <cstdint>

// Reads one decimal number the way the conversion "%ld" does: white space before it is
// skipped, a sign may lead, values beyond 32 bits are held at the nearest limit. False when
// no number stands there; the character that is not part of a number is left unread, so
// every later read fails at the same place.
bool ScanLong(TextReader& reader, std::int32_t& value);

// Creates or empties file_name and writes count with "%ld\n\n" and each of the count entries
// with "%ld\n". False when the file cannot be created or a write fails; a file that could not
// be written completely is removed.
bool WriteIndexFile(const char* file_name, std::int32_t count, const std::int32_t* entries);
