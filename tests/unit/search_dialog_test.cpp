// The Search dialog: the string it shows and stores, and the flags through which it hands its
// result to the search.
#include "app/search_dialog.h"
#include "app/shell.h"
#include "app/window.h"
#include "collection_fixture.h"
#include "resources/ids.h"
#include "tests/support/main_window.h"
#include "tests/support/search_dialog_steps.h"

namespace {

// "été"; "é" is C3 A9 in UTF-8.
const std::string kEte = "\xC3\xA9t\xC3\xA9";

// A value the flags never take, to see whether the dialog wrote them.
constexpr std::int16_t kUntouched = 5;

// The buffer holds 255 bytes and the terminating NUL. The test reads the field only before the
// first step, so it sees the text the dialog itself put there.
std::string FieldText(HWND hDlg) {
    char text[256];
    GetDlgItemText(hDlg, IDC_SEARCH_STRING, text, sizeof text);
    return text;
}

// One row of the table: the state the dialog starts from, what the user does, and everything that
// must hold once the dialog has closed.
struct DialogCase {
    const char* name;
    std::string before;          // search_string when the dialog opens
    // The number of steps is itself an expectation: the dialog must wait exactly this often, and
    // the last step must close it.
    std::vector<UserStep> steps; // the user, one step each time the dialog waits
    std::string shown;           // the field's text when the dialog opens
    std::string after;           // search_string afterwards
    // 1 when the accepted text, made small, equals the string stored before, 0 when it differs,
    // and kUntouched when the dialog was cancelled.
    std::int16_t same_search;
    // 1 after Enter or OK, 0 after Cancel. Unlike same_search, the dialog writes this flag on both
    // ways out.
    std::int16_t search_ok;
};

// The dialog, owned by the main window, hands its result to the program's collection.
class SearchDialogTest : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        window = &MakeMainWindow();
    }

    MainWindow* window = nullptr;
};

class SearchDialog : public SearchDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(SearchDialog, StoresTheStringAndTheFlags) {
    const DialogCase& c = GetParam();
    std::snprintf(collection.search_string, sizeof collection.search_string, "%s",
                  c.before.c_str());
    // Both flags start at 5, so a flag that the dialog leaves alone can be told from one it sets
    // to 0 or 1.
    collection.same_search = kUntouched;
    collection.search_ok = kUntouched;
    size_t calls = 0;
    std::string shown;
    // The answerer stands in for the user and runs each time the dialog waits. It captures this
    // test's locals by reference, so it has to be removed before they go out of scope.
    win16::testing::SetDialogAnswerer([&](HWND hDlg, LPCSTR) {
        if (calls == 0)
            shown = FieldText(hDlg);
        if (calls < c.steps.size()) {
            // The count goes up before the step runs, so a step that closes the dialog is counted
            // too.
            c.steps[calls++](hDlg);
            return;
        }
        // The steps are used up and the dialog is still open. The extra count makes calls differ
        // from steps.size(), and ending with -5 fails the check for 0 instead of leaving the test
        // waiting forever.
        ++calls;
        EndDialog(hDlg, -5);
    });
    DLGPROC proc = MakeProcInstance(SEARCHDLGPROC, Main::hInstance);
    // Both OK and Cancel must return 0, so the caller can tell them apart only by search_ok.
    EXPECT_EQ(DialogBox(Main::hInstance, "DIALOG_2", window->GetHandle(), proc), 0);
    win16::testing::SetDialogAnswerer(nullptr);
    EXPECT_EQ(calls, c.steps.size()) << "the dialog must end with the last step, not before";
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::string(collection.search_string), c.after);
    EXPECT_EQ(collection.same_search, c.same_search);
    EXPECT_EQ(collection.search_ok, c.search_ok);
}

// 26 letters and then a to m, 13 more, make 39. They are small because the dialog stores the typed
// capitals that way.
const std::string k39 = "abcdefghijklmnopqrstuvwxyzabcdefghijklm";

// The limit is 39 bytes, not characters: 38 times "a" and a two-byte "É" would need 40, so the
// whole "É" is dropped and 38 bytes remain. An empty field over an empty string counts as the same
// search, hence its 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchDialog,
    ::testing::Values(
        DialogCase{"EnterAtOnceRepeatsTheString", "rose", {PressEnter}, "rose", "rose", 1, 1},
        DialogCase{
            "TypedCapitalsAreStoredSmall", "", {TypeAndPressEnter("ROSE")}, "", "rose", 0, 1},
        DialogCase{"SameStringTypedInCapitalsContinues",
                   "rose",
                   {ReplaceAndPressEnter("ROSE")},
                   "rose",
                   "rose",
                   1,
                   1},
        DialogCase{"OneChangedLetterIsANewString",
                   "rose",
                   {ReplaceAndPressEnter("rise")},
                   "rose",
                   "rise",
                   0,
                   1},
        DialogCase{"OkButtonTakesTheString",
                   "rose",
                   {[](HWND hDlg) {
                       // Goes through the button instead of the Enter key; both ways must store
                       // the text and set the flags alike.
                       SetDlgItemText(hDlg, IDC_SEARCH_STRING, "lily");
                       win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_OK);
                   }},
                   "rose",
                   "lily",
                   0,
                   1},
        DialogCase{"EmptyFieldIsTheSameAsNoString", "", {PressEnter}, "", "", 1, 1},
        DialogCase{"FortyFiveCharactersKeepTheFirst39",
                   "",
                   {TypeAndPressEnter("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRS")},
                   "",
                   k39,
                   0,
                   1},
        DialogCase{"ACharacterThatDoesNotFitWholeIsLeftOut",
                   "",
                   {TypeAndPressEnter(std::string(38, 'a') + "\xC3\x89\xC3\x89")},
                   "",
                   std::string(38, 'a'),
                   0,
                   1},
        DialogCase{"Utf8CapitalsAreStoredSmall",
                   "",
                   {TypeAndPressEnter("\xC3\x89T\xC3\x89")},
                   "",
                   kEte,
                   0,
                   1},
        DialogCase{"CancelKeepsTheStringAndSearchesNothing",
                   "rose",
                   {[](HWND hDlg) {
                       // The typed "lily" must be thrown away: the stored string stays "rose" and
                       // same_search stays at 5, while search_ok becomes 0.
                       win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "lily");
                       win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_CANCEL);
                   }},
                   "rose",
                   "rose",
                   kUntouched,
                   0},
        DialogCase{"EscapeAndTheCloseButtonLeaveItOpen",
                   "rose",
                   {[](HWND hDlg) { win16::testing::PressDialogKey(hDlg, VK_ESCAPE); },
                    [](HWND hDlg) { win16::testing::PressDialogCloseButton(hDlg); },
                    [](HWND hDlg) { win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_CANCEL); }},
                   "rose",
                   "rose",
                   kUntouched,
                   0},
        DialogCase{"OkAfterEscapeStillWorks",
                   "",
                   {[](HWND hDlg) {
                        // Escape must neither close the dialog nor clear the field: the second
                        // step, at the next wait, presses Enter and still finds "sea" there.
                        win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "sea");
                        win16::testing::PressDialogKey(hDlg, VK_ESCAPE);
                    },
                    PressEnter},
                   "",
                   "sea",
                   0,
                   1}));

} // namespace
