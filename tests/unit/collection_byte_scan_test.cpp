// The vector scan for stops, on random blocks and sets: it never passes over a place where the
// bytes of the sets could begin (carriage returns left out, as text mode reads), nor over a
// separator or a Ctrl-Z; whatever shape the sets have.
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
        std::int32_t from = 0;
        const auto size = static_cast<std::int32_t>(data.size());
        while (from < size) {
            const std::int32_t stop = finder.Find(data.data(), from, size);
            ASSERT_GE(stop, from);
            ASSERT_LE(stop, size);
            for (std::int32_t p = from; p < stop; ++p) {
                ASSERT_FALSE(MustStop(data, static_cast<size_t>(p), sets))
                    << "round " << round << ": passed over " << p << " on the way to " << stop;
            }
            from = stop + 1;
        }
    }
}

} // namespace
