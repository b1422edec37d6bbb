// The index file's numbers: read like "%ld" from a text-mode stream in one pass over large
// blocks, written in large blocks to a new file that takes the old one's place when complete.
#include "collection/index_file.h"

#include "platform/files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned char kCtrlZ = 26;

// Numbers are read and written eight digits at a time in 64-bit words, first digit lowest.
static_assert(std::endian::native == std::endian::little);

// The white space that "%ld" skips, in any locale.
bool IsSpace(unsigned char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// A decimal digit, in any locale.
bool IsDigit(unsigned char ch) {
    return ch >= '0' && ch <= '9';
}

// The value of the run of up to eight digits at the start of text (which has eight bytes), and
// its length; a byte at a time would take four times as long.
int EightDigits(const unsigned char* text, std::uint64_t* value) {
    std::uint64_t chunk;
    std::memcpy(&chunk, text, 8);
    const std::uint64_t digits = chunk - 0x3030303030303030ULL;
    // The high bit of each byte that is no digit (below '0', or above '9').
    const std::uint64_t others =
        (digits | (digits + 0x7676767676767676ULL)) & 0x8080808080808080ULL;
    const int length = others == 0 ? 8 : __builtin_ctzll(others) / 8;
    if (length == 0) {
        return 0;
    }
    // The digits to the top bytes, then pairs, fours and eights of them added up.
    std::uint64_t x = digits << (8 * (8 - length));
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
    x = (x * 10000 + (x >> 32)) & 0x00000000FFFFFFFFULL;
    *value = x;
    return length;
}

// The four decimal digits of each number below 10,000 as four characters, the first in the
// lowest byte.
constexpr std::array<std::uint32_t, 10000> kFourDigits = [] {
    std::array<std::uint32_t, 10000> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        const std::uint32_t digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
        for (std::uint32_t k = 0; k < 4; ++k) {
            table[n] |= ('0' + digits[k]) << (8 * k);
        }
    }
    return table;
}();

// The eight decimal digits of value (below 100,000,000) as eight characters, the first in the
// lowest byte, leading zeros included.
std::uint64_t EightDigitText(std::uint32_t value) {
    return kFourDigits[value / 10000] | (std::uint64_t{kFourDigits[value % 10000]} << 32);
}

// The count of decimal digits of a value, and the values that have as many: from low to below
// high.
struct DigitRange {
    int digits;
    std::int64_t low;
    std::int64_t high;
};

DigitRange DigitsOf(std::uint32_t value) {
    DigitRange range{1, 0, 10};
    while (value >= range.high) {
        range.low = range.high;
        range.high *= 10;
        ++range.digits;
    }
    return range;
}

// Writes value in decimal at out, given its count of digits, and returns the end; writes up to
// 10 bytes.
char* WriteDigits(char* out, std::uint32_t value, int digits) {
    if (digits <= 8) {
        const std::uint64_t text = EightDigitText(value) >> (8 * (8 - digits));
        std::memcpy(out, &text, 8);
        return out + digits;
    }
    const std::uint32_t high = value / 100000000; // 1 to 21
    if (digits == 10) {
        *out++ = static_cast<char>('0' + high / 10);
    }
    *out++ = static_cast<char>('0' + high % 10);
    const std::uint64_t text = EightDigitText(value % 100000000);
    std::memcpy(out, &text, 8);
    return out + 8;
}

// Writes value in decimal at out, as "%ld" does, and returns the end; writes up to 16 bytes.
char* WriteDecimal(char* out, std::int32_t value) {
    if (value < 0) {
        return std::to_chars(out, out + 16, value).ptr;
    }
    const auto v = static_cast<std::uint32_t>(value);
    return WriteDigits(out, v, DigitsOf(v).digits);
}

// Reads the numbers one block at a time; a number may run on across blocks.
class NumberReader {
  public:
    NumberReader(std::int32_t& count, std::int32_t* entries, std::int32_t capacity)
        : count_(count), entries_(entries), capacity_(capacity) {}

    // Whether more numbers are wanted.
    bool wanting() const { return !count_read_ || next_entry_ < count_; }

    // Takes the text of a block, up to its end or a Ctrl-Z.
    void Take(const unsigned char* data, std::int32_t size) {
        std::int32_t k = 0;
        while (k < size && wanting()) {
            k = TakeEntries(data, k, size);
            if (k < size && wanting()) {
                k = TakeOne(data, k, size);
            }
        }
    }

    // Goes on with the read under way, or the next one, until it is done or the block ends;
    // returns where it stopped.
    std::int32_t TakeOne(const unsigned char* data, std::int32_t k, std::int32_t size) {
        const std::int32_t entry = next_entry_;
        const bool count_read = count_read_;
        while (k < size && wanting() && next_entry_ == entry && count_read_ == count_read) {
            if (state_ == State::Space) {
                while (k < size && IsSpace(data[k])) {
                    ++k;
                }
                if (k == size) {
                    break;
                }
                const unsigned char b = data[k];
                if (b == '+' || b == '-') {
                    negative_ = b == '-';
                    state_ = State::Sign;
                    ++k;
                    continue;
                }
                if (!IsDigit(b)) {
                    FailRest(); // every read from here on stops at this character
                    break;
                }
                state_ = State::Digits;
            }
            if (state_ == State::Sign) {
                const unsigned char b = data[k];
                if (b == '\r') {
                    ++k;
                } else if (IsDigit(b)) {
                    state_ = State::Digits;
                } else {
                    Failed(); // the sign is taken; the character is left for the next read
                }
                continue;
            }
            std::int64_t magnitude = magnitude_;
            for (; k < size; ++k) {
                const unsigned digit = static_cast<unsigned>(data[k]) - '0';
                if (digit > 9) {
                    if (data[k] == '\r') {
                        continue; // dropped by text mode, also inside a number
                    }
                    break;
                }
                // Past the limit the value is held there; below it, ten more digits cannot
                // overflow.
                magnitude = magnitude * 10 + digit;
                if (magnitude > kLimit) {
                    magnitude = kLimit;
                }
            }
            magnitude_ = magnitude;
            if (k < size) {
                Read();
            }
        }
        return k;
    }

    // Reads the entries as Compile writes them, unsigned numbers between line feeds (or other
    // white space), with the values it works on kept out of memory; stops before anything
    // else, or before a number that the block may cut, and returns where it stopped.
    std::int32_t TakeEntries(const unsigned char* data, std::int32_t k, std::int32_t size) {
        if (!count_read_ || state_ != State::Space) {
            return k;
        }
        std::int32_t* const table = entries_;
        const std::int32_t wanted = count_;
        const std::int32_t capacity = capacity_;
        std::int32_t next = next_entry_;
        std::int32_t last = last_;
        while (next < wanted) {
            while (k < size && (data[k] == '\n' || IsSpace(data[k]))) {
                ++k;
            }
            if (k + 16 > size) {
                break; // too near the end of the block: the general reader goes on from k
            }
            std::uint64_t value = 0;
            const int length = EightDigits(data + k, &value);
            std::int32_t end = k + length;
            if (length == 8) {
                while (end < k + 10 && IsDigit(data[end])) {
                    value = value * 10 + (data[end] - '0');
                    ++end;
                }
            }
            if (length == 0 || IsDigit(data[end]) || !IsSpace(data[end]) || data[end] == '\r') {
                break; // anything else: the general reader goes on from k
            }
            last = static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
            if (next < capacity) {
                table[next] = last;
            }
            ++next;
            k = end;
        }
        next_entry_ = next;
        last_ = last;
        return k;
    }

    // The text has ended: a number under way is complete; the reads still wanted fail. False
    // when reads were still wanted, that is when the text ended too soon.
    bool End() {
        if (state_ == State::Digits) {
            Read();
        }
        const bool complete = !wanting();
        FailRest();
        return complete;
    }

  private:
    enum class State { Space, Sign, Digits };
    static constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;

    // A number has been read.
    void Read() {
        const std::int64_t magnitude = std::min(magnitude_, kLimit);
        Deliver(static_cast<std::int32_t>(
            negative_ ? -magnitude : std::min<std::int64_t>(magnitude, INT32_MAX)));
        state_ = State::Space;
        negative_ = false;
        magnitude_ = 0;
    }

    // A read failed: the count keeps its value, an entry repeats the last one read.
    void Failed() {
        state_ = State::Space;
        negative_ = false;
        if (!count_read_) {
            count_read_ = true;
        } else {
            Store(last_);
        }
    }

    // Every read still wanted fails.
    void FailRest() {
        if (wanting()) {
            Failed();
        }
        if (next_entry_ < count_) {
            std::fill(entries_ + std::min(next_entry_, capacity_),
                      entries_ + std::min(count_, capacity_), last_);
            next_entry_ = count_;
        }
    }

    // A number has been read: the count first, then the entries.
    void Deliver(std::int32_t value) {
        if (!count_read_) {
            count_ = value;
            count_read_ = true;
        } else {
            last_ = value;
            Store(value);
        }
    }

    // Stores the next entry, when it lies within the table.
    void Store(std::int32_t value) {
        if (next_entry_ < capacity_) {
            entries_[next_entry_] = value;
        }
        ++next_entry_;
    }

    std::int32_t& count_;
    std::int32_t* entries_;
    const std::int32_t capacity_;
    bool count_read_ = false;
    std::int32_t next_entry_ = 0;
    std::int32_t last_ = 0;
    State state_ = State::Space;
    bool negative_ = false;
    std::int64_t magnitude_ = 0;
};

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

    // Appends value as a decimal number followed by line_ends (1 or 2) line feeds. The number
    // is made in place, in the room that the block keeps past its end for the longest one.
    void Number(std::int32_t value, int line_ends) {
        if (used_ > kBlockSize) {
            Flush();
        }
        char* end = WriteDecimal(block_ + used_, value);
        for (int i = 0; i < line_ends; ++i) {
            *end++ = '\n';
        }
        used_ = static_cast<size_t>(end - block_);
    }

    // Appends an entry and a line feed, as Number does. The entries of an index mostly have as
    // many digits as the one before, so the count of digits is kept from one to the next: each
    // entry's bytes then go where a known length puts them, without waiting on the length of
    // the one before, which lets the processor make several at once.
    void Entry(std::int32_t value) {
        if (value < low_ || value >= high_) {
            SetDigits(value);
        }
        if (digits_ == 0) {
            Number(value, 1);
            return;
        }
        if (used_ > kBlockSize) {
            Flush();
        }
        char* end = WriteDigits(block_ + used_, static_cast<std::uint32_t>(value), digits_);
        *end = '\n';
        used_ = static_cast<size_t>(end + 1 - block_);
    }

    // Writes what has been collected; remembers a failure for ok(). Every megabyte or so the
    // disk is asked to start writing what it has been given, so that the flush at the end has
    // little left to wait for.
    void Flush() {
        if (used_ > 0 && ok_) {
            ok_ = WriteAll(fd_, block_, used_);
            written_ += static_cast<off_t>(used_);
            if (written_ - started_ >= kWriteBack) {
                ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
                started_ = written_;
            }
        }
        used_ = 0;
    }

    // Whether every write so far succeeded.
    bool ok() const { return ok_; }

  private:
    // The count of digits of the entries from low_ to below high_: those of value, or 0 (and
    // every negative value) for a negative one, which Number writes.
    void SetDigits(std::int32_t value) {
        if (value < 0) {
            digits_ = 0;
            low_ = INT32_MIN;
            high_ = 0;
            return;
        }
        const DigitRange range = DigitsOf(static_cast<std::uint32_t>(value));
        digits_ = range.digits;
        low_ = range.low;
        high_ = range.high;
    }

    static constexpr size_t kRoom = 16; // a sign, ten digits and the line ends
    static constexpr size_t kBlockSize = 65536;
    static constexpr off_t kWriteBack = 1 << 20;
    int fd_;
    bool ok_ = true;
    size_t used_ = 0;
    off_t written_ = 0; // bytes written to the file
    off_t started_ = 0; // bytes the disk has been asked to write
    int digits_ = 0;    // see SetDigits; none set before the first
    std::int64_t low_ = 0;
    std::int64_t high_ = 0;
    alignas(64) char block_[kBlockSize + kRoom]; // the kernel copies aligned bytes faster
};

// Writes the index into fd and flushes it to the disk, so that once the new file has its name
// it is whole, even after a crash of the system. (The folder is not flushed: a rename lost that
// way leaves the old index, which is as good as the new one for the reader.)
bool WriteNumbers(int fd, std::int32_t count, const std::int32_t* entries) {
    BlockWriter writer(fd);
    writer.Number(count, 2);
    for (std::int32_t i = 0; i < count; ++i) {
        writer.Entry(entries[i]);
    }
    writer.Flush();
    return writer.ok() && ::fsync(fd) == 0;
}

// Makes the new file readable as the old one was (or as a new file would be), and puts it in
// place: an unnamed file gets a temporary name first, as the rename needs one.
bool PutInPlace(int fd, std::string& temporary, const std::string& target, mode_t mode) {
    if (::fchmod(fd, mode) != 0) {
        return false;
    }
    if (temporary.empty() && !win16::files::NameTemporaryFile(fd, target, temporary)) {
        return false;
    }
    return ::rename(temporary.c_str(), target.c_str()) == 0;
}

} // namespace

bool ReadIndexNumbers(BlockReader& reader, std::int32_t& count, std::int32_t* entries,
                      std::int32_t capacity) {
    NumberReader numbers(count, entries, capacity);
    unsigned char last = 0; // the last character of the text, carriage returns left out
    bool ended = false;     // a Ctrl-Z ended the text
    while (!ended && reader.Next()) {
        const unsigned char* data = reader.data();
        std::int32_t size = reader.size();
        if (const void* z = std::memchr(data, kCtrlZ, static_cast<size_t>(size))) {
            size = static_cast<std::int32_t>(static_cast<const unsigned char*>(z) - data);
            ended = true;
        }
        if (numbers.wanting()) {
            numbers.Take(data, size);
        }
        for (std::int32_t k = size; k > 0; --k) {
            if (data[k - 1] != '\r') {
                last = data[k - 1];
                break;
            }
        }
    }
    const bool complete = numbers.End();
    return complete && last == '\n';
}

bool WriteIndexFile(const char* file_name, std::int32_t count, const std::int32_t* entries) {
    // A symbolic link keeps pointing at the index: the new file takes its target's place. Only
    // a link of the user's own (or root's) is followed, and one that names no file is refused.
    const std::optional<std::string> followed = win16::files::FollowOwnLinks(file_name);
    if (!followed) {
        return false;
    }
    const std::string& target = *followed;
    struct stat info;
    const bool exists = ::fstatat(AT_FDCWD, target.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists ? !S_ISREG(info.st_mode) : target != file_name) {
        return false;
    }
    mode_t mode = info.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // A file without a name until it is complete, where the file system has them; else one
    // under a random name. Either stays locked until it is closed, so that the temporary files
    // of writers that were stopped are told from those still being written, and removed.
    win16::files::RemoveStaleTemporaryFiles(target);
    std::string temporary;
    const int fd = win16::files::MakeTemporaryFile(target, true, temporary);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteNumbers(fd, count, entries) && PutInPlace(fd, temporary, target, mode);
    if (!ok && !temporary.empty()) {
        ::unlink(temporary.c_str());
    }
    ok = ::close(fd) == 0 && ok;
    return ok;
}
