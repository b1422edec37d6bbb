// The launcher's collection folder: finding it, making it, and giving it a copy of the sample
// collection without ever touching a file that is already there.
#include "app/user_collection.h"

#include "app/shell.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kDataFile[] = "versola.dat";
constexpr char kIndexFile[] = "versola.idx";

// The value of an environment variable when it is set and absolute, else empty.
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

// The user's home folder: $HOME, else the one of the password database.
std::string HomeFolder() {
    std::string home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    }
    return home;
}

// Makes each missing folder of the path, readable by its owner only, as the desktop's data
// folders are; the folders that exist are left as they are.
void MakeFolders(const std::string& path) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        mkdir(path.substr(0, end).c_str(), 0700);
        if (end == std::string::npos)
            return;
    }
}

// Writes all the bytes or fails.
bool WriteAll(int fd, const char* bytes, ssize_t count) {
    while (count > 0) {
        ssize_t written = write(fd, bytes, static_cast<size_t>(count));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= written;
    }
    return true;
}

// Copies the file's bytes into a new file of the current folder; false (errno set) on any
// failure of a read or a write, the flush to disk included.
bool CopyBytes(const std::string& from, int to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    char buffer[65536];
    ssize_t count;
    bool ok = true;
    while (ok && (count = read(in, buffer, sizeof buffer)) != 0) {
        if (count < 0) {
            ok = errno == EINTR;
            continue;
        }
        ok = WriteAll(to, buffer, count);
    }
    const int saved = errno;
    close(in);
    errno = saved;
    return ok && fsync(to) == 0;
}

// Gives the new file its final name unless a file of that name has appeared meanwhile: the
// rename never replaces one, and where the file system cannot rename so, a hard link, which
// fails on an existing name too. True also when the name was taken: the file there stays.
bool PlaceWithoutReplacing(const char* temporary, const char* name) {
    if (renameat2(AT_FDCWD, temporary, AT_FDCWD, name, RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        if (link(temporary, name) == 0 || errno == EEXIST) {
            unlink(temporary);
            return true;
        }
    }
    const int saved = errno;
    unlink(temporary);
    errno = saved;
    return saved == EEXIST;
}

// Copies a file to name in the current folder through a temporary file of the program's own,
// so that the file under name is never seen half written; a file already under name stays.
bool CopyNew(const std::string& from, const char* name) {
    char temporary[64];
    int out = -1;
    for (int n = 0; out < 0 && n < 100; ++n) {
        std::snprintf(temporary, sizeof temporary, ".%s.%ld-%d", name, static_cast<long>(getpid()),
                      n);
        out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0 && errno != EEXIST)
            return false;
    }
    if (out < 0)
        return false;
    bool copied = CopyBytes(from, out);
    if (close(out) != 0)
        copied = false;
    if (!copied) {
        const int saved = errno;
        unlink(temporary);
        errno = saved;
        return false;
    }
    return PlaceWithoutReplacing(temporary, name);
}

} // namespace

std::string UserCollectionFolder() {
    std::string data = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = HomeFolder();
        if (home.empty())
            return "";
        data = home + "/.local/share";
    }
    return data + "/versola";
}

std::string SampleBeside(const std::string& program) {
    std::string folder = std::filesystem::path(program).parent_path().string();
    return folder + "/" VERSOLA_DATA_FROM_BINDIR "/" + kDataFile;
}

std::string InstalledSample() {
    std::error_code error;
    return SampleBeside(std::filesystem::read_symlink("/proc/self/exe", error).string());
}

bool EnterUserCollection(const std::string& sample) {
    const std::string folder = UserCollectionFolder();
    if (folder.empty()) {
        PoetryError("Versola cannot find the home folder for its collection.");
        return false;
    }
    MakeFolders(folder);
    if (chdir(folder.c_str()) != 0) {
        std::snprintf(error_buf, sizeof error_buf,
                      "Versola cannot make its collection folder %s: %s", folder.c_str(),
                      std::strerror(errno));
        PoetryError(error_buf);
        return false;
    }
    struct stat info;
    if (lstat(kDataFile, &info) == 0 || errno != ENOENT)
        return true;
    if (!CopyNew(sample, kDataFile)) {
        std::snprintf(error_buf, sizeof error_buf,
                      "Versola cannot copy the sample collection %s into %s: %s", sample.c_str(),
                      folder.c_str(), std::strerror(errno));
        PoetryError(error_buf);
        return true;
    }
    // The sample's own index goes with it, copied after it so that it is not older; where it
    // cannot be copied, the program compiles one as for any collection without an index.
    CopyNew(std::filesystem::path(sample).replace_extension(".idx").string(), kIndexFile);
    return true;
}
