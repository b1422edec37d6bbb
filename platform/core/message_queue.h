// The one message queue of the program, and the modal loops that nest on it.
#pragma once

#include "platform/win16.h"

#include <functional>
#include <string>

namespace win16 {

// Runs the layer's queue until done() is true: the loop of a modal dialog or message box.
// Returns false when a quit message arrived first (it stays pending for the outer loop).
// When idle is given, it is called instead of the test idle hook whenever the queue is empty
// (a dialog's answerer plays the user there).
bool RunModalLoop(const std::function<bool()>& done, const std::function<void()>& idle = {});

// A short name of a message for traces ("WM_PAINT"), or its number in hex.
std::string MessageName(UINT message);

} // namespace win16
