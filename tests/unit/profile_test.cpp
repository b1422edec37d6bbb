// The profile calls on a WIN.INI of each test's own: WININI names win.ini in a fresh folder.
// Writes are checked against the whole file, byte for byte, so that any change outside the
// line that should change shows.
#include "platform/core/profile_io.h"
#include "platform/win16.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The bytes of a file, or nullopt when there is none.
std::optional<std::string> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> kProfileAlone = {"win.ini"};

// GetProfileString into a std::string through a buffer of the given size.
std::string ReadString(const char* app, const char* key, const char* fallback, int size = 256) {
    std::vector<char> buffer(static_cast<size_t>(size));
    int length = GetProfileString(app, key, fallback, buffer.data(), size);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

// Puts back the system's own calls when a test is done with its replacements.
struct RestoreProfileIo {
    win16::ProfileIo saved = win16::ProfileIoCalls();
    ~RestoreProfileIo() { win16::ProfileIoCalls() = saved; }
};

// Each test gets a fresh folder with WININI naming win.ini in it; the variables that decide
// where the profile is are restored afterwards.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::string pattern = (fs::temp_directory_path() / "profile_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        profile_ = folder_ / "win.ini";
        setenv("WININI", profile_.c_str(), 1);
    }

    void TearDown() override {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Makes the profile hold exactly these bytes, or removes it for nullopt.
    void SetProfile(const std::optional<std::string>& bytes) {
        fs::remove(profile_);
        if (bytes)
            PutFile(profile_, *bytes);
    }

    static constexpr const char* kVariables[] = {"WININI", "XDG_CONFIG_HOME", "HOME",
                                                 "WIN16_TRACE"};
    std::vector<std::optional<std::string>> saved_;
    fs::path folder_;
    fs::path profile_;
};

// ---- Reading ---------------------------------------------------------------------------------

TEST_F(ProfileTest, ReadsValuesFromFilesOfEveryShape) {
    const std::string font63(63, 'f');
    const std::string font64 = std::string(63, 'f') + "g";
    const std::string long_value(1000, 'v');
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* section;
        const char* key;
        const char* fallback;
        int size;
        std::string expected;
    };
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
        std::vector<char> buffer(static_cast<size_t>(c.size) + 16, '#');
        int length = GetProfileString(c.section, c.key, c.fallback, buffer.data(), c.size);
        ASSERT_EQ(length, static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(length)), c.expected);
        EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
        EXPECT_EQ(std::string(buffer.begin() + c.size, buffer.end()), std::string(16, '#'))
            << "wrote past the buffer";
    }
}

TEST_F(ProfileTest, UnusableBuffersAndNamesWriteNothingOrEmpty) {
    SetProfile("[Versola]\nFont=Times\n");
    char buffer[8] = "#######";
    EXPECT_EQ(GetProfileString("Versola", "Font", "x", buffer, 0), 0);
    EXPECT_EQ(GetProfileString("Versola", "Font", "x", buffer, -5), 0);
    EXPECT_STREQ(buffer, "#######");
    EXPECT_EQ(GetProfileString("Versola", "Font", "x", nullptr, 8), 0);
    EXPECT_EQ(GetProfileString("Versola", nullptr, "x", buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "#######");
    EXPECT_EQ(GetProfileString(nullptr, "Font", "x", buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetProfileInt(nullptr, "Font", 7), 7);
    EXPECT_EQ(GetProfileInt("Versola", nullptr, 7), 7);
}

TEST_F(ProfileTest, AProfileThatIsNoFileGivesTheDefaultsAndIsNotReplaced) {
    struct Case {
        const char* name;
        int (*make)(const char* path);
        fs::file_type type;
    };
    const Case cases[] = {
        {"folder", [](const char* path) { return mkdir(path, 0700); }, fs::file_type::directory},
        {"fifo", [](const char* path) { return mkfifo(path, 0600); }, fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(profile_);
        ASSERT_EQ(c.make(profile_.c_str()), 0);
        EXPECT_EQ(ReadString("Versola", "Font", "Swiss"), "Swiss");
        EXPECT_EQ(GetProfileInt("Versola", "TextSize", 18), 18);
        EXPECT_FALSE(WriteProfileString("Versola", "Font", "Times"));
        EXPECT_EQ(fs::symlink_status(profile_).type(), c.type);
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
    }
}

TEST_F(ProfileTest, ReadsNumbersOnlyWhenTheyAreSigned16BitDecimals) {
    struct Case {
        const char* value;
        int expected; // with the default -1
    };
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
    SetProfile("[Versola]\n");
    EXPECT_EQ(GetProfileInt("Versola", "TextSize", 18), 18);
}

// ---- Writing ---------------------------------------------------------------------------------

TEST_F(ProfileTest, WritesChangeOnlyTheLineConcerned) {
    const std::string long_value(2000, 'w');
    struct Case {
        const char* name;
        std::optional<std::string> before;
        const char* section;
        const char* key;   // null deletes the section
        const char* value; // null deletes the key
        std::optional<std::string> after;
    };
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
        EXPECT_EQ(FileBytes(profile_), c.after);
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
        if (c.key) {
            EXPECT_EQ(ReadString(c.section, c.key, "(gone)", 4096), c.value ? c.value : "(gone)");
        }
    }
}

TEST_F(ProfileTest, AnUnchangedValueOrAMissingKeyDoesNotRewriteTheFile) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"same value", "[Versola]\n  font =  Times  \n", "Font", "Times"},
        {"delete missing key", "[Versola]\nX=1\n", "Font", nullptr},
        {"delete missing section", "[Other]\nX=1\n", nullptr, nullptr},
        {"delete from missing file", std::nullopt, "Font", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(c.before);
        struct stat before_info {};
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

TEST_F(ProfileTest, TwoWritesInARowBothStay) {
    ASSERT_TRUE(WriteProfileString("Versola", "TextSize", "18"));
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Swiss"));
    ASSERT_TRUE(WriteProfileString("Versola", "X", "-12"));
    ASSERT_TRUE(WriteProfileString("Versola", "TextSize", "24"));
    EXPECT_EQ(FileBytes(profile_), "[Versola]\nTextSize=24\nFont=Swiss\nX=-12\n");
    EXPECT_EQ(GetProfileInt("Versola", "X", 0), -12);
    EXPECT_EQ(GetProfileInt("Versola", "TextSize", 0), 24);
}

TEST_F(ProfileTest, RefusesWhatCannotBeStoredAsALine) {
    const std::string before = "[Versola]\nFont=Swiss\n";
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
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
        SCOPED_TRACE(::testing::Message()
                     << (c.section ? c.section : "(null)") << " / " << (c.key ? c.key : "(null)")
                     << " / " << (c.value ? c.value : "(null)"));
        SetProfile(before);
        EXPECT_FALSE(WriteProfileString(c.section, c.key, c.value));
        EXPECT_EQ(FileBytes(profile_), before);
    }
}

TEST_F(ProfileTest, KeepsPermissionBitsAndMakesNewFilesPrivate) {
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Times"));
    EXPECT_EQ(fs::status(profile_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (mode_t mode : {0640, 0604, 0660}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(profile_.c_str(), mode), 0);
        ASSERT_TRUE(WriteProfileString("Versola", "X", std::to_string(mode).c_str()));
        struct stat info {};
        ASSERT_EQ(stat(profile_.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST_F(ProfileTest, WritesThroughASymbolicLink) {
    fs::create_directory(folder_ / "real");
    fs::path target = folder_ / "real" / "profile.ini";
    PutFile(target, "[Versola]\nFont=Swiss\n");
    fs::create_symlink("real/profile.ini", profile_);
    ASSERT_TRUE(WriteProfileString("Versola", "Font", "Times"));
    EXPECT_TRUE(fs::is_symlink(profile_));
    EXPECT_EQ(FileBytes(target), "[Versola]\nFont=Times\n");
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
    fs::create_directory(home);
    struct Case {
        const char* name;
        std::optional<std::string> wini;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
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
        ASSERT_TRUE(WriteProfileString("Versola", "Font", c.name));
        EXPECT_EQ(FileBytes(c.expected), std::string("[Versola]\nFont=") + c.name + "\n");
        EXPECT_EQ(ReadString("Versola", "Font", ""), c.name);
        fs::remove(c.expected);
    }
}

// ---- Failures ----------------------------------------------------------------------------------

// Replacement system calls for the failure table. Each counts its calls from zero.
int io_calls = 0;

ssize_t WriteHalfThenFail(int fd, const void* data, size_t size) {
    if (io_calls++ == 0)
        return write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}
ssize_t WriteNothing(int, const void*, size_t) {
    return 0;
}
ssize_t WriteThreeBytesAtATime(int fd, const void* data, size_t size) {
    return write(fd, data, std::min<size_t>(size, 3));
}
int FailSync(int) {
    errno = EIO;
    return -1;
}
int FailRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}

TEST_F(ProfileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string before = "; keep me\r\n[Versola]\r\nFont=Swiss\r\nX=10\r\n";
    struct Case {
        const char* name;
        win16::ProfileIo io;
        bool succeeds;
    };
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
        RestoreProfileIo restore;
        SetProfile(before);
        io_calls = 0;
        win16::ProfileIoCalls() = c.io;
        EXPECT_EQ(WriteProfileString("Versola", "Font", "Times New Roman"), c.succeeds);
        EXPECT_EQ(FileBytes(profile_),
                  c.succeeds ? "; keep me\r\n[Versola]\r\nFont=Times New Roman\r\nX=10\r\n"
                             : before);
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
    }
}

TEST_F(ProfileTest, AFullFileSystemLeavesTheOldFile) {
    const fs::path small = folder_ / "small";
    fs::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};

    const fs::path profile = small / "win.ini";
    setenv("WININI", profile.c_str(), 1);
    std::string before = "[Versola]\nFont=Swiss\n";
    for (int i = 0; i < 300; ++i)
        before += "; line " + std::to_string(i) + " of a comment that makes the file larger\n";
    PutFile(profile, before);
    ASSERT_TRUE(WriteProfileString("Versola", "X", "1"));
    before = *FileBytes(profile);

    // Take every free block, so that the temporary file cannot be written.
    int filler = open((small / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(filler, 0);
    char block[4096] = {};
    while (write(filler, block, sizeof block) > 0) {
    }
    close(filler);

    EXPECT_FALSE(WriteProfileString("Versola", "Font", "Times New Roman"));
    EXPECT_EQ(FileBytes(profile), before);
    EXPECT_EQ(FolderEntries(small), (std::vector<std::string>{"filler", "win.ini"}));
    EXPECT_EQ(ReadString("Versola", "Font", ""), "Swiss");
}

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
    PutFile(profile_, head + "[Versola]\nStable=yes\n");
    constexpr int kWrites = 100;
    std::vector<pid_t> writers;
    for (const char* key : {"A", "B"}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            for (int i = 1; i <= kWrites; ++i)
                failures += !WriteProfileString("Versola", key, std::to_string(i).c_str());
            _exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }

    // Meanwhile a reader must always find the whole file, never a half-written one.
    int torn_reads = 0;
    size_t running = writers.size();
    std::vector<int> statuses(writers.size(), -1);
    while (running > 0) {
        torn_reads += ReadString("Versola", "Stable", "missing") != "yes";
        for (size_t i = 0; i < writers.size(); ++i) {
            if (statuses[i] == -1 && waitpid(writers[i], &statuses[i], WNOHANG) == writers[i])
                --running;
        }
    }
    for (int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    EXPECT_EQ(torn_reads, 0);
    EXPECT_EQ(GetProfileInt("Versola", "A", 0), kWrites);
    EXPECT_EQ(GetProfileInt("Versola", "B", 0), kWrites);
    std::string after = FileBytes(profile_).value_or("");
    EXPECT_TRUE(after == head + "[Versola]\nStable=yes\nA=100\nB=100\n" ||
                after == head + "[Versola]\nStable=yes\nB=100\nA=100\n")
        << after;
    EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
}

// The trace channel is read once per process, so the writes run in a fresh process that has
// WIN16_TRACE=profile from the start; its standard error is matched.
TEST_F(ProfileTest, TracesEachSuccessfulWrite) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("WIN16_TRACE", "profile", 1);
    auto writes = [this] {
        WriteProfileString("Versola", "Font", "Times \"Bold\"");
        WriteProfileString("Versola", "Font", "Times \"Bold\""); // unchanged, still traced
        WriteProfileString("Versola", "Bad", "two\nlines");      // refused, not traced
        WriteProfileString("Versola", "Font", nullptr);
        WriteProfileString("Versola", nullptr, "ignored");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        std::exit(0);
    };
    EXPECT_EXIT(writes(), ::testing::ExitedWithCode(0),
                ::testing::HasSubstr("profile \"Versola\" \"Font\" \"Times \\\"Bold\\\"\"\n"
                                     "profile \"Versola\" \"Font\" \"Times \\\"Bold\\\"\"\n"
                                     "profile \"Versola\" \"Font\" (null)\n"
                                     "profile \"Versola\" (null) (null)\n"));
}

} // namespace
