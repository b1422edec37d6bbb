// The corner icons, pens and brushes that every page is drawn with.
#pragma once

#include "platform/win16.h"

class DrawingObjects {
  public:
    HICON Corner1 = 0, Corner2 = 0, Corner3 = 0, Corner4 = 0;
    HPEN BlackPen = 0, GreyPen = 0, WhitePen = 0;
    HBRUSH GreyBrush = 0, DarkGreyBrush = 0;

    // Makes them; start-up calls it once, after the fonts.
    void CreateDrawingObjects(HINSTANCE hInstance);
};
