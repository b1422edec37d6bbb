// Choosing the collection from a path: the base name of the data and index files, which is
// "versola" in the current folder unless the command line names a folder or a data file.
#include "collection/collection.h"

#include <cstring>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

// The extension of the data file; the index file's is as long.
constexpr std::string_view kDataExtension = ".dat";

// Whether the path names a folder (or a link to one).
bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

// A folder (an existing one, or any path that ends in "/") gives "<folder>/versola"; any other
// path is a data file, whose name without ".dat" is the base name, so that "love.dat" is read
// with "love.idx" beside it (the ".dat" may be left out). A path that leads nowhere is kept as
// it is: the files it names are reported missing as any missing collection is. When the names
// composed from it would not fit their buffers, this says so and keeps the base name it had.
Outcome<bool> Collection::SetCollectionPath(const std::string& path) {
    std::string base = path;
    if (path.ends_with('/')) {
        base += "versola";
    } else if (IsFolder(path)) {
        base += "/versola";
    } else if (path.ends_with(kDataExtension)) {
        base.resize(path.size() - kDataExtension.size());
    }
    if (base.size() + kDataExtension.size() >= kFileNameSize) {
        return {false,
                {ErrorReport("Versola cannot use file names longer than " +
                             std::to_string(kFileNameSize - 1) + " characters:\n" + base +
                             std::string(kDataExtension))}};
    }
    std::strcpy(collection_name, base.c_str());
    return {true, {}};
}
