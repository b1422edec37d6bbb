// Window objects: a window handle with a virtual window procedure, bound to its window through
// window word 0, and the one concrete class, the program's main window.
#pragma once

#include "platform/win16.h"

#include <cstdint>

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

class MainWindow : public Window {
  public:
    static char szClassName[14];

    static void Register();
    MainWindow();

    LRESULT WndProc(UINT iMessage, WPARAM wParam, LPARAM lParam) override;
    std::int16_t Command(WORD Item);
    void KeyDown(WORD Item);
    void Char(WORD Item);
    void SystemCommand(WPARAM wParam, LPARAM lParam);
    void PopUpMenu(LPARAM lParam);

    void Paint();
    void Resize();
    int MeasureForPlace(const RECT& work, int frame_x, int frame_y);
    void KeepUserPosition();
    void NextPage(HWND handle);
    void PreviousPage(HWND handle);
    void ScanBuffer(int DrawIt, int* max_x, int* max_y);
    void ChangeHeight(int inc);
    void GetIndexLoadPoem();
    void Search(HWND handle, std::int16_t ask);
    std::int32_t DoSearch();
};

// The window procedure of the class: finds the window's object and lets it answer.
LRESULT WNDPROC(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam);

// The object bound to a window, or null while it has none.
Window* GetPointer(HWND hWnd);

// Binds an object to a window.
void SetPointer(HWND hWnd, Window* pWindow);

// The main window's handle, owner of every message box; 0 until the window exists.
extern HWND GlobalWindow;
