// A small reader of XPM pictures, enough for the program's compiled-in icons.
#include "platform/gdi/xpm.h"

#include "platform/core/layer_limits.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <strings.h>

namespace win16::gdi {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The pixel of a colour value: "None", or "#" and 3, 6 or 12 hex digits (the high digits of
// each component count); nullopt for anything else.
std::optional<host::Pixel> ColourValue(std::string_view value) {
    if (value.size() == 4 && strncasecmp(value.data(), "None", 4) == 0)
        return host::Pixel{0};
    if (value.empty() || value[0] != '#')
        return std::nullopt;
    value.remove_prefix(1);
    const std::size_t per = value.size() / 3;
    if (value.size() % 3 != 0 || (per != 1 && per != 2 && per != 4))
        return std::nullopt;
    host::Pixel pixel = 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
        for (char c : value.substr(k * per, per))
            if (HexDigit(c) < 0)
                return std::nullopt;
        int high = HexDigit(value[k * per]);
        int low = per == 1 ? high : HexDigit(value[k * per + 1]);
        pixel |= static_cast<host::Pixel>(high * 16 + low) << (16 - 8 * k);
    }
    return pixel;
}

// The colour of a colour line after its characters: the value given for the key "c".
std::optional<host::Pixel> ColourOfLine(std::string_view rest) {
    std::string words(rest);
    char key[16], value[64];
    const char* at = words.c_str();
    int used = 0;
    while (std::sscanf(at, " %15s %63s%n", key, value, &used) == 2) {
        if (std::strcmp(key, "c") == 0)
            return ColourValue(value);
        at += used;
    }
    return std::nullopt;
}

} // namespace

std::optional<host::Surface> ReadXpm(const char* const* xpm) {
    if (xpm == nullptr || xpm[0] == nullptr)
        return std::nullopt;
    int w = 0, h = 0, colours = 0, chars = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &w, &h, &colours, &chars) != 4 || w <= 0 || h <= 0 ||
        w > kMaxIconSide || h > kMaxIconSide || colours <= 0 || colours > kMaxIconColours ||
        chars <= 0 || chars > 4)
        return std::nullopt;

    std::map<std::string, host::Pixel, std::less<>> palette;
    for (int k = 1; k <= colours; ++k) {
        const char* line = xpm[k];
        if (line == nullptr || std::strlen(line) < static_cast<std::size_t>(chars))
            return std::nullopt;
        std::optional<host::Pixel> pixel = ColourOfLine(line + chars);
        if (!pixel)
            return std::nullopt;
        palette.emplace(std::string(line, static_cast<std::size_t>(chars)), *pixel);
    }

    host::Surface picture(w, h, 0);
    for (int y = 0; y < h; ++y) {
        const char* row = xpm[1 + colours + y];
        if (row == nullptr || std::strlen(row) < static_cast<std::size_t>(w) * chars)
            return std::nullopt;
        for (int x = 0; x < w; ++x) {
            auto found = palette.find(std::string_view(row + x * chars, chars));
            if (found == palette.end())
                return std::nullopt;
            picture.Row(y)[x] = found->second;
        }
    }
    return picture;
}

} // namespace win16::gdi
