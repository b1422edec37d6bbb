// Reading an index file laid out as Compile writes it one entry at a time.
#include "collection/index_lines.h"

#include "collection/open_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

// Reads size bytes at position; false unless all of them are there.
bool ReadAt(int fd, std::int64_t position, unsigned char* bytes, int size) {
    int done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes + done, static_cast<size_t>(size - done),
                                  static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<int>(n);
    }
    return true;
}

bool IsDigit(unsigned char ch) {
    return ch >= '0' && ch <= '9';
}

} // namespace

IndexLines::~IndexLines() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int IndexLines::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool IndexLines::Open(const char* file_name) {
    fd_ = OpenRegularFile(file_name);
    std::int64_t position = 0;
    // A file changed a moment ago is read whole: a change to come could go unseen.
    if (fd_ < 0 || ::fstat(fd_, &opened_) != 0 || !IsSettled(opened_) || !ReadCount(&position)) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
        return false;
    }
    // Each run's length, found by halving: its lines hold numbers of one length, and the line
    // at the same width past its last is none of them.
    std::int32_t first = 0;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        run_first_[digits] = first;
        run_start_[digits] = position;
        const std::int64_t width = digits + 1;
        std::int64_t low = 0;
        std::int64_t high =
            std::min<std::int64_t>(count_ - first, (opened_.st_size - position) / width);
        while (low < high) {
            const std::int64_t middle = low + (high - low + 1) / 2;
            if (IsLine(position + (middle - 1) * width, digits)) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        first += static_cast<std::int32_t>(low);
        position += low * width;
    }
    run_first_[kMaxDigits + 1] = first;
    run_start_[kMaxDigits + 1] = position;
    if (first != count_ || position != opened_.st_size) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

bool IndexLines::ReadCount(std::int64_t* entries_start) {
    unsigned char head[kMaxDigits + 2];
    const int size =
        static_cast<int>(std::min<std::int64_t>(opened_.st_size, static_cast<int>(sizeof head)));
    if (!ReadAt(fd_, 0, head, size)) {
        return false;
    }
    std::int64_t value = 0;
    int digits = 0;
    while (digits < size && IsDigit(head[digits]) && digits < kMaxDigits) {
        value = value * 10 + (head[digits] - '0');
        ++digits;
    }
    if (digits == 0 || value < 1 || value > INT32_MAX || digits + 2 > size ||
        head[digits] != '\n' || head[digits + 1] != '\n') {
        return false;
    }
    count_ = static_cast<std::int32_t>(value);
    *entries_start = digits + 2;
    return true;
}

bool IndexLines::IsLine(std::int64_t position, int digits) const {
    unsigned char line[kMaxDigits + 2];
    if (position < 1 || !ReadAt(fd_, position - 1, line, digits + 2)) {
        return false;
    }
    if (line[0] != '\n' || line[digits + 1] != '\n') {
        return false;
    }
    return std::all_of(line + 1, line + 1 + digits, IsDigit);
}

bool IndexLines::Read(std::int32_t k, std::int32_t* value) const {
    struct stat now;
    if (fd_ < 0 || k < 0 || k >= count_ || ::fstat(fd_, &now) != 0 || !IsSameState(now, opened_)) {
        return false;
    }
    int digits = 1;
    while (run_first_[digits + 1] <= k) {
        ++digits;
    }
    const std::int64_t position =
        run_start_[digits] + std::int64_t{k - run_first_[digits]} * (digits + 1);
    unsigned char line[kMaxDigits + 1];
    if (!ReadAt(fd_, position, line, digits + 1) || line[digits] != '\n' ||
        !std::all_of(line, line + digits, IsDigit)) {
        return false;
    }
    std::int64_t number = 0;
    for (int i = 0; i < digits; ++i) {
        number = number * 10 + (line[i] - '0');
    }
    // As the whole read does, a number beyond 32 bits is held at the limit.
    *value = static_cast<std::int32_t>(std::min<std::int64_t>(number, INT32_MAX));
    return true;
}
