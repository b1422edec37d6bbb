// The cost of the GDI calls that one fit of a page makes: a measuring pass and a drawing pass
// over a 40-line poem into a new off-screen bitmap, and the copy of that bitmap to the screen.
#include "platform/testing.h"
#include "platform/win16.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr int kLines = 40;

struct Page {
    std::array<std::string, kLines> lines;
    HFONT normal, bold, italic;
    HPEN grey, white;
    HICON icon;
};

// Sets the page's lines, one in eight with a tab; a different poem number gives lines never
// measured before.
void WritePoem(Page& page, int poem) {
    for (int i = 0; i < kLines; ++i)
        page.lines[static_cast<std::size_t>(i)] = "Line " + std::to_string(i) + " of poem " +
                                                  std::to_string(poem) + ", which wanders" +
                                                  (i % 8 == 0 ? "\t" : " ") + "across the page";
}

Page MakePage() {
    Page page;
    WritePoem(page, 0);
    auto font = [](int weight, BYTE italic) {
        return CreateFont(18, 0, 0, 0, weight, italic, 0, 0, 0, 0, 0, PROOF_QUALITY,
                          FF_SWISS | VARIABLE_PITCH, "Any");
    };
    page.normal = font(FW_NORMAL, 0);
    page.bold = font(FW_BOLD, 0);
    page.italic = font(FW_BOLD, 1);
    page.grey = CreatePen(PS_SOLID, 2, RGB(128, 128, 128));
    page.white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    page.icon = LoadIcon(0, IDI_APPLICATION);
    return page;
}

// One pass of the page layout: measures every line and, when drawing, draws it centred.
void Pass(const Page& page, HDC hdc, HDC mem, int width, int* max_x, int* max_y) {
    SelectObject(hdc, page.normal);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int y = 0, widest = 0;
    for (int i = 0; i < kLines; ++i) {
        HFONT font = i == 0 ? page.bold : i == kLines - 1 ? page.italic : page.normal;
        const std::string& text = page.lines[static_cast<std::size_t>(i)];
        SelectObject(hdc, font);
        int w = LOWORD(GetTextExtent(hdc, text.data(), static_cast<int>(text.size())));
        widest = std::max(widest, w);
        if (mem) {
            SelectObject(mem, font);
            TextOut(mem, (width - w) / 2, y, text.data(), static_cast<int>(text.size()));
            if (i == 0) {
                SetTextColor(mem, RGB(255, 255, 255));
                TextOut(mem, (width - w) / 2 - 1, y - 1, text.data(),
                        static_cast<int>(text.size()));
                SetTextColor(mem, RGB(0, 0, 0));
            }
        }
        y += tm.tmHeight;
    }
    *max_x = widest;
    *max_y = y;
}

void Frame(const Page& page, HDC mem, int w, int h) {
    SelectObject(mem, GetStockObject(GRAY_BRUSH));
    SelectObject(mem, page.grey);
    Rectangle(mem, 0, 10, 10, h - 10);
    Rectangle(mem, 10, 0, w - 10, 10);
    Rectangle(mem, w - 10, 10, w, h - 10);
    Rectangle(mem, 10, h - 10, w - 10, h);
    SelectObject(mem, GetStockObject(BLACK_PEN));
    MoveTo(mem, 10, 10);
    LineTo(mem, w - 10, 10);
    LineTo(mem, w - 10, h - 10);
    LineTo(mem, 10, h - 10);
    LineTo(mem, 10, 10);
    SelectObject(mem, page.white);
    MoveTo(mem, w - 16, 16);
    LineTo(mem, w - 16, h - 16);
    LineTo(mem, 16, h - 16);
    SelectObject(mem, page.grey);
    LineTo(mem, 16, 16);
    LineTo(mem, w - 16, 16);
    SelectObject(mem, GetStockObject(BLACK_PEN));
    DrawIcon(mem, 0, 0, page.icon);
    DrawIcon(mem, w - 32, 0, page.icon);
    DrawIcon(mem, 0, h - 32, page.icon);
    DrawIcon(mem, w - 32, h - 32, page.icon);
}

// Fits the page again and again: state.range(0) is 1 for a new poem every time (every line
// shaped anew), 0 for the same page refitted.
void BM_FitPage(benchmark::State& state) {
    Page page = MakePage();
    int poem = 0;
    // The window's context stands in as a memory context as large as the screen area.
    HDC screen = CreateCompatibleDC(0);
    HBITMAP screen_bitmap = CreateCompatibleBitmap(screen, 1000, 1000);
    SelectObject(screen, screen_bitmap);
    HBITMAP bitmap = 0;
    for (auto _ : state) {
        if (state.range(0))
            WritePoem(page, ++poem);
        int w = 0, h = 0;
        Pass(page, screen, 0, 0, &w, &h);
        w += 60;
        h += 60;
        HDC mem = CreateCompatibleDC(screen);
        if (bitmap)
            DeleteObject(bitmap);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        HGDIOBJ old = SelectObject(mem, bitmap);
        SetBkMode(mem, TRANSPARENT);
        RECT rect{0, 0, w, h};
        FillRect(mem, &rect, GetStockObject(LTGRAY_BRUSH));
        int mx, my;
        Pass(page, screen, mem, w, &mx, &my);
        Frame(page, mem, w, h);
        BitBlt(screen, 0, 0, w, h, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    DeleteObject(bitmap);
    DeleteDC(screen);
    DeleteObject(screen_bitmap);
}
BENCHMARK(BM_FitPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GetTextExtent(benchmark::State& state) {
    Page page = MakePage();
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, page.normal);
    const std::string& text = page.lines[7];
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
    DeleteDC(dc);
}
BENCHMARK(BM_GetTextExtent);

void BM_TextOut(benchmark::State& state) {
    Page page = MakePage();
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 600, 40);
    SelectObject(dc, bitmap);
    SelectObject(dc, page.normal);
    SetBkMode(dc, TRANSPARENT);
    const std::string& text = page.lines[7];
    for (auto _ : state)
        TextOut(dc, 10, 10, text.data(), static_cast<int>(text.size()));
    DeleteDC(dc);
    DeleteObject(bitmap);
}
BENCHMARK(BM_TextOut);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    win16::testing::StartHost(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
