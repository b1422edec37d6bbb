// Paging through a poem: the page table, the continued title, the next poem, and what a repaint
// and a fit do to the window.
#include "app/poetry.h"
#include "display_fixture.h"

namespace {

using DisplayPaging = DisplayTest;

const std::string kThreePages = "@T Rain\r\n"
                                "first\r\n"
                                "@P\r\n"
                                "@T Second title\r\n"
                                "second\r\n"
                                "@P\r\n"
                                "third\r\n";

// The next page begins just after the CR LF of the page-break line.
TEST_F(DisplayPaging, NextPageStartsAfterThePageBreak) {
    FitPage(kThreePages, 0);
    ASSERT_EQ(Table().paging, 1);
    const int after_break = static_cast<int>(std::string("@T Rain\r\nfirst\r\n@P\r\n").size());
    EXPECT_EQ(Table().pages[1], after_break);

    window->NextPage(hWnd);
    EXPECT_EQ(Table().current_page, 1);
    EXPECT_EQ(Table().paging, 1);
    EXPECT_EQ(std::string(collection.poem_buffer + Table().pages[2], 7), "third\r\n");
}

// A title line on the second page changes the continued title of the third, not its own.
TEST_F(DisplayPaging, TitleOnSecondPageContinuesOnTheThird) {
    FitPage(kThreePages, 0);
    window->NextPage(hWnd);
    const int second_width = std::max({TextWidth(WindowFonts().BoldFont, "Rain (cont'd)"),
                                       TextWidth(WindowFonts().BoldFont, "Second title"),
                                       TextWidth(WindowFonts().NormalFont, "second")});
    EXPECT_EQ(Fit().poem_width, second_width);
    EXPECT_EQ(Fit().poem_height, (2 + 2 + 2) * Shown().char_height);

    window->NextPage(hWnd);
    EXPECT_EQ(Table().current_page, 2);
    EXPECT_EQ(Table().paging, 0);
    EXPECT_EQ(Fit().poem_width, std::max(TextWidth(WindowFonts().BoldFont, "Second title (cont'd)"),
                                         TextWidth(WindowFonts().NormalFont, "third")));
    EXPECT_EQ(Fit().poem_height, 3 * Shown().char_height);

    // Going back shows the second page as it began, under the poem's first title.
    window->PreviousPage(hWnd);
    EXPECT_EQ(Table().current_page, 1);
    EXPECT_EQ(Fit().poem_width, second_width);
}

// A page fitted again (after a font change, say) keeps its continued title.
TEST_F(DisplayPaging, RefitKeepsTheContinuedTitle) {
    FitPage(kThreePages, 1);
    const int width = Fit().poem_width;
    window->Resize();
    EXPECT_EQ(Fit().poem_width, width);
    window->Resize();
    EXPECT_EQ(Fit().poem_width, width);
}

// The first page of a poem never shows a continued title, whatever the poem before left.
TEST_F(DisplayPaging, FirstPageHasNoContinuedTitle) {
    FitPage(kThreePages, 2);
    FitPage("one\r\n", 0);
    EXPECT_EQ(Shown().title[0], 0);
    EXPECT_EQ(Fit().poem_width, TextWidth(WindowFonts().NormalFont, "one"));
    EXPECT_EQ(Fit().poem_height, Shown().char_height);
}

// Draws a black square on the window's client area, where a repaint from the bitmap wipes it.
void MarkWindow(HWND hWnd) {
    HDC hdc = GetDC(hWnd);
    RECT square = {20, 40, 24, 44};
    FillRect(hdc, &square, GetStockObject(BLACK_BRUSH));
    ReleaseDC(hWnd, hdc);
}

// On the first page, going back does nothing: no fit, no repaint.
TEST_F(DisplayPaging, PreviousOnFirstPageDoesNothing) {
    FitPage(kThreePages, 0);
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
    const HBITMAP before = window->bitmap;
    MarkWindow(hWnd);
    ASSERT_EQ(win16::testing::ClientPixel(hWnd, 21, 41), RGB(0, 0, 0));

    window->PreviousPage(hWnd);
    EXPECT_EQ(Table().current_page, 0);
    EXPECT_EQ(window->bitmap, before);
    EXPECT_EQ(win16::testing::ClientPixel(hWnd, 21, 41), RGB(0, 0, 0));
}

// On a later page, going back fits the page before and repaints at once.
TEST_F(DisplayPaging, PreviousOnLaterPageFitsAndRepaints) {
    FitPage(kThreePages, 0);
    window->NextPage(hWnd);
    const HBITMAP before = window->bitmap;
    MarkWindow(hWnd);

    window->PreviousPage(hWnd);
    EXPECT_EQ(Table().current_page, 0);
    EXPECT_NE(window->bitmap, before);
    EXPECT_EQ(Fit().poem_height, (2 + 2) * Shown().char_height);
    EXPECT_EQ(win16::testing::ClientPixel(hWnd, 21, 41), PagePixel(21, 41));
    EXPECT_EQ(win16::testing::ClientPixel(hWnd, 21, 41), RGB(192, 192, 192));
}

// A repaint copies the bitmap to the window and lays nothing out.
TEST_F(DisplayPaging, PaintCopiesTheBitmap) {
    FitPage(kThreePages, 0);
    const HBITMAP before = window->bitmap;
    const int width = Fit().poem_width;
    Fit().poem_width = -1;
    MarkWindow(hWnd);
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
    EXPECT_EQ(window->bitmap, before);
    EXPECT_EQ(Fit().poem_width, -1);
    RECT client = ClientArea();
    for (int y = 0; y < client.bottom; y += 7) {
        for (int x = 0; x < client.right; x += 5)
            ASSERT_EQ(win16::testing::ClientPixel(hWnd, x, y), PagePixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(width, client.right - 60);
}

// Before the first fit there is no bitmap: a repaint shows the erased background and
// validates the window.
TEST_F(DisplayPaging, PaintWithoutBitmapShowsBackground) {
    ASSERT_EQ(window->bitmap, 0);
    MoveWindow(hWnd, 0, 0, 200, 200, TRUE);
    UpdateWindow(hWnd);
    MarkWindow(hWnd);
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
    EXPECT_EQ(win16::testing::ClientPixel(hWnd, 21, 41), RGB(192, 192, 192));
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(hWnd, &update, FALSE));
}

// A collection of one poem in a folder of its own, made the current directory.
class DisplayNextPoem : public DisplayPaging {
  protected:
    void SetUp() override {
        DisplayPaging::SetUp();
        folder.Write("versola.dat", "@T Snow\r\nWhite fields,\r\nwhite sky.\r\n");
        folder.Write("versola.idx", "1\n\n0\n");
        std::strcpy(collection.data_filename, "versola");
        ASSERT_EQ(collection.LoadIndex("versola").value, 1);
        collection.index_ok = 1;
    }

    TempFolder folder;
};

// On the last page of a poem, the next page is the first page of a new poem.
TEST_F(DisplayNextPoem, NextOnLastPageLoadsANewPoem) {
    FitPage(kThreePages, 2);
    window->NextPage(hWnd);
    EXPECT_EQ(std::string(collection.poem_buffer), "@T Snow\r\nWhite fields,\r\nwhite sky.\r\n");
    EXPECT_EQ(Table().current_page, 0);
    EXPECT_EQ(Fit().poem_height, 3 * Shown().char_height);
    EXPECT_EQ(win16::testing::ClientPixel(hWnd, 21, 41), RGB(192, 192, 192));
}

// On a page that ends in a page break, the next page stays in the poem.
TEST_F(DisplayNextPoem, NextOnPageWithBreakStaysInThePoem) {
    FitPage(kThreePages, 0);
    window->NextPage(hWnd);
    EXPECT_EQ(Table().current_page, 1);
    EXPECT_EQ(std::string(collection.poem_buffer), kThreePages);
}

} // namespace
