// The system calls under the profile (see profile_io.h).
#include "platform/core/profile_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace win16 {

FileDescriptor::~FileDescriptor() {
    Reset();
}

void FileDescriptor::Reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

bool FileDescriptor::Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

int OpenRegularFile(const std::string& path, bool write, struct stat& info) {
    int flags = (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), flags);
    if (fd < 0)
        return -1;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::optional<std::string> ReadAll(int fd, size_t expected) {
    std::string text;
    // One byte more than expected, so that reaching the end needs no second allocation.
    text.resize(std::min(expected, kLargestProfile) + 1);
    size_t length = 0;
    for (;;) {
        if (length == text.size()) {
            if (length > kLargestProfile)
                return std::nullopt;
            text.resize(std::min(text.size() * 2, kLargestProfile + 1));
        }
        ssize_t got = read(fd, text.data() + length, text.size() - length);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        length += static_cast<size_t>(got);
    }
    text.resize(length);
    return text;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

ProfileIo& ProfileIoCalls() {
    static ProfileIo calls{::write, ::fsync, std::rename};
    return calls;
}

} // namespace win16
