// Window classes: registered once per process by name, never unregistered.
#include "platform/core/layer_limits.h"
#include "platform/core/testing_state.h"
#include "platform/core/window_record.h"

#include <deque>
#include <strings.h>

namespace win16 {
namespace {

// Records are never moved once made, so windows may keep pointers to them.
std::deque<WindowClassRecord>& Classes() {
    static std::deque<WindowClassRecord> classes;
    return classes;
}

} // namespace

void testing_state::ResetClasses() {
    Classes().clear();
}

const WindowClassRecord* FindClass(LPCSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (const WindowClassRecord& record : Classes())
        if (strcasecmp(record.name.c_str(), name) == 0)
            return &record;
    return nullptr;
}

} // namespace win16

using namespace win16;

// Registers a class; 0 for a record without procedure or name, or a name already taken.
WORD RegisterClass(const WNDCLASS* lpWndClass) {
    if (lpWndClass == nullptr || lpWndClass->lpfnWndProc == nullptr ||
        lpWndClass->lpszClassName == nullptr || IS_INTRESOURCE(lpWndClass->lpszClassName) ||
        lpWndClass->lpszClassName[0] == '\0' || lpWndClass->cbWndExtra < 0 ||
        lpWndClass->cbWndExtra > kMaxWindowExtraBytes || lpWndClass->cbClsExtra < 0)
        return 0;
    if (FindClass(lpWndClass->lpszClassName) != nullptr)
        return 0;
    auto& classes = Classes();
    if (classes.size() >= kMaxWindowClasses)
        return 0;
    WindowClassRecord& record = classes.emplace_back();
    record.name = lpWndClass->lpszClassName;
    record.wndclass = *lpWndClass;
    record.wndclass.lpszClassName = record.name.c_str();
    record.wndclass.lpszMenuName = nullptr;
    return static_cast<WORD>(0xC000 + classes.size() - 1);
}
