// A plain statement of the collection search, for tests and the fuzz target to check the
// program's scan by: the file's text as text mode reads it, decoded one character at a time by
// Qt (UTF-8 where well-formed, else Windows-1252), folded by Qt, compared piece by piece.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <ostream>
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
    stream.bytes.reserve(file.size());
    stream.at.reserve(file.size());
    for (size_t k = 0; k < file.size(); ++k) {
        if (file[k] != '\r') {
            stream.bytes.push_back(static_cast<unsigned char>(file[k]));
            stream.at.push_back(static_cast<std::int32_t>(k));
        }
    }
    stream.size = static_cast<std::int32_t>(file.size());
    return stream;
}

// A character: its code point and how many bytes it takes.
struct Character {
    char32_t code;
    int length;
};

// The characters of the bytes 0x80 to 0xFF in Windows-1252, as Qt decodes them.
inline const std::vector<char32_t>& Windows1252() {
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> codes;
        QStringDecoder windows1252("windows-1252");
        for (int b = 0x80; b < 0x100; ++b) {
            const QString text = windows1252(QByteArray(1, static_cast<char>(b)));
            codes.push_back(text.toUcs4().value(0, static_cast<uint>(b)));
        }
        return codes;
    }();
    return table;
}

// The character at the start of bytes: a well-formed UTF-8 sequence, else one byte read as
// Windows-1252. Decoded by Qt, independently of the program's own tables.
inline Character CharacterAt(const unsigned char* bytes, size_t size) {
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        return {lead, 1};
    }
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > 1 && static_cast<size_t>(length) <= size) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(QByteArray(reinterpret_cast<const char*>(bytes), length));
        const QList<uint> codes = text.toUcs4();
        if (!utf8.hasError() && codes.size() == 1) {
            return {codes[0], length};
        }
    }
    return {Windows1252()[lead - 0x80], 1};
}

// The character at each byte of a stream.
inline std::vector<Character> CharactersOf(const Stream& stream) {
    std::vector<Character> units;
    units.reserve(stream.bytes.size());
    for (size_t k = 0; k < stream.bytes.size(); ++k) {
        units.push_back(CharacterAt(&stream.bytes[k], stream.bytes.size() - k));
    }
    return units;
}

inline char32_t Fold(char32_t c) {
    return QChar::toCaseFolded(c);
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
    }

    // Whether the file's character at stream index k matches the piece at byte i of the string.
    bool Matches(size_t i, size_t k, int* piece_length) const {
        const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
        const unsigned char wanted = s[i];
        const Character file = units_[k];
        const unsigned char b = stream_.bytes[k];
        *piece_length = 1;
        if (wanted < 0x80) {
            return file.length == 1 && (b | 0x20) == wanted;
        }
        const Character piece = pieces_[i];
        if (piece.length == 1) { // a byte of the upper half that is no UTF-8
            return file.length == 1 && ((b | 0x20) == wanted || b == wanted);
        }
        *piece_length = piece.length;
        return file.code >= 0x80 && Fold(file.code) == Fold(piece.code);
    }

    // One scan, as MainWindow::DoSearch does it.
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
        size_t end = k;
        while (end < stream_.bytes.size() && stream_.bytes[end] != 26) {
            ++end;
        }
        const std::int32_t end_at = end < stream_.bytes.size() ? stream_.at[end] : stream_.size;
        size_t i = 0;
        bool found = false, at_end = false;
        for (;;) {
            if (k >= end) {
                at_end = true;
                break;
            }
            int piece_length = 1;
            const bool single = units_[k].length == 1;
            if (i < text_.size() && state.last_poem_start != previous_poem_start &&
                k + units_[k].length <= end && Matches(i, k, &piece_length)) {
                if (i == 0) {
                    state.last_find = stream_.at[k] + 1;
                }
                i += static_cast<size_t>(piece_length);
                found = i == text_.size();
            } else {
                i = 0;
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
    std::vector<Character> pieces_; // the character at each byte of the string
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
