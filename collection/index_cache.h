// The index of a collection whose folder cannot be written, kept in the user's cache folder.
#pragma once

#include <string>

// The base name (without ".idx") of the index kept for the data file at this absolute path:
// ${XDG_CACHE_HOME:-~/.cache}/versola/ and sixteen hexadecimal digits of a hash of the path;
// empty when there is no home folder.
std::string CacheIndexBase(const std::string& absolute_data_path);

// Makes the folders of the cache index's path that are missing, readable by their owner only.
void MakeCacheFolders(const std::string& base);
