// The vector scan for the next stop, with AVX2 where the processor has it and a plain loop
// elsewhere. Both stop wherever a match may begin; they may differ in the stops they make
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
// Whether the processor runs AVX2, asked once.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) std::int32_t
FindSeparatorsInVectors(const unsigned char* data, std::int32_t p, std::int32_t size,
                        std::int32_t* stops, int capacity, int* count);
#endif

} // namespace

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

std::int32_t StopFinder::Find(const unsigned char* data, std::int32_t from,
                              std::int32_t size) const {
#ifdef VERSOLA_HAVE_AVX2_PATH
    if (HasAvx2()) {
        return FindVector(data, from, size);
    }
#endif
    return FindScalar(data, from, size);
}

std::int32_t StopFinder::FindSeparators(const unsigned char* data, std::int32_t from,
                                        std::int32_t size, std::int32_t* stops, int capacity,
                                        int* count) {
    std::int32_t p = from;
    int n = 0;
#ifdef VERSOLA_HAVE_AVX2_PATH
    if (HasAvx2()) {
        p = FindSeparatorsInVectors(data, from, size, stops, capacity, &n);
    }
#endif
    for (; p < size && n < capacity; ++p) {
        if (data[p] == kSeparator || data[p] == kCtrlZ) {
            stops[n++] = p;
        }
    }
    *count = n;
    return p;
}

std::int32_t StopFinder::FindScalar(const unsigned char* data, std::int32_t from,
                                    std::int32_t size) const {
    for (std::int32_t p = from; p < size; ++p) {
        const unsigned char b = data[p];
        if (b == kSeparator || b == kCtrlZ) {
            return p;
        }
        if (set_count_ == 0 || !sets_[0][b]) {
            continue;
        }
        bool fits = true;
        for (int k = 1; k < set_count_ && fits; ++k) {
            if (p + k >= size || data[p + k] == '\r') {
                break; // unknown, or past a carriage return: taken to fit
            }
            fits = sets_[k][data[p + k]];
        }
        if (fits) {
            return p;
        }
    }
    return size;
}

#ifdef VERSOLA_HAVE_AVX2_PATH
namespace {

// FindSeparators with AVX2: a mask of the separators and Ctrl-Z bytes of 64 bytes at a time,
// and each of its bits taken in turn.
__attribute__((target("avx2"))) std::int32_t
FindSeparatorsInVectors(const unsigned char* data, std::int32_t p, std::int32_t size,
                        std::int32_t* stops, int capacity, int* count) {
    const __m256i separator = _mm256_set1_epi8('#');
    const __m256i ctrl_z = _mm256_set1_epi8(26);
    int n = 0;
    for (; p + 64 <= size && n + 64 <= capacity; p += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 32));
        std::uint64_t mask =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
                _mm256_cmpeq_epi8(low, separator), _mm256_cmpeq_epi8(low, ctrl_z)))) |
            static_cast<std::uint64_t>(
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(
                    _mm256_cmpeq_epi8(high, separator), _mm256_cmpeq_epi8(high, ctrl_z)))))
                << 32;
        while (mask != 0) {
            stops[n++] = p + __builtin_ctzll(mask);
            mask &= mask - 1;
        }
    }
    *count = n;
    return p;
}

// The lanes of v that hold a byte of the set: all ones there, zero elsewhere.
__attribute__((target("avx2"))) inline __m256i Members(__m256i v,
                                                       const StopFinder::VectorSet& set) {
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
__attribute__((target("avx2"))) inline __m256i MembersOf(__m256i v, __m256i byte,
                                                         const StopFinder::VectorSet& set) {
    if constexpr (kShape == StopFinder::SetShape::One) {
        return _mm256_cmpeq_epi8(v, byte);
    } else if constexpr (kShape == StopFinder::SetShape::Pair) {
        return _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(0x20)), byte);
    } else {
        return Members(v, set);
    }
}

// The stops among the 32 bytes at p: separators, Ctrl-Z, and bytes of the first set that the
// bytes of the other sets follow.
template <StopFinder::SetShape kFirst>
__attribute__((target("avx2"))) inline std::uint32_t
StopsAt(const unsigned char* data, std::int32_t p, __m256i first_byte, int set_count,
        const StopFinder::VectorSet* sets) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
    __m256i stops = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('#')),
                                    _mm256_cmpeq_epi8(v, _mm256_set1_epi8(26)));
    if constexpr (kFirst != StopFinder::SetShape::None) {
        __m256i starts = MembersOf<kFirst>(v, first_byte, sets[0]);
        __m256i past_cr = _mm256_setzero_si256();
        for (int k = 1; k < set_count && !_mm256_testz_si256(starts, starts); ++k) {
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + k));
            past_cr = _mm256_or_si256(past_cr, _mm256_cmpeq_epi8(next, _mm256_set1_epi8('\r')));
            starts = _mm256_and_si256(starts, _mm256_or_si256(Members(next, sets[k]), past_cr));
        }
        stops = _mm256_or_si256(stops, starts);
    }
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(stops));
}

// Looks at 64 bytes at a time, each with the bytes that follow it, as long as they lie in the
// block; returns the stop, or where it stopped looking.
template <StopFinder::SetShape kFirst>
__attribute__((target("avx2"))) std::int32_t
FindInVectors(const unsigned char* data, std::int32_t p, std::int32_t size, int set_count,
              const StopFinder::VectorSet* sets, bool* found) {
    const __m256i first_byte = _mm256_set1_epi8(static_cast<char>(sets[0].byte));
    for (; p + 64 + StopFinder::kMostSets <= size; p += 64) {
        const std::uint64_t mask =
            StopsAt<kFirst>(data, p, first_byte, set_count, sets) |
            static_cast<std::uint64_t>(StopsAt<kFirst>(data, p + 32, first_byte, set_count, sets))
                << 32;
        if (mask != 0) {
            *found = true;
            return p + __builtin_ctzll(mask);
        }
    }
    *found = false;
    return p;
}

// The stops among the 32 bytes at p when every set is one byte or a pair (the bytes of each
// set k are those whose OR with mask[k] is byte[k]): the common case of strings of letters.
template <int kSets>
__attribute__((target("avx2"))) inline std::uint32_t
SimpleStopsAt(const unsigned char* data, std::int32_t p, const __m256i* mask, const __m256i* byte) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
    const __m256i stops = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('#')),
                                          _mm256_cmpeq_epi8(v, _mm256_set1_epi8(26)));
    __m256i starts = _mm256_cmpeq_epi8(_mm256_or_si256(v, mask[0]), byte[0]);
    if constexpr (kSets > 1) {
        // The second byte, or a carriage return (a line end) and the second byte after it;
        // after a carriage return the rest is taken to fit. Without branches: they would be
        // hard to predict.
        const __m256i cr = _mm256_set1_epi8('\r');
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 1));
        const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 2));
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
                starts, _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(ahead, mask[k]), byte[k]),
                                        past_cr));
        }
    }
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(stops, starts)));
}

// FindInVectors for sets that are all one byte or a pair.
template <int kSets>
__attribute__((target("avx2"))) std::int32_t
FindSimple(const unsigned char* data, std::int32_t p, std::int32_t size,
           const StopFinder::VectorSet* sets, bool* found) {
    __m256i mask[kSets];
    __m256i byte[kSets];
    for (int k = 0; k < kSets; ++k) {
        mask[k] = _mm256_set1_epi8(sets[k].shape == StopFinder::SetShape::Pair ? 0x20 : 0);
        byte[k] = _mm256_set1_epi8(static_cast<char>(sets[k].byte));
    }
    for (; p + 64 + StopFinder::kMostSets <= size; p += 64) {
        const std::uint64_t stops =
            SimpleStopsAt<kSets>(data, p, mask, byte) |
            static_cast<std::uint64_t>(SimpleStopsAt<kSets>(data, p + 32, mask, byte)) << 32;
        if (stops != 0) {
            *found = true;
            return p + __builtin_ctzll(stops);
        }
    }
    *found = false;
    return p;
}

} // namespace

// The vector loop made for the shape of the first set; the rest goes through the plain loop.
__attribute__((target("avx2"))) std::int32_t
StopFinder::FindVector(const unsigned char* data, std::int32_t from, std::int32_t size) const {
    bool found = false;
    std::int32_t p = from;
    const VectorSet* sets = vector_sets_.data();
    bool simple = set_count_ > 0;
    for (int k = 0; k < set_count_; ++k) {
        simple = simple && (sets[k].shape == SetShape::One || sets[k].shape == SetShape::Pair);
    }
    if (simple) {
        switch (set_count_) {
        case 1:
            p = FindSimple<1>(data, from, size, sets, &found);
            break;
        case 2:
            p = FindSimple<2>(data, from, size, sets, &found);
            break;
        case 3:
            p = FindSimple<3>(data, from, size, sets, &found);
            break;
        default:
            p = FindSimple<4>(data, from, size, sets, &found);
            break;
        }
        return found ? p : FindScalar(data, p, size);
    }
    switch (set_count_ > 0 ? sets[0].shape : SetShape::None) {
    case SetShape::None:
        p = FindInVectors<SetShape::None>(data, from, size, 0, sets, &found);
        break;
    case SetShape::One:
        p = FindInVectors<SetShape::One>(data, from, size, set_count_, sets, &found);
        break;
    case SetShape::Pair:
        p = FindInVectors<SetShape::Pair>(data, from, size, set_count_, sets, &found);
        break;
    case SetShape::Nibbles:
        p = FindInVectors<SetShape::Nibbles>(data, from, size, set_count_, sets, &found);
        break;
    }
    return found ? p : FindScalar(data, p, size);
}
#else
std::int32_t StopFinder::FindVector(const unsigned char* data, std::int32_t from,
                                    std::int32_t size) const {
    return FindScalar(data, from, size);
}
#endif
