// The block reader of the whole-file scans.
#include "collection/block_reader.h"

#include "collection/open_file.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Closes the file the reader still holds.
BlockReader::~BlockReader() {
    Close();
}

bool BlockReader::Open(const char* file_name) {
    Close();
    fd_ = OpenRegularFile(file_name);
    return fd_ >= 0;
}

void BlockReader::Adopt(int fd) {
    Close();
    fd_ = fd;
}

void BlockReader::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    offset_ = 0;
    size_ = 0;
    next_size_ = kFirstBlockSize;
    start_ = 0;
    held_size_ = 0;
    from_held_ = false;
    cut_ = false;
}

void BlockReader::Seek(std::int32_t offset) {
    offset_ = std::max<std::int32_t>(offset, 0);
    size_ = 0;
    next_size_ = kFirstBlockSize;
    start_ = 0;
    from_held_ = false;
    cut_ = false;
}

void BlockReader::SeekKeeping(std::int32_t offset) {
    Seek(offset);
    if (offset_ >= held_offset_ && offset_ < held_offset_ + held_size_) {
        start_ = static_cast<std::int32_t>(offset_ - held_offset_);
        from_held_ = true;
    }
}

// Reads with pread, never through a mapping, so that a file cut short by another program while
// it is read only ends the scan early: a short read is the end of the file.
bool BlockReader::Next() {
    if (from_held_) {
        from_held_ = false;
        size_ = static_cast<std::int32_t>(held_offset_ + held_size_ - offset_);
        return true;
    }
    offset_ += size_;
    size_ = 0;
    start_ = 0;
    held_size_ = 0;
    if (fd_ < 0) {
        return false;
    }
    if (offset_ >= kMaxOffset) {
        struct stat info;
        cut_ = ::fstat(fd_, &info) == 0 && info.st_size > kMaxOffset;
        return false;
    }
    const std::int64_t wanted = std::min<std::int64_t>(next_size_, kMaxOffset - offset_);
    next_size_ = std::min(2 * next_size_, kBlockSize);
    while (size_ < wanted) {
        const ssize_t n = ::pread(fd_, buffer_ + size_, static_cast<size_t>(wanted - size_),
                                  static_cast<off_t>(offset_ + size_));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        size_ += static_cast<std::int32_t>(n);
    }
    held_offset_ = offset_;
    held_size_ = size_;
    return size_ > 0;
}
