// The profile as a file: where it is, reading it (once, while it stays the same), and
// replacing its contents safely while other processes may do the same.
#pragma once

#include "platform/core/profile_io.h"
#include "platform/core/profile_text.h"

#include <functional>
#include <string>

namespace win16 {

// The profile's file name: $WININI when set and not empty; else win.ini in $XDG_CONFIG_HOME
// when that is set, not empty and absolute; else win.ini in the .config folder of the home
// folder ($HOME, or the user database when HOME is unset or empty). Empty when no home is known.
std::string ProfilePath();

// The profile's text: empty when the file is missing, cannot be read, is larger than
// kLargestProfile or is no regular file (a folder, a fifo, a socket, a device: nothing that
// could block is opened or read). The text
// is kept, with the identity of the file it came from (see FileIdentity), and read again only
// when the file at the name is another or has changed; as file times may be coarse, a kept text
// is also compared with the file's first and last 4 KiB before it is used. The reference stays
// valid until the next profile call.
const ProfileText& ReadProfile(const std::string& path);

// Makes text, just written to the file of that identity, the kept profile of path.
void KeepProfile(const std::string& path, const FileIdentity& identity, std::string text);

// Drops the kept profile, so that its memory is free before the file is read again.
void ForgetProfile();

// Replaces the file's contents through edit, which changes the text in place (the text is ""
// for a missing file) and returns true when it changed anything; when it does not, nothing is
// written. The name must be a regular file (of at most kLargestProfile bytes) or missing: a
// folder, a device, a fifo or a socket is refused before anything is made, also when it takes
// the file's place while the program runs.
// A symbolic link is followed to the file it names, which is the one replaced, in its own
// folder, when the link is the user's own or root's; any other link is refused (see
// files::FollowOwnLinks), also by ReadProfile, which then reads no profile. While it reads, edits
// and writes it holds an exclusive flock(2) on the file itself, which every writer takes (a missing
// file is made, empty, to be locked, and removed again when the write fails); the lock ends with
// the process, so it never goes stale. The new contents go to a temporary file in the same folder,
// with the old file's owner and group (where the writer may set them) and permission bits (0600 for
// a new file), written in full, fsynced, renamed over the file; then the folder is fsynced.
// Temporary files of writers that were stopped before their rename are removed first. A missing
// folder is made, with mode 0700 for each new level. Returns false, with the old file untouched and
// no temporary file left behind, when any step up to the rename fails; once the rename is done the
// new contents are in place and it returns true, even if the folder cannot be fsynced.
bool UpdateProfileFile(const std::string& path, const std::function<bool(std::string&)>& edit);

} // namespace win16
