// The profile calls on a WIN.INI of each test's own (see profile_fixture.h). Writes are
// checked against the whole file, byte for byte, so that any change outside the line that
// should change shows.
#include "profile_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Reading ---------------------------------------------------------------------------------

TEST_F(ProfileTest, ReadsValuesFromFilesOfEveryShape) {
    // The pair sits on either side of a 64-byte buffer, which holds 63 characters and the
    // terminating NUL. Because the last character of font64 is a g, cutting it correctly gives
    // exactly font63, while a cut at the wrong end would leave the g in sight.
    const std::string font63(63, 'f');
    const std::string font64 = std::string(63, 'f') + "g";
    const std::string long_value(1000, 'v');
    // One read: file is the whole profile, nullopt for none at all, and size is what the call is
    // told about its buffer, with room for the NUL included. The expected text is therefore at
    // most size - 1 bytes long.
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* section;
        const char* key;
        const char* fallback;
        int size;
        std::string expected;
    };
    // The rows with a small size show how a cut works. Three two-byte characters in size 4 leave
    // room for 3 bytes; the third byte would begin the second character, so 2 bytes come back.
    // Bytes that do not form valid UTF-8, such as E9 E9 E9 E9, an overlong form or a surrogate,
    // are cut at exactly size - 1 instead. The row with a NUL gives its length explicitly, since a
    // string built from the bare literal would end at that NUL.
    const Case cases[] = {
        {"missing file", std::nullopt, "Versola", "Font", "Swiss", 64, "Swiss"},
        {"empty file", "", "Versola", "Font", "Swiss", 64, "Swiss"},
        {"null default", "", "Versola", "Font", nullptr, 64, ""},
        {"no section", "; comment\n[Other]\nFont=Times\n", "Versola", "Font", "Swiss", 64, "Swiss"},
        {"key missing", "[Versola]\nX=1\n", "Versola", "Font", "Swiss", 64, "Swiss"},
        {"plain", "[Versola]\nFont=Times\n", "Versola", "Font", "Swiss", 64, "Times"},
        {"other sections and comments",
         "; top\n[A]\nFont=a\n\n;[Versola]\n[Versola]\n; x\nFont=b\n", "Versola", "Font", "", 64,
         "b"},
        {"CR LF", "[Versola]\r\nFont=Times\r\nX=5\r\n", "Versola", "Font", "", 64, "Times"},
        {"mixed case names", "[vErSoLa]\nFONT=Times\n", "VERSOLA", "font", "", 64, "Times"},
        {"odd spacing", "  [  Versola  ]  \n \t Font \t =  Times New Roman \t \n", "Versola",
         "Font", "", 64, "Times New Roman"},
        {"query names trimmed", "[Versola]\nFont=Times\n", " Versola ", "Font\t", "", 64, "Times"},
        {"empty value is not missing", "[Versola]\nFont=\n", "Versola", "Font", "Swiss", 64, ""},
        {"first section wins", "[Versola]\nX=1\n[Versola]\nFont=b\n", "Versola", "Font", "none", 64,
         "none"},
        {"first key wins", "[Versola]\nFont=a\nFont=b\n", "Versola", "Font", "", 64, "a"},
        {"key before any section", "Font=a\n[Versola]\n", "Versola", "Font", "none", 64, "none"},
        {"commented key", "[Versola]\n;Font=a\n", "Versola", "Font", "none", 64, "none"},
        {"unknown lines", "junk\n[Versola]\nno equals sign\nFont=a\n[broken\nX=1\n", "Versola", "X",
         "", 64, "1"},
        {"header with trailing text", "[Versola] ; ours\nFont=a\n", "Versola", "Font", "", 64, "a"},
        {"equals sign in value", "[Versola]\nFont=a=b\n", "Versola", "Font", "", 64, "a=b"},
        {"quotes kept", "[Versola]\nFont=\"Times\"\n", "Versola", "Font", "", 64, "\"Times\""},
        {"byte order mark", "\xEF\xBB\xBF[Versola]\nFont=a\n", "Versola", "Font", "", 64, "a"},
        {"no final newline", "[Versola]\nFont=a", "Versola", "Font", "", 64, "a"},
        {"63-character font name", "[Versola]\nFont=" + font63 + "\n", "Versola", "Font", "", 64,
         font63},
        {"64-character font name cut", "[Versola]\nFont=" + font64 + "\n", "Versola", "Font", "",
         64, font63},
        {"long value whole", "[Versola]\nFont=" + long_value + "\n", "Versola", "Font", "", 1001,
         long_value},
        {"long default cut", "", "Versola", "Font", long_value.c_str(), 10,
         long_value.substr(0, 9)},
        {"UTF-8 not split", "[Versola]\nFont=\xC3\xA9\xC3\xA9\xC3\xA9\n", "Versola", "Font", "", 4,
         "\xC3\xA9"},
        {"UTF-8 four-byte not split", "[Versola]\nFont=a\xF0\x9F\x8C\xB9\n", "Versola", "Font", "",
         4, "a"},
        {"Windows-1252 cut at size", "[Versola]\nFont=\xE9\xE9\xE9\xE9\n", "Versola", "Font", "", 4,
         "\xE9\xE9\xE9"},
        {"Windows-1252 quotes cut at size", "[Versola]\nFont=a\x93\x94\x94\n", "Versola", "Font",
         "", 4, "a\x93\x94"},
        {"overlong form is not UTF-8", "[Versola]\nFont=a\xF0\x8F\xBF\xBF\n", "Versola", "Font", "",
         4, "a\xF0\x8F"},
        {"surrogate is not UTF-8", "[Versola]\nFont=a\xED\xA0\x80\n", "Versola", "Font", "", 3,
         "a\xED"},
        {"NUL ends the value", std::string("[Versola]\nFont=ab\0cd\n", 19), "Versola", "Font", "",
         64, "ab"},
        {"size 1", "[Versola]\nFont=abc\n", "Versola", "Font", "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(c.file);
        // Sixteen marker bytes follow the part the call is told about, so a write beyond c.size
        // changes a marker instead of going unnoticed.
        std::vector<char> buffer(static_cast<size_t>(c.size) + 16, '#');
        int length = GetProfileString(c.section, c.key, c.fallback, buffer.data(), c.size);
        // The returned length leaves out the terminator. This has to stop the test on a mismatch,
        // because the next lines use the length as an index into the buffer.
        ASSERT_EQ(length, static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(length)), c.expected);
        EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
        // The slice starts at c.size, not at the end of the text: bytes between the terminator and
        // c.size belong to the call and may hold anything.
        EXPECT_EQ(std::string(buffer.begin() + c.size, buffer.end()), std::string(16, '#'))
            << "wrote past the buffer";
    }
}

// A CR that is the file's last byte ends the last line: the value before it reads without it,
// the same value written again leaves the file as it was, byte for byte, a new value keeps the
// CR as the line's end, and a line added after it turns it into a CR LF. Every other CR without
// an LF after it is part of its line.
TEST_F(ProfileTest, ALoneCrThatEndsTheFileEndsItsLine) {
    struct Case {
        const char* name;
        std::string before;
        const char* key;                  // read as a string, then written with value
        const char* read;                 // what the read gives, with the default "(none)"
        std::optional<const char*> value; // nullopt writes nothing, null deletes the key
        std::string after;                // the file once value is written
    };
    // Where a line is added, the lone CR first gains an LF: "X=\r" becomes "X=\r\n" and then
    // "Font=Times\n" follows. The added line itself ends in a plain LF, since the file had no CR
    // LF before. The rows with nullopt only read: they pin down a CR that belongs to the value,
    // and a value holding a CR could not be written back, as such values are refused.
    const Case cases[] = {
        {"number", "[Versola]\nFont=Times\nTextSize=30\r", "TextSize", "30", "30",
         "[Versola]\nFont=Times\nTextSize=30\r"},
        {"position", "[Versola]\nX=5\nY=7\r", "Y", "7", "7", "[Versola]\nX=5\nY=7\r"},
        {"blanks before the CR", "[Versola]\nFont= Times \t\r", "Font", "Times", "Times",
         "[Versola]\nFont= Times \t\r"},
        {"CR LF file", "[Versola]\r\nX=1\r\nFont=Times\r", "Font", "Times", "Times",
         "[Versola]\r\nX=1\r\nFont=Times\r"},
        {"empty value", "[Versola]\nFont=\r", "Font", "", "", "[Versola]\nFont=\r"},
        {"new value keeps the CR", "[Versola]\nTextSize=30\r", "TextSize", "30", "24",
         "[Versola]\nTextSize=24\r"},
        {"new key after it", "[Versola]\nX=\r", "Font", "(none)", "Times",
         "[Versola]\nX=\r\nFont=Times\n"},
        {"new section after it", "[A]\nK=\r", "Font", "(none)", "Times",
         "[A]\nK=\r\n\n[Versola]\nFont=Times\n"},
        {"new key after a header ending in it", "[Versola]\r", "Font", "(none)", "Times",
         "[Versola]\r\nFont=Times\n"},
        {"key deleted with it", "[Versola]\nX=1\nFont=a\r", "Font", "a", nullptr,
         "[Versola]\nX=1\n"},
        {"two CRs: the first is the value's", "[Versola]\nFont=a\r\r", "Font", "a\r", std::nullopt,
         "[Versola]\nFont=a\r\r"},
        {"CR before CR LF is the value's", "[Versola]\nFont=\r\r\n", "Font", "\r", std::nullopt,
         "[Versola]\nFont=\r\r\n"},
        {"CR inside the file is part of the line", "[Versola]\nFont=a\rX=1\n", "Font", "a\rX=1",
         std::nullopt, "[Versola]\nFont=a\rX=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(c.before);
        // Read before anything is written, so that the result comes from the bytes of the row and
        // not from a line the write has already put in order.
        EXPECT_EQ(ReadString("Versola", c.key, "(none)"), c.read);
        // The inode is noted before the write. A real write puts a new file at the profile's name,
        // so the number tells a file left alone from one replaced by equal bytes.
        struct stat before_info {};
        ASSERT_EQ(stat(profile_.c_str(), &before_info), 0);
        if (c.value) {
            ASSERT_TRUE(WriteProfileString("Versola", c.key, *c.value));
        }
        EXPECT_EQ(FileBytes(profile_), c.after);
        struct stat after_info {};
        ASSERT_EQ(stat(profile_.c_str(), &after_info), 0);
        // Equal bytes are not enough for these rows: writing a value the file already holds must
        // not replace the file at all.
        if (c.before == c.after) {
            EXPECT_EQ(after_info.st_ino, before_info.st_ino) << "the file was replaced";
        }
        // Two levels are unpacked here. The optional says whether anything was written, and the
        // pointer inside it may be null, which means the key was deleted and the read must fall
        // back to its default.
        if (c.value) {
            EXPECT_EQ(ReadString("Versola", c.key, "(none)"), *c.value ? *c.value : "(none)");
        }
    }
    // The number reader has to drop the final CR as the string reader does. With the CR left in,
    // 30 would not be a plain decimal and the default 18 would come back.
    SetProfile("[Versola]\nTextSize=30\r");
    EXPECT_EQ(GetProfileInt("Versola", "TextSize", 18), 30);
}

// Goes through the calls that have nowhere to put a result or nothing to look up. A null or
// sizeless buffer gives length 0 and no write, while a null name with a usable buffer gives an
// empty string and not the fallback.
TEST_F(ProfileTest, UnusableBuffersAndNamesWriteNothingOrEmpty) {
    SetProfile("[Versola]\nFont=Times\n");
    // Seven marks and the NUL fill the eight bytes, so any byte written by the calls with a size
    // of 0 or -5 would change the string, even a lone terminator.
    char buffer[8] = "#######";
    EXPECT_EQ(GetProfileString("Versola", "Font", "x", buffer, 0), 0);
    EXPECT_EQ(GetProfileString("Versola", "Font", "x", buffer, -5), 0);
    EXPECT_STREQ(buffer, "#######");
    EXPECT_EQ(GetProfileString("Versola", "Font", "x", nullptr, 8), 0);
    // A null key does not bring back the fallback "x": the length is 0 and the buffer is emptied.
    EXPECT_EQ(GetProfileString("Versola", nullptr, "x", buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    // The previous call left the buffer empty, so the marks are put back; otherwise the check
    // after the null section would pass even if that call wrote nothing.
    std::strcpy(buffer, "#######");
    EXPECT_EQ(GetProfileString(nullptr, "Font", "x", buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    // The number call has no buffer to empty, so here a null section or key does give the caller's
    // default.
    EXPECT_EQ(GetProfileInt(nullptr, "Font", 7), 7);
    EXPECT_EQ(GetProfileInt("Versola", nullptr, 7), 7);
}

// The names in /dev that a profile named after one of its devices could have made there.
std::vector<std::string> DeviceLitter() {
    std::vector<std::string> names;
    // The result is meant to be compared with an earlier one: whatever was in /dev before the test
    // is in both lists and cancels out.
    for (const std::string& name : FolderEntries("/dev")) {
        // The dot matters: the devices null and full do not match, but a temporary file named
        // after one of them, such as null.new.abcdef, does.
        if (name.starts_with("null.") || name.starts_with("full."))
            names.push_back(name);
    }
    return names;
}

// Makes a listening Unix socket at path; true when it is there.
bool MakeSocket(const fs::path& path) {
    // The descriptor lives only as long as this function. Closing it leaves the socket's name in
    // the folder, and that name is all the caller needs.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts as all zeros and the copy stops one byte short of the array, so the path
    // is terminated whatever its length.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The steps depend on each other in this order, and the chain stops at the first that fails:
    // no bind without a descriptor, no listen without a bound name.
    bool made = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(fd, 1) == 0;
    if (fd >= 0)
        close(fd);
    return made;
}

// Whatever the profile's name stands for when it is no regular file, at start or put in its
// place while the program runs: reads give the defaults, writes are refused, nothing is made
// (not beside it, not in /dev), nothing blocks. A hang ends the test through its alarm.
TEST_F(ProfileTest, AProfileThatIsNoFileGivesTheDefaultsAndNothingIsMade) {
    // Opening a fifo can wait for the other end forever, and no process here ever opens it. The
    // alarm turns such a wait into a failed test after a minute.
    HangGuard guard(60);
    // Each row builds one kind of thing under the profile's name, and the loop then puts the same
    // reads and writes to it. To cover another kind, add a row whose make returns the name to use.
    struct Case {
        const char* name;
        bool after_start; // a good profile is read first, then this takes its place
        // Makes the thing in the test's folder; returns the name to put in WININI.
        std::function<std::string(const fs::path& folder, const fs::path& profile)> make;
    };
    // Some names differ from the path of profile_: the trailing slash, the dot and /dev/null are
    // handed over as WININI directly. The rows marked true swap the thing in after a good read, so
    // they also cover text kept from before.
    const Case cases[] = {
        {"folder", false,
         [](const fs::path&, const fs::path& profile) {
             fs::create_directory(profile);
             return profile.string();
         }},
        {"folder named with a slash", false,
         [](const fs::path&, const fs::path& profile) {
             fs::create_directory(profile);
             return profile.string() + "/";
         }},
        {"missing folder named with a slash", false,
         [](const fs::path& folder, const fs::path&) { return (folder / "new" / "").string(); }},
        {"dot", false,
         [](const fs::path& folder, const fs::path&) { return (folder / ".").string(); }},
        {"fifo", false,
         [](const fs::path&, const fs::path& profile) {
             // With no writer at the other end, a plain blocking open for reading would never
             // return, which is what this row would expose.
             mkfifo(profile.c_str(), 0600);
             return profile.string();
         }},
        {"socket", false,
         [](const fs::path&, const fs::path& profile) {
             EXPECT_TRUE(MakeSocket(profile));
             return profile.string();
         }},
        {"device", false,
         [](const fs::path&, const fs::path&) { return std::string("/dev/null"); }},
        {"link to a device", false,
         [](const fs::path&, const fs::path& profile) {
             // A link to a device has to be judged by what it leads to. Because /dev/full is a
             // different device from the /dev/null row, DeviceLitter looks for names made from
             // either.
             fs::create_symlink("/dev/full", profile);
             return profile.string();
         }},
        {"link to a folder", false,
         [](const fs::path& folder, const fs::path& profile) {
             fs::create_directory(folder / "real");
             fs::create_symlink(folder / "real", profile);
             return profile.string();
         }},
        {"sparse file larger than any profile", false,
         [](const fs::path&, const fs::path& profile) {
             // The file begins with a perfectly readable section, so getting the default "Swiss"
             // shows that the size made the call turn the file down and not that the key was
             // missing.
             PutFile(profile, "[Versola]\nFont=Times\n");
             // Extends the file to 2 to the power of 40 bytes, one tebibyte, without storing them:
             // the added part is a hole that reads as zeros.
             EXPECT_EQ(truncate(profile.c_str(), off_t{1} << 40), 0);
             return profile.string();
         }},
        {"fifo after start", true,
         [](const fs::path&, const fs::path& profile) {
             // The good profile has to go first, because mkfifo does not replace an existing name.
             fs::remove(profile);
             mkfifo(profile.c_str(), 0600);
             return profile.string();
         }},
        {"folder after start", true,
         [](const fs::path&, const fs::path& profile) {
             fs::remove(profile);
             fs::create_directory(profile);
             return profile.string();
         }},
        {"link to a device after start", true,
         [](const fs::path&, const fs::path& profile) {
             fs::remove(profile);
             fs::create_symlink("/dev/null", profile);
             return profile.string();
         }},
    };
    // Taken once before any row runs, so files that were in /dev already do not count against the
    // profile calls.
    const std::vector<std::string> device_litter = DeviceLitter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts in an empty folder. What the row before left there would stop its
        // successor from creating something of the same name.
        for (const std::string& name : FolderEntries(folder_))
            fs::remove_all(folder_ / name);
        // The previous row may have pointed WININI elsewhere, for example at /dev/null. It must
        // name profile_ again before the first read of the rows that begin with a good file.
        setenv("WININI", profile_.c_str(), 1);
        if (c.after_start) {
            PutFile(profile_, "[Versola]\nFont=Times\nTextSize=30\n");
            // This read makes the calls take in the good text. If they went on using it after the
            // swap, the reads below would give "Times" and 30 instead of the defaults.
            ASSERT_EQ(ReadString("Versola", "Font", "Swiss"), "Times");
        }
        setenv("WININI", c.make(folder_, profile_).c_str(), 1);
        // Listed after make has run, so the thing itself is part of the expected contents and only
        // additions or removals by the profile calls show.
        const std::vector<std::string> before = FolderEntries(folder_);
        // The type is taken without following links: a link must still be a link afterwards, not a
        // regular file that a rename has put in its place.
        const fs::file_type type = fs::symlink_status(profile_).type();
        EXPECT_EQ(ReadString("Versola", "Font", "Swiss"), "Swiss");
        EXPECT_EQ(GetProfileInt("Versola", "TextSize", 18), 18);
        EXPECT_FALSE(WriteProfileString("Versola", "Font", "Times"));
        // Inside a batch the file is written at the end, so the refusal is looked for in the
        // result of EndProfileBatch. What the single write returns is left unchecked.
        BeginProfileBatch();
        WriteProfileString("Versola", "X", "1");
        EXPECT_FALSE(EndProfileBatch());
        EXPECT_EQ(FolderEntries(folder_), before);
        EXPECT_EQ(fs::symlink_status(profile_).type(), type) << "replaced";
        EXPECT_EQ(DeviceLitter(), device_litter);
    }
}

// Checks that a number is taken whole or not at all: an optional minus sign, decimal digits and
// blanks around them, within -32768 to 32767. Everything else gives the default and not a partial
// value, so "12px" is not 12.
TEST_F(ProfileTest, ReadsNumbersOnlyWhenTheyAreSigned16BitDecimals) {
    struct Case {
        const char* value;
        int expected; // with the default -1
    };
    // The limits are tested on both sides: 32767 is read and 32768 is not, -32768 is read and
    // -32769 is not. It is the value and not the digit count that decides, as the long run of
    // zeros before 12 shows. No accepted row has the value -1, so -1 can only mean the default.
    const Case cases[] = {
        {"18", 18},     {"0", 0},       {"-0", 0},           {"007", 7},
        {"  42\t", 42}, {"-5", -5},     {"32767", 32767},    {"-32768", -32768},
        {"32768", -1},  {"-32769", -1}, {"99999999999", -1}, {"000000000000000012", 12},
        {"", -1},       {"-", -1},      {"12px", -1},        {"0x10", -1},
        {"+5", -1},     {"- 5", -1},    {"1 2", -1},         {"1.5", -1},
        {"--5", -1},    {"5-", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        SetProfile(std::string("[Versola]\nTextSize=") + c.value + "\n");
        EXPECT_EQ(GetProfileInt("Versola", "TextSize", -1), c.expected);
    }
    // With the key absent the caller's default comes back; 18 differs from the -1 used above, so
    // the result follows the argument.
    SetProfile("[Versola]\n");
    EXPECT_EQ(GetProfileInt("Versola", "TextSize", 18), 18);
}

// ---- Writing ---------------------------------------------------------------------------------

TEST_F(ProfileTest, WritesChangeOnlyTheLineConcerned) {
    const std::string long_value(2000, 'w');
    // One write: before and after are whole files, with nullopt for no file. Null pointers carry
    // meaning here, a null key deleting the section and a null value deleting the key.
    struct Case {
        const char* name;
        std::optional<std::string> before;
        const char* section;
        const char* key;   // null deletes the section
        const char* value; // null deletes the key
        std::optional<std::string> after;
    };
    // The rows fix where a new key goes: after the last key or unknown line of the first matching
    // section, ahead of trailing blanks and comments, or right below the header if there is no
    // such line. They also show an asymmetry: a change touches the first of several equal keys,
    // while a delete removes all of them in the section. Deleting a section takes its header and
    // keys out but leaves its comments and blank lines.
    const Case cases[] = {
        {"missing file", std::nullopt, "Versola", "Font", "Times", "[Versola]\nFont=Times\n"},
        {"empty file", "", "Versola", "Font", "Times", "[Versola]\nFont=Times\n"},
        {"new section after others", "; comment\n[Other]\na=1\n", "Versola", "Font", "Times",
         "; comment\n[Other]\na=1\n\n[Versola]\nFont=Times\n"},
        {"new section after a blank line", "[Other]\na=1\n\n", "Versola", "Font", "Times",
         "[Other]\na=1\n\n[Versola]\nFont=Times\n"},
        {"new section, no final newline", "[Other]\na=1", "Versola", "Font", "Times",
         "[Other]\na=1\n\n[Versola]\nFont=Times\n"},
        {"new section in CR LF file", "[Other]\r\na=1\r\n", "Versola", "Font", "Times",
         "[Other]\r\na=1\r\n\r\n[Versola]\r\nFont=Times\r\n"},
        {"change in CR LF file", "[Versola]\r\nFont=Swiss\r\nX=1\r\n", "Versola", "Font", "Times",
         "[Versola]\r\nFont=Times\r\nX=1\r\n"},
        {"new key in CR LF file", "[Versola]\r\nX=1\r\n\r\n[Other]\r\n", "Versola", "Font", "Times",
         "[Versola]\r\nX=1\r\nFont=Times\r\n\r\n[Other]\r\n"},
        {"mixed line ends kept", "[A]\r\na=1\n[Versola]\nFont=a\r\nX=1\n", "Versola", "Font", "b",
         "[A]\r\na=1\n[Versola]\nFont=b\r\nX=1\n"},
        {"mixed case keeps spelling", "[VERSOLA]\nfont=Swiss\n", "Versola", "Font", "Times",
         "[VERSOLA]\nfont=Times\n"},
        {"odd spacing kept", "  [ Versola ]  \n  Font \t=  Swiss  \n", "Versola", "Font", "Times",
         "  [ Versola ]  \n  Font \t=  Times  \n"},
        {"empty value filled", "[Versola]\nFont=\nX=1\n", "Versola", "Font", "Times",
         "[Versola]\nFont=Times\nX=1\n"},
        {"value emptied", "[Versola]\nFont=Swiss\n", "Versola", "Font", "", "[Versola]\nFont=\n"},
        {"no final newline kept", "[Versola]\nFont=Swiss", "Versola", "Font", "Times",
         "[Versola]\nFont=Times"},
        {"new key after last line without newline", "[Versola]\nX=1", "Versola", "Font", "Times",
         "[Versola]\nX=1\nFont=Times\n"},
        {"new key before trailing blank and comment", "[Versola]\nX=1\n\n; next\n[Other]\na=1\n",
         "Versola", "Font", "Times", "[Versola]\nX=1\nFont=Times\n\n; next\n[Other]\na=1\n"},
        {"new key into empty section", "[Versola]\n;Font=Old\n[Other]\n", "Versola", "Font",
         "Times", "[Versola]\nFont=Times\n;Font=Old\n[Other]\n"},
        {"unknown lines kept", "junk\n[Versola]\nno equals\n[broken\n", "Versola", "Font", "Times",
         "junk\n[Versola]\nno equals\n[broken\nFont=Times\n"},
        {"first of duplicate keys", "[Versola]\nFont=a\nFont=b\n", "Versola", "Font", "c",
         "[Versola]\nFont=c\nFont=b\n"},
        {"first of duplicate sections", "[Versola]\nX=1\n[Versola]\nFont=b\n", "Versola", "Font",
         "c", "[Versola]\nX=1\nFont=c\n[Versola]\nFont=b\n"},
        {"key before any section ignored", "Font=top\n[Versola]\n", "Versola", "Font", "Times",
         "Font=top\n[Versola]\nFont=Times\n"},
        {"byte order mark kept", "\xEF\xBB\xBF[Versola]\nFont=a\n", "Versola", "Font", "b",
         "\xEF\xBB\xBF[Versola]\nFont=b\n"},
        {"names trimmed", "", " Versola ", " Font ", "Times", "[Versola]\nFont=Times\n"},
        {"long value", "[Versola]\nFont=a\nX=1\n", "Versola", "Font", long_value.c_str(),
         "[Versola]\nFont=" + long_value + "\nX=1\n"},
        {"delete key", "[Versola]\r\nFont=Swiss\r\nX=1\r\n", "Versola", "Font", nullptr,
         "[Versola]\r\nX=1\r\n"},
        {"delete every line of a key", "[Versola]\nFont=a\nX=1\nfont=b\n[B]\nFont=c\n", "Versola",
         "Font", nullptr, "[Versola]\nX=1\n[B]\nFont=c\n"},
        {"delete last key without newline", "[Versola]\nX=1\nFont=a", "Versola", "Font", nullptr,
         "[Versola]\nX=1\n"},
        {"delete section", "[A]\na=1\n[Versola]\nFont=x\n; c\n\n[B]\nb=2\n", "Versola", nullptr,
         nullptr, "[A]\na=1\n; c\n\n[B]\nb=2\n"},
        {"delete duplicate sections", "[Versola]\nX=1\n[A]\n[versola]\nY=2\n", "Versola", nullptr,
         nullptr, "[A]\n"},
        {"delete section keeps byte order mark", "\xEF\xBB\xBF[Versola]\nX=1\n[A]\n", "Versola",
         nullptr, nullptr, "\xEF\xBB\xBF[A]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(c.before);
        ASSERT_TRUE(WriteProfileString(c.section, c.key, c.value));
        // Whole files are compared, so a changed line end, a lost blank or a respelled name
        // elsewhere in the file fails the row too.
        EXPECT_EQ(FileBytes(profile_), c.after);
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
        // A row that deletes a section has no key to read back.
        if (c.key) {
            // The size is raised from the helper's 256 because one row stores 2000 characters,
            // which would come back cut. The default "(gone)" tells a deleted key from one with an
            // empty value.
            EXPECT_EQ(ReadString(c.section, c.key, "(gone)", 4096), c.value ? c.value : "(gone)");
        }
    }
}

// A write that would change nothing still reports success, yet must keep the same file in place.
// The inode proves this, since a real write puts a new file at the name.
TEST_F(ProfileTest, AnUnchangedValueOrAMissingKeyDoesNotRewriteTheFile) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        const char* key;
        const char* value;
    };
    // Blanks around a value are not part of it when old and new are compared, so "  v  " and "\t v
    // " both equal a stored v. Deleting what is not there also counts as no change.
    const Case cases[] = {
        {"same value", "[Versola]\n  font =  Times  \n", "Font", "Times"},
        {"same value, blanks and all", "[Versola]\nFont =  v  \n", "Font", "  v  "},
        {"same value with other blanks", "[Versola]\nFont=v\n", "Font", "\t v "},
        {"delete missing key", "[Versola]\nX=1\n", "Font", nullptr},
        {"delete missing section", "[Other]\nX=1\n", nullptr, nullptr},
        {"delete from missing file", std::nullopt, "Font", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(c.before);
        struct stat before_info {};
        // False for the row without a file. There is no inode to compare then, and the check of
        // the bytes against nullopt shows that the delete did not create a file.
        bool existed = stat(profile_.c_str(), &before_info) == 0;
        ASSERT_TRUE(WriteProfileString("Versola", c.key, c.value));
        EXPECT_EQ(FileBytes(profile_), c.before);
        struct stat after_info {};
        if (existed) {
            ASSERT_EQ(stat(profile_.c_str(), &after_info), 0);
            EXPECT_EQ(after_info.st_ino, before_info.st_ino) << "the file was replaced";
        }
    }
}

// Each write must build on the result of the one before. The fourth changes TextSize from 18 to 24
// on its own line, so that key stays first instead of moving to the end.
TEST_F(ProfileTest, TwoWritesInARowBothStay) {
    ASSERT_TRUE(WriteProfileString("Versola", "TextSize", "18"));
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Swiss"));
    ASSERT_TRUE(WriteProfileString("Versola", "X", "-12"));
    ASSERT_TRUE(WriteProfileString("Versola", "TextSize", "24"));
    EXPECT_EQ(FileBytes(profile_), "[Versola]\nTextSize=24\nFont=Swiss\nX=-12\n");
    EXPECT_EQ(GetProfileInt("Versola", "X", 0), -12);
    EXPECT_EQ(GetProfileInt("Versola", "TextSize", 0), 24);
}

// Blanks around the value are dropped on storing, so the file holds K=v. Passing " v " again must
// then be recognised as the same value and add nothing.
TEST_F(ProfileTest, AValueWithBlanksWrittenAgainLeavesTheFileAsItWas) {
    ASSERT_TRUE(WriteProfileString("Versola", "K", " v "));
    const std::optional<std::string> first = FileBytes(profile_);
    EXPECT_EQ(first, "[Versola]\nK=v\n");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(WriteProfileString("Versola", "K", " v "));
        EXPECT_EQ(FileBytes(profile_), first);
    }
    EXPECT_EQ(ReadString("Versola", "K", ""), "v");
}

// Follows a batch through its life: writes are collected, reads already see them, an inner Begin
// and End pair only nests, and the outermost End writes everything as one new file.
TEST_F(ProfileTest, ABatchWritesItsValuesTogetherWhenItEnds) {
    const std::string before = "; theirs\n[Other]\na=1\n[Versola]\nX=1\n";
    SetProfile(before);
    struct stat before_info {};
    // Kept so that the inode can show later that the batch did replace the file.
    ASSERT_EQ(stat(profile_.c_str(), &before_info), 0);

    BeginProfileBatch();
    EXPECT_TRUE(WriteProfileString("Versola", "TextSize", "20"));
    EXPECT_TRUE(WriteProfileString("Versola", "X", "5"));
    EXPECT_FALSE(WriteProfileString("Versola", "Bad", "two\nlines")); // refused, not kept
    // Batches nest. This second Begin means that the next End closes only the inner level and the
    // values collected so far stay pending.
    BeginProfileBatch();
    EXPECT_TRUE(WriteProfileString("Versola", "Font", " Times "));
    // Deletes a whole section inside the batch, so that the reads below also have to respect a
    // pending delete and not only pending values.
    EXPECT_TRUE(WriteProfileString("Other", nullptr, nullptr));
    EXPECT_TRUE(EndProfileBatch()); // the inner one: nothing is written yet
    // The file must be untouched up to here, although four changes have been accepted.
    EXPECT_EQ(FileBytes(profile_), before);

    // Reads see what the batch will write.
    EXPECT_EQ(ReadString("Versola", "Font", ""), "Times");
    EXPECT_EQ(GetProfileInt("Versola", "X", 0), 5);
    // Section and key are spelled in lower case on purpose: names match without regard to case for
    // pending values as they do for those in the file.
    EXPECT_EQ(GetProfileInt("versola", "textsize", 0), 20);
    EXPECT_EQ(ReadString("Other", "a", "(gone)"), "(gone)");
    EXPECT_EQ(ReadString("Versola", "Bad", "(none)"), "(none)");

    EXPECT_TRUE(EndProfileBatch());
    // X is changed on its own line, while TextSize and Font are added below it in the order of the
    // calls. The section Other is gone but the comment above it stays, and Font has lost its
    // blanks.
    EXPECT_EQ(FileBytes(profile_), "; theirs\n[Versola]\nX=5\nTextSize=20\nFont=Times\n");
    EXPECT_EQ(ReadString("Versola", "Font", ""), "Times");
    EXPECT_FALSE(EndProfileBatch()) << "no batch is open";

    // A batch that changes nothing writes nothing.
    struct stat written {};
    ASSERT_EQ(stat(profile_.c_str(), &written), 0);
    // A batch that changed something must have put a new file in place. This also gives meaning to
    // the equal inodes checked below, which would prove little if writes kept the inode.
    EXPECT_NE(written.st_ino, before_info.st_ino);
    // One value the file already has and one delete of a missing key: together they leave nothing
    // to write.
    BeginProfileBatch();
    WriteProfileString("Versola", "X", "5");
    WriteProfileString("Versola", "Missing", nullptr);
    EXPECT_TRUE(EndProfileBatch());
    struct stat unchanged {};
    ASSERT_EQ(stat(profile_.c_str(), &unchanged), 0);
    EXPECT_EQ(unchanged.st_ino, written.st_ino) << "the file was replaced";
}

// The text is kept between calls, so every way in which the file can change under it must be
// seen at the next call, also within one tick of the file system's clock.
TEST_F(ProfileTest, ChangesMadeOutsideAreSeenAtTheNextCall) {
    // One comment line of 20000 bytes, long enough to keep the start, the middle and the end of
    // the file well apart, so a change in one place leaves the others alike.
    const std::string filler(20000, ';');
    const std::string big = "[Versola]\nFont=Times\n" + filler + "\nX=1\n";
    // Puts X=1 between two fillers, so the edit in this row lies far from both ends of the file.
    const std::string big_middle = big + filler + "\n";
    struct Case {
        const char* name;
        std::string before;
        std::function<void(const fs::path& profile)> change;
        std::string font; // then read with the default "(none)"
        int x;            // then read with the default -1
    };
    // The rows of the same size swap Times for Arial, both five letters, or one digit for another,
    // so the file's length gives no hint of the change. The middle row makes X one digit longer
    // and so changes the length by one byte.
    const Case cases[] = {
        {"rewritten in place, same size", "[Versola]\nFont=Times\nX=1\n",
         [](const fs::path& p) { PutFile(p, "[Versola]\nFont=Arial\nX=2\n"); }, "Arial", 2},
        {"renamed over", "[Versola]\nFont=Times\n",
         [](const fs::path& p) {
             // Writes the new text under another name first, so the rename puts a different file
             // at the profile's name in one step.
             PutFile(p.string() + ".other", "[Versola]\nFont=Arial\n");
             fs::rename(p.string() + ".other", p);
         },
         "Arial", -1},
        {"removed", "[Versola]\nFont=Times\n", [](const fs::path& p) { fs::remove(p); }, "(none)",
         -1},
        {"large, changed at its end in place, same size", big,
         [&](const fs::path& p) { PutFile(p, "[Versola]\nFont=Times\n" + filler + "\nX=7\n"); },
         "Times", 7},
        {"large, changed at its start in place, same size", big,
         [&](const fs::path& p) { PutFile(p, "[Versola]\nFont=Arial\n" + filler + "\nX=1\n"); },
         "Arial", 1},
        {"large, changed in the middle", big_middle,
         [&](const fs::path& p) {
             PutFile(p, "[Versola]\nFont=Times\n" + filler + "\nX=12\n" + filler + "\n");
         },
         "Times", 12},
        {"written by another process", "[Versola]\nFont=Times\n",
         [](const fs::path&) {
             // The child writes through the same calls but in its own memory, so the text kept by
             // the parent is not updated by it and the parent has to notice the changed file.
             pid_t pid = fork();
             if (pid == 0)
                 _exit(WriteProfileString("Versola", "Font", "Arial") ? 0 : 1);
             int status = 0;
             waitpid(pid, &status, 0);
             // A write that failed in the child would otherwise look like a change the parent had
             // not seen.
             EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
         },
         "Arial", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(c.before);
        // This first read is needed for the test to mean anything: it makes the calls keep the old
        // text that the change must then override.
        ASSERT_EQ(ReadString("Versola", "Font", "(none)"), "Times");
        c.change(profile_);
        EXPECT_EQ(ReadString("Versola", "Font", "(none)"), c.font);
        EXPECT_EQ(GetProfileInt("Versola", "X", -1), c.x);
    }
}

// A name or value that could not be read back as the same line is refused as a whole, and the file
// keeps its bytes.
TEST_F(ProfileTest, RefusesWhatCannotBeStoredAsALine) {
    const std::string before = "[Versola]\nFont=Swiss\n";
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each row would break the line format in its own way: a line break starts another line, a ]
    // ends the header early, an = ends the key early, and a leading ; or [ makes the line a
    // comment or a header. The check looks past leading blanks, as " [Font" shows, and a name of
    // blanks alone counts as empty.
    const Case cases[] = {
        {"Versola", "Font", "Times\nX=1"},
        {"Versola", "Font", "Times\r"},
        {"Vers]ola", "Font", "Times"},
        {"Versola", "Fo=nt", "Times"},
        {"Versola", ";Font", "Times"},
        {"Versola", " [Font", "Times"},
        {"Versola", "Fo\nnt", "Times"},
        {"Vers\nola", nullptr, nullptr},
        {"", "Font", "Times"},
        {"  ", "Font", "Times"},
        {"Versola", "", "Times"},
        {nullptr, "Font", "Times"},
    };
    for (const Case& c : cases) {
        // Null pointers are spelled out because streaming a null char pointer is not allowed.
        SCOPED_TRACE(::testing::Message()
                     << (c.section ? c.section : "(null)") << " / " << (c.key ? c.key : "(null)")
                     << " / " << (c.value ? c.value : "(null)"));
        SetProfile(before);
        EXPECT_FALSE(WriteProfileString(c.section, c.key, c.value));
        EXPECT_EQ(FileBytes(profile_), before);
    }
}

// Since a write replaces the file, its permission bits have to be carried over to the new one. A
// profile that did not exist before is made readable and writable by its owner alone.
TEST_F(ProfileTest, KeepsPermissionBitsAndMakesNewFilesPrivate) {
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Times"));
    EXPECT_EQ(fs::status(profile_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (mode_t mode : {0640, 0604, 0660}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(profile_.c_str(), mode), 0);
        // The value is the mode in decimal, 416, 388 and 432 for the three rounds, so each write
        // really changes the text. An unchanged value would leave the old file, and its bits, in
        // place without testing anything.
        ASSERT_TRUE(WriteProfileString("Versola", "X", std::to_string(mode).c_str()));
        struct stat info {};
        ASSERT_EQ(stat(profile_.c_str(), &info), 0);
        // The mask drops the file type and keeps the permission bits together with the set-id and
        // sticky bits, so none of these may appear either.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

// The new file has to take the place of the link's target, not of the link, both when the target
// exists and when it is still to be made.
TEST_F(ProfileTest, WritesThroughASymbolicLink) {
    fs::create_directory(folder_ / "real");
    fs::path target = folder_ / "real" / "profile.ini";
    PutFile(target, "[Versola]\nFont=Swiss\n");
    // A relative target counts from the folder that holds the link, not from the current folder of
    // the process, so the writer must resolve it that way.
    fs::create_symlink("real/profile.ini", profile_);
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Times"));
    EXPECT_TRUE(fs::is_symlink(profile_));
    EXPECT_EQ(FileBytes(target), "[Versola]\nFont=Times\n");
    // Looks in the target's folder too, so a temporary file left beside the target would show
    // here.
    EXPECT_EQ(FolderEntries(folder_ / "real"), std::vector<std::string>{"profile.ini"});

    // A link to a file not made yet: the file is made where the link points.
    fs::path dangling = folder_ / "dangling.ini";
    fs::create_symlink(folder_ / "real" / "later.ini", dangling);
    setenv("WININI", dangling.c_str(), 1);
    ASSERT_TRUE(WriteProfileString("Versola", "X", "3"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(FileBytes(folder_ / "real" / "later.ini"), "[Versola]\nX=3\n");
    EXPECT_EQ(GetProfileInt("Versola", "X", 0), 3);
}

// Root gives the file to another user first, so that a writer that made its own file would
// show as the owner.
TEST_F(ProfileTest, WritingThroughALinkKeepsTheOwnerGroupAndMode) {
    // Giving a file to another user needs root, so under any other account the test is skipped
    // instead of failing.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    fs::create_directory(folder_ / "real");
    fs::path target = folder_ / "real" / "profile.ini";
    PutFile(target, "[Versola]\nFont=Swiss\n");
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    // The writer runs as root, so a replacement file would belong to root unless the writer handed
    // it over; the checks of owner and group below rest on this.
    ASSERT_EQ(chown(target.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, profile_);
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Times"));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNogroup);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(fs::is_symlink(profile_));
    EXPECT_EQ(FileBytes(target), "[Versola]\nFont=Times\n");
}

// As root, in a folder open to all (mode 1777, as /tmp), a profile that the user nobody put
// there as a link to root's file, directly or behind root's own link, is neither read nor
// written through, and nothing is made beside it; root's own link there is followed.
TEST_F(ProfileTest, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to the user nobody; run as root to test links "
                        "planted in a shared folder";
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    const fs::path shared = folder_ / "shared";
    fs::create_directory(shared);
    // Set with chmod because the mode given when a folder is created is reduced by the process's
    // umask. The leading 1 is the sticky bit found on /tmp.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    // Lies outside the shared folder, so it can be reached only through the links. Its Font=Secret
    // would show in a read if one of them were followed.
    const fs::path victim = folder_ / "victim.ini";
    const std::string theirs = "[Versola]\nFont=Secret\nTextSize=30\n";
    PutFile(victim, theirs);
    const fs::path profile = shared / "win.ini";
    setenv("WININI", profile.c_str(), 1);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, fs::path>> links; // name in the shared folder, target
        bool roots_first;                                    // the first link is root's own
    };
    // The last row hides nobody's link one step further on: root's win.ini leads to hop, and hop
    // leads to the victim. Every link on the way has to be looked at, not just the first.
    const Case cases[] = {
        {"link to root's file", {{"win.ini", victim}}, false},
        {"relative link", {{"win.ini", "../victim.ini"}}, false},
        {"root's link to nobody's link", {{"win.ini", "hop"}, {"hop", victim}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t k = 0; k < c.links.size(); ++k) {
            const fs::path link = shared / c.links[k].first;
            fs::create_symlink(c.links[k].second, link);
            // Gives away every link except root's own first one: in the last row win.ini stays
            // with root and only hop, at k = 1, goes to nobody.
            if (k > 0 || !c.roots_first) {
                // The call must be lchown, which changes the link itself; chown would follow it
                // and give the victim file away instead.
                ASSERT_EQ(lchown(link.c_str(), kNobody, kNogroup), 0);
            }
        }
        // Taken with the links already in place, so a temporary or new file made by the refused
        // writes would stand out.
        const std::vector<std::string> before = FolderEntries(shared);
        EXPECT_EQ(ReadString("Versola", "Font", "Swiss"), "Swiss");
        EXPECT_EQ(GetProfileInt("Versola", "TextSize", 18), 18);
        EXPECT_FALSE(WriteProfileString("Versola", "Font", "Times"));
        BeginProfileBatch();
        WriteProfileString("Versola", "TextSize", "12");
        EXPECT_FALSE(EndProfileBatch());
        EXPECT_EQ(FileBytes(victim), theirs);
        EXPECT_EQ(FolderEntries(shared), before) << "something was made";
        EXPECT_TRUE(fs::is_symlink(profile));
        for (const auto& link : c.links)
            fs::remove(shared / link.first);
    }
    // The opposite case, with the same folder and target but a link that belongs to root. It shows
    // that the refusals above come from the owner of the link and not from the folder alone.
    fs::create_symlink(victim, profile);
    EXPECT_EQ(ReadString("Versola", "Font", "Swiss"), "Secret");
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Times"));
    EXPECT_EQ(FileBytes(victim), "[Versola]\nFont=Times\nTextSize=30\n");
    EXPECT_TRUE(fs::is_symlink(profile));
}

// A write puts a new file at the profile's name: another hard link to the old file keeps the
// old contents and is no longer the same file.
TEST_F(ProfileTest, AHardLinkKeepsTheContentsOfTheFileBeforeTheWrite) {
    SetProfile("[Versola]\nX=1\n");
    const fs::path other = folder_ / "other.ini";
    // Both names stand for one file at this point. A write in place would change what is read
    // through either of them.
    fs::create_hard_link(profile_, other);
    ASSERT_TRUE(WriteProfileString("Versola", "X", "2"));
    EXPECT_EQ(FileBytes(profile_), "[Versola]\nX=2\n");
    EXPECT_EQ(FileBytes(other), "[Versola]\nX=1\n");
    // Each name is now the only link to its file, which shows that the pair was separated by the
    // write.
    EXPECT_EQ(fs::hard_link_count(profile_), 1u);
    EXPECT_EQ(fs::hard_link_count(other), 1u);
}

// The first write has to make both missing levels, a and b, before the file, and each must be open
// to its owner alone.
TEST_F(ProfileTest, MakesMissingFoldersPrivate) {
    fs::path nested = folder_ / "a" / "b" / "win.ini";
    setenv("WININI", nested.c_str(), 1);
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Times"));
    EXPECT_EQ(FileBytes(nested), "[Versola]\nFont=Times\n");
    for (const fs::path& made : {folder_ / "a", folder_ / "a" / "b"}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
}

TEST_F(ProfileTest, FindsTheProfileFromTheEnvironment) {
    const fs::path home = folder_ / "home";
    const fs::path config = folder_ / "config";
    // Only home is made. The config folder and .config do not exist yet, so the first write to
    // each has to create it.
    fs::create_directory(home);
    struct Case {
        const char* name;
        // Here nullopt removes the variable and an empty string sets it to nothing; the two are
        // different states of the environment, and the rows cover both.
        std::optional<std::string> wini;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    // A relative XDG_CONFIG_HOME is passed over as if it were missing, so that row ends up under
    // home as well.
    const Case cases[] = {
        {"WININI wins", (folder_ / "named.ini").string(), config.string(), home.string(),
         folder_ / "named.ini"},
        {"XDG_CONFIG_HOME", std::nullopt, config.string(), home.string(), config / "win.ini"},
        {"empty WININI", "", config.string(), home.string(), config / "win.ini"},
        {"empty XDG_CONFIG_HOME", std::nullopt, "", home.string(), home / ".config" / "win.ini"},
        {"relative XDG_CONFIG_HOME", std::nullopt, "relative", home.string(),
         home / ".config" / "win.ini"},
        {"neither", std::nullopt, std::nullopt, home.string(), home / ".config" / "win.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto put = [](const char* name, const std::optional<std::string>& value) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        };
        put("WININI", c.wini);
        put("XDG_CONFIG_HOME", c.xdg);
        put("HOME", c.home);
        // The value is the name of the row, so the read below cannot be satisfied by text that an
        // earlier row left behind.
        ASSERT_TRUE(WriteProfileString("Versola", "Font", c.name));
        EXPECT_EQ(FileBytes(c.expected), std::string("[Versola]\nFont=") + c.name + "\n");
        EXPECT_EQ(ReadString("Versola", "Font", ""), c.name);
        // Several rows lead to the same path. Removing the file makes each of them create it anew.
        fs::remove(c.expected);
    }
}

// ---- Failures ----------------------------------------------------------------------------------

// Replacement system calls for the failure table. Each counts its calls from zero.
int io_calls = 0;

// The first call really writes half the data and reports that, which is a valid short write. The
// caller has to come back for the rest, and only then meets the full disk with part of the file
// already written.
ssize_t WriteHalfThenFail(int fd, const void* data, size_t size) {
    if (io_calls++ == 0)
        return write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}
// Zero is neither an error nor progress. A writer that checks only for negative results would
// repeat the call without end.
ssize_t WriteNothing(int, const void*, size_t) {
    return 0;
}
// Every call succeeds but takes at most three bytes, so the text is complete only if the caller
// moves on by the count returned and not by the count it asked for.
ssize_t WriteThreeBytesAtATime(int fd, const void* data, size_t size) {
    return write(fd, data, std::min<size_t>(size, 3));
}
// Fails after the bytes have been written, so the writer must give up a temporary file that looks
// complete.
int FailSync(int) {
    errno = EIO;
    return -1;
}
// Fails at the last step, when the new file is finished but does not yet have the profile's name.
int FailRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}

// Swaps one system call at a time for a failing one and expects the write to report failure, the
// old bytes to remain and the folder to hold nothing but the profile.
TEST_F(ProfileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string before = "; keep me\r\n[Versola]\r\nFont=Swiss\r\nX=10\r\n";
    struct Case {
        const char* name;
        win16::ProfileIo io;
        bool succeeds;
    };
    // The rows replace a single call each and fill the other two from this copy, so it has to be
    // taken before any replacement is installed.
    const win16::ProfileIo real = win16::ProfileIoCalls();
    const Case cases[] = {
        {"disk full after half", {WriteHalfThenFail, real.sync_file, real.rename_file}, false},
        {"write makes no progress", {WriteNothing, real.sync_file, real.rename_file}, false},
        {"fsync fails", {real.write_data, FailSync, real.rename_file}, false},
        {"rename fails", {real.write_data, real.sync_file, FailRename}, false},
        {"short writes add up", {WriteThreeBytesAtATime, real.sync_file, real.rename_file}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so the system's calls come back at the end of every row, also
        // when a check ends the test early.
        RestoreProfileIo restore;
        SetProfile(before);
        // The counter is shared by the rows, and WriteHalfThenFail treats only call number zero as
        // the one that writes. Without the reset its behaviour would depend on what ran before.
        io_calls = 0;
        win16::ProfileIoCalls() = c.io;
        EXPECT_EQ(WriteProfileString("Versola", "Font", "Times New Roman"), c.succeeds);
        EXPECT_EQ(FileBytes(profile_),
                  c.succeeds ? "; keep me\r\n[Versola]\r\nFont=Times New Roman\r\nX=10\r\n"
                             : before);
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
    }
}

// Meets a truly full disk instead of a replaced call: a small file system of its own is filled to
// the last block, and the write must then fail without harm to the profile.
TEST_F(ProfileTest, AFullFileSystemLeavesTheOldFile) {
    const fs::path small = folder_ / "small";
    fs::create_directory(small);
    // Mounting needs privileges that an ordinary run lacks, so a refusal skips the test. The limit
    // of 64k keeps the filling quick and away from the real disk.
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    // Declared right after the mount so that every way out of the test undoes it. The fixture's
    // folder outlives this local object, so the mount is gone before that folder is cleaned up.
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};

    const fs::path profile = small / "win.ini";
    setenv("WININI", profile.c_str(), 1);
    std::string before = "[Versola]\nFont=Swiss\n";
    // Adds about 15 KB, several blocks of text, so that a rewritten copy needs space which the
    // full file system no longer has.
    for (int i = 0; i < 300; ++i)
        before += "; line " + std::to_string(i) + " of a comment that makes the file larger\n";
    PutFile(profile, before);
    // A write that succeeds while there is still room shows that the later failure comes from the
    // lack of space and not from the mounted folder.
    ASSERT_TRUE(WriteProfileString("Versola", "X", "1"));
    // Read again because the write has just added X=1; this is the text that must survive the
    // failure.
    before = *FileBytes(profile);

    // Take every free block, so that the temporary file cannot be written.
    int filler = open((small / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(filler, 0);
    char block[4096] = {};
    // Goes on until a write returns an error or nothing, which is the sign that no space is left.
    while (write(filler, block, sizeof block) > 0) {
    }
    close(filler);

    EXPECT_FALSE(WriteProfileString("Versola", "Font", "Times New Roman"));
    EXPECT_EQ(FileBytes(profile), before);
    // The unfinished temporary file must be gone as well, leaving only the filler and the profile.
    EXPECT_EQ(FolderEntries(small), (std::vector<std::string>{"filler", "win.ini"}));
    EXPECT_EQ(ReadString("Versola", "Font", ""), "Swiss");
}

// A folder on the way to the profile is a regular file, so the profile can neither be opened nor
// created. The write fails, the read gives its default, and the file in the way keeps its
// contents.
TEST_F(ProfileTest, AFolderThatIsAFileFailsTheWrite) {
    PutFile(folder_ / "file", "not a folder");
    setenv("WININI", (folder_ / "file" / "win.ini").c_str(), 1);
    EXPECT_FALSE(WriteProfileString("Versola", "Font", "Times"));
    EXPECT_EQ(ReadString("Versola", "Font", "Swiss"), "Swiss");
    EXPECT_EQ(FileBytes(folder_ / "file"), "not a folder");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"file"});
}

// ---- Other processes -------------------------------------------------------------------------

TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
    const std::string head = "; shared by two writers\n[Other]\nkeep=me\n\n";
    // Stable is written once and touched by neither writer, so a reader that ever misses it has
    // seen an incomplete file.
    PutFile(profile_, head + "[Versola]\nStable=yes\n");
    constexpr int kWrites = 100;
    std::vector<pid_t> writers;
    for (const char* key : {"A", "B"}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            // Each write takes the whole file, changes one key and puts the whole file back.
            // Unless the processes take turns, one of them would put back an old value of the
            // other's key, and the final counts would show it.
            for (int i = 1; i <= kWrites; ++i)
                failures += !WriteProfileString("Versola", key, std::to_string(i).c_str());
            // Leaves without running the test framework's cleanup or the fixture's destructors,
            // which belong to the parent.
            _exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }

    // Meanwhile a reader must always find the whole file, never a half-written one.
    int torn_reads = 0;
    size_t running = writers.size();
    // A status of -1 marks a writer that has not been collected yet, so each process is waited for
    // until it ends and never again.
    std::vector<int> statuses(writers.size(), -1);
    while (running > 0) {
        torn_reads += ReadString("Versola", "Stable", "missing") != "yes";
        for (size_t i = 0; i < writers.size(); ++i) {
            // WNOHANG returns at once while the child is still running, so the loop keeps reading
            // instead of sleeping until a writer ends.
            if (statuses[i] == -1 && waitpid(writers[i], &statuses[i], WNOHANG) == writers[i])
                --running;
        }
    }
    for (int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    EXPECT_EQ(torn_reads, 0);
    // Both keys have to reach 100, the last value written by each process.
    EXPECT_EQ(GetProfileInt("Versola", "A", 0), kWrites);
    EXPECT_EQ(GetProfileInt("Versola", "B", 0), kWrites);
    std::string after = FileBytes(profile_).value_or("");
    // Whichever writer came first added its key first, and later writes change the keys where they
    // stand. Both orders are therefore right, but nothing else in the file may differ.
    EXPECT_TRUE(after == head + "[Versola]\nStable=yes\nA=100\nB=100\n" ||
                after == head + "[Versola]\nStable=yes\nB=100\nA=100\n")
        << after;
    EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
}

// The trace channel is read once per process, so the writes run in a fresh process that has
// WIN16_TRACE=profile from the start; its standard error is matched.
TEST_F(ProfileTest, TracesEachSuccessfulWrite) {
    // In this style the child starts the test program afresh and runs this test again up to the
    // exit check. The default style forks the current process, where the trace setting may already
    // have been read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Set before the child is started, so it is in the child's environment from its first moment.
    // TearDown puts the old value back, as the variable is one of those the fixture saves.
    setenv("WIN16_TRACE", "profile", 1);
    auto writes = [this] {
        WriteProfileString("Versola", "Font", "Times \"Bold\"");
        WriteProfileString("Versola", "Font", "Times \"Bold\""); // unchanged, still traced
        WriteProfileString("Versola", "Bad", "two\nlines");      // refused, not traced
        WriteProfileString("Versola", "Font", nullptr);
        // With a null key the call deletes the section and the value plays no part, so the trace
        // shows (null) for it and not the text passed.
        WriteProfileString("Versola", nullptr, "ignored");
        // std::exit does not destroy the fixture object, so the child has to remove its temporary
        // folder itself.
        temp_.Remove();
        std::exit(0);
    };
    // The four lines are matched as one unbroken piece of text, so a trace of the refused write
    // between the second and the third would fail the match. Quotes inside a value are expected
    // with a backslash before them.
    EXPECT_EXIT(writes(), ::testing::ExitedWithCode(0),
                ::testing::HasSubstr("profile \"Versola\" \"Font\" \"Times \\\"Bold\\\"\"\n"
                                     "profile \"Versola\" \"Font\" \"Times \\\"Bold\\\"\"\n"
                                     "profile \"Versola\" \"Font\" (null)\n"
                                     "profile \"Versola\" (null) (null)\n"));
}

} // namespace
