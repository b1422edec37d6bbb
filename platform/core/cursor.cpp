// The cursor shown over the program's windows: SetCursor and GetCursor.
#include "platform/core/testing_state.h"
#include "platform/gdi/icons.h"
#include "platform/host/host.h"
#include "platform/testing.h"

#include <utility>

namespace win16 {
namespace {

HCURSOR current_cursor = 0;
testing::CursorObserver cursor_observer;

// The cursor shown while the program has set none: the class cursor, the arrow.
HCURSOR CurrentCursor() {
    if (current_cursor == 0)
        current_cursor = LoadCursor(0, IDC_ARROW);
    return current_cursor;
}

} // namespace

void testing::SetCursorObserver(CursorObserver observer) {
    cursor_observer = std::move(observer);
}

void testing_state::ResetCursor() {
    if (current_cursor != 0)
        host::ShowBusyCursor(false);
    current_cursor = 0;
    cursor_observer = nullptr;
    testing::SetTickSource(nullptr);
}

} // namespace win16

using namespace win16;

// Shows the cursor over the program's windows and returns the one shown before: the stock wait
// cursor as the host's busy cursor, the arrow as its normal pointer. A handle that is no cursor
// (0 included) changes nothing and gives 0.
HCURSOR SetCursor(HCURSOR hCursor) {
    gdi::CursorShape shape;
    if (!gdi::CursorShapeOf(hCursor, &shape))
        return 0;
    const HCURSOR previous = CurrentCursor();
    current_cursor = hCursor;
    if (hCursor != previous) {
        host::ShowBusyCursor(shape == gdi::CursorShape::Wait);
        if (cursor_observer)
            cursor_observer(hCursor);
    }
    return previous;
}

// The cursor shown over the program's windows.
HCURSOR GetCursor() {
    return CurrentCursor();
}
