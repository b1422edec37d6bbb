// The soak: the whole program, in-process on the Qt host offscreen, driven by thousands of
// random inputs on a generated collection of a few thousand poems (long lines, many pages,
// odd bytes, both line ends): keys, typed searches, every menu command, right-clicks and the
// context-menu key answered at random, the system menu, restores from the icon, moves by the
// user, back through the history, other collections opened, and every dialog and box answered
// at random on the host's own widgets. After every input the program is in a state it can go on
// from; at the end the live widgets and handles are as they were early in the run and the
// profile holds the last preferences. Under the sanitizer
// build LeakSanitizer runs too (tests/CMakeLists.txt). VERSOLA_SOAK_INPUTS sets the number of
// inputs (2,000 by default), VERSOLA_SOAK_SEED the seed; the resident memory is printed at the
// start, half way and at the end.
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/window.h"
#include "display/display.h"
#include "platform/host/host_events.h"
#include "resources/ids.h"
#include "tests/support/live_objects.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The number in an environment variable, or the fallback.
long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Words the poems are made of and the searches look for: ASCII in both cases, UTF-8 of several
// scripts, Windows-1252 letters and quotes.
const char* const kWords[] = {
    "rose",
    "Rose",
    "RAIN",
    "snow",
    "the",
    "sea",
    "night",
    "caf\xC3\xA9",
    "CAF\xC3\x89",
    "caf\xE9",
    "\x93quoted\x94",
    "\xD0\xA0\xD0\xB8\xD0\xBC",
    "\xD0\xA0\xD0\x98\xD0\x9C",
    "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
    "stra\xC3\x9F"
    "e",
    "\xE6\x98\xA5\xE3\x81\xAE\xE6\xB5\xB7",
    "na\xEF"
    "ve",
    "fa\xE7"
    "ade",
    "*",
    ")",
    "@",
    "#hash",
    "tab\there",
    "end.",
};

// Bytes that real collections hold now and then: controls, a byte of 0x03 (which folds to
// '#'), stray carriage returns, DEL, cut and broken UTF-8, a lone byte of 0xFF.
const char* const kOddBytes[] = {"\x03", "\r",   "\x7F", "\xE2\x82", "\x80",
                                 "\xFF", "\xC3", "\x01", "\t",       "\xF0\x9F\x8C\xB9"};

// A collection of `poems` poems: titles (some too long for the page's title), authors,
// comments, stanzas, page breaks, lines past the line buffer, poems past the poem buffer, odd
// bytes here and there, CR LF in some poems, LF in others, both in a few. It ends in a Ctrl-Z.
std::string MakeCollection(std::mt19937& rng, int poems) {
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto word = [&] { return std::string(kWords[below(std::size(kWords))]); };
    std::string out;
    for (int p = 0; p < poems; ++p) {
        const int line_ends = below(10); // 0-4 CR LF, 5-8 LF, 9 either, line by line
        auto end_line = [&] {
            const bool crlf = line_ends < 5 || (line_ends == 9 && below(2) == 0);
            out += crlf ? "\r\n" : "\n";
        };
        auto words = [&](int count) {
            for (int w = 0; w < count; ++w) {
                if (w > 0)
                    out += ' ';
                out +=
                    below(40) == 0 ? std::string(kOddBytes[below(std::size(kOddBytes))]) : word();
            }
        };
        if (below(5) != 0) {
            out += "@T ";
            words(below(8) == 0 ? 30 : 1 + below(5));
            end_line();
        }
        if (below(3) != 0) {
            out += "@A ";
            words(1 + below(3));
            end_line();
        }
        // Most poems are short; some run over many pages and past the poem buffer.
        const int lines = below(6) == 0 ? 40 + below(160) : 2 + below(16);
        for (int l = 0; l < lines; ++l) {
            switch (below(24)) {
            case 0:
                out += "@P";
                break;
            case 1:
                out += "@ a comment";
                break;
            case 2:
            case 3:
                break; // an empty line between stanzas
            case 4:
                words(25 + below(40)); // longer than a line of the page holds
                break;
            default:
                words(1 + below(8));
                break;
            }
            end_line();
        }
        if (p + 1 < poems) {
            out += '#';
            end_line();
        }
    }
    out += '\x1A';
    return out;
}

// A search string as a user might type it: a word of the poems, two of them, a word in another
// case, or something found nowhere; up to the field's 39 bytes.
std::string SearchString(std::mt19937& rng) {
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string s;
    switch (below(5)) {
    case 0:
        s = std::string(kWords[below(std::size(kWords))]) + " " + kWords[below(std::size(kWords))];
        break;
    case 1:
        s = "\xC3\xB6\xD0\xB6\xCE\xBB nowhere";
        break;
    case 2:
        s = "ROSE";
        break;
    default:
        s = kWords[below(std::size(kWords))];
        break;
    }
    return s.substr(0, 39);
}

// The commands a menu offers, its submenus' included, but for those that end the program.
void CollectCommands(HMENU menu, std::vector<UINT>& commands) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU submenu = GetSubMenu(menu, i)) {
            CollectCommands(submenu, commands);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id != 0 && id != 0xFFFF && id != IDM_EXIT && id != SC_CLOSE)
            commands.push_back(id);
    }
}

// The value of a key of the [Versola] section as the profile file holds it; empty when absent.
std::string ProfileValue(const std::string& profile, const std::string& key) {
    size_t at = profile.find("[Versola]");
    if (at == std::string::npos)
        return "";
    const std::string wanted = "\n" + key + "=";
    at = profile.find(wanted, at);
    if (at == std::string::npos)
        return "";
    at += wanted.size();
    return profile.substr(at, profile.find_first_of("\r\n", at) - at);
}

class Soak : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("WININI", folder.File("win.ini").c_str(), 1);
        folder.Write("versola.dat", MakeCollection(rng, 3000));
        folder.Write("small.dat", MakeCollection(rng, 20));
        folder.Write("notes.txt", "");
        win16::testing::SetAnswerThroughHost(true);
        win16::testing::SetMessageBoxAnswerer([this](const win16::testing::MessageBoxCall&) {
            ++boxes;
            const int answers[] = {IDOK, IDCANCEL, -1};
            return answers[Below(3)];
        });
        win16::testing::SetDialogAnswerer([this](HWND hDlg, LPCSTR name) {
            ++dialog_calls;
            AnswerDialog(hDlg, std::strcmp(name, "DIALOG_1") == 0);
        });
        win16::testing::SetFileDialogAnswerer(
            [this](const win16::testing::FileDialogCall&) -> std::optional<std::string> {
                ++file_dialogs;
                // Cancelled, the collection shown again, a small one, or a file of no poems.
                const char* const chosen[] = {nullptr, "versola.dat", "small.dat", "notes.txt"};
                const char* name = chosen[Below(std::size(chosen))];
                if (name == nullptr)
                    return std::nullopt;
                return folder.File(name);
            });
        win16::testing::SetPopupMenuAnswerer([this](HMENU menu, int, int) -> UINT {
            ++menus;
            std::vector<UINT> commands;
            CollectCommands(menu, commands);
            return commands.empty() || Below(4) == 0 ? 0 : commands[Below(commands.size())];
        });
    }

    void TearDown() override {
        win16::testing::SetDialogAnswerer(nullptr);
        win16::testing::SetFileDialogAnswerer(nullptr);
        win16::testing::SetPopupMenuAnswerer(nullptr);
        win16::testing::SetAnswerThroughHost(false);
    }

    int Below(size_t n) { return static_cast<int>(rng() % n); }

    // Plays the user in front of a dialog: now and then nothing yet (the dialog asks again);
    // else the About box closed by its button, Enter, Escape or its close button, the Search
    // dialog given a string (typed after what it holds, or in its place) and Ok, or cancelled.
    void AnswerDialog(HWND hDlg, bool about) {
        switch (Below(about ? 5 : 8)) {
        case 0:
            return;
        case 1:
            win16::testing::PressDialogKey(hDlg, VK_ESCAPE);
            return;
        case 2:
            win16::testing::PressDialogCloseButton(hDlg);
            return;
        case 3:
            win16::testing::PressDialogKey(hDlg, VK_RETURN);
            return;
        case 4:
            win16::testing::ClickDialogItem(hDlg, about ? IDC_ABOUT_OK : IDC_SEARCH_CANCEL);
            return;
        default:
            if (Below(2) == 0)
                SetDlgItemText(hDlg, IDC_SEARCH_STRING, "");
            win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, SearchString(rng));
            if (Below(2) == 0)
                win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_OK);
            else
                win16::testing::PressDialogKey(hDlg, VK_RETURN);
            return;
        }
    }

    // A key pressed and released as the desktop reports it.
    static void Key(WPARAM virtual_key, const std::u16string& text = u"") {
        win16::QueueKeyDown(GlobalWindow, virtual_key, false, false, text);
        win16::QueueKeyUp(GlobalWindow, virtual_key, false);
    }

    // One random input; a restore from the icon takes two (the second is the restore).
    void Input() {
        if (restore_pending) {
            restore_pending = false;
            win16::QueueSystemCommand(GlobalWindow, SC_RESTORE);
            return;
        }
        switch (Below(20)) {
        case 0:
        case 1:
        case 2:
            Key(VK_SPACE, u" ");
            break;
        case 3:
        case 4:
            Key(VK_NEXT);
            break;
        case 5:
        case 6:
            Key(VK_PRIOR);
            break;
        case 7:
            switch (Below(4)) {
            case 0:
                Key('S', u"s");
                break;
            case 1:
                Key(VK_BACK, u"\b");
                break;
            case 2:
                PostMessage(GlobalWindow, WM_SYSKEYDOWN, VK_LEFT, LPARAM{1} << 29);
                break;
            default:
                Key('O', u"\x0F");
                break;
            }
            break;
        case 8:
        case 9:
            Key('N', u"n");
            break;
        case 10:
        case 11:
        case 12: {
            // Any command of the menu, as the menu posts it: Script and Decorative have no item.
            WPARAM command = IDM_NEXT + static_cast<WPARAM>(Below(IDM_OPEN - IDM_NEXT + 1));
            if (command == IDM_EXIT)
                command = IDM_COPY;
            PostMessage(GlobalWindow, WM_COMMAND, command, 0);
            break;
        }
        case 13:
        case 14:
            win16::QueueMouse(GlobalWindow, WM_RBUTTONDOWN, 10 + Below(200), 10 + Below(100));
            break;
        case 15:
            Key(VK_APPS);
            break;
        case 16:
            PostMessage(GlobalWindow, WM_SYSKEYDOWN, VK_SPACE, LPARAM{1} << 29);
            break;
        case 17:
        case 18:
            win16::QueueSystemCommand(GlobalWindow, SC_MINIMIZE);
            restore_pending = true;
            break;
        default:
            win16::testing::MoveWindowByDesktop(GlobalWindow, Below(400), Below(300), true);
            break;
        }
    }

    // What must hold whenever the program waits for input with no dialog open.
    void ExpectSound(long input) {
        ASSERT_NE(std::memchr(collection.poem_buffer, '\0', sizeof collection.poem_buffer), nullptr)
            << input;
        ASSERT_GE(Program().page_table.current_page, 0) << input;
        ASSERT_LT(Program().page_table.current_page, 20) << input;
        ASSERT_TRUE(IsWindowEnabled(GlobalWindow)) << "after input " << input;
        ASSERT_GE(desired_char_height, kLowestHeight) << input;
        ASSERT_LE(desired_char_height, kHighestHeight) << input;
    }

    std::mt19937 rng{
        static_cast<std::mt19937::result_type>(FromEnvironment("VERSOLA_SOAK_SEED", 1))};
    TempFolder folder;
    ProgramRun program;
    bool restore_pending = false;
    long boxes = 0, dialog_calls = 0, file_dialogs = 0, menus = 0;
};

TEST_F(Soak, RandomInputsLeaveNothingBehindAndTheProfileWritten) {
    const long inputs = FromEnvironment("VERSOLA_SOAK_INPUTS", 2000);
    ASSERT_GE(inputs, 20);
    LiveObjects early, late;
    std::vector<long> resident_kb;
    // Before a count the clipboard is given a block, as any Copy gives it, and the stock wait
    // cursor is made, as the first scan that runs long enough makes it, so that the counts do
    // not depend on whether a Copy or a long scan came before.
    auto count = [this](LiveObjects& live) {
        program.Then([] { PostMessage(GlobalWindow, WM_COMMAND, IDM_COPY, 0); });
        program.Then([&live] {
            LoadCursor(0, IDC_WAIT);
            live = CountLiveObjects();
        });
    };
    program.Then([&] { resident_kb.push_back(ResidentKilobytes()); });
    for (long i = 1; i <= inputs; ++i) {
        program.Then([this, i] {
            if (!restore_pending)
                ExpectSound(i);
            Input();
        });
        if (i == inputs / 10)
            count(early);
        if (i == inputs / 2 || i == inputs)
            program.Then([&] { resident_kb.push_back(ResidentKilobytes()); });
    }
    if (restore_pending)
        program.Then([] { win16::QueueSystemCommand(GlobalWindow, SC_RESTORE); });
    count(late);
    program.Then([] { PostMessage(GlobalWindow, WM_COMMAND, IDM_EXIT, 0); });

    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    ASSERT_EQ(program.StepsRun(), program.StepCount());
    std::printf("%ld inputs: %ld boxes, %ld dialog answers, %ld file dialogs, %ld menus; resident "
                "memory at 0, %ld and %ld inputs: %ld, %ld and %ld KB\n",
                inputs, boxes, dialog_calls, file_dialogs, menus, inputs / 2, inputs,
                resident_kb.at(0), resident_kb.at(1), resident_kb.at(2));
    EXPECT_GT(boxes, 0);
    EXPECT_GT(dialog_calls, 0);
    EXPECT_GT(file_dialogs, 0);
    EXPECT_GT(menus, 0);
    EXPECT_EQ(late, early);

    // The profile holds what the program held when it ended.
    const std::string profile = folder.Read("win.ini");
    EXPECT_EQ(ProfileValue(profile, "Font"), DesiredFont);
    EXPECT_EQ(ProfileValue(profile, "TextSize"), std::to_string(desired_char_height));
    EXPECT_EQ(ProfileValue(profile, "X"), std::to_string(XPos));
    EXPECT_EQ(ProfileValue(profile, "Y"), std::to_string(YPos));
    EXPECT_EQ(ProfileValue(profile, "Collection"), remembered_collection);
}

} // namespace
