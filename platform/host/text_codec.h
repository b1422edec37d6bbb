// The Qt host's side of text: the layer gives and takes UTF-8, and the program's bytes that a
// font measures and draws become a QString through the layer's one decoding (text.h).
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace win16::host {

QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);

// The text the program's bytes stand for on the desktop (text::DesktopText).
QString DecodeBytes(std::string_view bytes);

} // namespace win16::host
