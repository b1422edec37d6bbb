// The virtual-key codes of the host's keys.
#pragma once

#include "platform/win16.h"

namespace win16::host {

// The virtual-key code of a Qt key, or 0 for a key that has none.
WPARAM VirtualKeyOf(int qt_key);

} // namespace win16::host
