// The icons: "versola", the class icon, and "ICON_1" to "ICON_4", the corner ornaments of the
// top-left, top-right, bottom-left and bottom-right corners. Each is an XPM file in icons/; the
// class icon also has its pictures at the desktop's other sizes, from icons/desktop/, and each
// ornament its drawings for screens of ratios 1.25, 1.5 and 2, at 40, 48 and 64 pixels.
#include "resources/resources.h"

#include "resources/icons/icon_1.xpm"
#include "resources/icons/icon_1_40.xpm"
#include "resources/icons/icon_1_48.xpm"
#include "resources/icons/icon_1_64.xpm"
#include "resources/icons/icon_2.xpm"
#include "resources/icons/icon_2_40.xpm"
#include "resources/icons/icon_2_48.xpm"
#include "resources/icons/icon_2_64.xpm"
#include "resources/icons/icon_3.xpm"
#include "resources/icons/icon_3_40.xpm"
#include "resources/icons/icon_3_48.xpm"
#include "resources/icons/icon_3_64.xpm"
#include "resources/icons/icon_4.xpm"
#include "resources/icons/icon_4_40.xpm"
#include "resources/icons/icon_4_48.xpm"
#include "resources/icons/icon_4_64.xpm"
#include "resources/icons/versola.xpm"
#include "resources/versola_pictures.inc"

namespace {

const char* const* const kCorner1Larger[] = {icon_1_40_xpm, icon_1_48_xpm, icon_1_64_xpm};
const char* const* const kCorner2Larger[] = {icon_2_40_xpm, icon_2_48_xpm, icon_2_64_xpm};
const char* const* const kCorner3Larger[] = {icon_3_40_xpm, icon_3_48_xpm, icon_3_64_xpm};
const char* const* const kCorner4Larger[] = {icon_4_40_xpm, icon_4_48_xpm, icon_4_64_xpm};

} // namespace

const win16::IconTemplate kIcons[] = {
    {"versola", versola_xpm, versola_pictures}, {"ICON_1", icon_1_xpm, {}, kCorner1Larger},
    {"ICON_2", icon_2_xpm, {}, kCorner2Larger}, {"ICON_3", icon_3_xpm, {}, kCorner3Larger},
    {"ICON_4", icon_4_xpm, {}, kCorner4Larger},
};
const std::span<const win16::IconTemplate> kIconTable = kIcons;
