// A plain statement of the collection search, for tests and the fuzz target to check the
// program's scan by: the file's text as text mode reads it, decoded one character at a time
// (UTF-8 where well-formed, else Windows-1252) and folded by Unicode's own case folding table,
// read from Debian's unicode-data, then compared piece by piece. It shares no code or table with
// the program and needs no toolkit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace search_reference {

// The text as text mode reads it: the bytes other than carriage returns, with their offsets.
struct Stream {
    std::vector<unsigned char> bytes;
    std::vector<std::int32_t> at;
    std::int32_t size = 0; // of the file
};

inline Stream ReadStream(const std::string& file) {
    Stream stream;
    stream.bytes.resize(file.size());
    stream.at.resize(file.size());
    size_t kept = 0;
    for (size_t k = 0; k < file.size(); ++k) {
        if (file[k] != '\r') {
            stream.bytes[kept] = static_cast<unsigned char>(file[k]);
            stream.at[kept] = static_cast<std::int32_t>(k);
            ++kept;
        }
    }
    stream.bytes.resize(kept);
    stream.at.resize(kept);
    stream.size = static_cast<std::int32_t>(file.size());
    return stream;
}

// A character: its code point and how many bytes it takes.
struct Character {
    char32_t code;
    int length;
};

// The character of a byte of 0x80 and above in Windows-1252, as the code page's table gives
// it; the five bytes it leaves unassigned stand for themselves.
inline char32_t Windows1252(unsigned char byte) {
    static constexpr char32_t kRow8And9[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? kRow8And9[byte - 0x80] : byte;
}

// The well-formed UTF-8 sequence at the start of bytes, decoded by its definition: a lead byte
// that says how many bytes follow, that many bytes of the form 10xxxxxx, and a value that
// needs that many (no longer form than the shortest), is no surrogate and is at most U+10FFFF.
// Its length is 0 when none starts there.
inline Character DecodeUtf8(const unsigned char* bytes, size_t size) {
    const unsigned char lead = bytes[0];
    int length;
    char32_t code;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {0, 0};
    }
    if (static_cast<size_t>(length) > size) {
        return {0, 0};
    }
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) {
            return {0, 0};
        }
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {0, 0};
    }
    return {code, length};
}

// The character at the start of bytes: a well-formed UTF-8 sequence, else one byte read as
// Windows-1252.
inline Character CharacterAt(const unsigned char* bytes, size_t size) {
    const Character utf8 = DecodeUtf8(bytes, size);
    return utf8.length > 0 ? utf8 : Character{Windows1252(bytes[0]), 1};
}

// The character at each byte of a stream.
inline std::vector<Character> CharactersOf(const Stream& stream) {
    std::vector<Character> units(stream.bytes.size());
    for (size_t k = 0; k < stream.bytes.size(); ++k) {
        units[k] = CharacterAt(&stream.bytes[k], stream.bytes.size() - k);
    }
    return units;
}

// Unicode's simple case folding (the mappings of status C and S of CaseFolding.txt), as a table
// indexed by code point: 0 where a character folds to itself.
inline const std::vector<char32_t>& FoldTable() {
    static const std::vector<char32_t> table = [] {
        const char* const path = "/usr/share/unicode/CaseFolding.txt";
        std::ifstream file(path);
        if (!file) {
            std::fprintf(stderr, "%s cannot be read: install Debian's unicode-data\n", path);
            std::abort();
        }
        std::vector<char32_t> folds;
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream fields(line.substr(0, line.find('#')));
            unsigned long from = 0, to = 0;
            char semicolon = 0, status = 0;
            if (!(fields >> std::hex >> from >> semicolon >> status >> semicolon >> to) ||
                (status != 'C' && status != 'S')) {
                continue;
            }
            if (folds.size() <= from) {
                folds.resize(from + 1, 0);
            }
            folds[from] = static_cast<char32_t>(to);
        }
        return folds;
    }();
    return table;
}

inline char32_t Fold(char32_t c) {
    const std::vector<char32_t>& table = FoldTable();
    return c < table.size() && table[c] != 0 ? table[c] : c;
}

// One step of the search's state.
struct State {
    std::int32_t result;
    std::int32_t last_find;
    std::int32_t last_poem_start;
    bool operator==(const State&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "{result " << s.result << ", last_find " << s.last_find << ", last_poem_start "
               << s.last_poem_start << "}";
}

// The search, stated plainly: one character of the file after another, each compared with the
// next piece of the string.
class ReferenceSearch {
  public:
    ReferenceSearch(const Stream& stream, const std::vector<Character>& units,
                    const std::string& text)
        : stream_(stream), units_(units), text_(text) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
        for (size_t i = 0; i < text_.size(); ++i) {
            pieces_.push_back(CharacterAt(bytes + i, text_.size() - i));
        }
        for (size_t i = 0; i < text_.size(); i += static_cast<size_t>(pieces_[i].length)) {
            piece_starts_.push_back(i);
        }
        for (size_t k = 0; k < stream_.bytes.size(); ++k) {
            if (stream_.bytes[k] == 26) {
                ctrl_z_.push_back(k);
            }
        }
    }

    // Whether the file's character at stream index k matches the piece at byte i of the string.
    // A byte of the string (ASCII, or of the upper half and no UTF-8) matches the same byte, and
    // the byte 0x20 below it.
    bool Matches(size_t i, size_t k) const {
        const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
        const unsigned char wanted = s[i];
        const Character file = units_[k];
        const unsigned char b = stream_.bytes[k];
        const Character piece = pieces_[i];
        if (wanted < 0x80 || piece.length == 1) {
            return file.length == 1 && ((b | 0x20) == wanted || b == wanted);
        }
        return file.code >= 0x80 && Fold(file.code) == Fold(piece.code);
    }

    // Whether the string matches the last characters compared, each of them read outside the
    // poem of the previous match.
    bool MatchesLast(const std::vector<size_t>& compared, const std::vector<bool>& counts) const {
        const size_t m = piece_starts_.size();
        if (m == 0 || compared.size() < m) {
            return false;
        }
        const size_t first = compared.size() - m;
        for (size_t j = 0; j < m; ++j) {
            if (!counts[first + j] || !Matches(piece_starts_[j], compared[first + j])) {
                return false;
            }
        }
        return true;
    }

    // One scan, as MainWindow::DoSearch does it: the string is tried at every character
    // compared (each character of the file, bar the one after a separator), and the scan ends
    // at the end of the first match.
    State Scan(bool same_search, State state) {
        std::int32_t find_start, previous_poem_start;
        if (same_search) {
            find_start = state.last_find < 0 ? 0 : state.last_find;
            previous_poem_start = state.last_poem_start;
        } else {
            find_start = 0;
            state.last_poem_start = 0;
            previous_poem_start = -1;
        }
        size_t k =
            static_cast<size_t>(std::lower_bound(stream_.at.begin(), stream_.at.end(), find_start) -
                                stream_.at.begin());
        // The text ends at the first Ctrl-Z from the start of the scan on.
        const auto ctrl_z = std::lower_bound(ctrl_z_.begin(), ctrl_z_.end(), k);
        const size_t end = ctrl_z != ctrl_z_.end() ? *ctrl_z : stream_.bytes.size();
        const std::int32_t end_at = end < stream_.bytes.size() ? stream_.at[end] : stream_.size;
        std::vector<size_t> compared; // the stream index of each character compared
        std::vector<bool> counts;     // whether it was read outside the previous match's poem
        compared.reserve(end - std::min(k, end));
        counts.reserve(end - std::min(k, end));
        bool found = false, at_end = false;
        for (;;) {
            if (k >= end) {
                at_end = true;
                break;
            }
            const bool single = units_[k].length == 1;
            compared.push_back(k);
            counts.push_back(state.last_poem_start != previous_poem_start);
            if (MatchesLast(compared, counts)) {
                state.last_find = stream_.at[compared[compared.size() - piece_starts_.size()]] + 1;
                found = true;
            }
            const unsigned char b = stream_.bytes[k];
            k += k + units_[k].length <= end ? static_cast<size_t>(units_[k].length) : 1;
            if (single && b == '#') {
                if (k >= end) {
                    state.last_poem_start = end_at;
                    at_end = true;
                    break;
                }
                state.last_poem_start = stream_.at[k] + 1;
                ++k;
            }
            if (found) {
                break;
            }
        }
        if (at_end) {
            state.last_find = -1;
        }
        state.result = found ? state.last_poem_start : -1;
        return state;
    }

  private:
    const Stream& stream_;
    const std::vector<Character>& units_;
    std::string text_;
    std::vector<Character> pieces_;    // the character at each byte of the string
    std::vector<size_t> piece_starts_; // the byte at which each piece of the string starts
    std::vector<size_t> ctrl_z_;       // the stream indexes of the Ctrl-Z bytes, in order
};

// Where a program's scans first differ from the reference's.
struct Difference {
    int step; // 0 for the fresh search, then one for each continued search; -1 for none
    State expected;
    State got;
};

// A fresh search, then continued ones to the end and, as "Search string not found." leaves the
// state (last_poem_start 0), once more from the top, at most steps of them, by the reference and
// by the program. program(continued, after_end) scans as the program does, after setting
// last_poem_start to 0 when after_end, and gives the state it leaves.
template <class Program>
Difference FirstDifference(ReferenceSearch& reference, State start, int steps, Program program) {
    State expected = reference.Scan(false, start);
    State got = program(false, false);
    if (!(got == expected)) {
        return {0, expected, got};
    }
    int wraps = 0;
    for (int step = 1; step <= steps && wraps < 2; ++step) {
        const bool after_end = expected.result < 0;
        if (after_end) {
            ++wraps;
            expected.last_poem_start = 0;
        }
        expected = reference.Scan(true, expected);
        got = program(true, after_end);
        if (!(got == expected)) {
            return {step, expected, got};
        }
    }
    return {-1, expected, got};
}

} // namespace search_reference
