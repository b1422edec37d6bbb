// Copying UTF-8 text out of the layer into a caller's buffer of fixed size.
#pragma once

#include "platform/win16.h"

#include <string_view>

namespace win16 {

// Copies at most size - 1 bytes of the text and a NUL into the buffer, cut at the start of a
// character so that no UTF-8 sequence is split; returns the bytes copied before the NUL. The
// buffer must hold at least one byte.
int CopyTextOut(std::string_view text, LPSTR buffer, int size);

} // namespace win16
