// Whether an index belongs to its data file: the state of a file, and the check of one entry.
#pragma once

#include "collection/collection.h"

#include <cstdint>

// The stamp of the regular file under the name, as it opens for reading (a link followed where
// it may be); size -1 when there is none.
FileStamp StampOf(const char* file_name);

// Whether a poem of the data file starts at position by the separator rule: at 0, or just
// after the character that follows a separator (carriage returns aside), or at the end of the
// text right after a separator. Looks only at the few bytes before position.
bool IsPoemStart(const char* data_file, std::int32_t position);
