// The program's two message boxes, both owned by the main window.
#include "app/shell.h"
#include "app/window.h"

char error_buf[200];

// An error: caption "Error", the exclamation icon, an Ok button.
void PoetryError(const char* Msg) {
    MessageBox(GlobalWindow, Msg, "Error", MB_OK | MB_ICONEXCLAMATION);
}

// A notice: caption "Notification", the information icon, an Ok button.
void PoetryNotify(const char* Msg) {
    MessageBox(GlobalWindow, Msg, "Notification", MB_OK | MB_ICONINFORMATION);
}
