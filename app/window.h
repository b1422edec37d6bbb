// Window objects: a window handle with a virtual window procedure, bound to its window through
// window word 0, and the one concrete class, the program's main window.
#pragma once

#include "app/history.h"
#include "display/drawing_objects.h"
#include "display/fonts.h"
#include "display/page.h"
#include "display/page_table.h"
#include "display/window_fit.h"
#include "platform/win16.h"

#include <cstdint>

struct PageFrame;

class Window {
  protected:
    HWND hWnd = 0;
    ~Window() = default;

  public:
    // The window this object stands for.
    HWND GetHandle() const { return hWnd; }

    // Applies a show state; nonzero when the window was visible before.
    std::int16_t Show(std::int16_t nCmdShow) {
        return static_cast<std::int16_t>(ShowWindow(hWnd, nCmdShow));
    }

    // Answers one message of the window.
    virtual LRESULT WndProc(UINT iMessage, WPARAM wParam, LPARAM lParam) = 0;

    friend LRESULT WNDPROC(HWND, UINT, WPARAM, LPARAM);
};

// The main window. Each line names the file that defines the member; the display's state of
// the window is kept in the objects of display/ that own it.
class MainWindow final : public Window {
  public:
    Fonts fonts;                    // the three fonts of its pages
    DrawingObjects drawing_objects; // the frame's icons, pens and brushes
    PageTable page_table;           // the pages of the poem shown
    WindowFit fit;                  // the room, the text block and the place of the window
    Page page{};                    // the page shown, as last laid out
    HBITMAP bitmap = 0;             // the picture of the page shown, or 0 before the first fit

    static char szClassName[14]; // app/main_window.cpp

    static void Register(); // app/main_window.cpp
    MainWindow();           // app/main_window.cpp

    LRESULT WndProc(UINT iMessage, WPARAM wParam, LPARAM lParam) override; // app/main_window.cpp
    std::int16_t Command(WORD Item);                                       // app/commands.cpp
    void KeyDown(WORD Item);                                               // app/keys.cpp
    void Char(WORD Item);                                                  // app/keys.cpp
    bool SysKeyDown(WORD Item);                                            // app/keys.cpp
    void SystemCommand(WPARAM wParam, LPARAM lParam);                      // app/main_window.cpp
    void PopUpMenu(LPARAM lParam);                                         // app/main_window.cpp
    void PreviousPoem(HWND handle);                                        // app/poem_history.cpp
    void NextPoem();                                                       // app/poem_history.cpp
    void ShowPoemAt(HWND handle, std::int32_t position);                   // app/poem_history.cpp
    void OpenCollection(HWND handle);                       // app/open_collection.cpp
    bool OpenCollectionFile(HWND handle, const char* path); // app/open_collection.cpp

    void Paint();                                                         // app/window_fit.cpp
    void Resize();                                                        // app/window_fit.cpp
    void MeasureAt(const RECT& work, int left, int frame_x, int frame_y); // app/window_fit.cpp
    POINT MeasureForPlace(const RECT& work, int frame_x, int frame_y);    // app/window_fit.cpp
    void KeepUserPosition();                                              // app/window_fit.cpp
    void FrameChanged();                                                  // app/window_fit.cpp
    void NextPage(HWND handle);                                           // app/paging.cpp
    void PreviousPage(HWND handle);                                       // app/paging.cpp
    void ScanBuffer(int DrawIt, int* max_x, int* max_y);                  // app/scan_buffer.cpp
    void TellReaders(const PageFrame& frame);                             // app/reader.cpp
    void ChangeHeight(int inc);                                           // app/text_size.cpp
    int LoadPoem(const char* file_name, std::int32_t position);           // app/poem_choice.cpp
    void GetIndexLoadPoem();                                              // app/poem_choice.cpp
    void Search(HWND handle, std::int16_t ask);                           // app/search.cpp
    std::int32_t DoSearch();                                              // app/search.cpp

    // The poems shown in this run, for going back to them and forward again.
    History history;
};

// The window procedure of the class: finds the window's object and lets it answer.
// app/window_binding.cpp
LRESULT WNDPROC(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam);

// The object bound to a window, or null while it has none. app/window_binding.cpp
Window* GetPointer(HWND hWnd);

// Binds an object to a window. app/window_binding.cpp
void SetPointer(HWND hWnd, Window* pWindow);

// The main window's handle, owner of every message box; 0 until the window exists.
// app/main_window.cpp
extern HWND GlobalWindow;
