// The vector scan for the stops of a stretch, with AVX2 where the processor has it and a plain
// loop elsewhere. Both stop wherever a match may begin; they may differ in the stops they make
// besides (the vector scan looks past a carriage return after the first byte, and may stop more
// often for sets of more than eight shapes), which only changes the time a scan takes.
#include "collection/byte_scan.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VERSOLA_HAVE_AVX2_PATH 1
#endif

namespace {

constexpr unsigned char kSeparator = '#';
constexpr unsigned char kCtrlZ = 26;

#ifdef VERSOLA_HAVE_AVX2_PATH
// Whether the processor runs AVX2 (and BMI1, which every processor with AVX2 has), asked once.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    return has;
}

std::int32_t SeparatorLinesInVectors(const unsigned char* data, std::int32_t p, std::int32_t size,
                                     std::int32_t offset, std::int32_t* starts, int capacity,
                                     int* count, std::int32_t* until);
#endif

} // namespace

std::int32_t FindSeparatorLines(const unsigned char* data, std::int32_t from, std::int32_t size,
                                std::int32_t offset, std::int32_t* starts, int capacity, int* count,
                                std::int32_t* until) {
#ifdef VERSOLA_HAVE_AVX2_PATH
    if (HasAvx2()) {
        return SeparatorLinesInVectors(data, from, size, offset, starts, capacity, count, until);
    }
#endif
    (void)data, (void)offset, (void)starts, (void)capacity;
    *count = 0;
    *until = size; // all of it the plain way
    return from;
}

StopFinder::StopFinder() = default;

StopFinder::StopFinder(const ByteSet* sets, int count) {
    set_count_ = std::min(count, kMostSets);
    for (int k = 0; k < set_count_; ++k) {
        sets_[k] = sets[k];
        vector_sets_[k] = MakeVectorSet(sets[k]);
    }
    if (set_count_ > 0 && vector_sets_[0].shape == SetShape::None) {
        set_count_ = 0; // nothing can begin a match
    }
    simple_ = true;
    for (int k = 0; k < set_count_; ++k) {
        simple_ = simple_ && (vector_sets_[k].shape == SetShape::One ||
                              vector_sets_[k].shape == SetShape::Pair);
    }
}

// Bytes are grouped by their high nibble; each group's set of low nibbles gets a bit of its own
// (groups with the same set share one). Past eight sets, sets share bits, which only adds stops.
StopFinder::VectorSet StopFinder::MakeVectorSet(const ByteSet& set) {
    VectorSet tables;
    int count = 0;
    int one = 0;
    for (int b = 0; b < 256; ++b) {
        if (set[b]) {
            ++count;
            one = b;
        }
    }
    if (count == 0) {
        return tables;
    }
    if (count == 1) {
        tables.shape = SetShape::One;
        tables.byte = static_cast<unsigned char>(one);
        return tables;
    }
    if (count == 2 && set[one ^ 0x20]) {
        tables.shape = SetShape::Pair;
        tables.byte = static_cast<unsigned char>(one | 0x20);
        return tables;
    }
    tables.shape = SetShape::Nibbles;
    std::uint16_t shapes[16];
    int shape_count = 0;
    for (int high = 0; high < 16; ++high) {
        std::uint16_t shape = 0;
        for (int low = 0; low < 16; ++low) {
            if (set[high * 16 + low]) {
                shape |= static_cast<std::uint16_t>(1u << low);
            }
        }
        if (shape == 0) {
            continue;
        }
        int k = static_cast<int>(std::find(shapes, shapes + shape_count, shape) - shapes);
        if (k == shape_count) {
            shapes[shape_count++] = shape;
        }
        const auto bit = static_cast<unsigned char>(1u << (k % 8));
        tables.high[high] |= bit;
        for (int low = 0; low < 16; ++low) {
            if (shape & (1u << low)) {
                tables.low[low] |= bit;
            }
        }
    }
    return tables;
}

std::int32_t StopFinder::Collect(const unsigned char* data, std::int32_t from, std::int32_t to,
                                 std::int32_t size, std::int32_t* stops, int capacity,
                                 int* count) const {
#ifdef VERSOLA_HAVE_AVX2_PATH
    if (HasAvx2()) {
        return CollectVector(data, from, to, size, stops, capacity, count);
    }
#endif
    return CollectScalar(data, from, to, size, stops, capacity, count);
}

bool StopFinder::StopsAt(const unsigned char* data, std::int32_t p, std::int32_t size) const {
    const unsigned char b = data[p];
    if (b == kSeparator || b == kCtrlZ) {
        return true;
    }
    if (set_count_ == 0 || !sets_[0][b]) {
        return false;
    }
    for (int k = 1; k < set_count_; ++k) {
        if (p + k >= size || data[p + k] == '\r') {
            return true; // unknown, or past a carriage return: taken to fit
        }
        if (!sets_[k][data[p + k]]) {
            return false;
        }
    }
    return true;
}

std::int32_t StopFinder::CollectScalar(const unsigned char* data, std::int32_t from,
                                       std::int32_t to, std::int32_t size, std::int32_t* stops,
                                       int capacity, int* count) const {
    int n = 0;
    std::int32_t p = from;
    for (; p < to && n < capacity; ++p) {
        if (StopsAt(data, p, size)) {
            stops[n++] = p;
        }
    }
    *count = n;
    return p;
}

#ifdef VERSOLA_HAVE_AVX2_PATH
namespace {

#define VERSOLA_VECTOR __attribute__((target("avx2,bmi,popcnt")))

// The lanes of v that hold a byte of the set: all ones there, zero elsewhere.
VERSOLA_VECTOR inline __m256i Members(__m256i v, const StopFinder::VectorSet& set) {
    using Shape = StopFinder::SetShape;
    switch (set.shape) {
    case Shape::None:
        return _mm256_setzero_si256();
    case Shape::One:
        return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(set.byte)));
    case Shape::Pair:
        return _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(0x20)),
                                 _mm256_set1_epi8(static_cast<char>(set.byte)));
    case Shape::Nibbles:
        break;
    }
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(v, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    const __m256i low_table =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(set.low)));
    const __m256i high_table =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(set.high)));
    const __m256i hits = _mm256_and_si256(_mm256_shuffle_epi8(low_table, low),
                                          _mm256_shuffle_epi8(high_table, high));
    return _mm256_xor_si256(_mm256_cmpeq_epi8(hits, _mm256_setzero_si256()), _mm256_set1_epi8(-1));
}

// The lanes of v that hold a byte of a set of a known shape.
template <StopFinder::SetShape kShape>
VERSOLA_VECTOR inline __m256i MembersOf(__m256i v, __m256i byte, const StopFinder::VectorSet& set) {
    if constexpr (kShape == StopFinder::SetShape::One) {
        return _mm256_cmpeq_epi8(v, byte);
    } else if constexpr (kShape == StopFinder::SetShape::Pair) {
        return _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(0x20)), byte);
    } else {
        return Members(v, set);
    }
}

// The separators and Ctrl-Z bytes of v.
VERSOLA_VECTOR inline __m256i Separators(__m256i v) {
    return _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(kSeparator))),
                           _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(kCtrlZ))));
}

// The stops among the 32 bytes at p: separators, Ctrl-Z, and bytes of the first set that the
// bytes of the other sets follow.
template <StopFinder::SetShape kFirst>
VERSOLA_VECTOR inline std::uint32_t StopsAt(const unsigned char* data, std::int32_t p,
                                            __m256i first_byte, int set_count,
                                            const StopFinder::VectorSet* sets) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
    __m256i stops = Separators(v);
    __m256i starts = MembersOf<kFirst>(v, first_byte, sets[0]);
    __m256i past_cr = _mm256_setzero_si256();
    for (int k = 1; k < set_count && !_mm256_testz_si256(starts, starts); ++k) {
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + k));
        past_cr = _mm256_or_si256(past_cr, _mm256_cmpeq_epi8(next, _mm256_set1_epi8('\r')));
        starts = _mm256_and_si256(starts, _mm256_or_si256(Members(next, sets[k]), past_cr));
    }
    stops = _mm256_or_si256(stops, starts);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(stops));
}

// The stops among the 32 bytes at p when every set is one byte or a pair (the bytes of each
// set k are those whose OR with mask[k] is byte[k]): the common case of strings of letters.
// No sets: the separators and Ctrl-Z bytes alone.
template <int kSets>
VERSOLA_VECTOR inline std::uint32_t SimpleStopsAt(const unsigned char* data, std::int32_t p,
                                                  const __m256i* mask, const __m256i* byte) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
    const __m256i stops = Separators(v);
    if constexpr (kSets == 0) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(stops));
    } else {
        __m256i starts = _mm256_cmpeq_epi8(_mm256_or_si256(v, mask[0]), byte[0]);
        if constexpr (kSets > 1) {
            // The second byte, or a carriage return (a line end) and the second byte after it;
            // after a carriage return the rest is taken to fit. Without branches: they would be
            // hard to predict.
            const __m256i cr = _mm256_set1_epi8('\r');
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 1));
            const __m256i after =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 2));
            __m256i past_cr = _mm256_cmpeq_epi8(next, cr);
            const __m256i after_fits =
                _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(after, mask[1]), byte[1]),
                                _mm256_cmpeq_epi8(after, cr));
            starts = _mm256_and_si256(
                starts, _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(next, mask[1]), byte[1]),
                                        _mm256_and_si256(past_cr, after_fits)));
            for (int k = 2; k < kSets; ++k) {
                const __m256i ahead =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + k));
                past_cr = _mm256_or_si256(past_cr, _mm256_cmpeq_epi8(ahead, cr));
                starts = _mm256_and_si256(
                    starts,
                    _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(ahead, mask[k]), byte[k]),
                                    past_cr));
            }
        }
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(stops, starts)));
    }
}

// Appends the offsets p + k of the bits k of mask to stops[n...], in order; returns the new
// count. The first two are written whatever the count (past it they are overwritten later), so
// that the common masks of no bit or one take no branch.
VERSOLA_VECTOR inline int AppendBits(std::uint64_t mask, std::int32_t p, std::int32_t* stops,
                                     int n) {
    const int bits = static_cast<int>(__builtin_popcountll(mask));
    std::int32_t* out = stops + n;
    for (int k = 0; k < 2; ++k) {
        out[k] = p + static_cast<std::int32_t>(_tzcnt_u64(mask));
        mask = _blsr_u64(mask);
    }
    for (int k = 2; k < bits; ++k) {
        out[k] = p + static_cast<std::int32_t>(_tzcnt_u64(mask));
        mask = _blsr_u64(mask);
    }
    return n + bits;
}

// The separators of 32 bytes at p, and the lanes that need another look: a Ctrl-Z, or a
// separator not followed by a carriage return and a line feed.
VERSOLA_VECTOR inline __m256i SeparatorsAt(const unsigned char* data, std::int32_t p,
                                           __m256i* irregular) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 1));
    const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 2));
    const __m256i separators =
        _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(kSeparator)));
    const __m256i crlf = _mm256_and_si256(_mm256_cmpeq_epi8(next, _mm256_set1_epi8('\r')),
                                          _mm256_cmpeq_epi8(after, _mm256_set1_epi8('\n')));
    *irregular = _mm256_or_si256(
        *irregular,
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(kCtrlZ))),
                        _mm256_andnot_si256(crlf, separators)));
    return separators;
}

// FindSeparatorLines by vectors, 64 bytes at a time. The bytes just after a separator line
// taken are its carriage return and line feed, no separators, so the next 64 need no mask.
VERSOLA_VECTOR std::int32_t SeparatorLinesInVectors(const unsigned char* data, std::int32_t p,
                                                    std::int32_t size, std::int32_t offset,
                                                    std::int32_t* starts, int capacity, int* count,
                                                    std::int32_t* until) {
    int n = 0;
    *until = size;
    for (; p + 64 + 2 <= size && n + 64 <= capacity; p += 64) {
        __m256i irregular = _mm256_setzero_si256();
        const __m256i low = SeparatorsAt(data, p, &irregular);
        const __m256i high = SeparatorsAt(data, p + 32, &irregular);
        if (!_mm256_testz_si256(irregular, irregular)) {
            *until = p + 64;
            break;
        }
        const std::uint64_t separators =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high)))
                << 32;
        n = AppendBits(separators, offset + p + 3, starts, n);
    }
    *count = n;
    return p;
}

// The bytes past p that the stops of the 64 bytes at p depend on.
constexpr std::int32_t kLookAhead = StopFinder::kMostSets;

// Collects the stops of 64 bytes at a time, as kernel(data, p) gives them, from p on while p
// lies before to; the last bytes of the block are copied into a buffer after which carriage
// returns stand (after one, whatever follows is taken to fit, as beyond the block's end).
// *count gets how many stops it found. Returns where it stopped looking: at or past to, or
// before it when the stops are full.
// One function for each kernel, so that each loop has the registers to itself.
template <class Kernel>
VERSOLA_VECTOR __attribute__((noinline)) std::int32_t
CollectWith(const Kernel kernel, const unsigned char* data, std::int32_t p, std::int32_t to,
            std::int32_t size, std::int32_t* stops, int capacity, int* count) {
    int n = 0; // a local, which the stores into stops cannot change
    const std::int32_t last = std::min(to, size - 64 - kLookAhead + 1); // whole vectors before
    for (; p < last && n + 64 <= capacity; p += 64) {
        n = AppendBits(kernel(data, p), p, stops, n);
    }
    if (p < to && n + 128 <= capacity) {
        alignas(32) unsigned char tail[128 + kLookAhead];
        const std::int32_t left = size - p; // less than 64 + kLookAhead
        std::memcpy(tail, data + p, static_cast<size_t>(left));
        std::memset(tail + left, '\r', sizeof tail - static_cast<size_t>(left));
        for (std::int32_t q = 0; q < left; q += 64) {
            const std::int32_t bits = std::min<std::int32_t>(64, left - q);
            const std::uint64_t kept = bits == 64 ? ~0ull : (1ull << bits) - 1;
            n = AppendBits(kernel(tail, q) & kept, p + q, stops, n);
        }
        p = size;
    }
    *count = n;
    return p;
}

// The stops of 64 bytes for sets whose first one has a known shape.
template <StopFinder::SetShape kFirst> struct GeneralKernel {
    VERSOLA_VECTOR std::uint64_t operator()(const unsigned char* data, std::int32_t p) const {
        const __m256i first_byte = _mm256_set1_epi8(static_cast<char>(sets[0].byte));
        return StopsAt<kFirst>(data, p, first_byte, set_count, sets) |
               static_cast<std::uint64_t>(
                   StopsAt<kFirst>(data, p + 32, first_byte, set_count, sets))
                   << 32;
    }
    int set_count;
    const StopFinder::VectorSet* sets;
};

// The stops of 64 bytes for sets that are all one byte or a pair, or for no sets.
template <int kSets> struct SimpleKernel {
    VERSOLA_VECTOR explicit SimpleKernel(const StopFinder::VectorSet* sets) {
        for (int k = 0; k < kSets; ++k) {
            mask[k] = _mm256_set1_epi8(sets[k].shape == StopFinder::SetShape::Pair ? 0x20 : 0);
            byte[k] = _mm256_set1_epi8(static_cast<char>(sets[k].byte));
        }
    }
    VERSOLA_VECTOR std::uint64_t operator()(const unsigned char* data, std::int32_t p) const {
        return SimpleStopsAt<kSets>(data, p, mask, byte) |
               static_cast<std::uint64_t>(SimpleStopsAt<kSets>(data, p + 32, mask, byte)) << 32;
    }
    __m256i mask[kSets > 0 ? kSets : 1];
    __m256i byte[kSets > 0 ? kSets : 1];
};

} // namespace

// The vector loop made for the sets' shapes.
VERSOLA_VECTOR std::int32_t StopFinder::CollectVector(const unsigned char* data, std::int32_t from,
                                                      std::int32_t to, std::int32_t size,
                                                      std::int32_t* stops, int capacity,
                                                      int* count) const {
    std::int32_t p = from;
    const VectorSet* sets = vector_sets_.data();
    if (simple_) {
        switch (set_count_) {
        case 0:
            p = CollectWith(SimpleKernel<0>(sets), data, p, to, size, stops, capacity, count);
            break;
        case 1:
            p = CollectWith(SimpleKernel<1>(sets), data, p, to, size, stops, capacity, count);
            break;
        case 2:
            p = CollectWith(SimpleKernel<2>(sets), data, p, to, size, stops, capacity, count);
            break;
        default:
            // A fourth byte seldom tells more than three do, and costs more than the stops it
            // saves.
            p = CollectWith(SimpleKernel<3>(sets), data, p, to, size, stops, capacity, count);
            break;
        }
    } else {
        switch (sets[0].shape) {
        case SetShape::One:
            p = CollectWith(GeneralKernel<SetShape::One>{set_count_, sets}, data, p, to, size,
                            stops, capacity, count);
            break;
        case SetShape::Pair:
            p = CollectWith(GeneralKernel<SetShape::Pair>{set_count_, sets}, data, p, to, size,
                            stops, capacity, count);
            break;
        default:
            p = CollectWith(GeneralKernel<SetShape::Nibbles>{set_count_, sets}, data, p, to, size,
                            stops, capacity, count);
            break;
        }
    }
    return p;
}
#endif
