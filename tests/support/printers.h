// Readable printing, for test names and failure messages: the interface's records (RECT, POINT,
// MSG) by their fields, and every case of a case table by its name.
#pragma once

#include "platform/win16.h"

#include <ostream>

inline void PrintTo(const POINT& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

inline void PrintTo(const MSG& m, std::ostream* os) {
    *os << "message 0x" << std::hex << m.message << " to 0x" << m.hwnd << " wParam 0x" << m.wParam
        << " lParam 0x" << m.lParam << std::dec;
}

// A case of a table is named by its `name`. In the unnamed namespace, where the test files keep
// their case tables, so that the printer finds it.
namespace {
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
} // namespace
