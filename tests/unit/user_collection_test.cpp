// The launcher's collection folder: where it is, how it is made and given the sample, and
// that whatever the user keeps there is never replaced, moved or removed.
#include "app/user_collection.h"
#include "collection_fixture.h"

#include <functional>
#include <map>
#include <pwd.h>
#include <unistd.h>

namespace {

const std::string kSample = "@T Sample\r\nA line.\r\n#\r\n@T Two\r\nAnother.\r\n";
const std::string kSampleIndex = "2\n\n0\n23\n";

// What is installed: nothing, the sample alone, or the sample and the index made from it.
enum Installed { kNothing, kSampleAlone, kSampleAndIndex };

// What a folder holds: each name with its bytes, "<folder>" for a folder and "-> target" for a
// symbolic link.
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            contents[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            contents[name] = "<folder>";
        else
            contents[name] = ReadFile(entry.path().string());
    }
    return contents;
}

struct LaunchCase {
    const char* name;
    std::function<void()> before; // run in the test's folder, where data/versola is the folder
    Installed installed;
    bool result;
    std::vector<std::string> box_texts; // "@" stands for the folder, "$" for the sample
    std::map<std::string, std::string> contents_after;
};

class UserCollectionTest : public CollectionTest, public ::testing::WithParamInterface<LaunchCase> {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        here = std::filesystem::current_path().string();
        folder = here + "/data/versola";
        setenv("XDG_DATA_HOME", (here + "/data").c_str(), 1);
    }
    std::string here;
    std::string folder;
};

// Replaces "@" by the folder and "$" by the sample's path in a message.
std::string Expand(std::string text, const std::string& folder, const std::string& sample) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, folder);
    for (std::size_t at; (at = text.find('$')) != std::string::npos;)
        text.replace(at, 1, sample);
    return text;
}

TEST_P(UserCollectionTest, EnterUserCollection) {
    const LaunchCase& c = GetParam();
    const std::string sample = here + "/installed/versola.dat";
    if (c.installed != kNothing) {
        std::filesystem::create_directory("installed");
        WriteFile("installed/versola.dat", kSample);
    }
    if (c.installed == kSampleAndIndex)
        WriteFile("installed/versola.idx", kSampleIndex);
    c.before();
    EXPECT_EQ(EnterUserCollection(sample), c.result);
    std::vector<ShownBox> expected;
    for (const std::string& text : c.box_texts)
        expected.push_back(ErrorBox(Expand(text, folder, sample)));
    EXPECT_EQ(boxes, expected);
    if (c.result) {
        EXPECT_EQ(std::filesystem::current_path().string(), folder);
        EXPECT_EQ(Contents(folder), c.contents_after);
    } else {
        EXPECT_EQ(std::filesystem::current_path().string(), here);
        EXPECT_EQ(ReadFile(folder), "not a folder");
    }
}

void Nothing() {}

// Makes the collection folder with these files in it.
std::function<void()> FolderWith(std::map<std::string, std::string> files) {
    return [files] {
        std::filesystem::create_directories("data/versola");
        for (const auto& [name, bytes] : files)
            WriteFile("data/versola/" + name, bytes);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserCollectionTest,
    ::testing::Values(
        LaunchCase{"FirstLaunch",
                   Nothing,
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", kSample}, {"versola.idx", kSampleIndex}}},
        LaunchCase{
            "SampleWithoutItsIndex", Nothing, kSampleAlone, true, {}, {{"versola.dat", kSample}}},
        LaunchCase{"EmptyFolder",
                   FolderWith({}),
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", kSample}, {"versola.idx", kSampleIndex}}},
        LaunchCase{"UsersCollectionKept",
                   FolderWith({{"versola.dat", "@T Mine\r\n"}, {"versola.idx", "1\n\n0\n"}}),
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", "@T Mine\r\n"}, {"versola.idx", "1\n\n0\n"}}},
        LaunchCase{"DamagedDataFileKept",
                   FolderWith({{"versola.dat", std::string("\xff\0\x1a#", 4)}}),
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", std::string("\xff\0\x1a#", 4)}}},
        LaunchCase{"EmptyDataFileKept",
                   FolderWith({{"versola.dat", ""}}),
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", ""}}},
        LaunchCase{"IndexWithoutDataFileKept",
                   FolderWith({{"versola.idx", "7\n"}, {"notes.txt", "mine"}}),
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", kSample}, {"versola.idx", "7\n"}, {"notes.txt", "mine"}}},
        LaunchCase{"IndexLeftFromBeforeKept",
                   FolderWith({{"versola.idx", "1\n\n0\n"}}),
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", kSample}, {"versola.idx", "1\n\n0\n"}}},
        LaunchCase{"DataFileIsAFolder",
                   [] { std::filesystem::create_directories("data/versola/versola.dat"); },
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", "<folder>"}}},
        LaunchCase{"DataFileIsABrokenLink",
                   [] {
                       std::filesystem::create_directories("data/versola");
                       std::filesystem::create_symlink("elsewhere.dat", "data/versola/versola.dat");
                   },
                   kSampleAndIndex,
                   true,
                   {},
                   {{"versola.dat", "-> elsewhere.dat"}}},
        LaunchCase{
            "NoSampleInstalled",
            Nothing,
            kNothing,
            true,
            {"Versola cannot copy the sample collection $ into @: No such file or directory"},
            {}},
        LaunchCase{"FolderIsAFile",
                   [] {
                       std::filesystem::create_directory("data");
                       WriteFile("data/versola", "not a folder");
                   },
                   kSampleAndIndex,
                   false,
                   {"Versola cannot make its collection folder @: Not a directory"},
                   {}}),
    [](const auto& info) { return info.param.name; });

struct FolderCase {
    const char* name;
    const char* xdg_data_home; // null: unset
    const char* home;          // null: unset
    const char* folder;
};

class UserCollectionFolderTest : public ::testing::TestWithParam<FolderCase> {};

// Sets or unsets an environment variable.
void SetOrUnset(const char* name, const char* value) {
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST_P(UserCollectionFolderTest, UserCollectionFolder) {
    SetOrUnset("XDG_DATA_HOME", GetParam().xdg_data_home);
    SetOrUnset("HOME", GetParam().home);
    EXPECT_EQ(UserCollectionFolder(), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserCollectionFolderTest,
    ::testing::Values(FolderCase{"DataHome", "/d", "/h", "/d/versola"},
                      FolderCase{"DefaultDataHome", nullptr, "/h", "/h/.local/share/versola"},
                      FolderCase{"EmptyDataHome", "", "/h", "/h/.local/share/versola"},
                      FolderCase{"RelativeDataHomeIgnored", "d", "/h", "/h/.local/share/versola"}),
    [](const auto& info) { return info.param.name; });

TEST(UserCollectionFolderTest, WithoutHomeTheAccountsFolder) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(UserCollectionFolder(), std::string(user->pw_dir) + "/.local/share/versola");
}

} // namespace
