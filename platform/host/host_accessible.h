// The pieces of the screen readers' view of the host's windows and menus: the lines of a
// window's accessible text, where its characters are, its caret, and the menus' interfaces.
#pragma once

#include "platform/host/host_window.h"

#include <QAccessibleInterface>
#include <QRect>
#include <QString>

namespace win16::host {

// A line of a text: where it begins, where it ends (its LF, or the text's end) and its number.
struct AccessibleLineSpan {
    int start;
    int end;
    int index;
};

// The line that holds an offset (clamped into the text); an offset on an LF is on the line the
// LF ends.
AccessibleLineSpan AccessibleLineAt(const QString& text, int offset);

// The offset `column` characters into the line that holds `offset`, or that line's end when it
// is shorter.
int AccessibleColumnOf(const QString& text, int offset, int column);

// Where a character of a document is in its window's client area: the line's place shared out
// evenly among its characters, the line end a pixel wide after them; empty for a line with no
// place or an offset outside the text.
QRect AccessibleCharacterRect(const AccessibleDocument& document, int offset);

// The offset of the character at a point of the client area, or -1 where no line is.
int AccessibleOffsetAt(const AccessibleDocument& document, const QPoint& point);

// Where the caret goes from where it is for a caret key (Left, Right, Up, Down, Home, End, with
// Ctrl Home and End); -1 for other keys.
int AccessibleCaretAfterKey(const AccessibleDocument& document, int key, bool ctrl);

// The interface of a popup menu or of the application (whose children are then its windows and
// its open popup menus); null for other objects.
QAccessibleInterface* MakeMenuInterface(const QString& class_name, QObject* object);

} // namespace win16::host
