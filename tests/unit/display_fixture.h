// The main window with its fonts and drawing objects made as start-up makes them, and helpers
// that load a poem, fit the window and look at the picture of the page.
#pragma once

#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "display/display.h"
#include "display/page.h"
#include "display/page_layout.h"
#include "platform/testing.h"
#include "tests/support/main_window.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shut-down writes the preferences: keep them away from the user's profile.
        setenv("WININI", folder.File("win.ini").c_str(), 1);

        std::strcpy(DesiredFont, "Swiss");
        desired_char_height = 18;
        window = &MakeMainWindow();
        hWnd = window->GetHandle();
        ASSERT_NE(hWnd, 0);

        window->drawing_objects.CreateDrawingObjects(Main::hInstance);
        window->fonts.CreateFonts(DesiredFont, desired_char_height);
        // A screen so large that none of these pages is broken or turned over to fit it; the
        // tests of small screens set their own.
        win16::testing::SetWorkAreas({RECT{0, 0, 16384, 16384}});
    }

    // The window's display state: its page table, the page it shows, its fit and its fonts.
    PageTable& Table() const { return window->page_table; }
    const Page& Shown() const { return window->page; }
    WindowFit& Fit() const { return window->fit; }
    const Fonts& WindowFonts() const { return window->fonts; }

    // Puts a poem into the buffer as a load does: the text, a NUL, the first page.
    void LoadText(const std::string& text) const {
        std::memset(collection.poem_buffer, 0, sizeof collection.poem_buffer);
        std::memcpy(collection.poem_buffer, text.data(),
                    std::min(text.size(), sizeof collection.poem_buffer));
        Table().current_page = 0;
        Table().paging = 0;
    }

    // Makes the window's fonts again from DesiredFont and desired_char_height, as a change of
    // family or size does; ReleaseFonts lets them go.
    void RemakeFonts() const { window->fonts.CreateFonts(DesiredFont, desired_char_height); }
    void ReleaseFonts() const { window->fonts.DeleteFonts(); }

    // A layout of the poem buffer as the window's next fit makes it, measuring on hdc.
    PageLayout Layout(HDC hdc) const {
        return PageLayout(hdc, PoemText{collection.poem_buffer, kPoemBufferSize}, Fit().Room(),
                          WindowFonts());
    }

    // How far the rows that turn a line over are indented in the window's room and fonts.
    int TurnoverIndent() const {
        HDC hdc = GetDC(hWnd);
        const int indent = Layout(hdc).TurnoverIndent();
        ReleaseDC(hWnd, hdc);
        return indent;
    }

    // Loads a poem and fits the window to the given page of it, paging forward to it.
    void FitPage(const std::string& text, int page) {
        LoadText(text);
        window->Resize();
        for (int k = 0; k < page; ++k) {
            ASSERT_EQ(Table().paging, 1) << "page " << k << " should end in a page break";
            Table().current_page = Table().current_page + 1;
            window->Resize();
        }
    }

    // The width of a text in a font, measured on the window's context.
    int TextWidth(HFONT font, const std::string& text) const {
        HDC hdc = GetDC(hWnd);
        SelectObject(hdc, font);
        DWORD extent = GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size()));
        ReleaseDC(hWnd, hdc);
        return LOWORD(extent);
    }

    // The cell height of a font, as the page takes its line height from the normal font.
    int FontHeight(HFONT font) const {
        HDC hdc = GetDC(hWnd);
        SelectObject(hdc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        ReleaseDC(hWnd, hdc);
        return tm.tmHeight;
    }

    RECT ClientArea() const {
        RECT rect{};
        GetClientRect(hWnd, &rect);
        return rect;
    }

    // A pixel of the page's bitmap, read through a memory context.
    COLORREF PagePixel(int x, int y) const {
        HDC hdc = GetDC(hWnd);
        HDC hdcMem = CreateCompatibleDC(hdc);
        SelectObject(hdcMem, window->bitmap);
        COLORREF colour = GetPixel(hdcMem, x, y);
        DeleteDC(hdcMem);
        ReleaseDC(hWnd, hdc);
        return colour;
    }

    TempFolder folder{TempFolder::Enter::No};
    MainWindow* window = nullptr;
    HWND hWnd = 0;
};
