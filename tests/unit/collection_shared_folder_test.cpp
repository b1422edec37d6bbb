// The collection in a folder that others may write to: links that another user planted are not
// followed, and the index's temporary files, on a file system without unnamed files, have names
// no one can guess, are never opened through a link, and are removed once their writer is gone.
#include "app/poetry.h"
#include "collection_fixture.h"
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string kPoems = "one\r\n#\r\ntwo\r\n";
const std::string kPoemsIndex = "2\n\n0\n8\n";
const std::string kVictim = "root's own file\n";

// Every name in a folder, sorted.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// How many temporary files of versola.idx the current folder holds.
int TemporaryIndexFiles() {
    const std::vector<std::string> names = Entries(".");
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
        return n.starts_with("versola.idx.");
    }));
}

// ---- Links of another user -------------------------------------------------------------------

// As root, in a folder open to all (mode 1777, as /tmp), with files and links that the user
// nobody made there: nobody's links are neither read through nor written through, and nothing
// is written; root's own link in the same folder is followed.
class CollectionPlantedLinkTest : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root can give a link to the user nobody; run as root to test "
                            "links planted in a shared folder";
        }
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr) << "no user nobody";
        nobody_uid_ = nobody->pw_uid;
        nobody_gid_ = nobody->pw_gid;
        fs::create_directory("shared");
        ASSERT_EQ(::chmod("shared", 01777), 0);
        WriteFile("victim", kVictim);
        std::strcpy(collection.data_filename, "shared/versola");
        std::strcpy(collection.index_filename, "shared/versola");
    }

    // A file of nobody's in the shared folder.
    void PutNobodysFile(const std::string& name, const std::string& bytes) {
        WriteFile("shared/" + name, bytes);
        ASSERT_EQ(::chown(("shared/" + name).c_str(), nobody_uid_, nobody_gid_), 0);
    }

    // A link in the shared folder to target, owned by nobody unless root's.
    void PutLink(const std::string& name, const std::string& target, bool roots = false) {
        fs::create_symlink(target, "shared/" + name);
        if (!roots) {
            ASSERT_EQ(::lchown(("shared/" + name).c_str(), nobody_uid_, nobody_gid_), 0);
        }
    }

    uid_t nobody_uid_ = 0;
    gid_t nobody_gid_ = 0;
};

TEST_F(CollectionPlantedLinkTest, NobodysIndexLinkIsNeitherReadNorReplaced) {
    PutNobodysFile("versola.dat", kPoems);
    const std::string victim = fs::absolute("victim").string();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // name, target (nobody's)
        bool roots_first;                                       // the first link is root's
    };
    const Case cases[] = {
        {"link to root's file", {{"versola.idx", victim}}, false},
        {"relative link", {{"versola.idx", "../victim"}}, false},
        {"root's link to nobody's link", {{"versola.idx", "hop"}, {"hop", victim}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        collection.told_unsaved = false;
        for (size_t k = 0; k < c.links.size(); ++k) {
            PutLink(c.links[k].first, c.links[k].second, k == 0 && c.roots_first);
        }
        const std::vector<std::string> before = Entries("shared");
        TryLoadIndex(); // unread, so compiled, which cannot write, and with no cache folder
        EXPECT_EQ(collection.index_ok, 1) << "the index is kept for the run";
        EXPECT_EQ(collection.nitems, 2) << "the scan is used all the same";
        EXPECT_EQ(Compile(), 1);
        EXPECT_EQ(boxes,
                  (std::vector<ShownBox>{ErrorBox("Index file not found; will compile new one"),
                                         ErrorBox(kIndexUnsaved)}));
        EXPECT_EQ(ReadFile("victim"), kVictim);
        EXPECT_EQ(Entries("shared"), before) << "something was written";
        EXPECT_TRUE(fs::is_symlink("shared/versola.idx"));
        for (const auto& link : c.links) {
            fs::remove("shared/" + link.first);
        }
    }
}

TEST_F(CollectionPlantedLinkTest, NobodysDataLinkIsNotRead) {
    WriteFile("secret.dat", kPoems);
    PutLink("versola.dat", fs::absolute("secret.dat").string());
    PutNobodysFile("versola.idx", kPoemsIndex);
    TryLoadIndex();
    EXPECT_EQ(collection.index_ok, 1);
    EXPECT_EQ(LoadPoem(collection.data_filename, 0), 0);
    EXPECT_EQ(Compile(), 0);
    const ShownBox missing = ErrorBox("Poetry data file shared/versola.dat not found\n");
    EXPECT_EQ(boxes, (std::vector<ShownBox>{ErrorBox("Data file shared/versola.dat not found."),
                                            missing}));
    EXPECT_EQ(ReadFile("shared/versola.idx"), kPoemsIndex);
}

TEST_F(CollectionPlantedLinkTest, RootsOwnLinksAreFollowed) {
    WriteFile("poems.dat", kPoems);
    WriteFile("poems.idx", "1\n\n0\n");
    PutLink("versola.dat", fs::absolute("poems.dat").string(), true);
    PutLink("versola.idx", "../poems.idx", true);
    EXPECT_EQ(Compile(), 1);
    EXPECT_EQ(ReadFile("poems.idx"), kPoemsIndex);
    EXPECT_TRUE(fs::is_symlink("shared/versola.idx"));
    TryLoadIndex();
    EXPECT_EQ(collection.index_ok, 1);
    EXPECT_EQ(IndexEntries(collection, collection.nitems), (std::vector<std::int32_t>{0, 8}));
    EXPECT_EQ(LoadPoem(collection.data_filename, 8), 1);
}

// ---- Without unnamed files -------------------------------------------------------------------

// Opens no unnamed file, as on a file system without O_TMPFILE.
int NoUnnamedFiles(const char*) {
    errno = EOPNOTSUPP;
    return -1;
}

// The index written on a file system without unnamed files, while the test runs.
class CollectionNoUnnamedFilesTest : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        win16::files::TemporaryFileCallsInUse().open_unnamed = NoUnnamedFiles;
        std::strcpy(collection.data_filename, "versola");
        std::strcpy(collection.index_filename, "versola");
    }
    void TearDown() override {
        win16::files::TemporaryFileCallsInUse() = saved_;
        CollectionTest::TearDown();
    }

    const win16::files::TemporaryFileCalls saved_ = win16::files::TemporaryFileCallsInUse();
};

// Links planted at every name a writer could once be expected to use lead nowhere: the index
// is written beside them, as a file of its own.
TEST_F(CollectionNoUnnamedFilesTest, PlantedLinksAtTemporaryNamesAreNotFollowed) {
    WriteFile("versola.dat", kPoems);
    WriteFile("victim", kVictim);
    fs::create_symlink("victim", "versola.idx.new-" + std::to_string(::getpid()));
    fs::create_symlink("victim", "versola.idx.new.XXXXXX");
    fs::create_symlink("victim", "versola.idx.new.abcdef");
    EXPECT_EQ(Compile(), 1);
    EXPECT_EQ(ReadFile("versola.idx"), kPoemsIndex);
    EXPECT_FALSE(fs::is_symlink("versola.idx"));
    EXPECT_EQ(ReadFile("victim"), kVictim);
    EXPECT_TRUE(fs::is_symlink("versola.idx.new.abcdef")) << "a link is never removed";
    EXPECT_EQ(boxes, std::vector<ShownBox>{NotifyBox("Poetry index compiled.")});
}

// A temporary file whose writer still holds it stays; those of writers that are gone go with
// the next compile, and nothing else that looks like one.
TEST_F(CollectionNoUnnamedFilesTest, TheNextCompileRemovesOnlyTheFilesOfGoneWriters) {
    WriteFile("versola.dat", kPoems);
    WriteFile("versola.idx.new.Stale1", "half an ind");
    WriteFile("versola.idx.new.Busy42", "being written");
    WriteFile("versola.idx.new.toolong", "");
    WriteFile("versola.idx.bak", "");
    fs::create_directory("versola.idx.new.dir123");
    const int busy = ::open("versola.idx.new.Busy42", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0); // a writer at work
    EXPECT_EQ(Compile(), 1);
    EXPECT_EQ(Entries("."),
              (std::vector<std::string>{"versola.dat", "versola.idx", "versola.idx.bak",
                                        "versola.idx.new.Busy42", "versola.idx.new.dir123",
                                        "versola.idx.new.toolong"}));
    ::close(busy);
    EXPECT_EQ(Compile(), 1);
    EXPECT_FALSE(fs::exists("versola.idx.new.Busy42"));
    EXPECT_EQ(ReadFile("versola.idx"), kPoemsIndex);
}

// A collection of many poems, whose index takes a while to write; and that index.
std::string ManyPoems(std::string* index_text) {
    constexpr int kPoems = 300000;
    std::string data;
    *index_text = std::to_string(kPoems) + "\n\n0\n";
    for (int k = 1; k < kPoems; ++k) {
        data += "line\r\n#\r\n";
        *index_text += std::to_string(data.size()) + "\n";
    }
    data += "last\r\n";
    return data;
}

// Compiles in a child process and waits for it; its wait status. A file size limit stops the
// child where its index file reaches it (0: none); a kill stops it after the delay (when it is
// not negative).
int CompileInChild(rlim_t size_limit, std::chrono::microseconds kill_after) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (size_limit > 0) {
            const rlimit file_size{size_limit, size_limit};
            ::setrlimit(RLIMIT_FSIZE, &file_size);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        _exit(Compile() == 1 ? 0 : 1);
    }
    if (kill_after.count() >= 0) {
        std::this_thread::sleep_for(kill_after);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Start-up compiles killed at random moments: at each moment the index is the old one or the
// whole new one, no more than one temporary file is left (the next compile removes the one
// before), and once a compile is done none is.
TEST_F(CollectionNoUnnamedFilesTest, KilledCompilesLeaveNoTemporaryIndexBehind) {
    std::string new_index;
    WriteFile("versola.dat", ManyPoems(&new_index));
    WriteFile("versola.idx", kPoemsIndex);

    // A compile stopped inside its write always leaves its file; the next one removes it.
    for (rlim_t limit : {rlim_t{1}, static_cast<rlim_t>(new_index.size() / 2)}) {
        const int status = CompileInChild(limit, std::chrono::microseconds(-1));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        EXPECT_EQ(TemporaryIndexFiles(), 1);
        EXPECT_EQ(ReadFile("versola.idx"), kPoemsIndex);
    }

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(CompileInChild(0, std::chrono::microseconds(-1)), 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    EXPECT_EQ(TemporaryIndexFiles(), 0);
    EXPECT_EQ(ReadFile("versola.idx"), new_index);

    std::mt19937 random(26);
    std::uniform_int_distribution<long> moment(0, whole.count());
    int left = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE(kill);
        WriteFile("versola.idx", kPoemsIndex);
        CompileInChild(0, std::chrono::microseconds(moment(random)));
        const int temporary = TemporaryIndexFiles();
        EXPECT_LE(temporary, 1);
        left += temporary;
        const std::string index = ReadFile("versola.idx");
        EXPECT_TRUE(index == kPoemsIndex || index == new_index);
    }
    std::printf("%d of 100 killed compiles left a temporary file for the next to remove\n", left);
    EXPECT_EQ(Compile(), 1);
    EXPECT_EQ(Entries("."), (std::vector<std::string>{"versola.dat", "versola.idx"}));
    EXPECT_EQ(ReadFile("versola.idx"), new_index);
}

} // namespace
