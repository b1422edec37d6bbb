// The answerers played on the Qt host's own message boxes, file dialog and popup menus: the
// native box, dialog or menu is made and shown, the answer given in it as the user would give it,
// and it is gone again afterwards.
#include "platform/testing.h"
#include "platform/win16.h"
#include "resources/ids.h"
#include "tests/support/printers.h"
#include "tests/support/sample_menu.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class NativeAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "AnswersOwner";
        RegisterClass(&wc);
        window = CreateWindow("AnswersOwner", "Owner", WS_VISIBLE | WS_SYSMENU, 0, 0, 100, 80, 0, 0,
                              0, nullptr);
        ASSERT_NE(window, 0);
        win16::testing::SetAnswerThroughHost(true);
        // Runs the loop until it waits for input, so that the host has shown the window and
        // deleted what the cases before took down, before the widgets are counted.
        win16::testing::SetIdleHook([] { PostQuitMessage(0); });
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0))
            DispatchMessage(&msg);
        win16::testing::SetIdleHook(nullptr);
        widgets_before = win16::testing::LiveHostWidgets();
    }

    HWND window = 0;
    int widgets_before = 0;
};

struct BoxCase {
    const char* name;
    UINT style;
    int pressed; // what the answerer presses
    int result;  // what MessageBox returns
};

class NativeBoxes : public NativeAnswers, public ::testing::WithParamInterface<BoxCase> {};

// The button pressed on the box is MessageBox's result; one the box lacks closes it without a
// button, which answers Cancel where there is one and the one button otherwise. While the
// answerer plays the user the box is one more widget and its owner is disabled.
TEST_P(NativeBoxes, TheButtonPressedOnTheBoxIsTheAnswer) {
    const BoxCase& c = GetParam();
    int widgets_while_open = 0;
    BOOL owner_enabled_while_open = TRUE;
    win16::testing::SetMessageBoxAnswerer([&](const win16::testing::MessageBoxCall& call) {
        EXPECT_EQ(call.text, "Poetry index compiled.");
        widgets_while_open = win16::testing::LiveHostWidgets();
        owner_enabled_while_open = IsWindowEnabled(window);
        return c.pressed;
    });
    EXPECT_EQ(MessageBox(window, "Poetry index compiled.", "Notification", c.style), c.result);
    EXPECT_GT(widgets_while_open, widgets_before);
    EXPECT_FALSE(owner_enabled_while_open);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(win16::testing::LiveHostWidgets(), widgets_before);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NativeBoxes,
    ::testing::Values(BoxCase{"Ok", MB_OK | MB_ICONINFORMATION, IDOK, IDOK},
                      BoxCase{"No", MB_YESNO | MB_ICONQUESTION, IDNO, IDNO},
                      BoxCase{"Cancel", MB_OKCANCEL, IDCANCEL, IDCANCEL},
                      BoxCase{"Ignore", MB_ABORTRETRYIGNORE, IDIGNORE, IDIGNORE},
                      BoxCase{"YesOnOkCancel", MB_OKCANCEL, IDYES, IDCANCEL},
                      BoxCase{"CancelOnOk", MB_OK | MB_ICONEXCLAMATION, IDCANCEL, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

struct MenuCase {
    const char* name;
    UINT chosen;    // what the answerer chooses
    WPARAM command; // what reaches the window, 0 for nothing
};

class NativeMenus : public NativeAnswers, public ::testing::WithParamInterface<MenuCase> {};

// The command chosen in the native menu, in a submenu or not, is posted to the window; one of a
// greyed item, of no item or none at all dismisses the menu.
TEST_P(NativeMenus, TheCommandChosenInTheMenuIsPosted) {
    const MenuCase& c = GetParam();
    HMENU menu = MakeSampleMenu();
    win16::testing::SetPopupMenuAnswerer([&](HMENU shown, int x, int y) {
        EXPECT_EQ(shown, menu);
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 6);
        return c.chosen;
    });
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 5, 6, 0, window, nullptr));
    MSG msg{};
    if (c.command != 0) {
        ASSERT_TRUE(PeekMessage(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(msg.wParam, c.command);
    } else {
        EXPECT_FALSE(PeekMessage(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    }
    EXPECT_EQ(win16::testing::LiveHostWidgets(), widgets_before);
    DestroyMenu(menu);
}

INSTANTIATE_TEST_SUITE_P(Choices, NativeMenus,
                         ::testing::Values(MenuCase{"TopLevel", IDM_NEXT, IDM_NEXT},
                                           MenuCase{"InTheSubmenu", IDM_SWISS, IDM_SWISS},
                                           MenuCase{"Greyed", IDM_COMPILE, 0},
                                           MenuCase{"NoSuchItem", 999, 0},
                                           MenuCase{"Dismissed", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    std::optional<std::string> typed; // what the answerer types into the name field
    BOOL result;
    const char* chosen; // the file chosen, in the folder shown
};

class NativeFileDialog : public NativeAnswers, public ::testing::WithParamInterface<FileCase> {};

// A path typed into the name field of Qt's dialog and accepted chooses that file, with its
// absolute path; a bare name is taken from the folder shown. No answer cancels it. While it is
// open its owner is disabled; afterwards its widgets are gone.
TEST_P(NativeFileDialog, ThePathTypedIsTheFileChosen) {
    const FileCase& c = GetParam();
    TempFolder folder(TempFolder::Enter::No);
    folder.Write("love.dat", "#\r\n");
    folder.Write("odes.dat", "#\r\n");
    const std::optional<std::string> typed =
        c.typed && c.typed->starts_with("/") ? folder.path() + *c.typed : c.typed;
    int widgets_while_open = 0;
    BOOL owner_enabled_while_open = TRUE;
    std::string title;
    win16::testing::SetFileDialogAnswerer([&](const win16::testing::FileDialogCall& call) {
        widgets_while_open = win16::testing::LiveHostWidgets();
        owner_enabled_while_open = IsWindowEnabled(window);
        title = call.title;
        return typed;
    });
    char file[512] = "";
    OPENFILENAME record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = window;
    record.lpstrFilter = "Versola collections (*.dat)\0*.dat\0All files\0*\0";
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    record.lpstrInitialDir = folder.path().c_str();
    record.lpstrTitle = "Open collection";
    record.Flags = OFN_FILEMUSTEXIST;
    EXPECT_EQ(GetOpenFileName(&record), c.result);
    EXPECT_EQ(title, "Open collection");
    EXPECT_EQ(file, c.result ? folder.File(c.chosen) : std::string());
    EXPECT_GT(widgets_while_open, widgets_before);
    EXPECT_FALSE(owner_enabled_while_open);
    EXPECT_TRUE(IsWindowEnabled(window));
    // Runs the loop once more, so that the host deletes what it took down.
    win16::testing::SetIdleHook([] { PostQuitMessage(0); });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0))
        DispatchMessage(&msg);
    EXPECT_EQ(win16::testing::LiveHostWidgets(), widgets_before);
}

INSTANTIATE_TEST_SUITE_P(Answers, NativeFileDialog,
                         ::testing::Values(FileCase{"FullPath", "/odes.dat", TRUE, "odes.dat"},
                                           FileCase{"BareName", "love.dat", TRUE, "love.dat"},
                                           FileCase{"Cancelled", std::nullopt, FALSE, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
