// The whole program searching its collection: the keys S and N, the user in the Search dialog,
// the poem each search shows, and the boxes it brings up.
#include "app/poetry.h"
#include "app/window.h"
#include "resources/ids.h"
#include "tests/support/program_run.h"
#include "tests/support/search_dialog_steps.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A line of exactly 39 characters, the most the dialog takes.
const std::string kLongLine = "Green moss grows on the old stone walls";

// Five poems; "rose" in the first, third and fifth, "rise" in the first and fourth, "again" in
// the first alone, "été" (in UTF-8) in the second and fourth.
const std::vector<std::string> kPoems = {
    "@T Rose\r\nA Rose is a rose,\r\nand ROSE again; the sun will rise.\r\n",
    "@T Lily\r\nL'\xC3\x89t\xC3\xA9 des lys.\r\n",
    "@T Briar\r\nWild rose, rose, rose.\r\n",
    "@T Moss\r\n" + kLongLine + ",\r\nand the sun will rise on un \xC3\xA9t\xC3\xA9.\r\n",
    "@T Primrose\r\nThe primrose path.\r\n",
};

// What a key led to: the title of the poem shown and the boxes that came up, as
// "caption/style: text".
struct Seen {
    std::string title;
    std::vector<std::string> boxes;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.title;
    for (const std::string& box : seen.boxes)
        *out << " + [" << box << "]";
}

const std::string kNotFound = "Notification/64: Search string not found.";

Seen Shown(const std::string& title, std::vector<std::string> boxes = {}) {
    return {title, std::move(boxes)};
}

// The text after "@T " of the poem buffer's first line.
std::string ShownTitle() {
    std::string first(collection.poem_buffer,
                      strnlen(collection.poem_buffer, sizeof collection.poem_buffer));
    first = first.substr(0, first.find("\r\n"));
    return first.rfind("@T ", 0) == 0 ? first.substr(3) : first;
}

// ---- What the user does in the dialog, one step each time it waits ---------------------------

std::string FieldText(HWND hDlg) {
    char text[256];
    GetDlgItemText(hDlg, IDC_SEARCH_STRING, text, sizeof text);
    return text;
}

class SearchProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("WININI", folder.File("win.ini").c_str(), 1);
        std::string data;
        std::string index = std::to_string(kPoems.size()) + "\n\n";
        for (size_t k = 0; k < kPoems.size(); ++k) {
            if (k > 0)
                data += "#\r\n";
            index += std::to_string(data.size()) + "\n";
            data += kPoems[k];
        }
        folder.Write("versola.dat", data);
        folder.Write("versola.idx", index);
    }

    // Presses a key of the main window. The user's steps play the Search dialog that the key
    // must open; without steps no dialog may open. Then notes what the key led to.
    void Press(WPARAM key, std::vector<UserStep> user = {}) {
        program.Then([this, key, user] {
            script_ = user;
            calls_ = 0;
            boxes_before_ = program.boxes().size();
            win16::testing::SetDialogAnswerer([this](HWND hDlg, LPCSTR name) {
                EXPECT_STREQ(name, "DIALOG_2");
                if (calls_ < script_.size()) {
                    script_[calls_++](hDlg);
                    return;
                }
                ++calls_;
                win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_CANCEL);
            });
            PostMessage(GlobalWindow, WM_KEYDOWN, key, 0);
        });
        program.Then([this, key] {
            EXPECT_EQ(calls_, script_.size())
                << "key " << static_cast<char>(key) << ": the dialog ran a different course";
            std::vector<std::string> boxes;
            for (size_t k = boxes_before_; k < program.boxes().size(); ++k) {
                const auto& box = program.boxes()[k];
                boxes.push_back(box.caption + "/" + std::to_string(box.style) + ": " + box.text);
            }
            seen.push_back({ShownTitle(), boxes});
        });
    }

    // Runs the program through the steps added and checks what each key led to.
    void RunAndExpect(const std::vector<Seen>& expected) {
        EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
        EXPECT_EQ(seen, expected);
        win16::testing::SetDialogAnswerer(nullptr);
    }

    TempFolder folder;
    ProgramRun program;
    std::vector<Seen> seen;

  private:
    std::vector<UserStep> script_;
    size_t calls_ = 0;
    size_t boxes_before_ = 0;
};

TEST_F(SearchProgram, NextMatchStepsThroughThePoemsInFileOrderThenWrapsPastTheFirst) {
    int index_ptr_at_start = -2;
    program.Then([&] { index_ptr_at_start = collection.index_ptr; });
    Press('S', {TypeAndPressEnter("ROSE")});
    program.Then([] { EXPECT_STREQ(collection.search_string, "rose"); });
    for (int k = 0; k < 6; ++k)
        Press('N');
    program.Then(
        [&] { EXPECT_EQ(collection.index_ptr, index_ptr_at_start) << "shown by position"; });
    RunAndExpect({Shown("Rose"), Shown("Briar"), Shown("Primrose"), Shown("Primrose", {kNotFound}),
                  Shown("Briar"), Shown("Primrose"), Shown("Primrose", {kNotFound})});
}

TEST_F(SearchProgram, AStringOnlyInTheFirstPoemIsFoundByFreshSearchesAlone) {
    Press('N', {TypeAndPressEnter("again")}); // no string yet: N asks for one
    Press('N');
    Press('N');
    Press('S', {PressEnter});
    Press('S', {ReplaceAndPressEnter("lily")});
    Press('S', {ReplaceAndPressEnter("again")});
    RunAndExpect({Shown("Rose"), Shown("Rose", {kNotFound}), Shown("Rose", {kNotFound}),
                  Shown("Rose", {kNotFound}), Shown("Lily"), Shown("Rose")});
}

// Only the first poem counts as the poem of the previous match once the end was met.
TEST_F(SearchProgram, AStringOnlyInTheLastPoemIsFoundAgainAfterTheEnd) {
    Press('S', {TypeAndPressEnter("path")});
    for (int k = 0; k < 3; ++k)
        Press('N');
    RunAndExpect({Shown("Primrose"), Shown("Primrose", {kNotFound}), Shown("Primrose"),
                  Shown("Primrose", {kNotFound})});
}

TEST_F(SearchProgram, EnterAtOnceContinuesAndOneChangedLetterStartsAtTheTop) {
    Press('S', {TypeAndPressEnter("rise")});
    Press('S', {[](HWND hDlg) {
              EXPECT_EQ(FieldText(hDlg), "rise");
              PressEnter(hDlg);
          }});
    Press('S', {ReplaceAndPressEnter("rose")});
    Press('N');
    Press('S', {ReplaceAndPressEnter("ROSE")}); // lowered as typed: the same string
    RunAndExpect({Shown("Rose"), Shown("Moss"), Shown("Rose"), Shown("Briar"), Shown("Primrose")});
}

TEST_F(SearchProgram, CancelSearchesNothingAndTheNextMatchGoesOnFromTheLastOne) {
    Press('S', {TypeAndPressEnter("rose")});
    std::int32_t last_find_before = -2;
    program.Then([&] { last_find_before = collection.last_find; });
    Press('S', {[](HWND hDlg) {
              win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "lily");
              win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_CANCEL);
          }});
    program.Then([&] {
        EXPECT_EQ(collection.search_ok, 0);
        EXPECT_STREQ(collection.search_string, "rose");
        EXPECT_EQ(collection.last_find, last_find_before);
        // Paging on to a poem chosen at random does not move the search.
        PostMessage(GlobalWindow, WM_KEYDOWN, VK_SPACE, 0);
    });
    Press('N');
    RunAndExpect({Shown("Rose"), Shown("Rose"), Shown("Briar")});
}

TEST_F(SearchProgram, EscapeAndTheCloseButtonLeaveTheDialogOpen) {
    Press('S', {[](HWND hDlg) {
                    win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "briar");
                    win16::testing::PressDialogKey(hDlg, VK_ESCAPE);
                },
                [](HWND hDlg) { win16::testing::PressDialogCloseButton(hDlg); },
                [](HWND hDlg) {
                    EXPECT_EQ(FieldText(hDlg), "briar");
                    PressEnter(hDlg);
                }});
    Press('S', {[](HWND hDlg) { win16::testing::PressDialogKey(hDlg, VK_ESCAPE); },
                [](HWND hDlg) { win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_CANCEL); }});
    program.Then([] { EXPECT_EQ(collection.search_ok, 0); });
    RunAndExpect({Shown("Briar"), Shown("Briar")});
}

TEST_F(SearchProgram, AFortyFiveCharacterStringIsSearchedAsItsFirst39) {
    Press('S', {TypeAndPressEnter(kLongLine + " under")});
    program.Then([] { EXPECT_EQ(std::strlen(collection.search_string), 39u); });
    RunAndExpect({Shown("Moss")});
}

TEST_F(SearchProgram, AnAccentedWordIsFoundWhateverTheCaseOfItsLetters) {
    Press('S', {TypeAndPressEnter("\xC3\xA9t\xC3\xA9")});
    Press('N');
    Press('N');
    Press('S', {ReplaceAndPressEnter("\xC3\x89T\xC3\x89")}); // the same string, lowered
    RunAndExpect({Shown("Lily"), Shown("Moss"), Shown("Moss", {kNotFound}), Shown("Lily")});
}

// Typed as written, a Cyrillic word is found in capitals, and an accented word in a poem kept in
// Windows-1252 (the dialog gives UTF-8).
TEST_F(SearchProgram, WordsOfOtherScriptsAndEncodingsAreFoundAsTyped) {
    const std::string roma = "@T Roma\r\n\xD0\xA0\xD0\x98\xD0\x9C\r\n"; // РИМ
    const std::string cafe = "@T Caf\xE9\r\nCAF\xC9 cr\xE8me\r\n";      // Windows-1252
    const std::string rim = "@T Rim\r\n\xD0\xA0\xD0\xB8\xD0\xBC\r\n";   // Рим
    folder.Write("versola.dat", roma + "#\r\n" + cafe + "#\r\n" + rim);
    folder.Write("versola.idx", "3\n\n0\n" + std::to_string(roma.size() + 3) + "\n" +
                                    std::to_string(roma.size() + cafe.size() + 6) + "\n");
    Press('S', {TypeAndPressEnter("\xD0\xA0\xD0\xB8\xD0\xBC")}); // Рим, stored lowered
    program.Then([] { EXPECT_STREQ(collection.search_string, "\xD1\x80\xD0\xB8\xD0\xBC"); });
    Press('N');
    Press('S', {ReplaceAndPressEnter("Caf\xC3\xA9")});  // Café
    Press('S', {ReplaceAndPressEnter("CR\xC3\x88ME")}); // CRÈME
    RunAndExpect({Shown("Roma"), Shown("Rim"), Shown("Caf\xE9"), Shown("Caf\xE9")});
}

TEST_F(SearchProgram, WithTheDataFileGoneASearchShowsBothErrorsInOrder) {
    const std::vector<std::string> errors = {"Error/48: Poetry data file versola.dat not found\n",
                                             "Error/48: Data file versola.dat not found."};
    Press('S', {TypeAndPressEnter("lily")});
    program.Then([&] { std::filesystem::remove(folder.File("versola.dat")); });
    Press('S', {ReplaceAndPressEnter("rose")});
    Press('N');
    RunAndExpect({Shown("Lily"), Shown("Lily", errors), Shown("Lily", errors)});
}

} // namespace
