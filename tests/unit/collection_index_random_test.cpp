// The index file reader and the one-pass Compile against the plain character-at-a-time forms
// they replace, written here over the text-mode reader, on random files of several blocks.
#include "collection/block_reader.h"
#include "collection/index_file.h"
#include "collection/text_reader.h"
#include "collection_fixture.h"

#include <random>

namespace {

constexpr std::int32_t kBlock = BlockReader::kBlockSize;

// How a read of one number went.
enum class Read { Number, Stopped, End };

// The text-mode reader with one character that can be given back, as a stream has.
class Stream {
  public:
    explicit Stream(TextReader& reader) : reader_(reader) {}
    int Get() {
        const int ch = back_ != kNone ? back_ : reader_.Get();
        back_ = kNone;
        return ch;
    }
    void Unget(int ch) { back_ = ch == EOF ? kNone : ch; }

  private:
    static constexpr int kNone = -2;
    TextReader& reader_;
    int back_ = kNone;
};

// One number read like "%ld": white space skipped, an optional sign, digits, the character
// after them given back.
Read ScanLong(Stream& reader, std::int32_t& value) {
    int ch = reader.Get();
    while (ch == ' ' || (ch >= '\t' && ch <= '\r')) {
        ch = reader.Get();
    }
    bool negative = false;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        ch = reader.Get();
    }
    if (ch < '0' || ch > '9') {
        reader.Unget(ch);
        return ch == EOF ? Read::End : Read::Stopped;
    }
    std::int64_t magnitude = 0;
    while (ch >= '0' && ch <= '9') {
        if (magnitude <= INT32_MAX) {
            magnitude = magnitude * 10 + (ch - '0');
        }
        ch = reader.Get();
    }
    reader.Unget(ch);
    magnitude = std::min<std::int64_t>(magnitude, std::int64_t{INT32_MAX} + 1);
    value = static_cast<std::int32_t>(negative ? -magnitude
                                               : std::min<std::int64_t>(magnitude, INT32_MAX));
    return Read::Number;
}

// What loading an index file gives, read the plain way.
struct Loaded {
    int result;
    std::int32_t nitems;
    std::vector<std::int32_t> entries;
    bool operator==(const Loaded&) const = default;
};

Loaded PlainLoad(const std::string& text, std::int32_t nitems_before) {
    WriteFile("plain.idx", text);
    TextReader file;
    EXPECT_TRUE(file.Open("plain.idx"));
    Stream reader(file);
    std::int32_t count = nitems_before;
    bool ended = ScanLong(reader, count) == Read::End;
    std::vector<std::int32_t> entries;
    std::int32_t data = 0;
    for (std::int32_t i = 0; i < count && !ended; ++i) {
        ended = ScanLong(reader, data) == Read::End;
        if (!ended && i < kIndexCapacity) {
            entries.push_back(data);
        }
    }
    // The last character of the text: up to the first Ctrl-Z, carriage returns left out.
    std::string stored = text.substr(0, text.find('\x1a'));
    stored.erase(std::remove(stored.begin(), stored.end(), '\r'), stored.end());
    if (ended || stored.empty() || stored.back() != '\n') {
        return {kIndexCutShort, nitems_before, {}};
    }
    return {1, std::min(count, kIndexCapacity), entries};
}

// A random index file: numbers as Compile writes them or as a hand might, with odd spaces,
// signs, huge values, garbage and Ctrl-Z now and then, maybe cut off anywhere.
std::string RandomIndexText(std::mt19937& random) {
    const int entries = std::uniform_int_distribution<int>(0, 40000)(random);
    const int count = entries + std::uniform_int_distribution<int>(-3, 3)(random);
    const char* const kSpaces[] = {"\n", "\r\n", " ", "\t", "\n\n", "\r", "\f\v", "  \r\n"};
    std::string text = std::to_string(count) + "\n\n";
    for (int i = 0; i < entries; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 999)(random);
        if (kind < 5) {
            text += "+";
        } else if (kind < 10) {
            text += "-";
        } else if (kind < 12) {
            text += "x";
        } else if (kind == 12) {
            text += "99999999999";
        } else if (kind == 13) {
            text += '\x1a';
        } else if (kind < 20) {
            text += "1\r2"; // a carriage return inside a number is dropped
        }
        text += std::to_string(random() % 100000000);
        text += kSpaces[kind < 900 ? 0 : random() % std::size(kSpaces)];
    }
    if (random() % 3 == 0 && !text.empty()) {
        text.resize(random() % text.size()); // an interrupted write
    }
    return text;
}

TEST_F(CollectionTest, LoadIndexAgreesWithThePlainReaderOnRandomFiles) {
    std::mt19937 random(12);
    for (int round = 0; round < 40; ++round) {
        const std::string text = RandomIndexText(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(text.size()) +
                     " bytes");
        const std::int32_t before = round % 5;
        const Loaded expected = PlainLoad(text, before);
        WriteFile("versola.idx", text);
        engine.nitems = before;
        const int result = Reported(engine.LoadIndex("versola"));
        const std::int32_t shown =
            result == 1 ? std::min<std::int32_t>(engine.nitems,
                                                 static_cast<std::int32_t>(expected.entries.size()))
                        : 0;
        const Loaded got{result, engine.nitems,
                         std::vector<std::int32_t>(engine.index.get(), engine.index.get() + shown)};
        Loaded want = expected;
        want.entries.resize(static_cast<size_t>(shown));
        ASSERT_EQ(got, want);
    }
}

// Compile as it was: the reader one character at a time, the position after the character
// that follows each separator.
std::vector<std::int32_t> PlainCompile(const std::string& data) {
    WriteFile("plain.dat", data);
    TextReader reader;
    EXPECT_TRUE(reader.Open("plain.dat"));
    std::vector<std::int32_t> entries = {0};
    int ch;
    while ((ch = reader.Get()) != EOF) {
        if (ch == '#') {
            reader.Get();
            entries.push_back(reader.Tell());
        }
    }
    return entries;
}

// The offsets at which the blocks of a scan from the top begin, the first few of them.
std::vector<std::int32_t> BlockEdges() {
    std::vector<std::int32_t> edges;
    std::int32_t edge = 0;
    for (std::int32_t block = BlockReader::kFirstBlockSize; edges.size() < 6;
         block = std::min(2 * block, kBlock)) {
        edge += block;
        edges.push_back(edge);
    }
    return edges;
}

// A random collection as people write them: lines of text and separator lines, each ending in
// a carriage return and a line feed, with now and then a separator followed otherwise, poems
// of one short line, a separator inside a line, or a Ctrl-Z.
std::string RandomPoems(std::mt19937& random, size_t size) {
    const char* const kOdd[] = {"#\n",   "##\r\n",         "#\r\r\n",
                                "#\x1a", "a#b\r\n",        "#\r\n#\r\n#\r\n",
                                "#\r",   "\r\n#\r\n#\r\n", "#\r\n\x1a"};
    std::string data;
    while (data.size() < size) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (kind < 60) {
            data += std::string(random() % 70, 'a') + "\r\n";
        } else if (kind < 97) {
            data += "#\r\n";
        } else {
            data += kOdd[random() % std::size(kOdd)];
        }
    }
    data.resize(size);
    return data;
}

TEST_F(CollectionTest, CompileAgreesWithThePlainScanOnRandomFiles) {
    std::mt19937 random(99);
    const char alphabet[] = {'a', '\r', '\n', '#', 26, '\xff', 'b', ' '};
    const int weights[] = {50, 12, 12, 8, 1, 2, 10, 5};
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    std::strcpy(engine.data_filename, "versola");
    std::strcpy(engine.index_filename, "versola");
    for (int round = 0; round < 60; ++round) {
        // Bytes of every kind in the first rounds, then collections shaped like real ones.
        const auto size =
            static_cast<size_t>(std::uniform_int_distribution<int>(0, 3 * kBlock + 5)(random));
        std::string data(size, 'a');
        if (round < 30) {
            for (char& byte : data) {
                byte = alphabet[pick(random)];
            }
        } else {
            data = RandomPoems(random, size);
        }
        if (round % 2 == 0) { // no Ctrl-Z, so that the scan runs over every block
            std::replace(data.begin(), data.end(), '\x1a', 'z');
        }
        if (round % 3 == 0) { // separators at the edges of the blocks the scan reads
            const std::int32_t edge = BlockEdges()[static_cast<size_t>(round / 3) % 4];
            for (std::int32_t at : {edge - 1, edge - 2, edge + kBlock - 1}) {
                if (at + 2 < static_cast<std::int32_t>(data.size())) {
                    data.replace(static_cast<size_t>(at), 3, round % 2 ? "#\r\n" : "##\r");
                }
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        WriteFile("versola.dat", data);
        const std::vector<std::int32_t> expected = PlainCompile(data);
        boxes.clear();
        ASSERT_EQ(Reported(engine.Compile()), 1);
        ASSERT_EQ(IndexEntries(engine, engine.nitems), expected);
        std::string index_text = std::to_string(expected.size()) + "\n\n";
        for (std::int32_t entry : expected) {
            index_text += std::to_string(entry) + "\n";
        }
        ASSERT_EQ(ReadFile("versola.idx"), index_text);
    }
}

// The index file's numbers as "%ld" writes them, at every length and sign.
TEST_F(CollectionTest, WriteIndexFileWritesEveryNumberAsPrintfDoes) {
    std::vector<std::int32_t> entries = {0, INT32_MAX, INT32_MIN, -1};
    for (std::int64_t power = 1; power <= INT32_MAX; power *= 10) {
        for (std::int64_t near : {power - 1, power, power + 1, 2 * power, 9 * power}) {
            if (near <= INT32_MAX) {
                entries.push_back(static_cast<std::int32_t>(near));
            }
        }
    }
    std::mt19937 random(3);
    for (int k = 0; k < 20000; ++k) {
        entries.push_back(static_cast<std::int32_t>(random() >> (random() % 32)));
    }
    const auto count = static_cast<std::int32_t>(entries.size());
    ASSERT_TRUE(WriteIndexFile("numbers.idx", count, entries.data()));
    std::string expected = std::to_string(count) + "\n\n";
    for (std::int32_t entry : entries) {
        char line[16];
        std::snprintf(line, sizeof line, "%ld\n", static_cast<long>(entry));
        expected += line;
    }
    ASSERT_EQ(ReadFile("numbers.idx"), expected);
}

} // namespace
