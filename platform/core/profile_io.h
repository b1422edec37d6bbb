// The system calls by which the profile writer puts a new file in place, gathered in one
// table so that tests can make one of them fail (or write in small pieces) and check that the
// old file survives. The program never changes them.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace win16 {

struct ProfileIo {
    ssize_t (*write_data)(int fd, const void* data, size_t size);
    int (*sync_file)(int fd);
    int (*rename_file)(const char* from, const char* to);
};

// The calls in use; initially the system's own write(2), fsync(2) and rename(2).
ProfileIo& ProfileIoCalls();

} // namespace win16
