// Finding the next byte of interest in a block at vector speed: a byte of one set that a byte
// of a second set follows (the start of a possible match), or a byte that always stops a scan
// (the separator "#" and Ctrl-Z).
#pragma once

#include <array>
#include <cstdint>

class StopFinder {
  public:
    using ByteSet = std::array<bool, 256>;

    // Stops at "#" and Ctrl-Z alone.
    StopFinder();

    // Also stops at a byte of first that a byte of second follows. A byte of first at the end
    // of a block, whose follower is not known, stops too; so does one followed by a carriage
    // return, which text mode drops. With follow_any, every byte of first stops.
    StopFinder(const ByteSet& first, const ByteSet& second, bool follow_any);

    // The offset of the first stop in data[from, size), or size when there is none.
    std::int32_t Find(const unsigned char* data, std::int32_t from, std::int32_t size) const;

  private:
    // Lookup tables by low and high nibble whose AND is non-zero for the bytes of a set (or
    // of a few more, where the set has more shapes than eight bits tell apart).
    struct NibbleTables {
        alignas(16) unsigned char low[16];
        alignas(16) unsigned char high[16];
    };
    static NibbleTables MakeTables(const ByteSet& set);

    std::int32_t FindScalar(const unsigned char* data, std::int32_t from, std::int32_t size) const;
    std::int32_t FindVector(const unsigned char* data, std::int32_t from, std::int32_t size) const;

    static constexpr unsigned char kFirst = 1, kSecond = 2, kAlways = 4;
    unsigned char classes_[256] = {}; // kFirst, kSecond and kAlways bits of each byte
    bool any_first_ = false;
    bool follow_any_ = true;
    NibbleTables first_{};
    NibbleTables second_{};
};
