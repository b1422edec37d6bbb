// Opening a collection file for reading.
#pragma once

// Opens a file for reading without ever waiting: the open does not block, and anything but a
// regular file (a folder, a FIFO, a socket, a device) is closed again at once. The descriptor,
// or -1 when the file cannot be opened or is no regular file.
int OpenRegularFile(const char* file_name);
