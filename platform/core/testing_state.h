// The layer's side of the testing seams: what tests installed, for the code that consults it.
#pragma once

#include "platform/testing.h"

namespace win16::testing_state {

// Calls the idle hook if one is set; false when there is none.
bool RunIdleHook();

// The answerers, or null functions when the native ones are to be shown.
const testing::MessageBoxAnswerer& MessageBoxAnswerer();
const testing::DialogAnswerer& DialogAnswerer();
const testing::PopupMenuAnswerer& PopupMenuAnswerer();
const testing::FileDialogAnswerer& FileDialogAnswerer();

// Whether the answerers answer on the host's own boxes and menus (testing::SetAnswerThroughHost).
bool AnswerThroughHost();

// The work areas the tests stand in for the screens with; empty when they set none.
const std::vector<RECT>& WorkAreas();

// The device pixel ratio the tests stand in for the screens with; 0 when they set none.
double DevicePixelRatio();

// The frame the tests gave a window (testing::SetFrameByDesktop), or null when they gave none.
const RECT* FrameMargins(HWND hWnd);

// Tells the tests' listener, if any, of text drawn.
void TextDrawn(HDC hdc, int x, int y, const char* text, int count);

// The parts of a reset of the layer (testing::ResetLayer), each in the module whose state it
// forgets: the host's windows and the focus, the registered classes, the message queue, the
// clipboard, the cursor shown (with its observer and the tick source).
void ResetWindows();
void ResetClasses();
void ResetQueue();
void ResetClipboard();
void ResetCursor();

} // namespace win16::testing_state
