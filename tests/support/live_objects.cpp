// Counts of what a process holds: the host's widgets, the layer's handles, resident memory.
#include "tests/support/live_objects.h"

#include "platform/testing.h"

#include <fstream>
#include <string>
#include <unistd.h>

using win16::ObjectKind;

LiveObjects CountLiveObjects() {
    LiveObjects live;
    live.host_widgets = win16::testing::LiveHostWidgets();
    for (ObjectKind kind :
         {ObjectKind::Instance, ObjectKind::Window, ObjectKind::Menu, ObjectKind::Icon,
          ObjectKind::Cursor, ObjectKind::DeviceContext, ObjectKind::Pen, ObjectKind::Brush,
          ObjectKind::Font, ObjectKind::Bitmap, ObjectKind::GlobalMemory}) {
        const auto count = static_cast<int>(win16::LiveHandles(kind).size());
        if (count > 0)
            live.handles[kind] = count;
    }
    return live;
}

std::ostream& operator<<(std::ostream& out, const LiveObjects& live) {
    out << "{widgets " << live.host_widgets;
    for (const auto& [kind, count] : live.handles)
        out << ", " << win16::KindName(kind) << " " << count;
    return out << "}";
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
