// The page engine without a window: the three fonts and a memory context to measure on, and the
// pages of a text laid out one after another, as paging through them lays them out.
#pragma once

#include "display/fonts.h"
#include "display/page.h"
#include "display/page_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class PageEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hdc = CreateCompatibleDC(0);
        ASSERT_NE(hdc, 0);
        fonts.CreateFonts("Swiss", 18);
        ASSERT_NE(fonts.NormalFont, 0);
    }

    void TearDown() override {
        fonts.DeleteFonts();
        DeleteDC(hdc);
    }

    // Lays out the pages of `text` from the first to `page`, each in `room`, paging on through
    // the table as the window does; every page before `page` must go on.
    std::unique_ptr<Page> LayOut(const std::string& text, int page,
                                 PageRoom room = {16384, 16384}) {
        auto table = std::make_unique<PageTable>();
        auto laid = std::make_unique<Page>();
        const PoemText poem{text.data(), static_cast<int>(text.size())};
        for (;;) {
            *laid = LayOutPage(hdc, poem, table->Start(), room, fonts);
            table->Record(*laid);
            if (table->current_page == page)
                return laid;
            EXPECT_EQ(laid->paging, 1) << "page " << table->current_page << " should go on";
            if (laid->paging == 0)
                return laid;
            table->current_page = table->current_page + 1;
        }
    }

    // The width of a text in a font, and the cell height of a font, measured on the context.
    int TextWidth(HFONT font, const std::string& text) const {
        SelectObject(hdc, font);
        return LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
    }
    int FontHeight(HFONT font) const {
        SelectObject(hdc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        return tm.tmHeight;
    }

    Fonts fonts;
    HDC hdc = 0;
};
