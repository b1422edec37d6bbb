// The frame round a page and its four corner ornaments, and the drawing objects they use.
#include "display/page_drawing.h"

// The corner icons, then the pens, then the brushes; the results are not tested, a failed call
// leaves 0 in its handle.
void DrawingObjects::CreateDrawingObjects(HINSTANCE hInstance) {
    Corner1 = LoadIcon(hInstance, "ICON_1");
    Corner2 = LoadIcon(hInstance, "ICON_2");
    Corner3 = LoadIcon(hInstance, "ICON_3");
    Corner4 = LoadIcon(hInstance, "ICON_4");
    BlackPen = GetStockObject(BLACK_PEN);
    GreyPen = CreatePen(PS_SOLID, 2, RGB(100, 100, 100));
    WhitePen = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    GreyBrush = GetStockObject(LTGRAY_BRUSH);
    DarkGreyBrush = GetStockObject(GRAY_BRUSH);
}

// Four bars 10 pixels wide leave the 10 x 10 corner squares free; a black line runs along their
// inner edge, and a bevel 16 pixels in, white on the right and at the bottom, grey on the left
// and at the top, closes the page in.
void DrawFrame(HDC hdcMem, const DrawingObjects& objects, int w, int h) {
    SelectObject(hdcMem, objects.DarkGreyBrush);
    SelectObject(hdcMem, objects.GreyPen);
    Rectangle(hdcMem, 0, 10, 10, h - 10);
    Rectangle(hdcMem, 10, 0, w - 10, 10);
    Rectangle(hdcMem, w - 10, 10, w, h - 10);
    Rectangle(hdcMem, 10, h - 10, w - 10, h);

    SelectObject(hdcMem, objects.BlackPen);
    MoveTo(hdcMem, 10, 10);
    LineTo(hdcMem, w - 10, 10);
    LineTo(hdcMem, w - 10, h - 10);
    LineTo(hdcMem, 10, h - 10);
    LineTo(hdcMem, 10, 10);

    SelectObject(hdcMem, objects.WhitePen);
    MoveTo(hdcMem, w - 16, 16);
    LineTo(hdcMem, w - 16, h - 16);
    LineTo(hdcMem, 16, h - 16);

    SelectObject(hdcMem, objects.GreyPen);
    LineTo(hdcMem, 16, 16);
    LineTo(hdcMem, w - 16, 16);
}

// The 32 x 32 ornaments are drawn last, over the corners of the bars and the outline.
void DrawOrnaments(HDC hdcMem, const DrawingObjects& objects, int w, int h) {
    SelectObject(hdcMem, objects.BlackPen);
    int x2 = w - 32;
    int y2 = h - 32;
    DrawIcon(hdcMem, 0, 0, objects.Corner1);
    DrawIcon(hdcMem, w - 32, 0, objects.Corner2);
    DrawIcon(hdcMem, 0, y2, objects.Corner3);
    DrawIcon(hdcMem, x2, y2, objects.Corner4);
}
