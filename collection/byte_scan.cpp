// The vector scan for the next stop, with AVX2 where the processor has it and a plain loop
// elsewhere; both give the same offsets.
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
#endif

} // namespace

StopFinder::StopFinder() {
    classes_[kSeparator] = kAlways;
    classes_[kCtrlZ] = kAlways;
}

StopFinder::StopFinder(const ByteSet& first, const ByteSet& second, bool follow_any)
    : StopFinder() {
    ByteSet follower = second;
    follower['\r'] = true;
    for (int b = 0; b < 256; ++b) {
        if (first[b]) {
            classes_[b] |= kFirst;
            any_first_ = true;
        }
        if (follower[b]) {
            classes_[b] |= kSecond;
        }
    }
    follow_any_ = follow_any;
    first_ = MakeTables(first);
    second_ = MakeTables(follower);
}

// Bytes are grouped by their high nibble; each group's set of low nibbles gets a bit of its own
// (groups with the same set share one). Past eight sets, sets share bits, which only adds stops.
StopFinder::NibbleTables StopFinder::MakeTables(const ByteSet& set) {
    NibbleTables tables{};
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

std::int32_t StopFinder::FindScalar(const unsigned char* data, std::int32_t from,
                                    std::int32_t size) const {
    for (std::int32_t p = from; p < size; ++p) {
        const unsigned char c = classes_[data[p]];
        if (c & kAlways) {
            return p;
        }
        if ((c & kFirst) && (follow_any_ || p + 1 == size || (classes_[data[p + 1]] & kSecond))) {
            return p;
        }
    }
    return size;
}

#ifdef VERSOLA_HAVE_AVX2_PATH
namespace {

// A lane mask of the bytes of v that belong to the set of the tables.
__attribute__((target("avx2"))) inline std::uint32_t Members(__m256i v, __m256i low_table,
                                                             __m256i high_table) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(v, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    const __m256i hits = _mm256_and_si256(_mm256_shuffle_epi8(low_table, low),
                                          _mm256_shuffle_epi8(high_table, high));
    const __m256i misses = _mm256_cmpeq_epi8(hits, _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(misses));
}

// The tables in both halves of a vector.
__attribute__((target("avx2"))) inline __m256i Broadcast(const unsigned char* table) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

} // namespace

// Looks at 32 bytes at a time, each with the byte after it, as long as both lie in the block;
// the rest goes through the plain loop.
__attribute__((target("avx2"))) std::int32_t
StopFinder::FindVector(const unsigned char* data, std::int32_t from, std::int32_t size) const {
    const __m256i separator = _mm256_set1_epi8(static_cast<char>(kSeparator));
    const __m256i ctrl_z = _mm256_set1_epi8(static_cast<char>(kCtrlZ));
    const __m256i first_low = Broadcast(first_.low), first_high = Broadcast(first_.high);
    const __m256i second_low = Broadcast(second_.low), second_high = Broadcast(second_.high);
    std::int32_t p = from;
    for (; p + 33 <= size; p += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
        std::uint32_t stops = static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_cmpeq_epi8(v, separator), _mm256_cmpeq_epi8(v, ctrl_z))));
        if (any_first_) {
            std::uint32_t starts = Members(v, first_low, first_high);
            if (!follow_any_ && starts != 0) {
                const __m256i next =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 1));
                starts &= Members(next, second_low, second_high);
            }
            stops |= starts;
        }
        if (stops != 0) {
            return p + __builtin_ctz(stops);
        }
    }
    return FindScalar(data, p, size);
}
#else
std::int32_t StopFinder::FindVector(const unsigned char* data, std::int32_t from,
                                    std::int32_t size) const {
    return FindScalar(data, from, size);
}
#endif
