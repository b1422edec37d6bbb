// The file dialog seen from the fake host and from a test's answerer: what the host is asked to
// show, the path chosen copied into the program's buffer, and the failures CommDlgExtendedError
// tells apart.
#include "platform/testing.h"
#include "platform/win16.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr char kFilters[] = "Versola collections (*.dat)\0*.dat\0All files\0*\0";

class FileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FileDialogOwner";
        RegisterClass(&wc);
        window = CreateWindow("FileDialogOwner", "Owner", WS_VISIBLE | WS_SYSMENU, 0, 0, 100, 80, 0,
                              0, 0, nullptr);
        ASSERT_NE(window, 0);
        std::strcpy(file, "love.dat");
        record.lStructSize = sizeof record;
        record.hwndOwner = window;
        record.lpstrFilter = kFilters;
        record.nFilterIndex = 2;
        record.lpstrFile = file;
        record.nMaxFile = sizeof file;
        record.lpstrInitialDir = "/srv/po\xE9mes";
        record.lpstrTitle = "Open collection";
        record.Flags = OFN_FILEMUSTEXIST;
    }

    // Makes the host's dialogs answer with the path (nullopt: cancel).
    void HostAnswers(std::optional<std::string> path) {
        win16::testing::SetAnswerThroughHost(true);
        win16::testing::SetFileDialogAnswerer(
            [path](const win16::testing::FileDialogCall&) { return path; });
    }

    fake_host::Session host;
    HWND window = 0;
    char file[64] = "";
    OPENFILENAME record{};
};

// The host is asked for the dialog as the record describes it: its title as desktop text, the
// filters in order with the one asked for chosen, the folder and the file as the file system's
// bytes, and a file that must exist.
TEST_F(FileDialog, TheHostShowsTheDialogTheRecordDescribes) {
    HostAnswers("/srv/po\xE9mes/love.dat");
    ASSERT_TRUE(GetOpenFileName(&record));
    ASSERT_EQ(host.file_dialogs.size(), 1u);
    const win16::host::FileDialogLook& look = host.file_dialogs[0];
    EXPECT_EQ(look.title, "Open collection");
    EXPECT_EQ(look.filters, (std::vector<std::pair<std::string, std::string>>{
                                {"Versola collections (*.dat)", "*.dat"}, {"All files", "*"}}));
    EXPECT_EQ(look.filter_index, 1);
    EXPECT_EQ(look.folder, "/srv/po\xE9mes");
    EXPECT_EQ(look.file, "love.dat");
    EXPECT_TRUE(look.must_exist);
    EXPECT_STREQ(file, "/srv/po\xE9mes/love.dat");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_TRUE(IsWindowEnabled(window)) << "the owner is enabled again";
}

struct OutcomeCase {
    const char* name;
    std::optional<std::string> chosen; // what the user chooses
    BOOL result;
    DWORD error;
    const char* file; // the buffer afterwards
};

class FileDialogOutcome : public FileDialog, public ::testing::WithParamInterface<OutcomeCase> {};

// A path that fits is copied with its NUL; a cancel, or a path one byte too long for the
// buffer, gives FALSE and leaves the buffer as it was.
TEST_P(FileDialogOutcome, ThePathChosenIsCopiedWhenItFits) {
    const OutcomeCase& c = GetParam();
    HostAnswers(c.chosen);
    EXPECT_EQ(GetOpenFileName(&record), c.result);
    EXPECT_EQ(CommDlgExtendedError(), c.error);
    EXPECT_STREQ(file, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FileDialogOutcome,
    ::testing::Values(OutcomeCase{"Chosen", "/a/b.dat", TRUE, 0, "/a/b.dat"},
                      OutcomeCase{"Cancelled", std::nullopt, FALSE, 0, "love.dat"},
                      OutcomeCase{
                          "FillsTheBuffer", "/" + std::string(62, 'x'), TRUE, 0,
                          "/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
                      OutcomeCase{"OneByteTooLong", "/" + std::string(63, 'x'), FALSE,
                                  FNERR_BUFFERTOOSMALL, "love.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

// A record that is not one, or gives no buffer, fails before anything is shown.
TEST_F(FileDialog, ABadRecordShowsNothing) {
    HostAnswers("/a/b.dat");
    OPENFILENAME wrong_size = record;
    wrong_size.lStructSize = sizeof record - 1;
    EXPECT_FALSE(GetOpenFileName(&wrong_size));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    OPENFILENAME no_buffer = record;
    no_buffer.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileName(&no_buffer));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    OPENFILENAME empty_buffer = record;
    empty_buffer.nMaxFile = 0;
    EXPECT_FALSE(GetOpenFileName(&empty_buffer));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    EXPECT_FALSE(GetOpenFileName(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    EXPECT_TRUE(host.file_dialogs.empty());
}

// Without filters, title or folder the dialog shows every file, is called "Open" and starts in
// the current folder; an unknown owner is no owner; a proposed name without its NUL is read
// within the buffer only.
TEST_F(FileDialog, MissingPartsHaveTheirDefaults) {
    HostAnswers(std::nullopt);
    record.hwndOwner = 0x7777;
    record.lpstrFilter = nullptr;
    record.lpstrTitle = nullptr;
    record.lpstrInitialDir = nullptr;
    record.Flags = 0;
    std::memset(file, 'f', sizeof file);
    EXPECT_FALSE(GetOpenFileName(&record));
    ASSERT_EQ(host.file_dialogs.size(), 1u);
    const win16::host::FileDialogLook& look = host.file_dialogs[0];
    EXPECT_EQ(look.title, "Open");
    EXPECT_TRUE(look.filters.empty());
    EXPECT_EQ(look.filter_index, 0);
    char here[4096] = "";
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(look.folder, here);
    EXPECT_EQ(look.file, std::string(sizeof file, 'f'));
    EXPECT_FALSE(look.must_exist);
}

// A filter index past the list chooses the first filter.
TEST_F(FileDialog, AFilterIndexPastTheListChoosesTheFirst) {
    HostAnswers(std::nullopt);
    record.nFilterIndex = 3;
    GetOpenFileName(&record);
    ASSERT_EQ(host.file_dialogs.size(), 1u);
    EXPECT_EQ(host.file_dialogs[0].filter_index, 0);
}

// An answerer that stands in for the dialog is told what the dialog would show; a relative path
// it types is taken from the folder shown. No dialog reaches the host.
TEST_F(FileDialog, AnAnswererInPlaceOfTheDialogTypesAPathFromTheFolderShown) {
    std::vector<win16::testing::FileDialogCall> calls;
    win16::testing::SetFileDialogAnswerer([&](const win16::testing::FileDialogCall& call) {
        calls.push_back(call);
        return std::optional<std::string>("more/../odes.dat");
    });
    ASSERT_TRUE(GetOpenFileName(&record));
    EXPECT_STREQ(file, "/srv/po\xE9mes/odes.dat");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, window);
    EXPECT_EQ(calls[0].title, "Open collection");
    ASSERT_EQ(calls[0].filters.size(), 2u);
    EXPECT_EQ(calls[0].filters[1].first, "All files");
    EXPECT_EQ(calls[0].filter_index, 1);
    EXPECT_EQ(calls[0].file, "love.dat");
    EXPECT_TRUE(host.file_dialogs.empty());
}

// While the dialog is open the layer's queue runs; a quit takes the dialog down as a cancel
// and stays pending for the program's own loop.
TEST_F(FileDialog, AQuitWhileTheDialogIsOpenCancelsItAndStaysPending) {
    PostQuitMessage(4);
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(host.file_dialogs.size(), 1u);
    MSG msg{};
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 4);
}

} // namespace
