// The system calls under the profile: a descriptor that closes itself, opening and reading a
// file without ever blocking on one that is no regular file, what tells one state of a file
// from another, and the table of calls by which the writer puts a new file in place, gathered
// so that tests can make one of them fail (or write in small pieces, or stop the process) and
// check what is left. The program never changes that table.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace win16 {

// A file descriptor that is closed when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

    // Closes the descriptor now (if open) and keeps fd instead.
    void Reset(int fd = -1);

    // Closes the descriptor now; true when close succeeded (a late write error shows here).
    bool Close();

  private:
    int fd_;
};

// Opens a regular file without blocking (O_NONBLOCK, so a fifo or a device put at the name
// cannot stop the process) and checks its type before anything is read; with write, for
// reading and writing. A symbolic link at the name is not followed (links are followed before,
// by files::FollowOwnLinks). Fills info from the open file. -1 with errno set otherwise:
// ENOENT for a missing file, ELOOP for a link, EINVAL for one that is no regular file.
int OpenRegularFile(const std::string& path, bool write, struct stat& info);

// The largest profile that is read. A larger file (a sparse one, say) would only exhaust the
// memory, so it counts as one that cannot be read.
constexpr size_t kLargestProfile = size_t{256} * 1024 * 1024;

// Everything from fd's current offset to its end, with room reserved for expected bytes;
// nullopt on a read error or when there are more than kLargestProfile bytes.
std::optional<std::string> ReadAll(int fd, size_t expected);

// Device, inode, size, modification and change time: what tells one state of a file from
// another without reading it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};
    struct timespec changed = {};

    bool operator==(const FileIdentity& other) const;
};

FileIdentity IdentityOf(const struct stat& info);

struct ProfileIo {
    ssize_t (*write_data)(int fd, const void* data, size_t size);
    int (*sync_file)(int fd);
    int (*rename_file)(const char* from, const char* to);
};

// The calls in use; initially the system's own write(2), fsync(2) and rename(2).
ProfileIo& ProfileIoCalls();

} // namespace win16
