// The search scan. An exact matcher takes the file's characters one at a time and keeps the
// rules of the search, trying the string at every character at once (a bit for each piece of
// the string that a match begun earlier has reached), so that a partial match that breaks
// loses no match that began inside it; a vector scan passes over the stretches where nothing can
// happen (no separator, no end of the text, no place where the string could begin), and the matcher
// takes over at each stop from the last byte that no character of the string can match, where its
// state is known to be "nothing matched".
#include "collection/search_scan.h"

#include "collection/byte_scan.h"
#include "collection/case_fold.h"
#include "platform/text.h"

#include <array>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr unsigned char kSeparator = '#';
constexpr unsigned char kCtrlZ = 26;

// One character of the file as the matcher compares it.
struct FileChar {
    char32_t ch;         // the character: the byte, its Windows-1252 character, or UTF-8's
    unsigned char first; // its first byte
    bool single;         // one byte long
    std::int32_t start;  // the offset of its first byte
};

// Room for the pieces of a search string, one bit for each.
constexpr int kMostPieces = 128;
using PieceBits = std::bitset<kMostPieces>;

// The search string, cut into the pieces that are compared with one character of the file each.
class Pattern {
  public:
    explicit Pattern(const char* text) {
        length_ = static_cast<std::int16_t>(std::strlen(text));
        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
        for (std::int32_t i = 0; i < length_;) {
            Piece& piece = pieces_[i];
            const unsigned char b = bytes[i];
            char32_t c;
            int n = 0;
            if (b < 0x80) {
                piece = {Kind::Ascii, b, b, 1};
            } else if ((n = static_cast<int>(win16::text::DecodeUtf8(
                            std::string_view(text + i, static_cast<size_t>(length_ - i)), &c))) >
                       0) {
                piece = {Kind::Char, b, FoldCase(c), static_cast<std::uint8_t>(n)};
            } else {
                piece = {Kind::HighByte, b, b, 1};
            }
            if (piece.kind == Kind::Ascii && b == kSeparator) {
                has_separator_ = true;
            }
            piece_at_[piece_count_++] = static_cast<std::uint8_t>(i);
            i += piece.length;
        }
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            const char32_t ch = b < 0x80 ? byte : win16::text::Windows1252Character(byte);
            single_masks_[b] = PiecesMatching({ch, byte, true, 0});
        }
    }

    std::int32_t length() const { return length_; }
    int piece_count() const { return piece_count_; }
    bool has_separator() const { return has_separator_; }

    // The pieces the file's character matches: bit n for the n-th piece of the string.
    PieceBits MaskFor(const FileChar& c) const {
        return c.single ? single_masks_[c.first] : PiecesMatching(c);
    }

    // Whether the file's character matches the piece that starts at byte i of the string. A
    // byte of the string matches itself and, when it has bit 0x20, the byte 0x20 below it.
    bool Matches(std::int32_t i, const FileChar& c) const {
        const Piece& piece = pieces_[i];
        switch (piece.kind) {
        case Kind::Ascii:
        case Kind::HighByte:
            return c.single && ((c.first | 0x20) == piece.byte || c.first == piece.byte);
        case Kind::Char:
            return c.ch >= 0x80 && FoldCase(c.ch) == piece.folded;
        }
        return false;
    }

    // The bytes a character that matches the piece at byte i can begin with.
    StopFinder::ByteSet FirstBytes(std::int32_t i) const {
        StopFinder::ByteSet set{};
        const Piece& piece = pieces_[i];
        if (piece.kind != Kind::Char) {
            set[piece.byte] = true;
            if (piece.byte & 0x20) {
                set[piece.byte & ~0x20] = true;
            }
            return set;
        }
        auto add_char = [&](char32_t c) {
            if (c >= 0x80 && FoldCase(c) == piece.folded) {
                std::string utf8;
                win16::text::AppendUtf8(utf8, c);
                set[static_cast<unsigned char>(utf8[0])] = true;
            }
        };
        add_char(piece.folded);
        for (int k = 0; k < kCaseFoldPairCount; ++k) {
            if (kCaseFoldPairs[k].to == piece.folded) {
                add_char(kCaseFoldPairs[k].from);
            }
        }
        for (int b = 0x80; b < 0x100; ++b) {
            if (FoldCase(win16::text::Windows1252Character(static_cast<unsigned char>(b))) ==
                piece.folded) {
                set[b] = true;
            }
        }
        return set;
    }

    // The bytes that the first bytes of a match can be, one set for each: while the pieces
    // match characters of one byte, each piece's set; then the set of the first byte of the
    // piece after them. At most StopFinder::kMostSets sets; none for an empty string.
    StopFinder LeadingBytes() const {
        StopFinder::ByteSet sets[StopFinder::kMostSets];
        int count = 0;
        for (std::int32_t i = 0; i < length_ && count < StopFinder::kMostSets;
             i += pieces_[i].length) {
            sets[count++] = FirstBytes(i);
            if (pieces_[i].kind == Kind::Char) {
                break;
            }
        }
        return StopFinder(sets, count);
    }

    // The ASCII bytes, carriage return aside, that match no piece of the string: after one of
    // them nothing of the string is matched, whatever was before.
    StopFinder::ByteSet ResetBytes() const {
        StopFinder::ByteSet set{};
        for (int b = 0; b < 0x80; ++b) {
            set[b] = b != '\r';
        }
        for (std::int32_t i = 0; i < length_; i += pieces_[i].length) {
            if (pieces_[i].kind == Kind::Ascii) {
                for (int b = 0; b < 0x80; ++b) {
                    if ((b | 0x20) == pieces_[i].byte || b == pieces_[i].byte) {
                        set[b] = false;
                    }
                }
            }
        }
        return set;
    }

  private:
    // The pieces the character matches, each compared in turn.
    PieceBits PiecesMatching(const FileChar& c) const {
        PieceBits bits;
        for (int n = 0; n < piece_count_; ++n) {
            bits[static_cast<size_t>(n)] = Matches(piece_at_[n], c);
        }
        return bits;
    }

    enum class Kind : std::uint8_t { Ascii, HighByte, Char };
    struct Piece {
        Kind kind;
        unsigned char byte;  // Ascii and HighByte: the string's byte
        char32_t folded;     // Char: the folded character
        std::uint8_t length; // bytes in the string
    };

    std::int16_t length_ = 0;
    bool has_separator_ = false;
    std::array<Piece, kMostPieces> pieces_{}; // indexed by the byte at which each piece starts
    std::array<std::uint8_t, kMostPieces> piece_at_{}; // the byte at which the n-th piece starts
    int piece_count_ = 0;
    std::array<PieceBits, 256> single_masks_{}; // MaskFor each character of one byte
};

// The matcher: takes the file's bytes one at a time (carriage returns left out), groups them
// into characters and compares each with the string as the search's rules say. Bit n of
// matched_ stands for a match begun n characters ago that has matched n + 1 pieces so far.
class Matcher {
  public:
    Matcher(const Pattern& pattern, std::int32_t previous_poem_start, std::int32_t& last_find,
            std::int32_t& last_poem_start)
        : pattern_(pattern), previous_poem_start_(previous_poem_start), last_find_(last_find),
          last_poem_start_(last_poem_start) {}

    // Whether a part of the string is matched, or a character or the byte after a separator
    // is still to come: the state then depends on what was before.
    bool Busy() const { return matched_.any() || pending_count_ != 0 || skip_next_; }

    // Whether matches are passed over: the scan is in the poem of the previous match.
    bool InPreviousPoem() const { return last_poem_start_ == previous_poem_start_; }

    // Whether the scan has ended: the string was found, or the text ended.
    bool done() const { return found_ && !skip_next_; }
    bool found() const { return found_; }
    bool at_end() const { return at_end_; }

    // A separator that no piece of the string can match, where neither a partial match nor a
    // character begun can matter: forgets both, and waits for the character after it.
    void PassSeparator() {
        matched_.reset();
        pending_count_ = 0;
        skip_next_ = true;
    }

    // The character after a separator, stored at offset position: the next poem starts after it.
    void Skipped(std::int32_t position) {
        skip_next_ = false;
        last_poem_start_ = position + 1;
    }

    // Takes the byte stored at offset position (never a carriage return or a Ctrl-Z).
    void Feed(unsigned char b, std::int32_t position) {
        if (skip_next_) {
            skip_next_ = false;
            last_poem_start_ = position + 1;
            return;
        }
        if (pending_count_ > 0) {
            const bool fits = win16::text::Utf8Continues(
                pending_[0], static_cast<std::size_t>(pending_count_), b);
            if (fits) {
                pending_[pending_count_] = b;
                pending_at_[pending_count_] = position;
                if (++pending_count_ == pending_need_) {
                    char32_t c = 0;
                    win16::text::DecodeUtf8(
                        std::string_view(reinterpret_cast<const char*>(pending_),
                                         static_cast<size_t>(pending_count_)),
                        &c);
                    pending_count_ = 0;
                    Compare({c, pending_[0], false, pending_at_[0]});
                }
                return;
            }
            Flush();
            if (found_) {
                return;
            }
        }
        if (b < 0x80) {
            Compare({b, b, true, position});
            if (b == kSeparator) {
                skip_next_ = true;
            }
            return;
        }
        if (const auto length = static_cast<int>(win16::text::Utf8LeadLength(b)); length > 1) {
            pending_[0] = b;
            pending_at_[0] = position;
            pending_count_ = 1;
            pending_need_ = length;
            return;
        }
        Compare({win16::text::Windows1252Character(b), b, true, position});
    }

    // The text ends at offset position: a character begun is taken byte by byte; the byte
    // after a separator, still to come, is the end itself.
    void End(std::int32_t position) {
        if (skip_next_) {
            skip_next_ = false;
            last_poem_start_ = position;
            at_end_ = true;
            return;
        }
        Flush();
        if (!found_) {
            at_end_ = true;
        }
    }

  private:
    // Compares one character with every piece of the string: each match begun goes on when the
    // character matches its next piece, and a new one begins when it matches the first. In the
    // poem of the previous match no character matches.
    void Compare(const FileChar& c) {
        starts_[compared_++ % kMostPieces] = c.start;
        if (InPreviousPoem()) {
            matched_.reset();
            return;
        }
        matched_ = (matched_ << 1).set(0) & pattern_.MaskFor(c);
        const int count = pattern_.piece_count();
        if (count > 0 && matched_.test(static_cast<size_t>(count - 1))) {
            found_ = true;
            last_find_ = starts_[(compared_ - static_cast<unsigned>(count)) % kMostPieces] + 1;
        }
    }

    // The bytes of a character begun that did not become one: each is a character of its own.
    void Flush() {
        const int count = pending_count_;
        pending_count_ = 0;
        for (int k = 0; k < count && !found_; ++k) {
            Compare({win16::text::Windows1252Character(pending_[k]), pending_[k], true,
                     pending_at_[k]});
        }
    }

    const Pattern& pattern_;
    const std::int32_t previous_poem_start_;
    std::int32_t& last_find_;
    std::int32_t& last_poem_start_;
    PieceBits matched_;
    std::array<std::int32_t, kMostPieces> starts_{}; // of the characters compared last
    unsigned compared_ = 0;                          // characters compared so far
    unsigned char pending_[4] = {};
    std::int32_t pending_at_[4] = {};
    int pending_count_ = 0;
    int pending_need_ = 0;
    bool skip_next_ = false;
    bool found_ = false;
    bool at_end_ = false;
};

// What the scan looks up for one search string, made when the string is new: a continued
// search ("Next match") may run many short scans with the same string.
struct SearchTables {
    explicit SearchTables(const char* search_string)
        : pattern(search_string), reset(pattern.ResetBytes()), starts(pattern.LeadingBytes()) {
        std::snprintf(text, sizeof text, "%s", search_string);
    }

    char text[128];
    Pattern pattern;
    StopFinder::ByteSet reset;
    StopFinder starts;
};

// The tables for search_string: those of the last scan when it had the same string.
const SearchTables& TablesFor(const char* search_string) {
    static std::optional<SearchTables> tables;
    if (!tables || std::strcmp(tables->text, search_string) != 0) {
        tables.emplace(search_string);
    }
    return *tables;
}

// Drives the matcher over the blocks of the file, letting the vector scan pass over the bytes
// in which nothing can happen.
class Scan {
  public:
    Scan(const SearchTables& tables, Matcher& matcher)
        : pattern_(tables.pattern), matcher_(matcher), reset_(tables.reset),
          starts_(tables.starts) {}

    void Run(BlockReader& file, WaitCursor& wait) {
        while (file.Next()) {
            wait.Tick();
            if (Block(file.data(), file.size(), file.offset())) {
                return;
            }
        }
        matcher_.End(file.end());
    }

  private:
    // Scans one block; true when the scan has ended in it. The stops of a stretch of the block
    // are collected in one vector pass, then taken in order: a separator at once, a place where
    // a match may begin by the matcher, from where its state is known.
    bool Block(const unsigned char* data, std::int32_t size, std::int32_t offset) {
        std::int32_t stops[kStopRoom];
        int count = 0;
        int next = 0;
        std::int32_t taken = 0;  // the bytes before this are the matcher's, or passed over
        std::int32_t looked = 0; // stops are collected up to here
        for (;;) {
            if (matcher_.Busy()) {
                if (taken == size) {
                    return false; // the next block goes on from here
                }
                if (Take(data[taken], offset + taken)) {
                    return true;
                }
                ++taken;
                continue;
            }
            if (next == count) {
                const std::int32_t from = std::max(looked, taken);
                if (from >= size) {
                    break;
                }
                looked = starts_.Collect(data, from, std::min(size, from + kStretch), size, stops,
                                         kStopRoom, &count);
                next = 0;
                continue;
            }
            const std::int32_t p = stops[next++];
            if (p < taken) {
                continue; // the matcher has taken it already
            }
            const bool passing = matcher_.InPreviousPoem();
            if (data[p] == kCtrlZ) {
                if (!passing && TakeRange(data, Resync(data, taken, p), p, offset)) {
                    return true;
                }
                matcher_.End(offset + p);
                return true;
            }
            if (data[p] == kSeparator && (passing || !pattern_.has_separator())) {
                // The common stop, taken here at once: the separator and the character after it.
                matcher_.PassSeparator();
                std::int32_t q = p + 1;
                while (q < size && data[q] == '\r') {
                    ++q;
                }
                if (q < size && data[q] != kCtrlZ) {
                    matcher_.Skipped(offset + q);
                    ++q;
                }
                taken = q; // a Ctrl-Z, or the block's end, is the matcher's again
                continue;
            }
            if (passing) {
                continue; // no match counts in the poem of the previous one
            }
            if (TakeRange(data, Resync(data, taken, p), p + 1, offset)) {
                return true;
            }
            taken = p + 1;
        }
        // The end of the block: bring the matcher up to it, so that the next block goes on from
        // the state the bytes give.
        return !matcher_.InPreviousPoem() &&
               TakeRange(data, Resync(data, taken, size), size, offset);
    }

    // Where the matcher must begin to know its state at p: just after the last byte before p
    // that matches no piece of the string, or at x, where it stopped with nothing matched.
    std::int32_t Resync(const unsigned char* data, std::int32_t x, std::int32_t p) const {
        while (p > x && !reset_[data[p - 1]]) {
            --p;
        }
        return p;
    }

    // Gives the bytes data[from, to) to the matcher; true when the scan has ended.
    bool TakeRange(const unsigned char* data, std::int32_t from, std::int32_t to,
                   std::int32_t offset) {
        for (std::int32_t k = from; k < to; ++k) {
            if (Take(data[k], offset + k)) {
                return true;
            }
        }
        return false;
    }

    // Gives one byte to the matcher; true when the scan has ended (at a Ctrl-Z or a match).
    bool Take(unsigned char b, std::int32_t position) {
        if (b == '\r') {
            return false;
        }
        if (b == kCtrlZ) {
            matcher_.End(position);
            return true;
        }
        matcher_.Feed(b, position);
        return matcher_.done();
    }

    // The stops one pass collects, and the stretch it looks at: short enough that a scan that
    // ends soon has not looked far ahead.
    static constexpr int kStopRoom = 1024;
    static constexpr std::int32_t kStretch = 2048;

    const Pattern& pattern_;
    Matcher& matcher_;
    const StopFinder::ByteSet& reset_;
    const StopFinder& starts_;
};

} // namespace

ScanOutcome ScanForString(BlockReader& file, const char* search_string, std::int32_t find_start,
                          std::int32_t previous_poem_start, std::int32_t& last_find,
                          std::int32_t& last_poem_start, WaitCursor& wait) {
    const SearchTables& tables = TablesFor(search_string);
    Matcher matcher(tables.pattern, previous_poem_start, last_find, last_poem_start);
    Scan scan(tables, matcher);
    file.SeekKeeping(find_start);
    scan.Run(file, wait);
    return {matcher.found(), matcher.at_end()};
}
