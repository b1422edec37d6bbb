// The host's side of text: strings of the interface become QStrings through the layer's one
// decoding (platform/text.h), and text the host gives back (dialog controls, the clipboard,
// face names) is UTF-8.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace win16::host {

// The text the bytes stand for on the desktop (text::DesktopText).
QString DecodeBytes(std::string_view bytes);

// The text as UTF-8 bytes.
std::string EncodeUtf8(const QString& text);

} // namespace win16::host
