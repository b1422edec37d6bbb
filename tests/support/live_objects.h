// What a process holds that a long run must not pile up: the host's widgets, the layer's live
// handles of each kind, and the memory the process takes.
#pragma once

#include "platform/core/handles.h"

#include <map>
#include <ostream>

struct LiveObjects {
    int host_widgets = 0;
    std::map<win16::ObjectKind, int> handles; // live handles of each kind that has any

    bool operator==(const LiveObjects&) const = default;
};

// What is alive now.
LiveObjects CountLiveObjects();

// Prints the counts by name, for failure messages.
std::ostream& operator<<(std::ostream& out, const LiveObjects& live);

// The resident memory of the process now, in kilobytes (0 where it cannot be read).
long ResidentKilobytes();
