// The profile as a file: finding it, reading it, and replacing it whole under a lock.
#include "platform/core/profile_file.h"

#include "platform/core/profile_io.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace win16 {
namespace {

// A file descriptor that is closed when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

    // Closes the descriptor now; true when close succeeded (a late write error shows here).
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// The value of an environment variable, "" when it is unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's home folder: $HOME, else the user database's entry; "" when neither is known.
std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "";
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

// The file that a name stands for once symbolic links in its last part are followed, also
// when the last link names a file that does not exist yet. Empty when a link cannot be read or
// the chain is too long.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> target(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1
                                                  : PATH_MAX);
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size())
            return "";
        std::string link(target.data(), static_cast<size_t>(length));
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
    return "";
}

// Makes the folder and its missing parents, each new one with mode 0700; true when the folder
// exists afterwards.
bool MakeFolders(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (errno != ENOENT)
        return false;
    std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    if (mkdir(folder.c_str(), 0700) == 0)
        return true;
    // Another process may have made it in the meantime.
    return errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens a regular file for reading without blocking on a fifo; -1 with errno set otherwise.
int OpenRegularFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Everything from fd to its end; nullopt on a read error.
std::optional<std::string> ReadAll(int fd) {
    std::string text;
    char chunk[8192];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            return text;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        text.append(chunk, static_cast<size_t>(got));
    }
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

// Puts contents in place of file through a temporary file beside it; false, with file
// untouched and the temporary file removed, when any step fails.
bool ReplaceFile(const std::string& file, const std::string& folder, std::string_view contents,
                 mode_t mode) {
    std::string temp = file + ".new.XXXXXX";
    FileDescriptor out(mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        return false;
    const ProfileIo& io = ProfileIoCalls();
    bool replaced = fchmod(out.get(), mode) == 0 && WriteAll(out.get(), contents) &&
                    io.sync_file(out.get()) == 0 && out.Close() &&
                    io.rename_file(temp.c_str(), file.c_str()) == 0;
    if (!replaced) {
        unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace

ProfileIo& ProfileIoCalls() {
    static ProfileIo calls{::write, ::fsync, std::rename};
    return calls;
}

std::string ProfilePath() {
    std::string named = Environment("WININI");
    if (!named.empty())
        return named;
    std::string config = Environment("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == '/')
        return config + "/win.ini";
    std::string home = HomeFolder();
    if (home.empty())
        return "";
    return home + "/.config/win.ini";
}

std::optional<std::string> ReadProfileFile(const std::string& path) {
    FileDescriptor in(OpenRegularFile(path));
    if (in.get() < 0) {
        if (errno == ENOENT)
            return std::string();
        return std::nullopt;
    }
    return ReadAll(in.get());
}

bool UpdateProfileFile(const std::string& path,
                       const std::function<std::string(std::string_view)>& edit) {
    if (path.empty())
        return false;
    std::string file = FollowLinks(path);
    if (file.empty())
        return false;
    std::string folder = FolderOf(file);
    if (!MakeFolders(folder))
        return false;

    FileDescriptor lock(open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0)
        return false;
    while (flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }

    mode_t mode = 0600;
    std::string current;
    {
        FileDescriptor in(OpenRegularFile(file));
        if (in.get() >= 0) {
            struct stat info;
            std::optional<std::string> text = ReadAll(in.get());
            if (fstat(in.get(), &info) != 0 || !text)
                return false;
            mode = info.st_mode & 07777;
            current = std::move(*text);
        } else if (errno != ENOENT) {
            return false;
        }
    }

    std::string updated = edit(current);
    if (updated == current)
        return true;
    return ReplaceFile(file, folder, updated, mode);
}

} // namespace win16
