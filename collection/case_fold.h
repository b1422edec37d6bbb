// Case folding as the search compares characters: the capital and small letters of every script
// fold to one form. How bytes become characters is the layer's text rules (platform/text.h).
#pragma once

#include <cstddef>

// One mapping of Unicode's simple case folding.
struct CaseFoldPair {
    char32_t from;
    char32_t to;
};

// The mappings, sorted by from (case_fold_table.cpp).
extern const CaseFoldPair kCaseFoldPairs[];
extern const int kCaseFoldPairCount;

// Unicode's simple case folding: the small form of a capital letter, anything else unchanged.
char32_t FoldCase(char32_t c);
