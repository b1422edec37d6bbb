// The profile as a file: where it is, reading it, and replacing its contents safely while
// other processes may do the same.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// The profile's file name: $WININI when set and not empty; else win.ini in $XDG_CONFIG_HOME
// when that is set, not empty and absolute; else win.ini in the .config folder of the home
// folder ($HOME, or the user database when HOME is unset or empty). Empty when no home is known.
std::string ProfilePath();

// The whole file; "" when it does not exist; nullopt when it exists but cannot be read.
std::optional<std::string> ReadProfileFile(const std::string& path);

// Replaces the file's contents with edit(contents), where contents is "" for a missing file.
// While it reads, edits and writes it holds an exclusive flock(2) on "<file>.lock", which every
// writer takes; the lock file stays, and the lock ends with the process, so it never goes stale.
// The new contents go to a temporary file in the same folder, with the old file's permission
// bits (0600 for a new file), written in full, fsynced, renamed over the file; then the folder
// is fsynced. A symbolic link is followed to the file it names, which is the one replaced. A
// missing folder is made, with mode 0700 for each new level. When edit returns the contents
// unchanged, nothing is written. Returns false, with the old file untouched and no temporary
// file left behind, when any step up to the rename fails; once the rename is done the new
// contents are in place and it returns true, even if the folder cannot be fsynced.
bool UpdateProfileFile(const std::string& path,
                       const std::function<std::string(std::string_view)>& edit);

} // namespace win16
