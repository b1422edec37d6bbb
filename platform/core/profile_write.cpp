// Replacing the profile's contents: the lock on the file itself and the write through a
// temporary file (see profile_file.h).
#include "platform/core/profile_file.h"
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

namespace win16 {
namespace {

// How often a writer tries again when the file it locked was replaced while it waited.
constexpr int kLockAttempts = 1000;

// Room left after the text read for the lines that an edit adds, so that it grows in place.
constexpr size_t kEditRoom = 64 * 1024;

// True when a name can only stand for a folder: it ends in a slash or its last part is "." or
// "..".
bool NamesAFolder(const std::string& path) {
    std::string name = files::NameOf(path);
    return name.empty() || name == "." || name == "..";
}

// Makes the folder and its missing parents, each new one with mode 0700; true when the folder
// exists afterwards.
bool MakeFolders(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (errno != ENOENT)
        return false;
    std::string parent = files::FolderOf(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    if (mkdir(folder.c_str(), 0700) == 0)
        return true;
    // Another process may have made it in the meantime.
    return errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True when two states are of the same file.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The profile, open and locked by this writer.
struct LockedProfile {
    FileDescriptor fd;
    struct stat info {};
    bool made = false; // the file was missing and this writer made it, empty, to lock it
};

// Removes the file this writer made to lock, when it is still there and still empty.
void RemoveMadeFile(const std::string& file, const LockedProfile& locked) {
    struct stat now;
    if (locked.made && stat(file.c_str(), &now) == 0 && SameFile(now, locked.info) &&
        now.st_size == 0)
        unlink(file.c_str());
}

// Opens the profile and takes an exclusive flock(2) on it. Every write replaces the file by a
// new one, so a writer that waited for the lock of a file that is no longer at the name lets
// it go and locks the new one. Read and write where allowed (some network file systems lock
// only files open for writing), else read-only: the file is replaced, never written in place.
// A missing file is made, empty. False when the name is no regular file or cannot be opened.
bool LockProfile(const std::string& file, LockedProfile& locked) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        locked.made = false;
        int fd = OpenRegularFile(file, true, locked.info);
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = OpenRegularFile(file, false, locked.info);
        if (fd < 0 && errno == ENOENT) {
            fd = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                      0600);
            if (fd < 0 && errno == EEXIST)
                continue; // another writer made it first
            locked.made = fd >= 0 && fstat(fd, &locked.info) == 0;
        }
        if (fd < 0)
            return false;
        locked.fd.Reset(fd);
        while (flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                RemoveMadeFile(file, locked);
                return false;
            }
        }
        struct stat now;
        if (stat(file.c_str(), &now) == 0 && fstat(fd, &locked.info) == 0 &&
            SameFile(now, locked.info))
            return true;
    }
    return false;
}

// Writes all of data to fd, through the replaceable write call; false on any error.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t put = ProfileIoCalls().write_data(fd, data.data(), data.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// Flushes a folder's entries (a rename in it) to the disk, as far as the file system allows.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    ::close(fd);
}

// Gives a new file the owner and group of the file it replaces, as far as this process may:
// both as root, else the group alone when the writer belongs to it; otherwise it keeps the
// writer's own.
void KeepOwner(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) == 0)
        return;
    // Fails, harmlessly, when the writer is no member of the group.
    [[maybe_unused]] int group_kept = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// Puts contents in place of the locked file through a temporary file beside it; false, with
// the file untouched and the temporary file removed, when any step fails. On success identity
// is that of the file now in place.
bool ReplaceFile(const std::string& file, const std::string& folder, std::string_view contents,
                 const LockedProfile& locked, FileIdentity& identity) {
    std::string temp;
    FileDescriptor out(files::MakeTemporaryFile(file, false, temp));
    if (out.get() < 0)
        return false;
    const ProfileIo& io = ProfileIoCalls();
    mode_t mode = locked.made ? 0600 : locked.info.st_mode & 07777;
    if (!locked.made)
        KeepOwner(out.get(), locked.info);
    // The temporary file's lock marks it as in use until the descriptor is closed, after the
    // rename. The mode is set after the owner, as a change of owner may clear some of its bits.
    struct stat written;
    bool replaced = fchmod(out.get(), mode) == 0 && WriteAll(out.get(), contents) &&
                    io.sync_file(out.get()) == 0 && io.rename_file(temp.c_str(), file.c_str()) == 0;
    if (!replaced) {
        unlink(temp.c_str());
        return false;
    }
    // The rename changes the file's change time, so its identity is taken afterwards.
    if (fstat(out.get(), &written) == 0)
        identity = IdentityOf(written);
    out.Close();
    SyncFolder(folder);
    return true;
}

} // namespace

bool UpdateProfileFile(const std::string& path, const std::function<bool(std::string&)>& edit) {
    if (path.empty() || NamesAFolder(path))
        return false;
    // Only links of the user's own (or root's) are followed.
    std::optional<std::string> followed = files::FollowOwnLinks(path);
    if (!followed || followed->empty() || NamesAFolder(*followed))
        return false;
    const std::string& file = *followed;
    // Nothing is made before the name is known to be a regular file or missing.
    struct stat info;
    if (stat(file.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return false;
    } else if (errno == ENOENT) {
        std::string nothing;
        if (!edit(nothing))
            return true; // no file, and nothing to put in one
        if (!MakeFolders(files::FolderOf(file)))
            return false;
    } else {
        return false;
    }

    LockedProfile locked;
    if (!LockProfile(file, locked))
        return false;
    if (static_cast<size_t>(locked.info.st_size) > kLargestProfile) {
        RemoveMadeFile(file, locked);
        return false;
    }
    std::string folder = files::FolderOf(file);
    files::RemoveStaleTemporaryFiles(file);

    // The kept text goes first, so that a large profile is never twice in memory here.
    ForgetProfile();
    std::optional<std::string> text =
        ReadAll(locked.fd.get(), static_cast<size_t>(locked.info.st_size) + kEditRoom);
    if (!text) {
        RemoveMadeFile(file, locked);
        return false;
    }
    if (!edit(*text)) {
        RemoveMadeFile(file, locked);
        return true;
    }
    FileIdentity identity;
    if (!ReplaceFile(file, folder, *text, locked, identity)) {
        RemoveMadeFile(file, locked);
        return false;
    }
    KeepProfile(path, identity, std::move(*text));
    return true;
}

} // namespace win16
