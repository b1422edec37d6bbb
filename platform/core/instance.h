// The program's instance handle.
#pragma once

#include "platform/win16.h"

namespace win16 {

// The handle of this process's instance, made at the first call.
HINSTANCE ThisInstance();

} // namespace win16
