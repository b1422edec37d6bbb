// Case folding and the two encodings of the collection's text, as the search compares them.
#include "collection/case_fold.h"

#include <algorithm>

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F; the unassigned ones keep their value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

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

char32_t Windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte;
}

int Utf8ContinuationCount(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 1;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 2;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 3;
    }
    return 0;
}

bool Utf8SecondByteFits(unsigned char lead, unsigned char byte) {
    switch (lead) {
    case 0xE0:
        return byte >= 0xA0 && byte <= 0xBF;
    case 0xED:
        return byte >= 0x80 && byte <= 0x9F;
    case 0xF0:
        return byte >= 0x90 && byte <= 0xBF;
    case 0xF4:
        return byte >= 0x80 && byte <= 0x8F;
    default:
        return byte >= 0x80 && byte <= 0xBF;
    }
}

int DecodeUtf8Char(const unsigned char* bytes, std::size_t size, char32_t* c) {
    if (size < 2) {
        return 0;
    }
    const int extra = Utf8ContinuationCount(bytes[0]);
    if (extra == 0 || size < static_cast<std::size_t>(extra) + 1 ||
        !Utf8SecondByteFits(bytes[0], bytes[1])) {
        return 0;
    }
    char32_t value = bytes[0] & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((bytes[k] & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (bytes[k] & 0x3F);
    }
    *c = value;
    return extra + 1;
}

int EncodeUtf8Char(char32_t c, unsigned char* out) {
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}
