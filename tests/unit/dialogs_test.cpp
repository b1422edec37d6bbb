// Modal dialog boxes built from the program's templates: the message sequence their procedure
// sees, the routing of clicks, Enter, Escape and the close button, the controls' text, and the
// handles once the dialog is gone. A test's answerer plays the user, one step per call.
#include "platform/host/host_dialog.h"
#include "platform/host/host_window.h"
#include "platform/host/lowercase_validator.h"
#include "platform/resource_script.h"
#include "platform/testing.h"
#include "platform/win16.h"
#include "resources/ids.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using win16::testing::ClickDialogItem;
using win16::testing::PressDialogCloseButton;
using win16::testing::PressDialogKey;
using win16::testing::TypeIntoDialogItem;

constexpr WORD kClicked = 0x0000;    // BN_CLICKED
constexpr WORD kEditChange = 0x0300; // EN_CHANGE
constexpr int kStuck = -99;          // the result of a dialog that outlived its script

struct Received {
    UINT message;
    WPARAM wParam;
    HWND control;
    WORD notification;
};

std::vector<Received> received;
std::map<WPARAM, int> ending_commands; // command identifier -> EndDialog result
BOOL init_answer = TRUE;
std::function<void(HWND)> on_init;

// Records every message; ends the dialog on the commands in ending_commands and leaves every
// other command unhandled (FALSE).
BOOL RecordingProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    auto l = static_cast<DWORD>(lParam);
    received.push_back({message, wParam, LOWORD(l), HIWORD(l)});
    if (message == WM_INITDIALOG) {
        if (on_init)
            on_init(hDlg);
        return init_answer;
    }
    if (message == WM_COMMAND) {
        auto it = ending_commands.find(wParam);
        if (it != ending_commands.end()) {
            EndDialog(hDlg, it->second);
            return TRUE;
        }
    }
    return FALSE;
}

// The button commands the procedure received (edit notifications left out), in order.
std::vector<WPARAM> ButtonCommands() {
    std::vector<WPARAM> ids;
    for (const Received& r : received)
        if (r.message == WM_COMMAND && r.notification == kClicked)
            ids.push_back(r.wParam);
    return ids;
}

using Step = std::function<void(HWND hDlg)>;

// Plays the user: one step per call of the answerer. A dialog still open after the last step
// fails the test and is ended, so that no test waits for ever.
void Answer(std::vector<Step> steps) {
    auto calls = std::make_shared<size_t>(0);
    win16::testing::SetDialogAnswerer([steps, calls](HWND hDlg, LPCSTR) {
        size_t call = (*calls)++;
        if (call < steps.size()) {
            steps[call](hDlg);
            return;
        }
        ADD_FAILURE() << "the dialog is still open after its script";
        EndDialog(hDlg, kStuck);
    });
}

std::string ItemText(HWND hDlg, int id) {
    char text[256];
    GetDlgItemText(hDlg, id, text, sizeof text);
    return text;
}

LRESULT OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

class Dialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        received.clear();
        ending_commands.clear();
        init_answer = TRUE;
        on_init = nullptr;
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "DialogOwner";
        RegisterClass(&wc);
        owner = CreateWindow("DialogOwner", "Owner", WS_VISIBLE | WS_SYSMENU, 40, 40, 400, 300, 0,
                             0, 0, nullptr);
        ASSERT_NE(owner, 0);
        SetFocus(owner);
    }

    int Run(LPCSTR name) { return DialogBox(0, name, owner, MakeProcInstance(RecordingProc, 0)); }

    HWND owner = 0;
};

// ---- Finding the template ------------------------------------------------------------------

TEST_F(Dialogs, AnUnknownTemplateOrProcedureShowsNothingAndGivesMinusOne) {
    int answers = 0;
    win16::testing::SetDialogAnswerer([&answers](HWND, LPCSTR) { ++answers; });
    struct Case {
        LPCSTR name;
        DLGPROC proc;
    };
    const Case cases[] = {
        {"NO_SUCH_DIALOG", RecordingProc},   {"", RecordingProc},   {nullptr, RecordingProc},
        {MAKEINTRESOURCE(1), RecordingProc}, {"DIALOG_1", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogBox(0, c.name, owner, c.proc), -1);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(answers, 0);
}

TEST_F(Dialogs, TemplateNamesMatchWithoutRegardToCase) {
    std::string shown;
    ending_commands = {{IDC_ABOUT_OK, 5}};
    win16::testing::SetDialogAnswerer([&shown](HWND hDlg, LPCSTR name) {
        shown = name;
        ClickDialogItem(hDlg, IDC_ABOUT_OK);
    });
    EXPECT_EQ(Run("dialog_1"), 5);
    EXPECT_EQ(shown, "DIALOG_1");
}

TEST_F(Dialogs, ProcInstancesAreTheProceduresThemselves) {
    EXPECT_EQ(MakeProcInstance(RecordingProc, 0), &RecordingProc);
    FreeProcInstance(RecordingProc);
    EXPECT_EQ(MakeProcInstance(nullptr, 0), nullptr);
}

// ---- Initialisation and focus ----------------------------------------------------------------

struct FirstTabStop {
    LPCSTR name;
    int first_tab_stop;
    int ok;
};

void PrintTo(const FirstTabStop& c, std::ostream* os) {
    *os << c.name << ", first tab stop " << c.first_tab_stop;
}

class DialogsStart : public Dialogs, public ::testing::WithParamInterface<FirstTabStop> {};

TEST_P(DialogsStart, InitDialogComesFirstAndTheFocusLandsOnTheFirstTabStop) {
    const FirstTabStop& c = GetParam();
    ending_commands = {{static_cast<WPARAM>(c.ok), 0}};
    HWND focus_seen = 0, first = 0;
    Answer({[&](HWND hDlg) {
        first = GetDlgItem(hDlg, c.first_tab_stop);
        focus_seen = GetFocus();
        ClickDialogItem(hDlg, c.ok);
    }});
    EXPECT_EQ(Run(c.name), 0);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().message, WM_INITDIALOG);
    EXPECT_EQ(received.front().wParam, first);
    EXPECT_NE(first, 0);
    EXPECT_EQ(focus_seen, first);
    // The owner has the focus back once the dialog is gone.
    EXPECT_EQ(GetFocus(), owner);
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogsStart,
                         ::testing::Values(FirstTabStop{"DIALOG_1", IDC_ABOUT_OK, IDC_ABOUT_OK},
                                           FirstTabStop{"DIALOG_2", IDC_SEARCH_STRING,
                                                        IDC_SEARCH_OK}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialogs, AProcedureThatSetsTheFocusItselfAnswersFalseAndKeepsIt) {
    init_answer = FALSE;
    on_init = [](HWND hDlg) { SetFocus(GetDlgItem(hDlg, IDC_SEARCH_CANCEL)); };
    ending_commands = {{IDC_SEARCH_OK, 1}, {IDC_SEARCH_CANCEL, 2}};
    HWND focus_seen = 0, cancel = 0;
    Answer({[&](HWND hDlg) {
        focus_seen = GetFocus();
        cancel = GetDlgItem(hDlg, IDC_SEARCH_CANCEL);
        PressDialogKey(hDlg, VK_RETURN);
    }});
    EXPECT_EQ(Run("DIALOG_2"), 2);
    EXPECT_EQ(focus_seen, cancel);
}

TEST_F(Dialogs, EndDialogDuringInitDialogEndsItBeforeTheUserSeesIt) {
    int answers = 0;
    win16::testing::SetDialogAnswerer([&answers](HWND, LPCSTR) { ++answers; });
    on_init = [](HWND hDlg) { EndDialog(hDlg, 42); };
    EXPECT_EQ(Run("DIALOG_2"), 42);
    EXPECT_EQ(answers, 0);
}

// ---- Buttons, Enter, Escape and the close button ---------------------------------------------

struct Click {
    LPCSTR name;
    int id;
};

void PrintTo(const Click& c, std::ostream* os) {
    *os << c.name << ", button " << c.id;
}

class DialogsClick : public Dialogs, public ::testing::WithParamInterface<Click> {};

TEST_P(DialogsClick, AClickReachesTheProcedureWithTheButtonAndEndDialogsResultIsReturned) {
    const Click& c = GetParam();
    ending_commands = {{static_cast<WPARAM>(c.id), c.id * 10}};
    HWND button = 0;
    Answer({[&](HWND hDlg) {
        button = GetDlgItem(hDlg, c.id);
        ClickDialogItem(hDlg, c.id);
    }});
    EXPECT_EQ(Run(c.name), c.id * 10);
    ASSERT_EQ(received.size(), 4u); // WM_INITDIALOG, WM_COMMAND, WM_DESTROY, WM_NCDESTROY
    const Received& command = received[1];
    EXPECT_EQ(command.message, WM_COMMAND);
    EXPECT_EQ(command.wParam, static_cast<WPARAM>(c.id));
    EXPECT_EQ(command.control, button);
    EXPECT_EQ(command.notification, kClicked);
    EXPECT_EQ(received[2].message, WM_DESTROY);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogsClick,
                         ::testing::Values(Click{"DIALOG_1", IDC_ABOUT_OK},
                                           Click{"DIALOG_2", IDC_SEARCH_OK},
                                           Click{"DIALOG_2", IDC_SEARCH_CANCEL}),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_button_" +
                                    std::to_string(info.param.id);
                         });

struct Enter {
    LPCSTR name;
    int tabs; // Tab presses before Enter
    int expected;
    int focus_after_tabs;
};

void PrintTo(const Enter& c, std::ostream* os) {
    *os << c.name << ", " << c.tabs << " tabs, Enter gives " << c.expected;
}

class DialogsEnter : public Dialogs, public ::testing::WithParamInterface<Enter> {};

// Enter chooses the push button that has the focus, else the default push button.
TEST_P(DialogsEnter, EnterChoosesTheFocusedPushButtonElseTheDefaultOne) {
    const Enter& c = GetParam();
    ending_commands = {{IDC_ABOUT_OK, IDC_ABOUT_OK},
                       {IDC_SEARCH_OK, IDC_SEARCH_OK},
                       {IDC_SEARCH_CANCEL, IDC_SEARCH_CANCEL}};
    HWND focus_seen = 0, focus_wanted = 0;
    Answer({[&](HWND hDlg) {
        for (int i = 0; i < c.tabs; ++i)
            PressDialogKey(hDlg, VK_TAB);
        focus_seen = GetFocus();
        focus_wanted = GetDlgItem(hDlg, c.focus_after_tabs);
        PressDialogKey(hDlg, VK_RETURN);
    }});
    EXPECT_EQ(Run(c.name), c.expected);
    EXPECT_EQ(ButtonCommands(), std::vector<WPARAM>{static_cast<WPARAM>(c.expected)});
    EXPECT_EQ(focus_seen, focus_wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, DialogsEnter,
    ::testing::Values(Enter{"DIALOG_2", 0, IDC_SEARCH_OK, IDC_SEARCH_STRING},     // on the edit
                      Enter{"DIALOG_2", 1, IDC_SEARCH_OK, IDC_SEARCH_OK},         // on Ok
                      Enter{"DIALOG_2", 2, IDC_SEARCH_CANCEL, IDC_SEARCH_CANCEL}, // on Cancel
                      Enter{"DIALOG_2", 3, IDC_SEARCH_OK, IDC_SEARCH_STRING}, // round to the edit
                      Enter{"DIALOG_1", 0, IDC_ABOUT_OK, IDC_ABOUT_OK}),
    [](const auto& info) {
        return std::string(info.param.name) + "_after_" + std::to_string(info.param.tabs) + "_tabs";
    });

TEST_F(Dialogs, SpaceOnTheFocusedButtonClicksIt) {
    ending_commands = {{IDC_SEARCH_OK, 1}, {IDC_SEARCH_CANCEL, 2}};
    Answer({[](HWND hDlg) {
        PressDialogKey(hDlg, VK_TAB);
        PressDialogKey(hDlg, VK_TAB);
        PressDialogKey(hDlg, VK_SPACE);
    }});
    EXPECT_EQ(Run("DIALOG_2"), 2);
}

struct Cancel {
    const char* what;
    std::function<void(HWND)> press;
};

// Escape and the title bar's close button arrive as IDCANCEL; a procedure that leaves IDCANCEL
// alone keeps the dialog open, and one that handles it ends it.
TEST_F(Dialogs, EscapeAndTheCloseButtonArriveAsCancel) {
    const Cancel cases[] = {
        {"Escape", [](HWND hDlg) { PressDialogKey(hDlg, VK_ESCAPE); }},
        {"close button", [](HWND hDlg) { PressDialogCloseButton(hDlg); }},
    };
    for (const Cancel& c : cases) {
        SCOPED_TRACE(c.what);
        for (LPCSTR name : {"DIALOG_1", "DIALOG_2"}) {
            SCOPED_TRACE(name);
            received.clear();
            int ok = std::strcmp(name, "DIALOG_1") == 0 ? IDC_ABOUT_OK : IDC_SEARCH_OK;
            ending_commands = {{static_cast<WPARAM>(ok), 7}};
            bool still_open = false;
            Answer({c.press, [&](HWND hDlg) {
                        still_open = IsWindow(hDlg) != FALSE;
                        ClickDialogItem(hDlg, ok);
                    }});
            EXPECT_EQ(Run(name), 7);
            EXPECT_TRUE(still_open);
            EXPECT_EQ(ButtonCommands(), (std::vector<WPARAM>{IDCANCEL, static_cast<WPARAM>(ok)}));

            received.clear();
            ending_commands = {{IDCANCEL, 3}};
            Answer({c.press});
            EXPECT_EQ(Run(name), 3);
        }
    }
}

// ---- Order, repetition and quitting ----------------------------------------------------------

TEST_F(Dialogs, TypingAndAClickArriveInOrderAndTheClickSeesTheText) {
    ending_commands = {{IDC_SEARCH_OK, 0}};
    HWND edit = 0, ok = 0;
    Answer({[&](HWND hDlg) {
        edit = GetDlgItem(hDlg, IDC_SEARCH_STRING);
        ok = GetDlgItem(hDlg, IDC_SEARCH_OK);
        TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "ab");
        ClickDialogItem(hDlg, IDC_SEARCH_OK);
    }});
    // Reads the field when Ok arrives, as a search dialog does, and records its length.
    DLGPROC reading = [](HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        if (message == WM_COMMAND && wParam == IDC_SEARCH_OK) {
            char text[40];
            received.push_back(
                {WM_USER,
                 static_cast<WPARAM>(GetDlgItemText(hDlg, IDC_SEARCH_STRING, text, sizeof text)), 0,
                 0});
        }
        return RecordingProc(hDlg, message, wParam, lParam);
    };
    EXPECT_EQ(DialogBox(0, "DIALOG_2", owner, reading), 0);
    struct Command {
        WPARAM id;
        HWND control;
        WORD notification;
        bool operator==(const Command&) const = default;
    };
    std::vector<Command> commands;
    WPARAM length_at_ok = 0;
    for (const Received& r : received) {
        if (r.message == WM_COMMAND)
            commands.push_back({r.wParam, r.control, r.notification});
        if (r.message == WM_USER)
            length_at_ok = r.wParam;
    }
    EXPECT_EQ(commands, (std::vector<Command>{{IDC_SEARCH_STRING, edit, kEditChange},
                                              {IDC_SEARCH_STRING, edit, kEditChange},
                                              {IDC_SEARCH_OK, ok, kClicked}}));
    EXPECT_EQ(length_at_ok, 2);
}

TEST_F(Dialogs, TheAnswererIsCalledAgainUntilTheDialogEnds) {
    ending_commands = {{IDC_ABOUT_OK, 0}};
    int calls = 0;
    win16::testing::SetDialogAnswerer([&calls](HWND hDlg, LPCSTR) {
        if (++calls == 3)
            ClickDialogItem(hDlg, IDC_ABOUT_OK);
    });
    EXPECT_EQ(Run("DIALOG_1"), 0);
    EXPECT_EQ(calls, 3);
}

TEST_F(Dialogs, AQuitMessageEndsTheDialogWithMinusOneAndStaysPending) {
    Answer({[](HWND) { PostQuitMessage(3); }});
    EXPECT_EQ(Run("DIALOG_2"), -1);
    MSG msg{};
    bool quit = false;
    for (int i = 0; i < 100 && !quit; ++i) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            break;
        quit = msg.message == WM_QUIT;
        if (!quit)
            DispatchMessage(&msg);
    }
    ASSERT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 3);
}

// ---- The controls' text ---------------------------------------------------------------------

TEST(DialogsLowerCaseFilter, LowersLettersAndKeepsTheCursorAfterTheSameCharacter) {
    struct Case {
        const char* input;
        int pos;
        const char* expected;
        int expected_pos;
    };
    const Case cases[] = {
        {"ROSE", 4, "rose", 4},
        {"abÉd", 3, "abéd", 3},
        {"ÉTÉ été", 2, "été été", 2},
        {"rose", 1, "rose", 1},
        {"12 #@!", 3, "12 #@!", 3},
        {"İx", 1, "i̇x", 2}, // the dotted capital I lowers to two characters
    };
    win16::host::LowerCaseValidator filter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        QString text = QString::fromUtf8(c.input);
        int pos = c.pos;
        EXPECT_EQ(filter.validate(text, pos), QValidator::Acceptable);
        EXPECT_EQ(text.toStdString(), c.expected);
        EXPECT_EQ(pos, c.expected_pos);
    }
}

TEST_F(Dialogs, TypingIntoTheLowerCaseFieldLowersEveryLetter) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"ROSE", "rose"},
        {"ÉTÉ", "été"},
        {"Sea*", "sea*"},
        {"ΣΟΦΙΑ 123", "σοφια 123"},
    };
    ending_commands = {{IDC_SEARCH_OK, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string stored;
        Answer({[&](HWND hDlg) {
            TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, c.typed);
            stored = ItemText(hDlg, IDC_SEARCH_STRING);
            ClickDialogItem(hDlg, IDC_SEARCH_OK);
        }});
        EXPECT_EQ(Run("DIALOG_2"), 0);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(Dialogs, SetTextReadsBackAsUtf8ThroughTheControlsOwnFilters) {
    struct Case {
        int id;
        const char* bytes;
        const char* read_back;
    };
    const Case cases[] = {
        {IDC_SEARCH_STRING, "caf\xE9", "café"},     // Windows-1252 bytes
        {IDC_SEARCH_STRING, "caf\xC3\xA9", "café"}, // UTF-8 bytes
        {IDC_SEARCH_STRING, "CAF\xC9", "café"},     // the edit lowers what it is given
        {-1, "CAF\xC9", "CAFÉ"},                    // the label does not
        {IDC_SEARCH_CANCEL, "Annuler \x80", "Annuler €"},
        {IDC_SEARCH_STRING, nullptr, ""},
        {IDC_SEARCH_STRING, "", ""},
    };
    ending_commands = {{IDC_SEARCH_OK, 0}};
    std::vector<std::string> got;
    Answer({[&](HWND hDlg) {
        for (const Case& c : cases) {
            SetDlgItemText(hDlg, c.id, c.bytes);
            got.push_back(ItemText(hDlg, c.id));
        }
        ClickDialogItem(hDlg, IDC_SEARCH_OK);
    }});
    EXPECT_EQ(Run("DIALOG_2"), 0);
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], cases[i].read_back) << "case " << i;
}

// At most n - 1 bytes and a NUL, never half a character, never a byte past n.
TEST_F(Dialogs, GetDlgItemTextCutsAtACharacterBoundaryWithinTheBuffer) {
    const std::string ascii45 = "abcdefghijklmnopqrstuvwxyz0123456789-=+_.,;:!";
    const std::string e38 = std::string(38, 'a') + "é" + std::string(6, 'b'); // é at bytes 38-39
    const std::string euro37 = std::string(37, 'a') + "€" + std::string(7, 'b'); // € at 37-39
    const std::string clef36 = std::string(36, 'a') + "𝄞" + std::string(8, 'b'); // 𝄞 at 36-39
    struct Case {
        const std::string* text;
        int n;
        std::string expected;
    };
    const Case cases[] = {
        {&ascii45, 1, ""},
        {&ascii45, 2, "a"},
        {&ascii45, 40, ascii45.substr(0, 39)},
        {&ascii45, 45, ascii45.substr(0, 44)},
        {&ascii45, 46, ascii45},
        {&ascii45, 200, ascii45},
        {&e38, 40, e38.substr(0, 38)},
        {&e38, 41, e38.substr(0, 40)},
        {&euro37, 40, euro37.substr(0, 37)},
        {&euro37, 41, euro37.substr(0, 40)},
        {&clef36, 40, clef36.substr(0, 36)},
        {&clef36, 41, clef36.substr(0, 40)},
        {&e38, 2, "a"},
    };
    ending_commands = {{IDC_SEARCH_OK, 0}};
    std::vector<std::pair<int, std::string>> got;
    std::vector<bool> untouched;
    Answer({[&](HWND hDlg) {
        for (const Case& c : cases) {
            SetDlgItemText(hDlg, IDC_SEARCH_STRING, c.text->c_str());
            std::vector<char> buffer(static_cast<size_t>(c.n) + 8, 'X');
            int copied = GetDlgItemText(hDlg, IDC_SEARCH_STRING, buffer.data(), c.n);
            got.emplace_back(copied, std::string(buffer.data()));
            bool clean = true;
            for (size_t i = static_cast<size_t>(c.n); i < buffer.size(); ++i)
                clean = clean && buffer[i] == 'X';
            untouched.push_back(clean);
        }
        ClickDialogItem(hDlg, IDC_SEARCH_OK);
    }});
    EXPECT_EQ(Run("DIALOG_2"), 0);
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(got[i].second, cases[i].expected);
        EXPECT_EQ(got[i].first, static_cast<int>(cases[i].expected.size()));
        EXPECT_TRUE(untouched[i]);
    }
}

// ---- Bad handles and arguments ---------------------------------------------------------------

TEST_F(Dialogs, BadArgumentsOnALiveDialogFailHarmlessly) {
    ending_commands = {{IDC_SEARCH_OK, 0}};
    bool survived_end = false;
    Answer({[&](HWND hDlg) {
                EXPECT_EQ(GetDlgItem(hDlg, 999), 0);
                EXPECT_EQ(GetDlgItem(owner, IDC_SEARCH_STRING), 0);
                EXPECT_EQ(GetDlgItem(0, IDC_SEARCH_STRING), 0);
                EXPECT_EQ(ItemText(hDlg, -1), "Search string:");
                EXPECT_EQ(ItemText(hDlg, 999), "");
                EXPECT_EQ(GetDlgItemText(hDlg, IDC_SEARCH_STRING, nullptr, 10), 0);
                char buffer[4] = {'X', 'X', 'X', 'X'};
                EXPECT_EQ(GetDlgItemText(hDlg, IDC_SEARCH_STRING, buffer, 0), 0);
                EXPECT_EQ(GetDlgItemText(hDlg, IDC_SEARCH_STRING, buffer, -5), 0);
                EXPECT_EQ(buffer[0], 'X');
                SetDlgItemText(hDlg, 999, "x");
                SetDlgItemText(0, IDC_SEARCH_STRING, "x");
                TypeIntoDialogItem(hDlg, IDC_SEARCH_OK, "x"); // a button takes no typing
                ClickDialogItem(hDlg, IDC_SEARCH_STRING);     // an edit is no button
                PressDialogKey(hDlg, VK_F1);
                EndDialog(owner, 1); // no dialog: nothing ends
                EndDialog(0, 1);
            },
            [&](HWND hDlg) {
                survived_end = true;
                EXPECT_EQ(ItemText(hDlg, IDC_SEARCH_STRING), "");
                ClickDialogItem(hDlg, IDC_SEARCH_OK);
            }});
    EXPECT_EQ(Run("DIALOG_2"), 0);
    EXPECT_TRUE(survived_end);
    EXPECT_EQ(ButtonCommands(), std::vector<WPARAM>{IDC_SEARCH_OK});
    EXPECT_TRUE(IsWindow(owner));
}

TEST_F(Dialogs, AfterTheDialogEndsItsHandlesAreStale) {
    ending_commands = {{IDC_SEARCH_OK, 0}};
    HWND hDlg = 0, edit = 0, ok = 0;
    Answer({[&](HWND h) {
        hDlg = h;
        edit = GetDlgItem(h, IDC_SEARCH_STRING);
        ok = GetDlgItem(h, IDC_SEARCH_OK);
        TypeIntoDialogItem(h, IDC_SEARCH_STRING, "rose");
        ClickDialogItem(h, IDC_SEARCH_OK);
    }});
    EXPECT_EQ(Run("DIALOG_2"), 0);
    size_t seen = received.size();
    for (HWND h : {hDlg, edit, ok})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetDlgItem(hDlg, IDC_SEARCH_STRING), 0);
    char buffer[16] = "unchanged";
    EXPECT_EQ(GetDlgItemText(hDlg, IDC_SEARCH_STRING, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    SetDlgItemText(hDlg, IDC_SEARCH_STRING, "x");
    EndDialog(hDlg, 1);
    TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "x");
    ClickDialogItem(hDlg, IDC_SEARCH_OK);
    PressDialogKey(hDlg, VK_RETURN);
    PressDialogCloseButton(hDlg);
    EXPECT_FALSE(PostMessage(hDlg, WM_COMMAND, IDC_SEARCH_OK, 0));
    EXPECT_EQ(SendMessage(hDlg, WM_COMMAND, IDC_SEARCH_OK, 0), 0);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_EQ(received.size(), seen); // the procedure heard nothing more
    EXPECT_EQ(GetFocus(), owner);
}

// ---- The native dialog -----------------------------------------------------------------------

// The native dialog is modal and owned by the owner's window; every control stands where its
// template puts it, in the dialog font's units, and shows its text whole.
TEST_F(Dialogs, TheNativeDialogFollowsItsTemplate) {
    const win16::host::DialogBaseUnits units = win16::host::DialogFontBaseUnits();
    auto px = [&units](int du) { return (du * units.x + 2) / 4; };
    auto py = [&units](int du) { return (du * units.y + 4) / 8; };
    for (const win16::DialogTemplate& t : win16::ProgramResources().dialogs) {
        SCOPED_TRACE(t.name);
        ending_commands = {{IDCANCEL, 0}};
        Answer({[&](HWND hDlg) {
            win16::host::HostDialog* dialog = win16::host::FindHostDialog(hDlg);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(dialog->parentWidget(), win16::host::FindHostWindow(owner));
            EXPECT_EQ(dialog->windowTitle().toStdString(), t.caption);
            EXPECT_EQ(dialog->size(), QSize(px(t.cx), py(t.cy)));
            for (const win16::DialogControlTemplate& c : t.controls) {
                SCOPED_TRACE(c.text);
                QWidget* widget = win16::host::FindDialogItemWidget(GetDlgItem(hDlg, c.id));
                ASSERT_NE(widget, nullptr);
                EXPECT_EQ(widget->geometry(), QRect(px(c.x), py(c.y), px(c.cx), py(c.cy)));
                QFontMetrics metrics(widget->font());
                EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(c.text)), widget->width());
                EXPECT_LE(metrics.height(), widget->height());
                if (auto* label = qobject_cast<QLabel*>(widget)) {
                    EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
                }
                // A push button with the focus shows as the default one while it has it.
                auto* button = qobject_cast<QPushButton*>(widget);
                if (button != nullptr && !button->hasFocus()) {
                    EXPECT_EQ(button->isDefault(), (c.style & 0x0F) == BS_DEFPUSHBUTTON);
                }
            }
            PressDialogKey(hDlg, VK_ESCAPE);
        }});
        EXPECT_EQ(Run(t.name), 0);
    }
}

} // namespace
