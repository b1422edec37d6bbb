// Opening the poem data file for a scan, shared by Compile and the search.
#include "collection/data_file.h"

#include "app/shell.h"
#include "collection/collection.h"

#include <cstdio>

bool OpenDataFileForScan(BlockReader& reader) {
    char buf[kFileNameSize];
    if (std::snprintf(buf, sizeof buf, "%s.dat", data_filename) < kFileNameSize && reader.Open(buf))
        return true;
    std::snprintf(error_buf, sizeof error_buf, "Poetry data file %s not found\n", buf);
    PoetryError(error_buf);
    return false;
}
