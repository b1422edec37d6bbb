// Case folding: ASCII by arithmetic, every other letter by the table of case_fold_table.cpp.
#include "collection/case_fold.h"

#include <algorithm>

// ASCII by arithmetic, the rest by a binary search of the table.
char32_t FoldCase(char32_t c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    }
    const CaseFoldPair* end = kCaseFoldPairs + kCaseFoldPairCount;
    const CaseFoldPair* hit =
        std::lower_bound(kCaseFoldPairs, end, c,
                         [](const CaseFoldPair& pair, char32_t key) { return pair.from < key; });
    return hit != end && hit->from == c ? hit->to : c;
}
