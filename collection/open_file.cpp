// Opening a collection file for reading, whatever stands under its name.
#include "collection/open_file.h"

#include "platform/files.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long ago a file must have changed for its state to show a change to come.
constexpr time_t kSettledSeconds = 2;

} // namespace

// A symbolic link is followed only when it is the user's own or root's, so that a link that
// another user put in a shared folder shows no file of that user's choosing; O_NOFOLLOW
// refuses a link put in place since. O_NONBLOCK keeps the open of a FIFO without a writer from
// waiting for one; the type is checked on the open descriptor, so a file put in place between
// a check and the open cannot slip through.
int OpenRegularFile(const char* file_name) {
    const std::optional<std::string> followed = win16::files::FollowOwnLinks(file_name);
    if (!followed) {
        return -1;
    }
    const int fd =
        ::open(followed->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool IsSettled(const struct stat& opened) {
    return opened.st_mtim.tv_sec <= std::time(nullptr) - kSettledSeconds;
}

bool IsSameState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool IsStillTheFile(const char* file_name, int fd, const struct stat& opened) {
    const std::optional<std::string> followed = win16::files::FollowOwnLinks(file_name);
    struct stat named;
    struct stat held;
    return followed && ::lstat(followed->c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           ::fstat(fd, &held) == 0 && IsSameState(named, opened) && IsSameState(held, opened);
}
