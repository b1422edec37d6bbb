// The text that the Copy command puts on the clipboard.
#pragma once

#include <cstddef>
#include <string>

// The text of s (read up to its NUL or its size bytes) with every markup code removed.
std::string ClipboardText(const char* s, std::size_t size);
