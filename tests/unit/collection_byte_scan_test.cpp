// The vector scan for stops, on random blocks and sets: it never passes over a place where the
// bytes of the sets could begin (carriage returns left out, as text mode reads), nor over a
// separator or a Ctrl-Z, whatever shape the sets have; it gives the stops of each stretch in
// order, all of them up to where it says it stopped.
#include "collection/byte_scan.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Whether a stop must be made at p: a separator or a Ctrl-Z, or the bytes from p on, carriage
// returns after the first left out, are bytes of the sets in turn (or the block ends first).
bool MustStop(const std::vector<unsigned char>& data, size_t p,
              const std::vector<StopFinder::ByteSet>& sets) {
    if (data[p] == '#' || data[p] == 26) {
        return true;
    }
    if (sets.empty() || !sets[0][data[p]]) {
        return false;
    }
    size_t q = p + 1;
    for (size_t k = 1; k < sets.size(); ++k, ++q) {
        while (q < data.size() && data[q] == '\r') {
            ++q;
        }
        if (q >= data.size()) {
            return true;
        }
        if (!sets[k][data[q]]) {
            return false;
        }
    }
    return true;
}

TEST(StopFinderTest, NeverPassesOverAPlaceWhereTheSetsCouldBegin) {
    std::mt19937 random(5);
    const unsigned char alphabet[] = {'a', 'A', 'b',  'B',  'c',  '\r', '\n',
                                      '#', 26,  0xC3, 0xA9, 0xE9, ' '};
    for (int round = 0; round < 5000; ++round) {
        std::vector<unsigned char> data(1 + random() % 1000);
        for (unsigned char& b : data) {
            b = random() % 4 == 0 ? static_cast<unsigned char>(random())
                                  : alphabet[random() % std::size(alphabet)];
        }
        std::vector<StopFinder::ByteSet> sets(random() % (StopFinder::kMostSets + 1));
        for (auto& set : sets) {
            set = {};
            const int shape = static_cast<int>(random() % 6); // mostly one byte or a pair
            const unsigned char b = alphabet[random() % std::size(alphabet)];
            set[b] = true;
            if (shape == 1 || shape == 2) {
                set[b ^ 0x20] = true; // a pair
            } else if (shape >= 4) {
                for (int k = 0; k < 3 + (shape - 3) * 6; ++k) {
                    set[static_cast<unsigned char>(random())] = true; // many shapes
                }
            }
        }
        const StopFinder finder(sets.data(), static_cast<int>(sets.size()));
        const auto size = static_cast<std::int32_t>(data.size());
        // Stretches and room for stops of several sizes, so that passes end anywhere.
        const auto stretch = static_cast<std::int32_t>(1 + random() % 300);
        const int capacity = 128 + static_cast<int>(random() % 3) * 100;
        std::vector<std::int32_t> stops(static_cast<size_t>(capacity));
        std::int32_t from = 0;
        std::int32_t last = -1;
        while (from < size) {
            const std::int32_t to = std::min(size, from + stretch);
            int count = -1;
            const std::int32_t end =
                finder.Collect(data.data(), from, to, size, stops.data(), capacity, &count);
            ASSERT_GT(end, from);
            ASSERT_LE(end, size);
            ASSERT_GE(count, 0);
            ASSERT_LE(count, capacity);
            ASSERT_TRUE(end >= to || count > capacity - 128) << "round " << round;
            int k = 0;
            for (std::int32_t p = from; p < end; ++p) {
                if (k < count && stops[static_cast<size_t>(k)] == p) {
                    ASSERT_GT(p, last) << "round " << round << ": stops out of order";
                    last = p;
                    ++k;
                    continue;
                }
                ASSERT_FALSE(MustStop(data, static_cast<size_t>(p), sets))
                    << "round " << round << ": passed over " << p;
            }
            ASSERT_EQ(k, count) << "round " << round << ": a stop outside " << from << " to "
                                << end;
            from = end;
        }
    }
}

} // namespace
