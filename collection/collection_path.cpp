// Choosing the collection from a path: the names of its files (relative to its folder when the
// whole path is too long for them) and of its index in the user's cache; "versola.dat" in the
// current folder unless the command line names a folder or a data file.
#include "collection/collection.h"
#include "collection/index_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

// The extension of a data file named for its index: "love.dat" goes with "love.idx".
constexpr std::string_view kDataExtension = ".dat";

// Whether the path names a folder (or a link to one).
bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether anything stands under the path.
bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

// A folder (an existing one, or any path that ends in "/") holds versola.dat and versola.idx.
// Any other path is a data file: "love.dat" is read with "love.idx" beside it ("love" alone,
// when only "love.dat" is there, means that one); a file of another name, "poems.txt", is read
// as it is, with "poems.txt.idx" beside it. The names keep the whole path where it fits the
// file name buffers; where it does not, they are kept relative to the folder, which the
// program then enters, so that the folder may lie at any depth. A path whose folder does not
// exist is kept whole, and the files it names are reported missing as any missing collection
// is. A name that would not fit the buffers is refused with a message, and the collection
// stays as it was.
Outcome<bool> Collection::SetCollectionPath(const std::string& path) {
    std::string folder;
    std::string name = "versola";
    std::string_view extension = kDataExtension;
    if (path.ends_with('/') || IsFolder(path)) {
        folder = path;
    } else {
        const std::size_t slash = path.rfind('/');
        folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        name = path.substr(folder.size());
        if (name.ends_with(kDataExtension)) {
            name.resize(name.size() - kDataExtension.size());
        } else if (Exists(path) || !Exists(path + std::string(kDataExtension))) {
            extension = "";
        }
    }
    const std::string whole =
        folder.empty() ? name : (folder.ends_with('/') ? folder : folder + "/") + name;
    if (folder.empty() || !IsFolder(folder) ||
        whole.size() + kDataExtension.size() < kFileNameSize) {
        name = whole;
        folder.clear();
    }
    if (name.size() + kDataExtension.size() >= kFileNameSize) {
        return {false,
                {ErrorReport("Versola cannot use file names longer than " +
                             std::to_string(kFileNameSize - 1) + " characters:\n" + name +
                             std::string(extension.empty() ? ".idx" : kDataExtension))}};
    }
    std::strcpy(collection_name, name.c_str());
    std::snprintf(data_extension, sizeof data_extension, "%.*s", static_cast<int>(extension.size()),
                  extension.data());
    collection_folder = folder;
    return {true, {}};
}

bool Collection::DataFileName(char (&buf)[kFileNameSize]) const {
    return std::snprintf(buf, sizeof buf, "%s%s", data_filename, data_extension) < kFileNameSize;
}

// Both files have the collection's base name; the cache's name is made from the data file's
// absolute path, from the folder the program is in (the collection's, where it entered one).
void Collection::SetFileNames() {
    std::strcpy(index_filename, collection_name);
    std::strcpy(data_filename, collection_name);
    char data[kFileNameSize];
    std::error_code error;
    const std::string base =
        DataFileName(data)
            ? CacheIndexBase(std::filesystem::absolute(data, error).lexically_normal().string())
            : "";
    cache_index_filename[0] = '\0';
    if (!base.empty() && base.size() + 4 < kFileNameSize) {
        std::strcpy(cache_index_filename, base.c_str());
    }
}
