// The main window's behaviour with the whole program running in-process: the system menu that
// start-up builds, the popup on the right button, the commands, the keys, the About box, the
// restore from the icon and the copy to the clipboard.
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "display/display.h"
#include "platform/core/handles.h"
#include "platform/host/host_events.h"
#include "resources/font_families.h"
#include "resources/ids.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Two poems, the second of two pages; CR LF line ends. The second starts at offset 75.
const std::string kTwoPoems = "@T Rain\r\n@A Anonymous\r\nSoft rain on the roof,\r\n\r\n"
                              "soft rain on the sea.\r\n#\r\n@T Snow\r\nWhite fields,\r\n@P\r\n"
                              "white sky.\r\n";
// The file edited to hold one other poem: what a fresh load finds once the file has changed
// (the index is compiled anew for it first), which tells a new load from a page turn within
// the poem already loaded.
const std::string kHail = "@T Hail\r\nIce.\r\n";

// Index files that name one of the two poems, so that every random choice is known.
const char kRainIndex[] = "1\n\n0\n";
const char kSnowIndex[] = "1\n\n75\n";

// The two poems as the desktop's clipboard holds them: no markup, LF line ends.
const char kRainText[] = "Rain\nAnonymous\nSoft rain on the roof,\n\nsoft rain on the sea.\n";
const char kSnowText[] = "Snow\nWhite fields,\n\nwhite sky.\n";

// The client area of the main window.
RECT Client() {
    RECT r{};
    GetClientRect(GlobalWindow, &r);
    return r;
}

// Whether the poem buffer holds the poem with this first line.
bool Shows(const char* first_line) {
    return std::strncmp(collection.poem_buffer, first_line, std::strlen(first_line)) == 0;
}

// Expects the window fitted to the page last laid out: client area and bitmap.
void ExpectFitted() {
    RECT client = Client();
    EXPECT_EQ(client.right, Program().fit.poem_width + 60);
    EXPECT_EQ(client.bottom, Program().fit.poem_height + 60);
    EXPECT_NE(Program().bitmap, 0);
}

// A key posted to the main window as a bare key-down; TranslateMessage makes its character.
void PostKey(WPARAM virtual_key) {
    PostMessage(GlobalWindow, WM_KEYDOWN, virtual_key, 1);
}

// A key pressed and released as the desktop reports it, with the text it types.
void PressKey(WPARAM virtual_key, const std::u16string& text) {
    win16::QueueKeyDown(GlobalWindow, virtual_key, false, false, text);
    win16::QueueKeyUp(GlobalWindow, virtual_key, false);
}

// A click of the right button at a point of the client area.
void RightClick(int x, int y) {
    PostMessage(GlobalWindow, WM_RBUTTONDOWN, 0, MAKELONG(x, y));
}

// Alt+Space: opens the window's system menu.
void AltSpace() {
    PostMessage(GlobalWindow, WM_SYSKEYDOWN, VK_SPACE, LPARAM{1} << 29);
}

// A menu command, as the popup menu posts it.
void PostCommand(WPARAM id) {
    PostMessage(GlobalWindow, WM_COMMAND, id, 0);
}

// A system command, as the desktop or the system menu posts it.
void PostSystemCommand(WPARAM command) {
    PostMessage(GlobalWindow, WM_SYSCOMMAND, command, 0);
}

class Commands : public ::testing::Test {
  protected:
    void SetUp() override { setenv("WININI", folder.File("win.ini").c_str(), 1); }

    void TearDown() override {
        win16::testing::SetPopupMenuAnswerer(nullptr);
        win16::testing::SetDialogAnswerer(nullptr);
        win16::testing::SetFileDialogAnswerer(nullptr);
    }

    // Runs the program through all its steps; its exit code.
    int RunAllSteps(int nCmdShow) {
        int code = program.Run(nCmdShow);
        EXPECT_EQ(program.StepsRun(), program.StepCount()) << "the program ended early";
        return code;
    }

    // Writes a data file and an index file.
    void Collection(const std::string& data, const char* index) {
        folder.Write("versola.dat", data);
        folder.Write("versola.idx", index);
    }

    // Answers every dialog: records its name, and Ok on the About box, Cancel on the Search
    // dialog.
    void AnswerDialogsAndRecord() {
        win16::testing::SetDialogAnswerer([this](HWND hDlg, LPCSTR name) {
            dialogs.push_back(name);
            win16::testing::ClickDialogItem(
                hDlg, std::strcmp(name, "DIALOG_1") == 0 ? IDC_ABOUT_OK : IDC_SEARCH_CANCEL);
        });
    }

    TempFolder folder;
    ProgramRun program;
    std::vector<std::string> dialogs;
};

// --- The system menu -----------------------------------------------------------------------

TEST_F(Commands, TheSystemMenuLacksSizeAndMaximizeAndEndsWithTheProgramMenu) {
    Collection(kTwoPoems, kRainIndex);
    program.Then([&] {
        HMENU system = GetSystemMenu(GlobalWindow, FALSE);
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(system); ++i)
            ids.push_back(GetMenuItemID(system, i));
        EXPECT_EQ(ids,
                  (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_MINIMIZE, 0, SC_CLOSE, 0, 0xFFFF}));
        ASSERT_NE(PopupMenu, 0);
        EXPECT_EQ(GetSubMenu(system, 6), PopupMenu);
        char text[40] = "";
        GetMenuString(system, 6, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "Versola Options");
        // The submenu is the program menu itself, whole.
        EXPECT_EQ(GetMenuItemCount(PopupMenu), 17);
        EXPECT_EQ(GetMenuItemID(PopupMenu, 0), 101u);
        EXPECT_EQ(GetMenuItemID(PopupMenu, 3), UINT{IDM_PREVIOUS_POEM});
        EXPECT_EQ(GetMenuItemID(PopupMenu, 4), UINT{IDM_OPEN});
        EXPECT_EQ(GetMenuItemID(PopupMenu, 16), 104u);
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

// --- The popup menu and the "Versola Options" submenu --------------------------------------

enum class Opener { RightButton, SystemMenu, ContextMenuKey, ShiftF10 };

struct MenuCase {
    const char* name;
    Opener opener;
    UINT id;
    bool from_second_page;
    void (*check)();
};

const MenuCase kMenuCases[] = {
    {"NextPageFromThePopup", Opener::RightButton, IDM_NEXT, false,
     [] { EXPECT_EQ(Program().page_table.current_page, 1); }},
    {"NextPageFromTheSystemMenu", Opener::SystemMenu, IDM_NEXT, false,
     [] { EXPECT_EQ(Program().page_table.current_page, 1); }},
    {"PreviousPageFromThePopup", Opener::RightButton, IDM_PREVIOUS, true,
     [] { EXPECT_EQ(Program().page_table.current_page, 0); }},
    {"PreviousPageFromTheSystemMenu", Opener::SystemMenu, IDM_PREVIOUS, true,
     [] { EXPECT_EQ(Program().page_table.current_page, 0); }},
    {"SwissFromThePopup", Opener::RightButton, IDM_SWISS, false,
     [] { EXPECT_STREQ(DesiredFont, "Swiss"); }},
    {"SwissFromTheSystemMenu", Opener::SystemMenu, IDM_SWISS, false,
     [] { EXPECT_STREQ(DesiredFont, "Swiss"); }},
    {"BiggerTextFromThePopup", Opener::RightButton, IDM_BIGGER, false,
     [] { EXPECT_GT(desired_char_height, 18); }},
    {"SmallerTextFromTheSystemMenu", Opener::SystemMenu, IDM_SMALLER, false,
     [] { EXPECT_LT(desired_char_height, 18); }},
    {"CopyFromThePopupOnTheSecondPage", Opener::RightButton, IDM_COPY, true,
     [] { EXPECT_EQ(win16::testing::ClipboardText(), kSnowText); }},
    {"NextPageFromTheContextMenuKey", Opener::ContextMenuKey, IDM_NEXT, false,
     [] { EXPECT_EQ(Program().page_table.current_page, 1); }},
    {"PreviousPageFromShiftF10", Opener::ShiftF10, IDM_PREVIOUS, true,
     [] { EXPECT_EQ(Program().page_table.current_page, 0); }},
    {"CopyFromShiftF10OnTheSecondPage", Opener::ShiftF10, IDM_COPY, true,
     [] { EXPECT_EQ(win16::testing::ClipboardText(), kSnowText); }},
};

class CommandsFromMenus : public Commands, public ::testing::WithParamInterface<int> {};

TEST_P(CommandsFromMenus, TheItemChosenRunsItsCommand) {
    const MenuCase& c = kMenuCases[GetParam()];
    // Away from the screen's corner, so that client and screen points differ.
    folder.Write("win.ini", "[Versola]\r\nFont=Roman\r\nTextSize=18\r\nX=100\r\nY=50\r\n");
    Collection(kTwoPoems, kSnowIndex);
    struct Shown {
        HMENU menu;
        int x, y;
    };
    std::vector<Shown> shown;
    win16::testing::SetPopupMenuAnswerer([&](HMENU menu, int x, int y) {
        shown.push_back({menu, x, y});
        return c.id;
    });
    if (c.from_second_page)
        program.Then([] { PostKey(VK_SPACE); });
    HBITMAP before = 0;
    program.Then([&] {
        EXPECT_EQ(Program().page_table.current_page, c.from_second_page ? 1 : 0);
        before = Program().bitmap;
        switch (c.opener) {
        case Opener::RightButton:
            RightClick(37, 21);
            break;
        case Opener::SystemMenu:
            AltSpace();
            break;
        case Opener::ContextMenuKey:
            PressKey(VK_APPS, u"");
            break;
        case Opener::ShiftF10:
            win16::QueueKeyDown(GlobalWindow, VK_SHIFT, false, false, u"", true);
            win16::QueueKeyDown(GlobalWindow, VK_F10, false, false, u"", true);
            win16::QueueKeyUp(GlobalWindow, VK_SHIFT, false, false);
            win16::QueueKeyUp(GlobalWindow, VK_F10, false, false);
            break;
        }
    });
    program.Then([&] {
        ASSERT_EQ(shown.size(), 1u);
        if (c.opener != Opener::SystemMenu) {
            // The right button opens the popup at the pointer, the keyboard at the top-left
            // corner of the page inside the frame.
            EXPECT_EQ(shown[0].menu, PopupMenu);
            POINT screen = c.opener == Opener::RightButton ? POINT{37, 21} : POINT{16, 16};
            POINT client = screen;
            ClientToScreen(GlobalWindow, &screen);
            EXPECT_NE(screen.x, client.x);
            EXPECT_EQ(shown[0].x, screen.x);
            EXPECT_EQ(shown[0].y, screen.y);
        } else {
            EXPECT_EQ(shown[0].menu, GetSystemMenu(GlobalWindow, FALSE));
        }
        c.check();
        if (c.id != IDM_COPY) {
            EXPECT_NE(Program().bitmap, before) << "the window is fitted again";
            ExpectFitted();
        }
        EXPECT_TRUE(Shows("@T Snow"));
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
    EXPECT_TRUE(program.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Items, CommandsFromMenus,
                         ::testing::Range(0, static_cast<int>(std::size(kMenuCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kMenuCases[info.param].name);
                         });

TEST_F(Commands, APopupClosedWithoutAChoiceRunsNothing) {
    Collection(kTwoPoems, kSnowIndex);
    int shown = 0;
    win16::testing::SetPopupMenuAnswerer([&](HMENU, int, int) -> UINT {
        ++shown;
        return 0;
    });
    HBITMAP before = 0;
    program.Then([&] {
        before = Program().bitmap;
        RightClick(5, 5);
    });
    program.Then([&] {
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Program().bitmap, before);
        EXPECT_EQ(Program().page_table.current_page, 0);
        EXPECT_TRUE(IsWindow(GlobalWindow));
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

// --- Commands ------------------------------------------------------------------------------

TEST_F(Commands, OnlyTheEighteenIdentifiersAreCommandsAndOthersChangeNothing) {
    Collection(kTwoPoems, kSnowIndex);
    AnswerDialogsAndRecord();
    program.Then([&] {
        for (WORD id : {WORD{0}, WORD{100}, WORD{IDM_OPEN + 1}, WORD{0xFFFF}, WORD{SC_CLOSE},
                        WORD{SC_RESTORE}}) {
            SCOPED_TRACE(id);
            HBITMAP before = Program().bitmap;
            HFONT font = Program().fonts.NormalFont;
            std::string poem = collection.poem_buffer;
            EXPECT_EQ(Program().Command(id), 0);
            EXPECT_EQ(SendMessage(GlobalWindow, WM_COMMAND, id, 0), 0);
            EXPECT_TRUE(IsWindow(GlobalWindow));
            EXPECT_TRUE(IsWindowVisible(GlobalWindow));
            EXPECT_EQ(Program().bitmap, before);
            EXPECT_EQ(Program().fonts.NormalFont, font);
            EXPECT_EQ(collection.poem_buffer, poem);
            EXPECT_EQ(Program().page_table.current_page, 0);
        }
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(program.boxes().empty());
}

TEST_F(Commands, EveryCommandFromNextToOpenRunsAndAnswersOne) {
    Collection(kTwoPoems, kSnowIndex);
    AnswerDialogsAndRecord();
    int file_dialogs = 0;
    win16::testing::SetFileDialogAnswerer(
        [&](const win16::testing::FileDialogCall&) -> std::optional<std::string> {
            ++file_dialogs;
            return std::nullopt;
        });
    program.Then([&] {
        for (WORD id : {IDM_NEXT, IDM_COMPILE, IDM_ABOUT, IDM_BIGGER, IDM_SMALLER, IDM_ROMAN,
                        IDM_SWISS, IDM_MODERN, IDM_SCRIPT, IDM_DECORATIVE, IDM_ANY, IDM_PREVIOUS,
                        IDM_SEARCH, IDM_NEXT_MATCH, IDM_COPY, IDM_PREVIOUS_POEM, IDM_OPEN}) {
            EXPECT_EQ(Program().Command(id), 1) << id;
        }
        EXPECT_EQ(file_dialogs, 1);
        EXPECT_EQ(dialogs, (std::vector<std::string>{"DIALOG_1", "DIALOG_2", "DIALOG_2"}));
        EXPECT_EQ(program.BoxTexts(), (std::vector<std::string>{"Poetry index compiled."}));
        EXPECT_EQ(Program().Command(IDM_EXIT), 1);
        EXPECT_FALSE(IsWindow(GlobalWindow));
    });
    program.Then([] { ADD_FAILURE() << "the program went on after Exit"; });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_EQ(program.StepsRun(), 1u);
}

struct FamilyCase {
    const char* name;
    WORD id;
    const char* family;
    const char* family_before;
};

const FamilyCase kFamilyCases[] = {
    {"Roman", IDM_ROMAN, "Roman", "Swiss"},
    {"Swiss", IDM_SWISS, "Swiss", "Roman"},
    {"Modern", IDM_MODERN, "Modern", "Swiss"},
    {"Script", IDM_SCRIPT, "Script", "Swiss"},
    {"Decorative", IDM_DECORATIVE, "Decorative", "Swiss"},
    {"Any", IDM_ANY, "Any", "Swiss"},
    {"TheFamilyInUse", IDM_SWISS, "Swiss", "Swiss"},
};

class FontFamilyCommands : public Commands, public ::testing::WithParamInterface<int> {};

TEST_P(FontFamilyCommands, SelectTheFamilyRemakeTheFontsAndRefitTheWindow) {
    const FamilyCase& c = kFamilyCases[GetParam()];
    folder.Write("win.ini", std::string("[Versola]\r\nFont=") + c.family_before + "\r\n");
    Collection(kTwoPoems, kRainIndex);
    HFONT fonts_before[3] = {};
    HBITMAP bitmap_before = 0;
    program.Then([&] {
        EXPECT_STREQ(DesiredFont, c.family_before);
        fonts_before[0] = Program().fonts.NormalFont;
        fonts_before[1] = Program().fonts.BoldFont;
        fonts_before[2] = Program().fonts.ItalicFont;
        bitmap_before = Program().bitmap;
        // Sent, so that what it shows is looked at before the loop could paint anything.
        EXPECT_EQ(SendMessage(GlobalWindow, WM_COMMAND, c.id, 0), 0);
        EXPECT_STREQ(DesiredFont, c.family);
        HFONT fonts_after[3] = {Program().fonts.NormalFont, Program().fonts.BoldFont,
                                Program().fonts.ItalicFont};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(fonts_after[i], 0) << i;
            EXPECT_NE(fonts_after[i], fonts_before[i]) << "font " << i << " is made anew";
        }
        EXPECT_NE(Program().bitmap, bitmap_before) << "the page is drawn anew";
        ExpectFitted();
        // Repainted before the command returns: the frame's dark grey bar in the middle of the
        // top edge.
        EXPECT_EQ(win16::testing::ClientPixel(GlobalWindow, Client().right / 2, 5),
                  RGB(128, 128, 128));
        EXPECT_TRUE(Shows("@T Rain"));
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
    EXPECT_NE(folder.Read("win.ini").find(std::string("Font=") + c.family), std::string::npos);
}

// Every family of the program's family table has its case above, by its command and its name.
TEST(FontFamilyTable, EveryFamilyHasACommandCase) {
    for (const FontFamilyChoice& choice : kFontFamilies) {
        const bool has_case =
            std::any_of(std::begin(kFamilyCases), std::end(kFamilyCases), [&](const FamilyCase& c) {
                return c.id == choice.id && std::strcmp(c.family, choice.name) == 0;
            });
        EXPECT_TRUE(has_case) << choice.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FontFamilyCommands,
                         ::testing::Range(0, static_cast<int>(std::size(kFamilyCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kFamilyCases[info.param].name);
                         });

// Compile index rebuilds the index but leaves index_ok as start-up set it.
class CompileIndex : public Commands, public ::testing::WithParamInterface<bool> {};

TEST_P(CompileIndex, ReportsTheIndexCompiledAndLeavesTheIndexStateAsItWas) {
    const bool collection_at_start = GetParam();
    if (collection_at_start)
        Collection(kTwoPoems, kRainIndex);
    const int index_ok_expected = collection_at_start ? 1 : 0;
    size_t boxes_at_start = 0;
    program.Then([&] {
        EXPECT_EQ(collection.index_ok, index_ok_expected);
        boxes_at_start = program.boxes().size();
        if (!collection_at_start)
            folder.Write("versola.dat", kTwoPoems);
        PostCommand(IDM_COMPILE);
    });
    program.Then([&] {
        ASSERT_EQ(program.boxes().size(), boxes_at_start + 1);
        EXPECT_EQ(program.boxes().back().text, "Poetry index compiled.");
        EXPECT_EQ(program.boxes().back().caption, "Notification");
        EXPECT_EQ(collection.index_ok, index_ok_expected);
        EXPECT_EQ(collection.nitems, 2);
        EXPECT_EQ(folder.Read("versola.idx"), "2\n\n0\n75\n");
        PostKey(VK_SPACE);
    });
    program.Then([&] {
        EXPECT_EQ(program.boxes().size(), boxes_at_start + 1);
        if (collection_at_start) {
            EXPECT_TRUE(Shows("@T Rain") || Shows("@T Snow"));
        } else {
            EXPECT_EQ(collection.poem_buffer[0], '\0') << "no poem until the program starts again";
            EXPECT_EQ(collection.index_ptr, -1);
        }
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

INSTANTIATE_TEST_SUITE_P(StartUps, CompileIndex, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithTheCollection"
                                                           : "WithoutAnyFiles");
                         });

// --- Ending the program --------------------------------------------------------------------

struct CloseCase {
    const char* name;
    void (*close)();
};

const CloseCase kCloseCases[] = {
    {"EscapeKey", [] { PostKey(VK_ESCAPE); }},
    {"ExitCommand", [] { PostCommand(IDM_EXIT); }},
    {"ExitFromThePopup",
     [] {
         win16::testing::SetPopupMenuAnswerer([](HMENU, int, int) -> UINT { return IDM_EXIT; });
         RightClick(10, 10);
     }},
    {"ExitFromTheSystemMenu", [] { PostSystemCommand(IDM_EXIT); }},
    {"CloseOnTheSystemMenu", [] { PostSystemCommand(SC_CLOSE); }},
};

class Closing : public Commands, public ::testing::WithParamInterface<int> {};

TEST_P(Closing, EndsTheProgramWithZeroAndWritesThePreferences) {
    const CloseCase& c = kCloseCases[GetParam()];
    Collection(kTwoPoems, kRainIndex);
    Fonts fonts;
    program.Then([&] {
        EXPECT_FALSE(folder.Exists("win.ini"));
        desired_char_height = 22;
        fonts = Program().fonts;
        c.close();
    });
    program.Then([] { ADD_FAILURE() << "the program went on after its window was closed"; });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_EQ(program.StepsRun(), 1u);
    EXPECT_FALSE(IsWindow(GlobalWindow));
    for (HFONT font : {fonts.NormalFont, fonts.BoldFont, fonts.ItalicFont}) {
        EXPECT_NE(font, 0);
        EXPECT_EQ(win16::HandleKind(font), win16::ObjectKind::None) << "the fonts were released";
    }
    std::string ini = folder.Read("win.ini");
    for (const char* line : {"[Versola]", "TextSize=22", "Font=Swiss", "X=0", "Y=0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         ::testing::Range(0, static_cast<int>(std::size(kCloseCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kCloseCases[info.param].name);
                         });

// --- Keys ----------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    WPARAM key;
    bool from_second_page;
    int page_after;
    bool refits;
};

const KeyCase kKeyCases[] = {
    {"SpaceShowsTheNextPage", VK_SPACE, false, 1, true},
    {"PageDownShowsTheNextPage", VK_NEXT, false, 1, true},
    {"PageUpShowsThePreviousPage", VK_PRIOR, true, 0, true},
    {"PageUpOnTheFirstPageChangesNothing", VK_PRIOR, false, 0, false},
    {"HomeChangesNothing", VK_HOME, true, 1, false},
    {"DownArrowChangesNothing", VK_DOWN, false, 0, false},
    {"ALetterChangesNothing", 'A', false, 0, false},
};

class Keys : public Commands, public ::testing::WithParamInterface<int> {};

TEST_P(Keys, MoveThroughThePagesOfThePoem) {
    const KeyCase& c = kKeyCases[GetParam()];
    Collection(kTwoPoems, kSnowIndex);
    AnswerDialogsAndRecord();
    if (c.from_second_page)
        program.Then([] { PostKey(VK_SPACE); });
    HBITMAP before = 0;
    RECT client_before{};
    program.Then([&] {
        EXPECT_EQ(Program().page_table.current_page, c.from_second_page ? 1 : 0);
        before = Program().bitmap;
        client_before = Client();
        PostKey(c.key);
    });
    program.Then([&] {
        EXPECT_EQ(Program().page_table.current_page, c.page_after);
        EXPECT_EQ(Program().page_table.paging, c.page_after == 0 ? 1 : 0)
            << "only the first page ends in a break";
        EXPECT_EQ(Program().bitmap != before, c.refits);
        ExpectFitted();
        if (!c.refits) {
            EXPECT_EQ(Client().right, client_before.right);
            EXPECT_EQ(Client().bottom, client_before.bottom);
        }
        EXPECT_TRUE(Shows("@T Snow"));
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(program.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Keys, ::testing::Range(0, static_cast<int>(std::size(kKeyCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kKeyCases[info.param].name);
                         });

class KeysOnTheLastPage : public Commands, public ::testing::WithParamInterface<WPARAM> {};

TEST_P(KeysOnTheLastPage, LoadANewRandomPoem) {
    Collection(kTwoPoems, kSnowIndex);
    program.Then([] { PostKey(VK_SPACE); });
    program.Then([&] {
        EXPECT_EQ(Program().page_table.current_page, 1);
        EXPECT_EQ(Program().page_table.paging, 0);
        folder.Write("versola.dat", kHail);
        PostKey(GetParam());
    });
    program.Then([&] {
        EXPECT_EQ(Program().page_table.current_page, 0);
        EXPECT_TRUE(Shows("@T Hail")) << collection.poem_buffer;
        ExpectFitted();
        EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{"Poetry index compiled."});
        EXPECT_EQ(folder.Read("versola.idx"), "1\n\n0\n");
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

INSTANTIATE_TEST_SUITE_P(NextKeys, KeysOnTheLastPage, ::testing::Values(VK_SPACE, VK_NEXT),
                         [](const ::testing::TestParamInfo<WPARAM>& info) {
                             return std::string(info.param == VK_SPACE ? "Space" : "PageDown");
                         });

// How a character reaches the window: as a bare key-down that TranslateMessage types in small
// letters, or as the desktop reports a key with the text it types (Shift+S types "S").
enum class Typed { BareKeyDown, KeyWithText };

struct CharCase {
    const char* name;
    Typed typed;
    WPARAM key;
    const char16_t* text;
    const char* search_before;
    bool opens_dialog;
};

const CharCase kCharCases[] = {
    {"SmallSOpensTheSearch", Typed::BareKeyDown, 'S', u"", "", true},
    {"CapitalSOpensTheSearch", Typed::KeyWithText, 'S', u"S", "", true},
    {"SmallSWithAStringOpensTheSearch", Typed::BareKeyDown, 'S', u"", "snow", true},
    {"CapitalSWithAStringOpensTheSearch", Typed::KeyWithText, 'S', u"S", "snow", true},
    {"SmallNWithoutAStringOpensTheSearch", Typed::BareKeyDown, 'N', u"", "", true},
    {"CapitalNWithoutAStringOpensTheSearch", Typed::KeyWithText, 'N', u"N", "", true},
    {"SmallNWithAStringSearchesOn", Typed::BareKeyDown, 'N', u"", "snow", false},
    {"CapitalNWithAStringSearchesOn", Typed::KeyWithText, 'N', u"N", "snow", false},
    {"AnotherLetterDoesNothing", Typed::KeyWithText, 'X', u"x", "snow", false},
};

class Characters : public Commands, public ::testing::WithParamInterface<int> {};

TEST_P(Characters, SAlwaysAsksForAStringAndNOnlyWithoutOne) {
    const CharCase& c = kCharCases[GetParam()];
    Collection(kTwoPoems, kRainIndex);
    AnswerDialogsAndRecord();
    program.Then([&] {
        std::strcpy(collection.search_string, c.search_before);
        if (c.typed == Typed::BareKeyDown)
            PostKey(c.key);
        else
            PressKey(c.key, c.text);
    });
    program.Then([&] {
        EXPECT_EQ(dialogs.size(), c.opens_dialog ? 1u : 0u);
        if (c.opens_dialog) {
            EXPECT_EQ(dialogs[0], "DIALOG_2");
        }
        // Searching on for "snow" finds the second poem; a cancelled dialog keeps the first.
        bool searched_on = !c.opens_dialog && (c.key == 'N');
        EXPECT_TRUE(Shows(searched_on ? "@T Snow" : "@T Rain")) << collection.poem_buffer;
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
    EXPECT_TRUE(program.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Characters,
                         ::testing::Range(0, static_cast<int>(std::size(kCharCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kCharCases[info.param].name);
                         });

// --- The About box -------------------------------------------------------------------------

struct AboutCase {
    const char* name;
    void (*act)(HWND hDlg);
    bool ends;
};

const AboutCase kAboutCases[] = {
    {"OkButtonEndsIt", [](HWND hDlg) { win16::testing::ClickDialogItem(hDlg, IDC_ABOUT_OK); },
     true},
    {"EnterOnOkEndsIt", [](HWND hDlg) { win16::testing::PressDialogKey(hDlg, VK_RETURN); }, true},
    {"EscapeLeavesItOpen", [](HWND hDlg) { win16::testing::PressDialogKey(hDlg, VK_ESCAPE); },
     false},
    {"CloseButtonLeavesItOpen", [](HWND hDlg) { win16::testing::PressDialogCloseButton(hDlg); },
     false},
    {"CancelCommandLeavesItOpen", [](HWND hDlg) { SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0); },
     false},
};

class AboutBox : public Commands, public ::testing::WithParamInterface<int> {};

TEST_P(AboutBox, EndsOnlyThroughItsOkButton) {
    const AboutCase& c = kAboutCases[GetParam()];
    Collection(kTwoPoems, kRainIndex);
    std::vector<std::string> names;
    int calls = 0;
    bool open_after_act = false;
    win16::testing::SetDialogAnswerer([&](HWND hDlg, LPCSTR name) {
        ++calls;
        names.push_back(name);
        if (calls == 1) {
            char caption[40] = "";
            GetWindowText(hDlg, caption, sizeof caption);
            EXPECT_STREQ(caption, "About Versola");
            c.act(hDlg);
        } else if (calls == 2) {
            open_after_act = IsWindow(hDlg);
            win16::testing::ClickDialogItem(hDlg, IDC_ABOUT_OK);
        } else {
            ADD_FAILURE() << "the Ok button did not end the About box";
            EndDialog(hDlg, 0);
        }
    });
    program.Then([] { PostCommand(IDM_ABOUT); });
    program.Then([&] {
        EXPECT_EQ(calls, c.ends ? 1 : 2);
        EXPECT_EQ(open_after_act, !c.ends);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "DIALOG_1");
        EXPECT_TRUE(IsWindow(GlobalWindow));
        EXPECT_TRUE(Shows("@T Rain"));
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AboutBox,
                         ::testing::Range(0, static_cast<int>(std::size(kAboutCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kAboutCases[info.param].name);
                         });

// --- The system menu by window state ------------------------------------------------------

// The system commands the desktop gives before Alt+Space opens the system menu, and the items
// that are then enabled: Restore only while iconic, Move and Minimize only while not.
struct SystemMenuCase {
    const char* name;
    std::vector<WPARAM> commands;
    bool restore, move, minimize;
};

void PrintTo(const SystemMenuCase& c, std::ostream* os) {
    *os << c.name;
}

const SystemMenuCase kSystemMenuCases[] = {
    {"Normal", {}, false, true, true},
    {"Minimized", {SC_MINIMIZE}, true, false, false},
    {"MinimizedAndRestored", {SC_MINIMIZE, SC_RESTORE}, false, true, true},
    {"MinimizedTwice", {SC_MINIMIZE, SC_RESTORE, SC_MINIMIZE}, true, false, false},
};

class SystemMenuStates : public Commands, public ::testing::WithParamInterface<SystemMenuCase> {};

TEST_P(SystemMenuStates, GreyWhatTheWindowsStateLeavesNothingToDoFor) {
    const SystemMenuCase& c = GetParam();
    Collection(kTwoPoems, kSnowIndex);
    bool shown = false;
    win16::testing::SetPopupMenuAnswerer([&](HMENU menu, int, int) -> UINT {
        shown = true;
        auto enabled = [menu](WPARAM command) {
            return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) == 0;
        };
        EXPECT_EQ(enabled(SC_RESTORE), c.restore);
        EXPECT_EQ(enabled(SC_MOVE), c.move);
        EXPECT_EQ(enabled(SC_MINIMIZE), c.minimize);
        EXPECT_TRUE(enabled(SC_CLOSE));
        // The program's own submenu is always there, whole and enabled.
        EXPECT_EQ(GetMenuState(menu, 6, MF_BYPOSITION), MF_POPUP);
        EXPECT_EQ(GetMenuState(menu, IDM_NEXT, MF_BYCOMMAND), MF_ENABLED);
        return 0;
    });
    for (WPARAM command : c.commands)
        program.Then([command] { PostSystemCommand(command); });
    program.Then([] { AltSpace(); });
    program.Then([&] {
        EXPECT_TRUE(shown);
        EXPECT_EQ(IsIconic(GlobalWindow) != FALSE, c.restore);
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SystemMenuStates, ::testing::ValuesIn(kSystemMenuCases),
                         [](const ::testing::TestParamInfo<SystemMenuCase>& info) {
                             return std::string(info.param.name);
                         });

// --- The window behind a dialog ------------------------------------------------------------

// While the About box is open the main window takes no keys from the desktop, and the desktop
// iconifying and restoring it with its dialog turns no page; afterwards it takes both again.
TEST_F(Commands, NothingTurnsThePageBehindAnOpenDialog) {
    Collection(kTwoPoems, kSnowIndex);
    int calls = 0;
    bool enabled_in_dialog = true, iconic_in_dialog = false;
    win16::testing::SetDialogAnswerer([&](HWND hDlg, LPCSTR) {
        if (++calls == 1) {
            enabled_in_dialog = IsWindowEnabled(GlobalWindow) != FALSE;
            PressKey(VK_SPACE, u" ");
            win16::QueueSystemCommand(GlobalWindow, SC_MINIMIZE);
            iconic_in_dialog = IsIconic(GlobalWindow) != FALSE;
            win16::QueueSystemCommand(GlobalWindow, SC_RESTORE);
            return;
        }
        win16::testing::ClickDialogItem(hDlg, IDC_ABOUT_OK);
    });
    HBITMAP before = 0;
    program.Then([&] {
        before = Program().bitmap;
        PostCommand(IDM_ABOUT);
    });
    program.Then([&] {
        EXPECT_GE(calls, 2);
        EXPECT_FALSE(enabled_in_dialog);
        EXPECT_TRUE(iconic_in_dialog);
        EXPECT_TRUE(IsWindowEnabled(GlobalWindow));
        EXPECT_FALSE(IsIconic(GlobalWindow));
        EXPECT_EQ(Program().page_table.current_page, 0);
        EXPECT_EQ(Program().bitmap, before) << "the page was not laid out again";
        PressKey(VK_SPACE, u" ");
    });
    program.Then([] { EXPECT_EQ(Program().page_table.current_page, 1); });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

// --- Restoring from the icon ---------------------------------------------------------------

TEST_F(Commands, StartedMinimizedTheFirstRestoreShowsAFittedPoemWithTheFocus) {
    Collection(kTwoPoems, kRainIndex);
    program.Then([] {
        EXPECT_TRUE(IsIconic(GlobalWindow));
        EXPECT_EQ(collection.poem_buffer[0], '\0');
        EXPECT_EQ(Program().bitmap, 0);
        EXPECT_NE(GetFocus(), GlobalWindow);
        PostSystemCommand(SC_RESTORE);
    });
    program.Then([] {
        EXPECT_TRUE(IsWindowVisible(GlobalWindow));
        EXPECT_FALSE(IsIconic(GlobalWindow));
        EXPECT_TRUE(Shows("@T Rain"));
        EXPECT_EQ(Program().page_table.current_page, 0);
        ExpectFitted();
        EXPECT_GT(Client().right, 60);
        EXPECT_EQ(GetFocus(), GlobalWindow);
        EXPECT_EQ(win16::testing::ClientPixel(GlobalWindow, Client().right / 2, 5),
                  RGB(128, 128, 128));
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWMINNOACTIVE), 0);
    EXPECT_TRUE(program.boxes().empty());
}

TEST_F(Commands, RestoreKeepsTheWindowHiddenUntilTheNextPoemIsReady) {
    // No data file: the load during the restore reports it, and the box shows while the window
    // is still hidden, already restored from its icon.
    folder.Write("versola.idx", kRainIndex);
    bool visible_at_box = true, iconic_at_box = true;
    program.Then([&] {
        win16::testing::SetMessageBoxAnswerer([&](const win16::testing::MessageBoxCall& call) {
            EXPECT_EQ(call.text, "Data file versola.dat not found.");
            visible_at_box = IsWindowVisible(GlobalWindow);
            iconic_at_box = IsIconic(GlobalWindow);
            return IDOK;
        });
        PostSystemCommand(SC_RESTORE);
    });
    program.Then([&] {
        EXPECT_FALSE(visible_at_box);
        EXPECT_FALSE(iconic_at_box);
        EXPECT_TRUE(IsWindowVisible(GlobalWindow));
        EXPECT_FALSE(IsIconic(GlobalWindow));
        ExpectFitted();
        EXPECT_EQ(GetFocus(), GlobalWindow);
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWMINNOACTIVE), 0);
}

TEST_F(Commands, RestoreShowsTheNextPageThenOnTheLastPageANewPoem) {
    Collection(kTwoPoems, kSnowIndex);
    program.Then([] { PostSystemCommand(SC_MINIMIZE); });
    program.Then([] {
        EXPECT_TRUE(IsIconic(GlobalWindow));
        EXPECT_EQ(Program().page_table.current_page, 0);
        PostSystemCommand(SC_RESTORE);
    });
    program.Then([&] {
        EXPECT_FALSE(IsIconic(GlobalWindow));
        EXPECT_TRUE(IsWindowVisible(GlobalWindow));
        EXPECT_EQ(Program().page_table.current_page, 1);
        ExpectFitted();
        folder.Write("versola.dat", kHail);
        PostSystemCommand(SC_MINIMIZE);
    });
    program.Then([] { PostSystemCommand(SC_RESTORE); });
    program.Then([] {
        EXPECT_FALSE(IsIconic(GlobalWindow));
        EXPECT_EQ(Program().page_table.current_page, 0);
        EXPECT_TRUE(Shows("@T Hail")) << collection.poem_buffer;
        ExpectFitted();
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

TEST_F(Commands, ARestoreCommandWithItsLowBitsSetIsLeftToTheDesktop) {
    Collection(kTwoPoems, kSnowIndex);
    program.Then([] { PostSystemCommand(SC_MINIMIZE); });
    program.Then([] { PostSystemCommand(SC_RESTORE | 2); });
    program.Then([] {
        EXPECT_FALSE(IsIconic(GlobalWindow));
        EXPECT_TRUE(IsWindowVisible(GlobalWindow));
        EXPECT_EQ(Program().page_table.current_page, 0) << "restored without moving on";
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

// --- Copy ----------------------------------------------------------------------------------

// Puts text on the clipboard as another program would have left it.
void LeaveOnClipboard(const char* text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    OpenClipboard(0);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

TEST_F(Commands, CopyPutsThePoemWithoutMarkupOnTheClipboard) {
    Collection(kTwoPoems, kRainIndex);
    program.Then([] {
        LeaveOnClipboard("left over");
        PostCommand(IDM_COPY);
    });
    program.Then([] {
        EXPECT_EQ(win16::testing::ClipboardText(), kRainText);
        EXPECT_TRUE(Shows("@T Rain")) << "the poem buffer is left as it was";
    });
    EXPECT_EQ(RunAllSteps(SW_SHOWNORMAL), 0);
}

TEST_F(Commands, CopyWithNothingLoadedEmptiesTheClipboard) {
    Collection(kTwoPoems, kRainIndex);
    program.Then([] {
        LeaveOnClipboard("left over");
        ASSERT_EQ(win16::testing::ClipboardText(), "left over");
        PostCommand(IDM_COPY);
    });
    program.Then([] { EXPECT_EQ(win16::testing::ClipboardText(), ""); });
    EXPECT_EQ(RunAllSteps(SW_SHOWMINNOACTIVE), 0);
}

} // namespace
