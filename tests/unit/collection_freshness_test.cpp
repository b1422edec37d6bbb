// The index follows its data file: at start-up an index older than its data file is compiled
// anew; an entry of an index read from a file that is no poem start makes the index compiled
// anew before the poem is chosen again; a data file changed under the running program is
// compiled anew before the next load or search. An index that cannot be written beside its data
// file is kept in the user's cache, and one that cannot be written anywhere is kept for the
// run, which is said once. After any of these every poem shown starts at its first line and the
// index on disk matches the data.
#include "app/window.h"
#include "collection/index_freshness.h"
#include "collection_fixture.h"
#include "tests/support/main_window.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace {

namespace fs = std::filesystem;

const std::string kThreePoems = "one\r\n#\r\ntwo\r\n#\r\nthree\r\n";
const char kThreeIndex[] = "3\n\n0\n8\n16\n";
const std::string kEdited = "@T New\r\nfirst line\r\n#\r\nsecond\r\n";
const char kEditedIndex[] = "2\n\n0\n23\n";
const ShownBox kCompiled = NotifyBox("Poetry index compiled.");
const ShownBox kNoIndex = ErrorBox("Index file not found; will compile new one");

// Makes the file's time of last change lie this many seconds back.
void SetAge(const std::string& name, int seconds) {
    fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

// ---- Poem starts -------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    std::string data;
    std::vector<std::int32_t> starts; // every position from 0 to the end that is a poem start
};

class PoemStartTest : public CollectionTest, public ::testing::WithParamInterface<StartCase> {};

// Every position of the data file (and a few outside it) is tried; exactly the starts count.
TEST_P(PoemStartTest, IsPoemStart) {
    WriteFile("versola.dat", GetParam().data);
    const auto size = static_cast<std::int32_t>(GetParam().data.size());
    const std::set<std::int32_t> starts(GetParam().starts.begin(), GetParam().starts.end());
    for (std::int32_t p = -2; p <= size + 2; ++p) {
        EXPECT_EQ(IsPoemStart("versola.dat", p), starts.count(p) == 1) << "position " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoemStartTest,
    ::testing::Values(StartCase{"SeparatorLines", "a\r\n#\r\nb\r\n#\r\nc", {0, 6, 12}},
                      StartCase{"LfOnly", "a\n#\nb\n", {0, 4}},
                      StartCase{"SeparatorAfterText", "ab#\r\ncd", {0, 5}},
                      StartCase{"SeparatorFollowedByText", "a#xb", {0, 3}},
                      StartCase{"TwoSeparators", "a##\r\nb", {0, 3}},
                      StartCase{"ThreeSeparators", "a###\r\nb", {0, 3, 6}},
                      StartCase{"SeparatorAfterASkippedOne", "#\r\n##\r\nb", {0, 3, 5}},
                      StartCase{"SeparatorAtTheEnd", "a\r\n#", {0, 4}},
                      StartCase{"SeparatorAndLineEndAtTheEnd", "a\r\n#\r\n", {0, 6}},
                      StartCase{"CarriageReturnsBeforeTheLineEnd", "a#\r\r\r\nb", {0, 6}},
                      StartCase{"SeparatorBeforeCtrlZ", "a#\x1a rest", {0, 2}},
                      StartCase{"EmptyFile", "", {0}}),
    [](const auto& info) { return info.param.name; });

// The index Compile writes names only poem starts: the check agrees with the scan.
TEST_F(CollectionTest, EveryEntryCompileFindsIsAPoemStart) {
    const std::string data = "x#\r\n@T a\r\n##\r\n\r\n#y#\r\r\n#";
    WriteFile("versola.dat", data);
    std::strcpy(collection.data_filename, "versola");
    std::strcpy(collection.index_filename, "versola");
    ASSERT_EQ(Compile(), 1);
    for (std::int32_t k = 0; k < collection.nitems; ++k) {
        EXPECT_TRUE(IsPoemStart("versola.dat", collection.index[k])) << collection.index[k];
    }
    EXPECT_EQ(collection.nitems, 6);
}

// ---- Start-up ----------------------------------------------------------------------------------

struct FreshCase {
    const char* name;
    int index_age;          // seconds older than the data file
    const char* index_file; // beside the data file, or null
    const char* cache_file; // in the user's cache, or null
    int cache_age;          // seconds older than the data file
    bool folder_unwritable; // a folder stands where the index beside would be written
    std::vector<ShownBox> boxes;
    const char* index_after; // beside the data file, or null when none is there
    const char* cache_after; // in the cache, or null when none is there
};

class IndexFreshness : public CollectionTest, public ::testing::WithParamInterface<FreshCase> {};

TEST_P(IndexFreshness, StartUpTakesOnlyAnIndexThatIsNotOlderThanItsDataFile) {
    const FreshCase& c = GetParam();
    WriteFile("versola.dat", kThreePoems);
    SetAge("versola.dat", 100);
    if (c.folder_unwritable) {
        fs::create_directory("versola.idx");
    } else if (c.index_file != nullptr) {
        WriteFile("versola.idx", c.index_file);
        SetAge("versola.idx", 100 + c.index_age);
    }
    collection.SetFileNames();
    const std::string cache = std::string(collection.cache_index_filename) + ".idx";
    ASSERT_NE(cache, ".idx");
    if (c.cache_file != nullptr) {
        fs::create_directories(fs::path(cache).parent_path());
        WriteFile(cache, c.cache_file);
        SetAge(cache, 100 + c.cache_age);
    }
    InitPoetry();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(collection.index_ok, 1);
    EXPECT_EQ(IndexEntries(collection, collection.nitems), (std::vector<std::int32_t>{0, 8, 16}));
    if (c.index_after != nullptr) {
        EXPECT_EQ(ReadFile("versola.idx"), c.index_after);
    } else {
        EXPECT_FALSE(fs::is_regular_file("versola.idx"));
    }
    if (c.cache_after != nullptr) {
        EXPECT_EQ(ReadFile(cache), c.cache_after);
        if (c.cache_file == nullptr) {
            EXPECT_EQ(fs::status(fs::path(cache).parent_path()).permissions() & fs::perms::all,
                      fs::perms::owner_all)
                << "the cache folder the program made is its user's alone";
        }
    } else {
        EXPECT_FALSE(fs::exists(cache));
    }
}

// An index that names the same poems but can be told from a compiled one by its layout.
const char kSameEntries[] = "3 0 8 16\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, IndexFreshness,
    ::testing::Values(
        FreshCase{
            "IndexAsNewAsItsData", 0, kSameEntries, nullptr, 0, false, {}, kSameEntries, nullptr},
        FreshCase{"IndexNewerThanItsData",
                  -50,
                  kSameEntries,
                  nullptr,
                  0,
                  false,
                  {},
                  kSameEntries,
                  nullptr},
        // The data file was edited after the index was made: compiled anew, with only the
        // notice that it was.
        FreshCase{"IndexOlderThanItsData",
                  10,
                  "1\n\n0\n",
                  nullptr,
                  0,
                  false,
                  {kCompiled},
                  kThreeIndex,
                  nullptr},
        FreshCase{
            "NoIndex", 0, nullptr, nullptr, 0, false, {kNoIndex, kCompiled}, kThreeIndex, nullptr},
        // The folder cannot take the index: it goes to the cache, and is taken from there.
        FreshCase{"IndexGoesToTheCache",
                  0,
                  nullptr,
                  nullptr,
                  0,
                  true,
                  {kNoIndex, kCompiled},
                  nullptr,
                  kThreeIndex},
        FreshCase{
            "IndexTakenFromTheCache", 0, nullptr, kSameEntries, 0, true, {}, nullptr, kSameEntries},
        FreshCase{"CacheIndexOlderThanTheData",
                  0,
                  nullptr,
                  "1\n\n0\n",
                  10,
                  true,
                  {kCompiled},
                  nullptr,
                  kThreeIndex},
        FreshCase{"StaleIndexBesideFreshOneInTheCache",
                  10,
                  "1\n\n0\n",
                  kSameEntries,
                  0,
                  false,
                  {},
                  "1\n\n0\n",
                  kSameEntries},
        FreshCase{"IndexBesideComesFirst",
                  0,
                  kSameEntries,
                  "1\n\n0\n",
                  0,
                  false,
                  {},
                  kSameEntries,
                  "1\n\n0\n"}),
    [](const auto& info) { return info.param.name; });

// Nothing can be written: not beside the data file, and not in the cache (whose folder cannot
// be made). The index is kept for the run, said once, and the poems are shown.
TEST_F(CollectionTest, AnIndexThatCannotBeSavedIsKeptForTheRunAndSaidOnce) {
    WriteFile("versola.dat", kThreePoems);
    fs::create_directory("versola.idx");
    setenv("XDG_CACHE_HOME", (folder.path() + "/versola.dat/cache").c_str(), 1);
    InitPoetry();
    EXPECT_EQ(collection.index_ok, 1);
    EXPECT_EQ(IndexEntries(collection, collection.nitems), (std::vector<std::int32_t>{0, 8, 16}));
    EXPECT_EQ(Compile(), 1);
    WriteFile("versola.dat", kEdited);
    EXPECT_TRUE(RefreshIndex());
    EXPECT_EQ(IndexEntries(collection, collection.nitems), (std::vector<std::int32_t>{0, 23}));
    EXPECT_EQ(boxes, (std::vector<ShownBox>{kNoIndex, ErrorBox(kIndexUnsaved)}));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"versola.dat", "versola.idx"}));
}

// ---- While the program runs --------------------------------------------------------------------

class RunningCollection : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        window = &MakeMainWindow();
        collection.randomize();
    }

    // The poems a number of random choices show.
    std::set<std::string> Shown(int choices) {
        std::set<std::string> shown;
        for (int k = 0; k < choices; ++k) {
            window->GetIndexLoadPoem();
            shown.insert(collection.poem_buffer);
        }
        return shown;
    }

    MainWindow* window = nullptr;
};

// The user edits the data file while the program runs: the next choice compiles the index anew
// first, and every poem shown starts at its first line.
TEST_F(RunningCollection, AnEditedDataFileIsCompiledAnewBeforeTheNextPoem) {
    WriteFile("versola.dat", kThreePoems);
    InitPoetry();
    boxes.clear();
    EXPECT_EQ(Shown(60), (std::set<std::string>{"one\r\n", "two\r\n", "three\r\n"}));
    WriteFile("versola.dat", kEdited);
    EXPECT_EQ(Shown(60), (std::set<std::string>{"@T New\r\nfirst line\r\n", "second\r\n"}));
    EXPECT_EQ(boxes, std::vector<ShownBox>{kCompiled});
    EXPECT_EQ(ReadFile("versola.idx"), kEditedIndex);
}

// An index that is not older than its data file (the data file put back with an old time) but
// names places inside poems: the first entry that is no poem start has the index compiled anew,
// and the choice is made again.
TEST_F(RunningCollection, AnEntryInsideAPoemHasTheIndexCompiledAnew) {
    WriteFile("versola.dat", kEdited);
    SetAge("versola.dat", 100);
    WriteFile("versola.idx", "2\n\n3\n12\n"); // "New" and "st line" of the first poem
    InitPoetry();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Shown(60), (std::set<std::string>{"@T New\r\nfirst line\r\n", "second\r\n"}));
    EXPECT_EQ(boxes, std::vector<ShownBox>{kCompiled});
    EXPECT_EQ(ReadFile("versola.idx"), kEditedIndex);
}

// A continued search in a data file that has changed starts again at the top, once the index is
// compiled anew.
TEST_F(RunningCollection, ASearchInAnEditedDataFileStartsAtTheTop) {
    WriteFile("versola.dat", "rose\r\n#\r\nlily\r\n#\r\nrose\r\n");
    InitPoetry();
    boxes.clear();
    std::strcpy(collection.search_string, "rose");
    collection.same_search = 0;
    EXPECT_EQ(window->DoSearch(), 0);
    WriteFile("versola.dat", "tulip\r\n#\r\nrose\r\n#\r\nlily\r\n");
    window->Search(GlobalWindow, 0);
    EXPECT_STREQ(collection.poem_buffer, "rose\r\n");
    EXPECT_EQ(collection.last_poem_start, 10);
    EXPECT_EQ(boxes, std::vector<ShownBox>{kCompiled});
    EXPECT_EQ(ReadFile("versola.idx"), "3\n\n0\n10\n19\n");
}

// A data file that is removed is the load's to report; no compile is tried for it.
TEST_F(RunningCollection, ARemovedDataFileIsReportedByTheLoadAlone) {
    WriteFile("versola.dat", kThreePoems);
    InitPoetry();
    boxes.clear();
    fs::remove("versola.dat");
    EXPECT_FALSE(RefreshIndex());
    window->GetIndexLoadPoem();
    EXPECT_EQ(boxes, std::vector<ShownBox>{ErrorBox("Data file versola.dat not found.")});
    EXPECT_EQ(ReadFile("versola.idx"), kThreeIndex);
}

} // namespace
