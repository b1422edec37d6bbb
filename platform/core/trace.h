// The layer's diagnostic switch: WIN16_TRACE names comma-separated channels ("msgbox",
// "clipboard", "profile", "message", "handle"); each event of an enabled channel prints one
// line on standard error.
#pragma once

#include <string>
#include <string_view>

namespace win16 {

// True when the channel is named in WIN16_TRACE (read once, at the first call).
bool TraceEnabled(std::string_view channel);

// A string in double quotes with C escapes: \n, \r, \t, \", \\ and \xNN for other control bytes.
std::string TraceQuote(std::string_view text);

// Writes one line to standard error when the channel is enabled.
void TraceLine(std::string_view channel, const std::string& line);

} // namespace win16
