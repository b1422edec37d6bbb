// The text-mode reader of the collection files.
#include "collection/text_reader.h"

#include "collection/open_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

// Closes the file the reader still holds.
TextReader::~TextReader() {
    Close();
}

// Opens a file for reading; anything but a regular file counts as one that cannot be opened.
bool TextReader::Open(const char* file_name) {
    Close();
    fd_ = OpenRegularFile(file_name);
    return fd_ >= 0;
}

// Closes the file and forgets the block read from it.
void TextReader::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    loaded_ = false;
    failed_ = false;
    block_start_ = 0;
    len_ = 0;
    pos_ = 0;
    limit_ = 0;
}

// Get once the bytes before the next Ctrl-Z of the block are used up.
int TextReader::GetSlow() {
    while (Advance()) {
        while (pos_ < limit_) {
            const unsigned char ch = buffer_[pos_++];
            if (ch != '\r') {
                return ch;
            }
        }
    }
    return EOF;
}

// Moves the position; within the block in the buffer no byte is read again.
bool TextReader::Seek(std::int32_t offset) {
    if (fd_ < 0 || offset < 0) {
        failed_ = true;
        limit_ = pos_;
        return false;
    }
    failed_ = false;
    const std::int64_t start = offset - offset % kBlockSize;
    pos_ = static_cast<std::int32_t>(offset - start);
    if (loaded_ && start == block_start_) {
        limit_ = pos_ <= len_ ? FindCtrlZ(pos_) : len_;
    } else {
        block_start_ = start;
        loaded_ = false;
        limit_ = 0;
    }
    return true;
}

// Makes bytes available at pos_ once those before limit_ are used up: loads the block sought
// or the next one. False at a Ctrl-Z, at the end of the file, or after a failed seek.
bool TextReader::Advance() {
    if (fd_ < 0 || failed_) {
        return false;
    }
    if (loaded_) {
        if (pos_ < len_ || len_ < kBlockSize) {
            return false;
        }
        block_start_ += kBlockSize;
        pos_ = 0;
    }
    LoadBlock();
    limit_ = pos_ <= len_ ? FindCtrlZ(pos_) : len_;
    return pos_ < limit_;
}

// Reads the block at block_start_; a short block is the last one of the file.
void TextReader::LoadBlock() {
    const std::int64_t wanted = std::min<std::int64_t>(kBlockSize, kMaxOffset - block_start_);
    std::int64_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::pread(fd_, buffer_ + got, static_cast<size_t>(wanted - got),
                                  static_cast<off_t>(block_start_ + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    len_ = static_cast<std::int32_t>(got);
    loaded_ = true;
}

// Offset in the buffer of the first Ctrl-Z at or after from, or len_ when there is none.
std::int32_t TextReader::FindCtrlZ(std::int32_t from) const {
    const void* hit = std::memchr(buffer_ + from, 26, static_cast<size_t>(len_ - from));
    if (hit == nullptr) {
        return len_;
    }
    return static_cast<std::int32_t>(static_cast<const unsigned char*>(hit) - buffer_);
}
