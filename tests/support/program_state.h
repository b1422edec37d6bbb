// A fresh start for the program's module-level state, so that every test case begins as a new
// process would, whichever cases ran before it in the same process.
#pragma once

// Gives every global of the program (app/, collection/) the value it has when the
// process starts; the display's state lives in the main window, made anew by every run. A
// global added to the program belongs here too.
void ResetProgramState();
