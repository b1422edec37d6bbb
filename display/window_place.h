// Where the main window goes on the screen: whether a position lets the user see and handle the
// window, and the nearest one that does.
#pragma once

#include "platform/win16.h"

// True when a window with this outer rectangle can be seen and handled on the work area: all of
// its title bar (its top `title_bar` pixels) lies inside the work area over at least half the
// window's width, and at least half of the page below it does.
bool PositionIsUsable(const RECT& window, int title_bar, const RECT& work);

// The top-left corner nearest to the window's own at which all of it lies inside the work area;
// a window larger than the work area goes to its top or left edge.
POINT PlaceInside(const RECT& window, const RECT& work);
