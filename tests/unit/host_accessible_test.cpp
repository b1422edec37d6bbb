// The screen readers' view of the Qt host's pieces: the lines of a document and where its caret
// goes for each caret key, and a popup menu's items named without their key column.
#include "platform/host/host_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using win16::host::AccessibleCaretAfterKey;
using win16::host::AccessibleDocument;
using win16::host::AccessibleLineAt;

struct CaretCase {
    const char* name;
    int from;
    int key;
    bool ctrl;
    int to;
};

void PrintTo(const CaretCase& c, std::ostream* os) {
    *os << c.name;
}

// "Rain\n" (0-4), "Anonymous\n" (5-14), "\n" (15), "soft\n" (16-20), the end at 21.
const char kText[] = "Rain\nAnonymous\n\nsoft\n";

const CaretCase caret_cases[] = {
    {"DownKeepsTheColumn", 2, Qt::Key_Down, false, 7},
    {"DownToAShorterLineStopsAtItsEnd", 12, Qt::Key_Down, false, 15},
    {"DownFromTheLastLineStays", 21, Qt::Key_Down, false, 21},
    {"UpKeepsTheColumn", 18, Qt::Key_Up, false, 15},
    {"UpToALongerLine", 7, Qt::Key_Up, false, 2},
    {"UpFromTheFirstLineStays", 3, Qt::Key_Up, false, 3},
    {"LeftStopsAtTheStart", 0, Qt::Key_Left, false, 0},
    {"RightStepsOverTheLineEnd", 4, Qt::Key_Right, false, 5},
    {"RightStopsAtTheEnd", 21, Qt::Key_Right, false, 21},
    {"HomeToTheLinesStart", 9, Qt::Key_Home, false, 5},
    {"EndToTheLinesEnd", 6, Qt::Key_End, false, 14},
    {"CtrlHomeToTheTextsStart", 18, Qt::Key_Home, true, 0},
    {"CtrlEndToTheTextsEnd", 3, Qt::Key_End, true, 21},
    {"OtherKeysAreNotCaretKeys", 3, Qt::Key_Space, false, -1},
};

class HostCaret : public ::testing::TestWithParam<CaretCase> {};

TEST_P(HostCaret, GoesWhereTheKeyTakesIt) {
    const CaretCase& c = GetParam();
    AccessibleDocument document;
    document.text = QString::fromUtf8(kText);
    document.caret = c.from;
    EXPECT_EQ(AccessibleCaretAfterKey(document, c.key, c.ctrl), c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, HostCaret, ::testing::ValuesIn(caret_cases),
                         [](const ::testing::TestParamInfo<CaretCase>& info) {
                             return std::string(info.param.name);
                         });

// An offset on a line end is on the line it ends; offsets outside the text are clamped.
TEST(HostAccessibleLines, AreFoundByOffset) {
    QString text = QString::fromUtf8(kText);
    auto span = [&](int offset) {
        auto line = AccessibleLineAt(text, offset);
        return std::vector<int>{line.start, line.end, line.index};
    };
    EXPECT_EQ(span(0), std::vector<int>({0, 4, 0}));
    EXPECT_EQ(span(4), std::vector<int>({0, 4, 0}));
    EXPECT_EQ(span(5), std::vector<int>({5, 14, 1}));
    EXPECT_EQ(span(15), std::vector<int>({15, 15, 2}));
    EXPECT_EQ(span(21), std::vector<int>({21, 21, 4}));
    EXPECT_EQ(span(-5), std::vector<int>({0, 4, 0}));
    EXPECT_EQ(span(99), std::vector<int>({21, 21, 4}));
    EXPECT_EQ(AccessibleLineAt(QString(), 0).end, 0);
}

// A popup menu's item reads its text without the tab and key, and without mnemonic marks; the
// key is the item's accelerator and the key binding of its press action. (The host the test
// program starts has made the application and installed its interfaces.)
TEST(HostAccessibleMenu, ItemsAreNamedWithoutTheKeyColumn) {
    QMenu menu;
    menu.addAction(QStringLiteral("Next poem/page\tSpace/PgDn"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Save && &Quit"));
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
    ASSERT_EQ(popup->childCount(), 3);
    QAccessibleInterface* next = popup->child(0);
    EXPECT_EQ(next->role(), QAccessible::MenuItem);
    EXPECT_EQ(next->text(QAccessible::Name).toStdString(), "Next poem/page");
    EXPECT_EQ(next->text(QAccessible::Accelerator).toStdString(), "Space/PgDn");
    ASSERT_NE(next->actionInterface(), nullptr);
    EXPECT_EQ(
        next->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        QStringList(QStringLiteral("Space/PgDn")));
    EXPECT_EQ(next->parent(), popup);
    EXPECT_EQ(popup->indexOfChild(next), 0);
    EXPECT_EQ(popup->child(1)->role(), QAccessible::Separator);
    EXPECT_EQ(popup->child(2)->text(QAccessible::Name).toStdString(), "Save & Quit");
    EXPECT_TRUE(popup->child(2)->text(QAccessible::Accelerator).isEmpty());

    // Shown, the popup is a child of the application; taken down, it is not.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    int windows = application->childCount();
    menu.popup(QPoint(0, 0));
    ASSERT_EQ(application->childCount(), windows + 1);
    EXPECT_EQ(application->child(windows), popup);
    EXPECT_EQ(application->indexOfChild(popup), windows);
    EXPECT_EQ(popup->parent(), application);
    menu.hide();
    EXPECT_EQ(application->childCount(), windows);
    EXPECT_EQ(application->indexOfChild(popup), -1);
}

} // namespace
