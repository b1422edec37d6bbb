// Finding the bytes of interest in a block at vector speed: bytes at which the first few bytes
// of a match could stand (a byte of one set, then bytes of the next sets), and bytes that always
// stop a scan (the separator "#" and Ctrl-Z), collected in one pass over a stretch of a block.
#pragma once

#include <array>
#include <cstdint>

// The separator lines of a block, the common case of the poem starts that Compile looks for,
// taken at vector speed: each separator followed by a carriage return and a line feed, from
// data[from] on, gives the offset just after that line feed, plus offset (the block's place in
// the file), appended to starts (room for capacity of them); *count gets how many. It stops
// where anything else needs a look (a separator followed otherwise, or a Ctrl-Z), where the
// starts are about to fill up, and a few bytes before the block's end (size); *until gets the
// offset up to which the bytes are to be looked at one way or another before coming back
// here. Returns the offset from which they are: the separators and Ctrl-Z bytes before it have
// all been taken.
std::int32_t FindSeparatorLines(const unsigned char* data, std::int32_t from, std::int32_t size,
                                std::int32_t offset, std::int32_t* starts, int capacity, int* count,
                                std::int32_t* until);

class StopFinder {
  public:
    using ByteSet = std::array<bool, 256>;

    // The most sets a sequence of bytes to look for may have.
    static constexpr int kMostSets = 4;

    // Stops at "#" and Ctrl-Z alone.
    StopFinder();

    // Also stops at a byte of sets[0] followed by a byte of sets[1], then one of sets[2] and so
    // on. Text mode drops carriage returns, so once one stands among the bytes that follow,
    // whatever comes after it may be taken to fit; and near the end of a block, where the bytes
    // that follow are not known, they are taken to fit too. It never passes over a place where
    // the bytes of the sets begin, carriage returns left out; it may stop at a few more.
    StopFinder(const ByteSet* sets, int count);

    // Collects the offsets of the stops from data[from] on, in order, into stops (room for
    // capacity of them, at least 128); *count gets how many. The bytes up to size (the end of
    // the block) tell whether a place is a stop. Returns the offset up to which all stops were
    // collected: to, or a little past it (never past size), or less when stops filled up. One
    // call looks at a stretch in one pass.
    std::int32_t Collect(const unsigned char* data, std::int32_t from, std::int32_t to,
                         std::int32_t size, std::int32_t* stops, int capacity, int* count) const;

    // How the vector scan tells the bytes of a set: none; one byte; a byte and the one 0x20 away
    // (a letter in both cases: one OR and one compare); or by tables of nibbles.
    enum class SetShape : unsigned char { None, One, Pair, Nibbles };

    // A set as the vector scan tells it: the shape, the byte (for a pair, with bit 0x20 set),
    // and the tables by low and high nibble whose AND is non-zero for the bytes of the set (or
    // of a few more, where the set has more shapes than eight bits tell apart).
    struct VectorSet {
        SetShape shape = SetShape::None;
        unsigned char byte = 0;
        alignas(16) unsigned char low[16] = {};
        alignas(16) unsigned char high[16] = {};
    };

  private:
    static VectorSet MakeVectorSet(const ByteSet& set);

    // Whether p is a stop, the bytes up to size known.
    bool StopsAt(const unsigned char* data, std::int32_t p, std::int32_t size) const;

    std::int32_t CollectScalar(const unsigned char* data, std::int32_t from, std::int32_t to,
                               std::int32_t size, std::int32_t* stops, int capacity,
                               int* count) const;
    std::int32_t CollectVector(const unsigned char* data, std::int32_t from, std::int32_t to,
                               std::int32_t size, std::int32_t* stops, int capacity,
                               int* count) const;

    int set_count_ = 0;
    bool simple_ = true; // every set is one byte or a pair (none: the separators alone)
    std::array<ByteSet, kMostSets> sets_{};
    std::array<VectorSet, kMostSets> vector_sets_{};
};
