// Opening a collection file for reading.
#pragma once

#include <sys/stat.h>

// Opens a file for reading without ever waiting: the open does not block, and anything but a
// regular file (a folder, a FIFO, a socket, a device) is closed again at once; a symbolic link
// is followed only when the user running the program or root owns it. The descriptor, or -1
// when the file cannot be opened, is no regular file or is reached through another's link.
int OpenRegularFile(const char* file_name);

// Whether a file's state when it was opened can tell later whether it changed: a file changed
// within the last seconds may change again within the same tick of the clock that stamps its
// time of change, and so unseen.
bool IsSettled(const struct stat& opened);

// Whether two states are of one file (device and inode) of one size and time of change.
bool IsSameState(const struct stat& a, const struct stat& b);

// Whether fd, opened as file_name when it stood at opened, is still the file under that name
// (reached as OpenRegularFile reaches it) and unchanged since.
bool IsStillTheFile(const char* file_name, int fd, const struct stat& opened);
