// Qt's keys as classic virtual-key codes.
#include "platform/host/key_map.h"

#include <Qt>

namespace win16::host {

WPARAM VirtualKeyOf(int qt_key) {
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)
        return static_cast<WPARAM>('A' + (qt_key - Qt::Key_A));
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return static_cast<WPARAM>('0' + (qt_key - Qt::Key_0));
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12)
        return static_cast<WPARAM>(VK_F1 + (qt_key - Qt::Key_F1));
    struct Pair {
        int qt;
        WPARAM vk;
    };
    static constexpr Pair pairs[] = {
        {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Menu, VK_APPS},
    };
    for (const Pair& p : pairs)
        if (p.qt == qt_key)
            return p.vk;
    return 0;
}

} // namespace win16::host
