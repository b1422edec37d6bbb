// Opening a collection file for reading, whatever stands under its name.
#include "collection/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// O_NONBLOCK keeps the open of a FIFO without a writer from waiting for one; the type is
// checked on the open descriptor, so a file put in place between a check and the open cannot
// slip through.
int OpenRegularFile(const char* file_name) {
    const int fd = ::open(file_name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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
