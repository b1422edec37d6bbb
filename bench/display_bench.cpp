// The cost of showing a page: one fit (two layout passes, a new bitmap, a move of the window)
// of a forty-line page, and one repaint, which is a single block transfer from the bitmap; and
// both on a screen of device pixel ratio 2.
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "display/display.h"
#include "platform/host/host_events.h"
#include "platform/testing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

MainWindow* main_window = nullptr;

// Makes the window, the fonts and the drawing objects as start-up does.
void StartDisplay() {
    std::strcpy(DesiredFont, "Swiss");
    desired_char_height = 18;
    Main::hInstance = 1;
    Main::nCmdShow = SW_SHOWNORMAL;
    MainWindow::Register();
    static MainWindow window;
    main_window = &window;
    window.fonts.CreateFonts(DesiredFont, desired_char_height);
    window.drawing_objects.CreateDrawingObjects(Main::hInstance);
    // A screen tall enough for the whole page, so that it is not broken to fit.
    win16::testing::SetWorkAreas({RECT{0, 0, 16384, 16384}});
}

// A poem of forty lines: a title, an author, and text lines of everyday length.
void LoadFortyLines() {
    std::string poem = "@T The Long Poem\r\n@A Anonymous\r\n";
    for (int k = 0; k < 38; ++k)
        poem += "Line " + std::to_string(k) + " of a poem that goes on for a while,\r\n";
    std::memset(collection.poem_buffer, 0, sizeof collection.poem_buffer);
    std::memcpy(collection.poem_buffer, poem.data(), poem.size());
    main_window->page_table.current_page = 0;
    main_window->page_table.paging = 0;
}

void BM_FitFortyLinePage(benchmark::State& state) {
    LoadFortyLines();
    for (auto _ : state)
        main_window->Resize();
    state.counters["page_w"] = main_window->fit.poem_width + 60;
    state.counters["page_h"] = main_window->fit.poem_height + 60;
}
BENCHMARK(BM_FitFortyLinePage)->Unit(benchmark::kMicrosecond);

// The two passes of a fit on their own: measuring, then drawing into a new bitmap.
void BM_MeasuringPass(benchmark::State& state) {
    LoadFortyLines();
    for (auto _ : state)
        main_window->ScanBuffer(0, &main_window->fit.poem_width, &main_window->fit.poem_height);
}
BENCHMARK(BM_MeasuringPass)->Unit(benchmark::kMicrosecond);

void BM_DrawingPass(benchmark::State& state) {
    LoadFortyLines();
    main_window->ScanBuffer(0, &main_window->fit.poem_width, &main_window->fit.poem_height);
    for (auto _ : state) {
        int max_x1 = main_window->fit.poem_width + 60;
        int max_y1 = main_window->fit.poem_height + 60;
        main_window->ScanBuffer(1, &max_x1, &max_y1);
    }
}
BENCHMARK(BM_DrawingPass)->Unit(benchmark::kMicrosecond);

void BM_RepaintFortyLinePage(benchmark::State& state) {
    LoadFortyLines();
    main_window->Resize();
    HWND hWnd = main_window->GetHandle();
    for (auto _ : state) {
        InvalidateRect(hWnd, nullptr, TRUE);
        UpdateWindow(hWnd);
    }
}
BENCHMARK(BM_RepaintFortyLinePage)->Unit(benchmark::kMicrosecond);

// For comparison: the one block transfer that a repaint amounts to.
void BM_BlockTransferOfThePage(benchmark::State& state) {
    LoadFortyLines();
    main_window->Resize();
    HWND hWnd = main_window->GetHandle();
    RECT rect;
    GetClientRect(hWnd, &rect);
    for (auto _ : state) {
        HDC hdc = GetDC(hWnd);
        HDC hdcMem = CreateCompatibleDC(hdc);
        SelectObject(hdcMem, main_window->bitmap);
        BitBlt(hdc, 0, 0, rect.right, rect.bottom, hdcMem, 0, 0, SRCCOPY);
        DeleteDC(hdcMem);
        ReleaseDC(hWnd, hdc);
    }
}
BENCHMARK(BM_BlockTransferOfThePage)->Unit(benchmark::kMicrosecond);

// A fit and a repaint on a screen of device pixel ratio 2, where the page has four times the
// device pixels; the window is back at ratio 1 afterwards.
void BM_FitAndRepaintAtRatioTwo(benchmark::State& state) {
    HWND hWnd = main_window->GetHandle();
    win16::testing::SetDevicePixelRatio(2);
    win16::HostWindowScaleChanged(hWnd);
    LoadFortyLines();
    for (auto _ : state) {
        main_window->Resize();
        InvalidateRect(hWnd, nullptr, TRUE);
        UpdateWindow(hWnd);
    }
    win16::testing::SetDevicePixelRatio(0);
    win16::HostWindowScaleChanged(hWnd);
}
BENCHMARK(BM_FitAndRepaintAtRatioTwo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("WININI", "/dev/null", 0);
    win16::testing::StartHost(argc, argv);
    benchmark::Initialize(&argc, argv);
    StartDisplay();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
