// The characters of the collection's text as the search compares them: a well-formed UTF-8
// sequence is one character, every other byte of the upper half is a Windows-1252 character,
// and the capital and small letters of every script fold to one form.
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

// The character a byte stands for in Windows-1252; bytes below 0x80 and the five bytes that
// code nothing stand for themselves.
char32_t Windows1252Char(unsigned char byte);

// How many continuation bytes follow a UTF-8 lead byte (1 to 3), or 0 for a byte that leads
// no well-formed sequence.
int Utf8ContinuationCount(unsigned char lead);

// Whether byte may follow lead as the first of its continuation bytes: the ranges that leave
// out overlong forms, surrogates and values past U+10FFFF.
bool Utf8SecondByteFits(unsigned char lead, unsigned char byte);

// The well-formed UTF-8 sequence of two to four bytes at the start of bytes: its length, and its
// character in *c; 0 when none starts there.
int DecodeUtf8Char(const unsigned char* bytes, std::size_t size, char32_t* c);

// Writes the UTF-8 form of c to out (room for four bytes) and returns its length.
int EncodeUtf8Char(char32_t c, unsigned char* out);
