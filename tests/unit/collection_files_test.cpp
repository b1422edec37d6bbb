// What stands under the collection's file names: anything but a regular file counts as a file
// that cannot be opened, and never makes the program wait; the index file is replaced whole or
// not at all, whenever a write is stopped or fails.
#include "app/shell.h"
#include "app/window.h"
#include "collection/collection.h"
#include "collection_fixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace {

// Puts something that is not a regular file under a name.
using MakeSpecial = void (*)(const char* name);

void MakeFifo(const char* name) {
    ASSERT_EQ(::mkfifo(name, 0644), 0);
}

void MakeSocket(const char* name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0); // kept open, so that a connection could be made
}

void MakeFolder(const char* name) {
    std::filesystem::create_directory(name);
}

void MakeDevice(const char* name) {
    std::filesystem::create_symlink("/dev/zero", name); // endless, were it read
}

struct SpecialCase {
    const char* name;
    MakeSpecial make;
};

class CollectionSpecialFileTest : public CollectionExampleTest,
                                  public ::testing::WithParamInterface<SpecialCase> {
  protected:
    void SetUp() override {
        CollectionExampleTest::SetUp();
        alarm(20); // a read or an open that waits for ever ends the test
    }
    void TearDown() override {
        alarm(0);
        CollectionExampleTest::TearDown();
    }
};

TEST_P(CollectionSpecialFileTest, InPlaceOfTheDataFile) {
    std::filesystem::remove("versola.dat");
    GetParam().make("versola.dat");
    WriteFile("versola.idx", "2\n\n0\n75\n");
    InitPoetry();
    EXPECT_EQ(collection.index_ok, 1);
    collection.index_ptr = 1;
    EXPECT_EQ(LoadPoem(collection.data_filename, -1), 0);
    EXPECT_EQ(Compile(), 0);
    static MainWindow* window = [] {
        Main::hInstance = 1;
        MainWindow::Register();
        return new MainWindow;
    }();
    std::strcpy(collection.search_string, "rain");
    collection.same_search = 0;
    EXPECT_EQ(window->DoSearch(), 0);
    const ShownBox missing = ErrorBox("Poetry data file versola.dat not found\n");
    EXPECT_EQ(boxes, (std::vector<ShownBox>{ErrorBox("Data file versola.dat not found."), missing,
                                            missing}));
    EXPECT_EQ(ReadFile("versola.idx"), "2\n\n0\n75\n");
}

// The index is not read, and Compile does not put a file in the special one's place: the
// index goes to the user's cache.
TEST_P(CollectionSpecialFileTest, InPlaceOfTheIndexFile) {
    GetParam().make("versola.idx");
    InitPoetry();
    EXPECT_EQ(collection.index_ok, 1);
    EXPECT_EQ(IndexEntries(collection, collection.nitems), (std::vector<std::int32_t>{0, 75}));
    EXPECT_EQ(boxes, (std::vector<ShownBox>{ErrorBox("Index file not found; will compile new one"),
                                            NotifyBox("Poetry index compiled.")}));
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status("versola.idx")));
    EXPECT_EQ(ReadFile(std::string(collection.cache_index_filename) + ".idx"), "2\n\n0\n75\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CollectionSpecialFileTest,
                         ::testing::Values(SpecialCase{"Fifo", MakeFifo},
                                           SpecialCase{"Socket", MakeSocket},
                                           SpecialCase{"Folder", MakeFolder},
                                           SpecialCase{"Device", MakeDevice}),
                         [](const auto& info) { return info.param.name; });

// Every file in the current folder.
std::vector<std::string> FolderFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kOldIndex = "2\n\n0\n75\n";

// A collection of many poems, whose index takes many writes; and the index file it gives.
std::string ManyPoems(std::string* index_text) {
    constexpr int kPoems = 150000;
    std::string data;
    *index_text = std::to_string(kPoems) + "\n\n0\n";
    for (int k = 1; k < kPoems; ++k) {
        data += "line\r\n#\r\n";
        *index_text += std::to_string(data.size()) + "\n";
    }
    data += "last\r\n";
    return data;
}

// A Compile stopped at any moment of its write (the process killed when its file reaches a
// size) leaves the old index or the complete new one, and no other file.
TEST_F(CollectionExampleTest, CompileStoppedAtAnyMomentLeavesTheOldIndexOrTheNewOne) {
    std::string new_index;
    WriteFile("versola.dat", ManyPoems(&new_index));
    const auto size = static_cast<rlim_t>(new_index.size());
    for (rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{4095}, rlim_t{65536}, rlim_t{65537}, size / 2,
                         size - 1, size, size + 100}) {
        SCOPED_TRACE(limit);
        WriteFile("versola.idx", kOldIndex);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit file_size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &file_size);
            std::signal(SIGXFSZ, SIG_DFL);
            _exit(Compile() == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (limit < size) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
            EXPECT_EQ(ReadFile("versola.idx"), kOldIndex);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(ReadFile("versola.idx"), new_index);
        }
        EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"versola.dat", "versola.idx"}));
    }
}

// A write that fails (here at a file size limit, as on a full disk) is reported, and the old
// index stays as it was.
TEST_F(CollectionExampleTest, CompileWhoseWriteFailsKeepsTheOldIndex) {
    std::string new_index;
    WriteFile("versola.dat", ManyPoems(&new_index));
    WriteFile("versola.idx", kOldIndex);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit limited{100000, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int result = Compile();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(collection.nitems, 150000) << "the new scan is used all the same";
    EXPECT_EQ(ReadFile("versola.idx"), kOldIndex);
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"versola.dat", "versola.idx"}));
    EXPECT_EQ(boxes, std::vector<ShownBox>{ErrorBox(kIndexUnsaved)});
}

// A link to the index keeps pointing at it: the new index takes the place of the link's target.
TEST_F(CollectionExampleTest, CompileWritesThroughALinkToTheIndex) {
    std::filesystem::create_directory("store");
    WriteFile("store/real.idx", kOldIndex);
    std::filesystem::create_symlink("store/real.idx", "versola.idx");
    EXPECT_EQ(Compile(), 1);
    EXPECT_TRUE(std::filesystem::is_symlink("versola.idx"));
    EXPECT_EQ(ReadFile("store/real.idx"), "2\n\n0\n75\n");
    WriteFile("versola.dat", std::string(kFirstPoem) + "#\r\n#\r\n");
    EXPECT_EQ(Compile(), 1);
    EXPECT_EQ(ReadFile("store/real.idx"), "3\n\n0\n75\n78\n");
}

} // namespace
