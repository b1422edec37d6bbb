// Opening a collection file for reading.
#pragma once

// Opens a file for reading without ever waiting: the open does not block, and anything but a
// regular file (a folder, a FIFO, a socket, a device) is closed again at once; a symbolic link
// is followed only when the user running the program or root owns it. The descriptor, or -1
// when the file cannot be opened, is no regular file or is reached through another's link.
int OpenRegularFile(const char* file_name);
