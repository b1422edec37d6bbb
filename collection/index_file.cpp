// The index file's numbers: read like "%ld" from a text-mode stream, written in large blocks.
#include "collection/index_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The white space that "%ld" skips, in any locale.
bool IsSpace(int ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// A decimal digit, in any locale.
bool IsDigit(int ch) {
    return ch >= '0' && ch <= '9';
}

// Writes the whole of size bytes; false on any failure, a full disk included.
bool WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Collects formatted numbers and writes them out a block at a time.
class BlockWriter {
  public:
    explicit BlockWriter(int fd) : fd_(fd) {}

    // Appends value as a decimal number followed by line_ends (1 or 2) line feeds.
    void Number(std::int32_t value, int line_ends) {
        char text[kRoom];
        char* end = std::to_chars(text, text + kRoom - 2, value).ptr;
        for (int i = 0; i < line_ends; ++i) {
            *end++ = '\n';
        }
        const auto size = static_cast<size_t>(end - text);
        if (used_ + size > sizeof block_) {
            Flush();
        }
        std::memcpy(block_ + used_, text, size);
        used_ += size;
    }

    // Writes what has been collected; remembers a failure for ok().
    void Flush() {
        if (used_ > 0 && ok_) {
            ok_ = WriteAll(fd_, block_, used_);
        }
        used_ = 0;
    }

    // Whether every write so far succeeded.
    bool ok() const { return ok_; }

  private:
    static constexpr size_t kRoom = 16; // a sign, ten digits and the line ends
    int fd_;
    bool ok_ = true;
    size_t used_ = 0;
    char block_[65536];
};

} // namespace

// Skips white space, then takes an optional sign and the digits that follow it.
bool ScanLong(TextReader& reader, std::int32_t& value) {
    int ch = reader.Get();
    while (IsSpace(ch)) {
        ch = reader.Get();
    }
    bool negative = false;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        ch = reader.Get();
    }
    if (!IsDigit(ch)) {
        reader.Unget(ch);
        return false;
    }
    constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
    std::int64_t magnitude = 0;
    while (IsDigit(ch)) {
        if (magnitude < kLimit) {
            magnitude = magnitude * 10 + (ch - '0');
        }
        ch = reader.Get();
    }
    reader.Unget(ch);
    magnitude = std::min(magnitude, kLimit);
    value = static_cast<std::int32_t>(negative ? -magnitude
                                               : std::min<std::int64_t>(magnitude, INT32_MAX));
    return true;
}

// Writes through one descriptor and checks every write and the close.
bool WriteIndexFile(const char* file_name, std::int32_t count, const std::int32_t* entries) {
    const int fd = ::open(file_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    BlockWriter writer(fd);
    writer.Number(count, 2);
    for (std::int32_t i = 0; i < count; ++i) {
        writer.Number(entries[i], 1);
    }
    writer.Flush();
    const bool closed = ::close(fd) == 0;
    if (!writer.ok() || !closed) {
        ::unlink(file_name);
        return false;
    }
    return true;
}
