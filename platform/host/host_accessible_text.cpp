// The lines of a window's accessible text and where its characters are shown.
#include "platform/host/host_accessible.h"

#include <algorithm>

namespace win16::host {

// Turns offsets in an LF-separated text into lines, client-area rectangles and caret moves,
// keeping no state of its own. The character rectangles and the caret keys start from the span
// found here, and its index picks the matching entry of the document's lines; the search by point
// walks text and lines side by side instead. In "ab\ncd", offset 2 gives {0, 2, 0} and offset 3
// gives {3, 5, 1}.
AccessibleLineSpan AccessibleLineAt(const QString& text, int offset) {
    int size = static_cast<int>(text.size());
    offset = std::clamp(offset, 0, size);
    // Offset 0 is handled apart because a search from -1 would begin at the last character.
    int start = offset == 0 ? 0 : static_cast<int>(text.lastIndexOf(u'\n', offset - 1)) + 1;
    int end = static_cast<int>(text.indexOf(u'\n', offset));
    if (end < 0)
        end = size;
    return {start, end, static_cast<int>(text.left(start).count(u'\n'))};
}

int AccessibleColumnOf(const QString& text, int offset, int column) {
    AccessibleLineSpan line = AccessibleLineAt(text, offset);
    return line.start + std::clamp(column, 0, line.end - line.start);
}

QRect AccessibleCharacterRect(const AccessibleDocument& document, int offset) {
    const QString& text = document.text;
    if (offset < 0 || offset >= text.size())
        return QRect();
    AccessibleLineSpan span = AccessibleLineAt(text, offset);
    if (span.index >= static_cast<int>(document.lines.size()))
        return QRect();
    const AccessibleLine& line = document.lines[span.index];
    if (line.width <= 0 || line.height <= 0)
        return QRect();
    int count = span.end - span.start;
    int k = offset - span.start;
    // Only the LF gets here; on an empty line this also keeps the divisions below from dividing by
    // zero.
    if (k >= count)
        return QRect(line.left + line.width, line.top, 1, line.height);
    // Neighbours share an edge, so rounding leaves no gaps: width 10 over three characters gives
    // 0-3, 3-6 and 6-10.
    int left = line.left + line.width * k / count;
    int right = line.left + line.width * (k + 1) / count;
    return QRect(left, line.top, std::max(right - left, 1), line.height);
}

int AccessibleOffsetAt(const AccessibleDocument& document, const QPoint& point) {
    const QString& text = document.text;
    int start = 0;
    for (const AccessibleLine& line : document.lines) {
        int end = static_cast<int>(text.indexOf(u'\n', start));
        if (end < 0)
            end = static_cast<int>(text.size());
        QRect place(line.left, line.top, line.width, line.height);
        if (place.contains(point)) {
            int count = end - start;
            int k = count * (point.x() - line.left) / std::max(line.width, 1);
            // An empty line yields its own start.
            return start + std::clamp(k, 0, std::max(count - 1, 0));
        }
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return -1;
}

// Up and Down keep the column where the line is long enough.
int AccessibleCaretAfterKey(const AccessibleDocument& document, int key, bool ctrl) {
    const QString& text = document.text;
    int caret = document.caret;
    AccessibleLineSpan line = AccessibleLineAt(text, caret);
    switch (key) {
    case Qt::Key_Left:
        // At the start the caret stays at 0, since a negative result means the key was not a caret
        // key.
        return std::max(caret - 1, 0);
    case Qt::Key_Right:
        return std::min(caret + 1, static_cast<int>(text.size()));
    case Qt::Key_Home:
        return ctrl ? 0 : line.start;
    case Qt::Key_End:
        return ctrl ? static_cast<int>(text.size()) : line.end;
    case Qt::Key_Up:
        // One before the start is the previous line's LF, which belongs to that line.
        return line.start == 0 ? caret
                               : AccessibleColumnOf(text, line.start - 1, caret - line.start);
    case Qt::Key_Down:
        // The column comes from the present caret, so a short line shortens it for later moves: in
        // "abcd\nxy", Down from 3 gives 7, and Up then gives 2.
        return line.end >= text.size() ? caret
                                       : AccessibleColumnOf(text, line.end + 1, caret - line.start);
    default:
        return -1;
    }
}

} // namespace win16::host
