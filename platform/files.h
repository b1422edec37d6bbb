// Files in folders that others may write to: following a symbolic link only when the user who
// runs the program (or root) made it, and the temporary files that a replacement is written to
// before it takes a file's place, with the removal of those that stopped writers left. Used by
// the profile and by the program's collection files alike.
#pragma once

#include <optional>
#include <string>

namespace win16::files {

// The file that path names once the symbolic links in its last part are followed, each only
// when the link itself is owned by the user running the program or by root: in a folder that
// others may write to, a link planted by another user could otherwise lead a read or a
// replacement to a file of that user's choosing (as the kernel's protected_symlinks rule
// keeps out of sticky folders, where it is enabled). Each link is looked at on itself (fstatat
// with AT_SYMLINK_NOFOLLOW), and read only while it stays the same link. The name returned is
// no link or missing; open it with O_NOFOLLOW, so that a link put in its place since is refused.
// nullopt, with errno set, when a link belongs to someone else (EACCES), cannot be read, or
// leads through more than 40 links (ELOOP).
std::optional<std::string> FollowOwnLinks(const std::string& path);

// A temporary file in file's folder, for the replacement of file, open for reading and
// writing and held under an exclusive flock(2) until it is closed, which marks it as in use for
// RemoveStaleTemporaryFiles. Where the folder's file system has unnamed files (O_TMPFILE) it is
// one, with name left empty: NameTemporaryFile gives it a name when it is complete. Elsewhere
// it is made by mkostemp (O_EXCL with O_NOFOLLOW: never an existing name, never through a
// link) under file's name followed by ".new." and six random characters, which name gets.
// The mode is 0600. -1 when no file can be made.
int MakeTemporaryFile(const std::string& file, bool unnamed_allowed, std::string& name);

// Links the unnamed temporary file open at fd into file's folder under a temporary name that
// no file has, which name gets, so that it can be renamed over file. False when it cannot.
bool NameTemporaryFile(int fd, const std::string& file, std::string& name);

// Removes the temporary files of file (in its folder) that writers left when they were stopped
// before their rename. A writer holds its temporary file locked until it is renamed, so one
// that can be locked has no writer any more; anything that is no regular file is left alone,
// and links are never followed.
void RemoveStaleTemporaryFiles(const std::string& file);

// The folder part of a file name: "." when it has none, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// The last part of a file name.
std::string NameOf(const std::string& path);

// The calls beneath the temporary files that tests replace, to take the path of a file system
// without unnamed files; the program never changes them.
struct TemporaryFileCalls {
    // Opens an unnamed file in folder, as open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600).
    int (*open_unnamed)(const char* folder);
};

// The calls in use.
TemporaryFileCalls& TemporaryFileCallsInUse();

} // namespace win16::files
