// The scan of the current page that the window fits itself by: the page laid out from the poem
// buffer, and, in the drawing pass, drawn into a new picture of the page.
#include "app/poetry.h"
#include "app/window.h"
#include "display/page_drawing.h"

// Lays out the current page, from where the page table says it begins, and keeps what it gives
// for the page after it in the page table. The measuring pass (DrawIt 0) stores the width and
// height of the text block at max_x and max_y. The drawing pass (DrawIt 1) is given the page
// size there, makes a new bitmap of that size and draws into it the text block, centred as it
// was measured, then the frame and the ornaments; it stores the text block's size back as well.
// Both passes keep the page table, the paging flag, the title and the page's text for screen
// readers alike.
void MainWindow::ScanBuffer(int DrawIt, int* max_x, int* max_y) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    SetBkMode(hdc, TRANSPARENT);
    HDC hdcMem = 0; // the context drawn into: 0 when nothing is drawn
    const PageFrame frame = {*max_x, *max_y, fit.poem_width, fit.poem_height};
    if (DrawIt)
        hdcMem =
            BeginPagePicture(hdc, frame.width, frame.height, drawing_objects.GreyBrush, &bitmap);

    page = LayOutPage(hdc, PoemText{collection.poem_buffer, kPoemBufferSize}, page_table.Start(),
                      fit.Room(), fonts);
    page_table.Record(page);
    *max_x = page.width;
    *max_y = page.height;

    if (hdcMem != 0) {
        DrawPage(hdcMem, page, frame, fonts, drawing_objects);
        EndPagePicture(hdc, hdcMem);
    }
    EndPaint(hWnd, &ps);
}
