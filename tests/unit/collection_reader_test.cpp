// The text-mode reader: carriage returns dropped, Ctrl-Z ending the text, positions as byte
// offsets of the stored file, seeking, and the blocks it reads the file in.
#include "collection/text_reader.h"
#include "collection_fixture.h"

#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kept as a signed 32-bit value, the type the offsets here have, so the expected positions below
// can be written in terms of block edges.
constexpr std::int32_t kBlock = TextReader::kBlockSize;

// What Get returns and where Tell then stands.
struct Step {
    int ch;
    std::int32_t position;
    // Lets EXPECT_EQ compare whole vectors of steps; the stream operator below makes a mismatch
    // readable.
    bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << "{" << step.ch << " at " << step.position << "}";
}

// Reads with Get until EOF (and once more), recording every step.
std::vector<Step> ReadAll(TextReader& reader) {
    std::vector<Step> steps;
    int ch;
    do {
        ch = reader.Get();
        steps.push_back({ch, reader.Tell()});
    } while (ch != EOF);
    // The extra read checks that the end holds: a second Get must give EOF again without moving
    // the position.
    steps.push_back({reader.Get(), reader.Tell()});
    return steps;
}

// Reads on until ch has been read or the text ends, as a scan for the separator does.
int ReadTo(TextReader& reader, int ch) {
    // On a match the reader stands just after ch; otherwise the result is EOF, which callers must
    // tell apart from ch.
    int got;
    do {
        got = reader.Get();
    } while (got != ch && got != EOF);
    return got;
}

// The reading rules stated plainly over the whole file, to check the block-wise reader by.
int ModelGet(const std::string& bytes, std::int32_t& position) {
    while (position < static_cast<std::int32_t>(bytes.size())) {
        // Unsigned, so that byte 255 comes out as 255 and not as -1, which could not be told from
        // EOF.
        const unsigned char ch = bytes[position];
        // Returns before the position moves, so each further read meets the same Ctrl-Z and gives
        // EOF again.
        if (ch == 26) {
            return EOF;
        }
        // A carriage return is dropped but still counted. In "a\rb\r" the read after 'b' starts at
        // 3, passes the last '\r' and gives EOF at 4.
        ++position;
        if (ch != '\r') {
            return ch;
        }
    }
    return EOF;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Step> steps;
};

class CollectionReaderReadTest : public CollectionTest,
                                 public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CollectionReaderReadTest, GivesCharactersAndPositions) {
    WriteFile("file", GetParam().bytes);
    TextReader reader;
    ASSERT_TRUE(reader.Open("file"));
    EXPECT_EQ(ReadAll(reader), GetParam().steps);
}

// Each step pairs the character with the offset after it: in "ab\r\nc\r\n" the first '\n' is byte
// 3, so Tell gives 4. Literals are cut after a hex escape where the next letter would be taken as
// another hex digit, and the NUL case passes its length because the text would otherwise stop at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionReaderReadTest,
    ::testing::Values(
        ReadCase{"CrLf",
                 "ab\r\nc\r\n",
                 {{'a', 1}, {'b', 2}, {'\n', 4}, {'c', 5}, {'\n', 7}, {EOF, 7}, {EOF, 7}}},
        ReadCase{"LfOnly",
                 "ab\nc\n",
                 {{'a', 1}, {'b', 2}, {'\n', 3}, {'c', 4}, {'\n', 5}, {EOF, 5}, {EOF, 5}}},
        ReadCase{"LoneCrDropped", "a\rb\r", {{'a', 1}, {'b', 3}, {EOF, 4}, {EOF, 4}}},
        ReadCase{"CtrlZEndsText",
                 "ab\r\n\x1a"
                 "cd",
                 {{'a', 1}, {'b', 2}, {'\n', 4}, {EOF, 4}, {EOF, 4}}},
        ReadCase{"CrBeforeCtrlZ", "a\r\x1a", {{'a', 1}, {EOF, 2}, {EOF, 2}}},
        ReadCase{"Byte255IsText",
                 "a\xff"
                 "b",
                 {{'a', 1}, {255, 2}, {'b', 3}, {EOF, 3}, {EOF, 3}}},
        ReadCase{
            "NulIsText", std::string("a\0b", 3), {{'a', 1}, {0, 2}, {'b', 3}, {EOF, 3}, {EOF, 3}}},
        ReadCase{"Empty", "", {{EOF, 0}, {EOF, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CollectionTest, ReaderFailsOnMissingFileAndFolder) {
    std::filesystem::create_directory("folder");
    TextReader reader;
    EXPECT_FALSE(reader.Open("missing"));
    // A folder is a case of its own because POSIX open accepts a directory for reading.
    EXPECT_FALSE(reader.Open("folder"));
    EXPECT_EQ(reader.Get(), EOF);
    EXPECT_EQ(ReadTo(reader, '#'), EOF);
}

TEST_F(CollectionTest, ReaderSeeksFromTheStart) {
    // The bytes lie so: "one" at 0, '\r' at 3, '\n' at 4, "two" at 5, Ctrl-Z at 8, "three" at 9,
    // '#' at 14, '\r' at 15 and '\n' at 16, 17 in all.
    WriteFile("file", "one\r\ntwo\x1a"
                      "three#\r\n");
    TextReader reader;
    ASSERT_TRUE(reader.Open("file"));
    EXPECT_TRUE(reader.Seek(5));
    EXPECT_EQ(reader.Get(), 't');
    // Lands on the '\r', which Get drops before giving the '\n' at 4.
    EXPECT_TRUE(reader.Seek(3));
    EXPECT_EQ(reader.Get(), '\n');
    EXPECT_EQ(reader.Tell(), 5);
    EXPECT_EQ(ReadTo(reader, '#'), EOF) << "the Ctrl-Z at 8 ends the text";
    EXPECT_EQ(reader.Tell(), 8);
    // Having met the Ctrl-Z does not bind the reader: a seek past it reads on from there.
    EXPECT_TRUE(reader.Seek(9));
    EXPECT_EQ(reader.Get(), 't');
    EXPECT_TRUE(reader.Seek(9)) << "within the block read";
    EXPECT_EQ(reader.Tell(), 9);
    EXPECT_EQ(reader.Get(), 't');
    EXPECT_EQ(ReadTo(reader, '#'), '#');
    EXPECT_EQ(reader.Tell(), 15);
    EXPECT_EQ(reader.Get(), '\n');
    EXPECT_EQ(reader.Tell(), 17);
    // A seek beyond the end succeeds; the read then gives EOF and leaves the position where the
    // seek put it.
    EXPECT_TRUE(reader.Seek(1000));
    EXPECT_EQ(reader.Get(), EOF);
    EXPECT_EQ(reader.Tell(), 1000);
}

TEST_F(CollectionTest, ReaderYieldsNothingAfterANegativeSeek) {
    WriteFile("file", "abc");
    TextReader reader;
    ASSERT_TRUE(reader.Open("file"));
    EXPECT_EQ(reader.Get(), 'a');
    // Whatever the negative offset, Tell gives -1 and reads give EOF, until a valid seek brings
    // the reader back.
    for (std::int32_t offset : {-1, INT32_MIN}) {
        EXPECT_FALSE(reader.Seek(offset));
        EXPECT_EQ(reader.Tell(), -1);
        EXPECT_EQ(reader.Get(), EOF);
        EXPECT_EQ(ReadTo(reader, 'c'), EOF);
    }
    EXPECT_TRUE(reader.Seek(1));
    EXPECT_EQ(reader.Get(), 'b');
}

TEST_F(CollectionTest, ReaderJoinsCrLfSplitAcrossBlocks) {
    // Puts '\r' in the last byte of the first block and '\n' in the first byte of the second. '#'
    // then stands at kBlock + 1, 'b' after it, the 'c's from kBlock + 3, and the Ctrl-Z at 2 *
    // kBlock + 3.
    std::string bytes(kBlock - 1, 'a');
    bytes += "\r\n#b";
    bytes += std::string(kBlock, 'c');
    bytes += "\x1a";
    WriteFile("file", bytes);
    TextReader reader;
    ASSERT_TRUE(reader.Open("file"));
    ASSERT_TRUE(reader.Seek(kBlock - 2));
    EXPECT_EQ(reader.Get(), 'a');
    EXPECT_EQ(reader.Tell(), kBlock - 1);
    EXPECT_EQ(reader.Get(), '\n');
    EXPECT_EQ(reader.Tell(), kBlock + 1);

    ASSERT_TRUE(reader.Seek(0));
    EXPECT_EQ(ReadTo(reader, '#'), '#');
    EXPECT_EQ(reader.Tell(), kBlock + 2);
    EXPECT_EQ(ReadTo(reader, '#'), EOF);
    EXPECT_EQ(reader.Tell(), 2 * kBlock + 3) << "stops at the Ctrl-Z in the third block";

    ASSERT_TRUE(reader.Seek(0));
    std::int32_t characters = 0;
    while (reader.Get() != EOF) {
        ++characters;
    }
    // kBlock - 1 of 'a', then '\n', '#' and 'b', then kBlock of 'c'; the '\r' and the Ctrl-Z are
    // not counted.
    EXPECT_EQ(characters, 2 * kBlock + 2);
}

TEST_F(CollectionTest, ReaderEndsAtAFileOfWholeBlocks) {
    // The end falls exactly on a block edge, so no short last block marks it.
    WriteFile("file", std::string(2 * kBlock, 'x'));
    TextReader reader;
    ASSERT_TRUE(reader.Open("file"));
    EXPECT_EQ(ReadTo(reader, '#'), EOF);
    EXPECT_EQ(reader.Tell(), 2 * kBlock);
    EXPECT_EQ(reader.Get(), EOF);
    EXPECT_EQ(reader.Tell(), 2 * kBlock);
}

// The block in the buffer serves seeks within it; a seek to another block reads that block.
TEST_F(CollectionTest, ReaderKeepsItsBlockForSeeksWithinIt) {
    WriteFile("file", std::string(2 * kBlock, 'a'));
    TextReader reader;
    ASSERT_TRUE(reader.Open("file"));
    ASSERT_TRUE(reader.Seek(100));
    EXPECT_EQ(reader.Get(), 'a');

    // Changes byte 10 behind the reader's back: an 'a' read there afterwards must come from the
    // buffer, a 'b' from the file.
    const int fd = ::open("file", O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "b", 1, 10), 1);
    ::close(fd);

    ASSERT_TRUE(reader.Seek(10));
    EXPECT_EQ(reader.Get(), 'a') << "read again although in the buffer";
    // Moves to the second block, so that the next seek to 10 has to read the first one anew.
    ASSERT_TRUE(reader.Seek(kBlock + 10));
    EXPECT_EQ(reader.Get(), 'a');
    ASSERT_TRUE(reader.Seek(10));
    EXPECT_EQ(reader.Get(), 'b');
}

// Offsets are 32-bit: a file larger than 2 GiB reads as if it ended at INT32_MAX bytes.
TEST_F(CollectionTest, ReaderStopsAtTheLargestOffset) {
    const int fd = ::open("file", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Extends the file without writing data, and the bytes added this way read as 0. The sum is
    // made in 64 bits because INT32_MAX + 100 overflows an int.
    ASSERT_EQ(::ftruncate(fd, std::int64_t{INT32_MAX} + 100), 0);
    ::close(fd);
    TextReader reader;
    ASSERT_TRUE(reader.Open("file"));
    // Leaves two readable bytes, at INT32_MAX - 2 and INT32_MAX - 1; the 100 bytes beyond must
    // stay out of reach.
    ASSERT_TRUE(reader.Seek(INT32_MAX - 2));
    EXPECT_EQ(reader.Get(), 0);
    EXPECT_EQ(reader.Get(), 0);
    EXPECT_EQ(reader.Get(), EOF);
    EXPECT_EQ(reader.Tell(), INT32_MAX);
    EXPECT_EQ(ReadTo(reader, '#'), EOF);
    EXPECT_EQ(reader.Tell(), INT32_MAX);
}

// Random files of line ends, Ctrl-Z, separators and byte 255 over several blocks, read with
// random seeks and reads, against the plain statement of the rules.
TEST_F(CollectionTest, ReaderAgreesWithTheRulesOnRandomFiles) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(20240607);
    const char alphabet[] = {'a', '\r', '\n', '#', 26, '\xff', 'b'};
    // The weights add up to 100, so about one byte in a hundred is a Ctrl-Z and three are
    // separators.
    const int weights[] = {60, 10, 10, 3, 1, 2, 14};
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    for (int file = 0; file < 8; ++file) {
        // Any length from an empty file to three full blocks.
        std::string bytes(std::uniform_int_distribution<int>(0, 3 * kBlock)(random), 'a');
        for (char& byte : bytes) {
            byte = alphabet[pick(random)];
        }
        WriteFile("file", bytes);
        TextReader reader;
        ASSERT_TRUE(reader.Open("file"));
        // The model's own position, moved by the seeks and by ModelGet and never taken from the
        // reader, so a drift in the reader shows at the check after each operation.
        std::int32_t position = 0;
        const auto size = static_cast<std::int32_t>(bytes.size());
        for (int op = 0; op < 20000; ++op) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            if (kind == 0) {
                // Goes up to ten bytes past the end, to cover seeks beyond the file.
                position = std::uniform_int_distribution<std::int32_t>(0, size + 10)(random);
                ASSERT_TRUE(reader.Seek(position));
            } else if (kind == 1) {
                ASSERT_TRUE(reader.Seek(position)) << "a seek to where the reader stands";
            } else if (kind == 2) {
                int ch;
                do {
                    ch = ModelGet(bytes, position);
                } while (ch != '#' && ch != EOF);
                ASSERT_EQ(ReadTo(reader, '#'), ch);
            } else {
                // Kinds 3 to 9, seven operations in ten, are single reads. ModelGet has already
                // advanced the position when the message prints it.
                ASSERT_EQ(reader.Get(), ModelGet(bytes, position)) << "at " << position;
            }
            ASSERT_EQ(reader.Tell(), position);
        }
    }
}

} // namespace
