// Start-up data, the message loop and the program's two message boxes.
#pragma once

#include "platform/win16.h"

#include <cstdint>

class Main {
  public:
    static HINSTANCE hInstance;
    static HINSTANCE hPrevInstance;
    static std::int16_t nCmdShow;
    static std::int16_t MessageLoop();
};

// Module-level handles made at start-up and released at shut-down.
extern HMENU PopupMenu;
extern HMENU SystemMenu;

// The buffer into which every message that carries a file name is formatted.
extern char error_buf[200];

// An error box owned by the main window.
void PoetryError(const char* Msg);

// An information box owned by the main window.
void PoetryNotify(const char* Msg);
