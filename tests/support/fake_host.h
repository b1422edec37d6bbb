// What a test that runs on the fake host (fake_host.cpp) may see of it and tell it: what it was
// asked to show, and how the user it stands for answers boxes and menus.
#pragma once

#include "platform/host/host.h"

#include <string>
#include <vector>

namespace fake_host {

// A message box as the host was asked to show it.
struct ShownBox {
    HWND owner;
    std::string text; // UTF-8
    std::string caption;
    UINT style;
};

// While a session lives, the host records what it shows and answers as told; without one it
// answers every box with its first button and dismisses every menu.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The answer of every box from now on: a button (IDOK ...), -1 for a box closed without a
    // button, or 0 for a box that stays open until the layer takes it down.
    void AnswerBoxesWith(int answer) {
        box_answer = answer;
        box_answer_given = true;
    }

    // The command every popup menu from now on gives (0: dismissed).
    void ChooseFromMenus(UINT command) { menu_choice = command; }

    // The caption of a window's host window; empty for a handle that has none.
    std::string Caption(HWND hWnd) const;

    // Whether a window's host window shows its surface (false for a handle that has none).
    bool PictureShown(HWND hWnd) const;

    // The accessible text the host was last given for a window, and how often it was given one.
    std::string AccessibleText(HWND hWnd) const;
    int AccessibleTextChanges(HWND hWnd) const;
    // The whole of what the window's reader was last told: text, name, description, lines.
    win16::host::AccessiblePage AccessiblePageOf(HWND hWnd) const;

    std::vector<ShownBox> boxes;
    std::vector<win16::host::FileDialogLook> file_dialogs; // each file dialog shown
    std::vector<std::vector<win16::host::MenuItemLook>> menus;
    std::vector<POINT> menu_points; // where each menu opened, in its owner's client coordinates
    std::vector<std::string> clipboard_texts; // each text put on the desktop's clipboard
    int box_answer = IDOK;
    bool box_answer_given = false;
    UINT menu_choice = 0;
};

} // namespace fake_host
