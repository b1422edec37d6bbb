// A read-only file stream with the text-mode rules of the collection files: carriage returns
// are dropped, a Ctrl-Z byte ends the text, and positions are byte offsets of the file as it
// is stored, so an index made from a file with CR LF line ends stays valid for it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

class TextReader {
  public:
    // The file is read in blocks of this size, each starting at a multiple of it: a poem load
    // reads about what a poem needs.
    static constexpr std::int32_t kBlockSize = 4096;

    // Positions are signed 32-bit offsets: bytes from this offset on are never read.
    static constexpr std::int64_t kMaxOffset = INT32_MAX;

    TextReader() = default;
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens a file for reading at offset 0; false when it cannot be opened or is no regular file.
    bool Open(const char* file_name);

    // Closes the file; the reader can be opened again.
    void Close();

    // The next character (0 to 255) with carriage returns left out, or EOF at the end of the
    // file, at a Ctrl-Z byte, after a failed seek and when no file is open.
    int Get() {
        while (pos_ < limit_) {
            const unsigned char ch = buffer_[pos_++];
            if (ch != '\r') {
                return ch;
            }
        }
        return GetSlow();
    }

    // The bytes from the next one on, as stored (carriage returns included), up to the next
    // Ctrl-Z or the end of the block in the buffer, loading the next block once those before
    // are used up; empty where Get gives EOF. Skip(n) passes over the first n of them.
    std::string_view Available() {
        if (pos_ >= limit_ && !Advance()) {
            return {};
        }
        return {reinterpret_cast<const char*>(buffer_) + pos_,
                static_cast<std::size_t>(limit_ - pos_)};
    }
    void Skip(std::size_t n) { pos_ += static_cast<std::int32_t>(n); }

    // Byte offset of the next byte as stored in the file; -1 after a failed seek.
    std::int32_t Tell() const {
        return failed_ ? -1 : static_cast<std::int32_t>(block_start_ + pos_);
    }

    // Moves to a byte offset from the start of the file; an offset at or past the end leaves
    // nothing to read. A negative offset fails: the reader then yields nothing until the next
    // seek that succeeds.
    bool Seek(std::int32_t offset);

  private:
    int GetSlow();
    bool Advance();
    void LoadBlock();
    std::int32_t FindCtrlZ(std::int32_t from) const;

    int fd_ = -1;
    bool loaded_ = false; // the buffer holds the block at block_start_
    bool failed_ = false; // the last seek failed
    std::int64_t block_start_ = 0;
    std::int32_t len_ = 0;   // valid bytes of the buffer
    std::int32_t pos_ = 0;   // next byte, relative to block_start_
    std::int32_t limit_ = 0; // first Ctrl-Z at or after pos_, else len_
    // Aligned to a cache line: the kernel copies into a misaligned buffer at half the speed.
    alignas(64) unsigned char buffer_[kBlockSize];
};
