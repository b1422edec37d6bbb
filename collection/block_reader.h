// A read-only file read forward in large blocks, for the scans that pass over a whole data file
// or index file once. The bytes come as they are stored: the scans apply the text-mode rules
// (carriage returns dropped, Ctrl-Z ending the text) themselves, in the same pass.
#pragma once

#include <cstdint>

class BlockReader {
  public:
    // The largest block; the first read after an open or a seek is kFirstBlockSize long and
    // each after it twice the one before, so that a scan that ends soon reads little.
    static constexpr std::int32_t kBlockSize = 65536;
    static constexpr std::int32_t kFirstBlockSize = 8192;

    // Positions are signed 32-bit offsets: bytes from this offset on are never read.
    static constexpr std::int64_t kMaxOffset = INT32_MAX;

    BlockReader() = default;
    ~BlockReader();
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    // Opens a regular file at offset 0; false when it cannot be opened or is no regular file.
    bool Open(const char* file_name);

    // Reads a file opened elsewhere, from offset 0; the reader closes it.
    void Adopt(int fd);

    // Closes the file; the reader can be opened again.
    void Close();

    // Makes the next block start at offset (at or past the end: nothing more to read).
    void Seek(std::int32_t offset);

    // As Seek, but when the block read last holds offset, the next block is the rest of it, not
    // read again: for a caller that knows the file has not changed since.
    void SeekKeeping(std::int32_t offset);

    // Whether a file is open.
    bool is_open() const { return fd_ >= 0; }

    // The open file, or -1.
    int fd() const { return fd_; }

    // Reads the block after the last one (or at the offset sought); false when no byte is left,
    // at the end of the file, past the largest offset, or when the file has shrunk under it.
    bool Next();

    // The block read by the last Next, and the file offset of its first byte.
    const unsigned char* data() const { return buffer_ + start_; }
    std::int32_t size() const { return size_; }
    std::int32_t offset() const { return static_cast<std::int32_t>(offset_); }

    // The offset just after the last byte read: the end of the file once Next returned false.
    std::int32_t end() const { return static_cast<std::int32_t>(offset_ + size_); }

    // Whether a Next met the largest offset while the file goes on past it.
    bool cut() const { return cut_; }

  private:
    int fd_ = -1;
    std::int64_t offset_ = 0;
    std::int32_t size_ = 0;
    std::int32_t next_size_ = kFirstBlockSize;
    std::int32_t start_ = 0; // where the block begins in the buffer
    // The bytes the buffer holds from the last read: offset and count.
    std::int64_t held_offset_ = 0;
    std::int32_t held_size_ = 0;
    bool from_held_ = false; // the next block is taken from them, from start_
    bool cut_ = false;
    // Aligned to a cache line: the kernel copies into a misaligned buffer at half the speed.
    alignas(64) unsigned char buffer_[kBlockSize];
};
