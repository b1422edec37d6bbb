// The program's main window made as start-up makes it, for tests that call the program's
// operations on it without running WinMain.
#pragma once

#include "app/window.h"

// Sets the instance data as WinMain does (instance 1, shown normally), registers the class
// and makes a new main window. The object stays at one address for the whole process, so the
// binding of each new window to it takes the same slot.
MainWindow& MakeMainWindow();
