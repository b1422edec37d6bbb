// The search scan against a plain reference written here, on random collections: every rule of
// the search (the fold of ASCII bytes, the high-byte rule, characters of every script in UTF-8
// and Windows-1252, the separator and the character after it, Ctrl-Z, the previous-poem rule,
// the start of a continued search) with matches, partial matches and separators across the
// edges of the blocks the file is read in. A fresh search, then "Next match" to the end and
// once more from the top; the state is compared after every step.
#include "collection/block_reader.h"
#include "collection/collection.h"
#include "collection_fixture.h"
#include "tests/support/search_reference.h"

#include <QString>

#include <random>
#include <sstream>

namespace {
using namespace search_reference;

// Characters of several scripts in both cases, UTF-8 unless noted.
const char* const kLetters[] = {
    "\xC3\xA9",
    "\xC3\x89",
    "\xC5\x98",
    "\xC5\x99", // é É Ř ř
    "\xCE\xA3",
    "\xCF\x83",
    "\xCF\x82",
    "\xE1\xBD\x8D",
    "\xE1\xBD\x85", // Σ σ ς Ὅ ὅ
    "\xD0\xA0",
    "\xD1\x80",
    "\xD0\x98",
    "\xD0\xB8", // Р р И и
    "\xC3\x9F",
    "\xE1\xBA\x9E",
    "\xC5\xBF",
    "\xE2\x84\xAA", // ß ẞ ſ K (Kelvin)
    "\xC3\xBF",
    "\xC5\xB8",
    "\xC3\x97",
    "\xC3\xB7", // ÿ Ÿ × ÷
    "\xF0\x90\x90\x80",
    "\xF0\x90\x90\xA8", // 𐐀 𐐨
    "\xE9",
    "\xC9",
    "\x8A",
    "\x9A",
    "\x9F",
    "\xFF",
    "\xDF",
    "\xE3", // Windows-1252 bytes
    "\xC3",
    "\xA9",
    "\xE1\xBD", // cut sequences
};

// A random collection: words of letters, blanks, line ends of every kind, separators, markup
// characters and odd bytes; Ctrl-Z rarely.
std::string RandomText(std::mt19937& random, size_t size, bool ctrl_z) {
    static const char* const kAscii[] = {"a", "b",     "A", "B", "e",  "E", " ", "\r\n", "\n", "\r",
                                         "#", "#\r\n", "@", "`", "[",  "{", "_", "\x7F", "*",  "\t",
                                         ")", "\x03",  "c", "C", "\0", "i", "I"};
    std::string text;
    while (text.size() < size) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (kind < 55) {
            const char* atom = kAscii[random() % std::size(kAscii)];
            text.append(atom, *atom ? std::strlen(atom) : 1);
        } else if (kind < 97) {
            text += kLetters[random() % std::size(kLetters)];
        } else if (kind < 99 || !ctrl_z) {
            text += static_cast<char>(0x80 + random() % 0x80);
        } else {
            text += '\x1a';
        }
    }
    return text;
}

// A string to search for: a piece of the text, in another case or lowered as the dialog
// lowers, or random.
std::string RandomString(std::mt19937& random, const std::string& text) {
    std::string s;
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind < 6 && !text.empty()) {
        const size_t at = random() % text.size();
        s = text.substr(at, 1 + random() % 6);
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
        s.erase(std::remove(s.begin(), s.end(), '\x1a'), s.end());
        if (kind < 2) {
            const QString lowered =
                QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower();
            const QByteArray utf8 = lowered.toUtf8();
            if (QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUtf8() ==
                QByteArray(s.data(), static_cast<qsizetype>(s.size()))) {
                s.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
            }
        } else if (kind < 4) {
            for (char& c : s) {
                if (c >= 'A' && c <= 'Z') {
                    c = static_cast<char>(c + 0x20);
                }
            }
        }
    } else {
        s = RandomText(random, 1 + random() % 4, false);
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    }
    s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
    return s.substr(0, 39);
}

class SearchRandom : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        std::strcpy(engine.data_filename, "versola");
    }

    // The collection's scan.
    State Scan(bool continued) {
        engine.same_search = continued ? 1 : 0;
        const std::int32_t result = Reported(engine.DoSearch());
        return {result, engine.last_find, engine.last_poem_start};
    }

    // A fresh search, then continued ones to the end and, as "Search string not found." leaves
    // it, once more from the top, both searches side by side.
    void CompareSteps(const std::string& file, const std::string& text) {
        if (file != file_) {
            file_ = file;
            stream_ = ReadStream(file);
            units_ = CharactersOf(stream_);
        }
        ReferenceSearch reference(stream_, units_, text);
        std::snprintf(engine.search_string, sizeof engine.search_string, "%s", text.c_str());
        const Difference difference =
            FirstDifference(reference, {0, engine.last_find, engine.last_poem_start}, 200,
                            [this](bool continued, bool after_end) {
                                if (after_end) {
                                    engine.last_poem_start = 0;
                                }
                                return Scan(continued);
                            });
        ASSERT_EQ(difference.got, difference.expected) << "step " << difference.step;
    }

  private:
    std::string file_;
    Stream stream_;
    std::vector<Character> units_;
};

std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        char hex[8];
        std::snprintf(hex, sizeof hex, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
        out += hex;
    }
    return out;
}

TEST_F(SearchRandom, AgreesWithThePlainReferenceOnRandomCollections) {
    std::mt19937 random(20261101);
    constexpr size_t kBlock = BlockReader::kBlockSize;
    for (int round = 0; round < 16; ++round) {
        // Small files, and files of a few blocks whose edges fall anywhere in the text.
        const size_t size =
            round % 3 == 0 ? 1 + random() % 300 : kBlock * (1 + round % 3) + random() % 200;
        const std::string file = RandomText(random, size, round % 4 == 1);
        WriteFile("versola.dat", file);
        for (int k = 0; k < 10; ++k) {
            const std::string text = RandomString(random, file);
            SCOPED_TRACE("round " + std::to_string(round) + " \"" + Printable(text) + "\"");
            CompareSteps(file, text);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

// Strings at the edges of the blocks a scan from the top reads (small ones first, then ever
// larger): each string stands across an edge at every offset.
TEST_F(SearchRandom, AgreesWithThePlainReferenceAcrossBlockEdges) {
    std::mt19937 random(7);
    std::vector<size_t> edges;
    for (size_t edge = 0, block = BlockReader::kFirstBlockSize; edges.size() < 6;
         block = std::min<size_t>(2 * block, BlockReader::kBlockSize)) {
        edge += block;
        edges.push_back(edge);
    }
    const std::string strings[] = {
        "rose",        "sea*and", ".*#", "\xC3\xA9t\xC3\xA9", "\xD1\x80\xD0\xB8\xD0\xBC",
        "caf\xC3\xA9", "#",       "b#",  "\xCF\x83"};
    for (const std::string& text : strings) {
        for (size_t shift = 0; shift < 6; ++shift) {
            const size_t edge = edges[(shift + text.size()) % edges.size()];
            std::string file = RandomText(random, edge - 4 + shift, false);
            file.resize(edge - 4 + shift);
            file += "ROSE\r\nAND\xC3\x89T\xC3\x89#\r\n\xD0\xA0\xD0\x98\xD0\x9C CAF\xC9 \xCE\xA3";
            file += RandomText(random, 200, false);
            WriteFile("versola.dat", file);
            std::ostringstream where;
            where << '"' << Printable(text) << "\" at " << edge << " shift " << shift;
            SCOPED_TRACE(where.str());
            CompareSteps(file, text);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

} // namespace
