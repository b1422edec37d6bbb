// Where the index of a collection in a folder that cannot be written is kept: one file for each
// data file in the user's cache folder, named after the data file's absolute path.
#include "collection/index_cache.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The value of an environment variable when it is set and absolute, else empty.
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

// ${XDG_CACHE_HOME:-$HOME/.cache}, $HOME being the password database's when unset; empty when
// there is none.
std::string CacheFolder() {
    std::string cache = AbsoluteFromEnvironment("XDG_CACHE_HOME");
    if (!cache.empty())
        return cache;
    std::string home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    }
    return home.empty() ? "" : home + "/.cache";
}

// FNV-1a, 64 bits: short, stable across runs and builds, and spread well enough that two data
// files of one user do not meet.
std::uint64_t HashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string CacheIndexBase(const std::string& absolute_data_path) {
    const std::string cache = CacheFolder();
    if (cache.empty())
        return "";
    char name[17];
    std::snprintf(name, sizeof name, "%016" PRIx64, HashOf(absolute_data_path));
    return cache + "/versola/" + name;
}

void MakeCacheFolders(const std::string& base) {
    for (std::size_t end = base.find('/', 1); end != std::string::npos;
         end = base.find('/', end + 1)) {
        mkdir(base.substr(0, end).c_str(), 0700);
    }
}
