// Every top-level window of the program has the size the program gives it: the main window its
// page's, a dialog its template's, a message box its text's. The desktop is told so (fixed size
// hints), and a maximize or full-screen it does all the same is taken back at once.
#pragma once

#include <QString>
#include <QWidget>

namespace win16::host {

// Whether the desktop holds the window at a size of its own: maximized or full-screen.
bool DesktopSetsSize(const QWidget& window);

// Watches every top-level window of the program: one that the desktop maximizes or makes
// full-screen (its window manager, its compositor, or the title bar Qt draws on Wayland) is
// asked back to its normal state at once, so that the desktop gives it back its own size.
void InstallFixedSizeGuard();

// Tells the desktop that a dialog or message box has a fixed size, before it is first shown:
// Motif hints without resize or maximize on X11 (Qt's own always allow resizing).
void AskForFixedSize(QWidget& window, bool system_menu);

// The least width at which a window's caption is not cut by the buttons of its title bar, where
// the program draws that title bar itself (Qt on Wayland, whose caption is centred over the
// whole width with three buttons at its right end); 0 where the desktop draws title bars.
int CaptionRoomWidth(const QString& caption);

} // namespace win16::host
