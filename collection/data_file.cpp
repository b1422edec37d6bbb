// Opening the poem data file for a scan, shared by Compile and the search.
#include "collection/collection.h"

#include <cstdio>
#include <string>

bool Collection::OpenDataFileForScan(BlockReader& reader, Reports& reports) const {
    char buf[kFileNameSize];
    if (DataFileName(buf) && reader.Open(buf))
        return true;
    reports.push_back(ErrorReport(std::string("Poetry data file ") + buf + " not found\n"));
    return false;
}
