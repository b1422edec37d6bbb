// The icons: "versola", the class icon, and "ICON_1" to "ICON_4", the corner ornaments of the
// top-left, top-right, bottom-left and bottom-right corners. Each is an XPM file in icons/; the
// class icon also has its pictures at the desktop's other sizes, from icons/desktop/.
#include "resources/resources.h"

#include "resources/icons/icon_1.xpm"
#include "resources/icons/icon_2.xpm"
#include "resources/icons/icon_3.xpm"
#include "resources/icons/icon_4.xpm"
#include "resources/icons/versola.xpm"
#include "resources/versola_pictures.inc"

const win16::IconTemplate kIcons[] = {
    {"versola", versola_xpm, versola_pictures},
    {"ICON_1", icon_1_xpm},
    {"ICON_2", icon_2_xpm},
    {"ICON_3", icon_3_xpm},
    {"ICON_4", icon_4_xpm},
};
const std::span<const win16::IconTemplate> kIconTable = kIcons;
