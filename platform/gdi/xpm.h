// Reading icon pictures from XPM arrays, the form in which the program's icons are compiled in.
#pragma once

#include "platform/host/surface.h"

#include <optional>

namespace win16::gdi {

// The picture an XPM array holds: a header "width height colours chars-per-pixel", one line
// per colour ("<chars> c #RRGGBB", "#RGB", "#RRRRGGGGBBBB" or "None" for transparent), then
// one line per row. Transparent pixels have alpha 0, all others are opaque. nullopt for an
// array that is no such picture, or one larger than kMaxIconSide on a side or with more than
// kMaxIconColours colours.
std::optional<host::Surface> ReadXpm(const char* const* xpm);

} // namespace win16::gdi
