// A data file larger than the 2 GiB that positions reach (a sparse file, made in a moment): what
// lies past the first 2 GiB is left out, and Compile and a search that reaches the limit say so.
#include "app/window.h"
#include "collection_fixture.h"
#include "tests/support/main_window.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr off_t kGiB = 1024 * 1024 * 1024;
const std::string kNear = "@T Near\r\nrose\r\n#\r\n";
const std::string kFar = "#\r\n@T Far\r\nmoonwort\r\n";
const ShownBox kLeftOut = ErrorBox(
    "Poetry data file versola.dat is larger than 2 GiB; what lies past its first 2 GiB is left "
    "out.");

// The data file: a poem, 3 GiB of nothing (a hole), and a poem 3 GiB into the file.
class LargeDataFile : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        const int fd = ::open("versola.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, kNear.data(), kNear.size(), 0), static_cast<ssize_t>(kNear.size()));
        ASSERT_EQ(::pwrite(fd, kFar.data(), kFar.size(), 3 * kGiB),
                  static_cast<ssize_t>(kFar.size()));
        ASSERT_EQ(::close(fd), 0);
        window = &MakeMainWindow();
        InitPoetry();
    }
    MainWindow* window = nullptr;
};

TEST_F(LargeDataFile, CompileAndTheSearchSayWhatIsLeftOut) {
    EXPECT_EQ(boxes, (std::vector<ShownBox>{ErrorBox("Index file not found; will compile new one"),
                                            kLeftOut, NotifyBox("Poetry index compiled.")}));
    EXPECT_EQ(collection.index_ok, 1);
    EXPECT_EQ(IndexEntries(collection, collection.nitems),
              (std::vector<std::int32_t>{0, static_cast<std::int32_t>(kNear.size())}));
    EXPECT_EQ(ReadFile("versola.idx"), "2\n\n0\n18\n");

    boxes.clear();
    std::strcpy(collection.search_string, "rose");
    collection.same_search = 0;
    EXPECT_EQ(window->DoSearch(), 0) << "what lies before the limit is found";
    EXPECT_TRUE(boxes.empty());
    std::strcpy(collection.search_string, "moonwort");
    window->Search(GlobalWindow, 0);
    EXPECT_EQ(boxes, (std::vector<ShownBox>{kLeftOut, NotifyBox("Search string not found.")}));
}

} // namespace
