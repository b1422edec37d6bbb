// Links followed only when they are the user's own, and temporary files beside the file they
// replace (see platform/files.h).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace win16::files {
namespace {

// What a temporary file's name adds to its file's: this, then six letters or digits.
constexpr std::string_view kTemporaryInfix = ".new.";
constexpr size_t kTemporaryTail = 6;

// How many links a name may lead through, as the kernel allows.
constexpr int kMostLinks = 40;

// How often a new temporary name is tried when the one before was taken.
constexpr int kNameAttempts = 100;

// True when two states are of the same file.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the link in this state may be followed: the running user's own, or root's.
bool IsOwnLink(const struct stat& link) {
    return link.st_uid == geteuid() || link.st_uid == 0;
}

// The text of the link at path, read only when it is still the link described by info; nullopt
// when it cannot be read or another took its place.
std::optional<std::string> ReadLink(const std::string& path, const struct stat& info) {
    std::vector<char> target(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : PATH_MAX);
    ssize_t length = readlink(path.c_str(), target.data(), target.size());
    struct stat after;
    if (length < 0 || static_cast<size_t>(length) >= target.size() ||
        fstatat(AT_FDCWD, path.c_str(), &after, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(after, info) || after.st_uid != info.st_uid) {
        errno = EACCES;
        return std::nullopt;
    }
    return std::string(target.data(), static_cast<size_t>(length));
}

// Six letters or digits drawn at random, for a temporary name; nullopt when the system gives
// no random bytes.
std::optional<std::string> RandomTail() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kTemporaryTail] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return std::nullopt;
    std::string tail;
    for (unsigned char byte : bytes)
        tail += kLetters[byte % kLetters.size()];
    return tail;
}

// True when name is a temporary name of the file called base.
bool IsTemporaryName(std::string_view name, std::string_view base) {
    if (!name.starts_with(base) ||
        name.size() != base.size() + kTemporaryInfix.size() + kTemporaryTail)
        return false;
    name.remove_prefix(base.size());
    if (!name.starts_with(kTemporaryInfix))
        return false;
    name.remove_prefix(kTemporaryInfix.size());
    for (char c : name) {
        bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric)
            return false;
    }
    return true;
}

// Takes an exclusive lock on the new file at fd, waiting while a remover of stale files holds
// it for a moment; true when name still stands for that file afterwards (a remover that found
// it before the lock may have taken the name away).
bool LockNewFile(int fd, const std::string& name) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }
    struct stat held, now;
    return fstat(fd, &held) == 0 &&
           fstatat(AT_FDCWD, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, now);
}

// Opens an unnamed file in folder with the system's own call.
int OpenUnnamed(const char* folder) {
    return open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

} // namespace

std::optional<std::string> FollowOwnLinks(const std::string& path) {
    std::string name = path;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        struct stat info;
        if (fstatat(AT_FDCWD, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(info.st_mode))
            return name; // missing or no link: the open that follows tells what it is
        if (!IsOwnLink(info)) {
            errno = EACCES;
            return std::nullopt;
        }
        std::optional<std::string> link = ReadLink(name, info);
        if (!link)
            return std::nullopt;
        name = link->starts_with('/') ? *link : FolderOf(name) + "/" + *link;
    }
    errno = ELOOP;
    return std::nullopt;
}

int MakeTemporaryFile(const std::string& file, bool unnamed_allowed, std::string& name) {
    name.clear();
    if (unnamed_allowed) {
        int fd = TemporaryFileCallsInUse().open_unnamed(FolderOf(file).c_str());
        if (fd >= 0) {
            if (flock(fd, LOCK_EX) == 0)
                return fd;
            close(fd);
            return -1;
        }
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temp = file + std::string(kTemporaryInfix) + std::string(kTemporaryTail, 'X');
        int fd = mkostemp(temp.data(), O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return -1;
        if (LockNewFile(fd, temp)) {
            name = std::move(temp);
            return fd;
        }
        close(fd);
    }
    return -1;
}

bool NameTemporaryFile(int fd, const std::string& file, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::optional<std::string> tail = RandomTail();
        if (!tail)
            return false;
        std::string temp = file + std::string(kTemporaryInfix) + *tail;
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name = std::move(temp);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void RemoveStaleTemporaryFiles(const std::string& file) {
    DIR* dir = opendir(FolderOf(file).c_str());
    if (!dir)
        return;
    const int folder = dirfd(dir);
    const std::string base = NameOf(file);
    std::vector<std::string> candidates;
    while (const dirent* entry = readdir(dir)) {
        if (IsTemporaryName(entry->d_name, base))
            candidates.emplace_back(entry->d_name);
    }
    for (const std::string& name : candidates) {
        // Only a regular file is opened, so that no device or fifo is ever opened here.
        struct stat info, held;
        if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        // Read and write where allowed, as some network file systems lock only such files.
        int fd = openat(folder, name.c_str(), O_RDWR | flags);
        if (fd < 0 && errno == EACCES)
            fd = openat(folder, name.c_str(), O_RDONLY | flags);
        if (fd < 0)
            continue;
        if (fstat(fd, &held) == 0 && SameFile(held, info) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, info))
            unlinkat(folder, name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

TemporaryFileCalls& TemporaryFileCallsInUse() {
    static TemporaryFileCalls calls{OpenUnnamed};
    return calls;
}

// The folder part of a file name: "." when it has none, "/" for a file in the root.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The last part of a file name.
std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace win16::files
