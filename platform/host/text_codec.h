// Strings of the interface are bytes. For display, measurement and the clipboard they are read
// as UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise; text coming back from the
// host (dialog controls) is UTF-8.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace win16::host {

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The text the bytes stand for: UTF-8 when valid, else Windows-1252.
QString DecodeBytes(std::string_view bytes);

// The text as UTF-8 bytes.
std::string EncodeUtf8(const QString& text);

} // namespace win16::host
