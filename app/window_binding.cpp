// The binding between a window and its object, and the class's window procedure.
//
// Window word 0 holds the binding. An object address does not fit in a word on this machine, so
// the word holds a slot number (from 1) of a small table of objects; 0 means "no object".
#include "app/window.h"

#include <array>
#include <cstddef>

namespace {

std::array<Window*, 16> bound_objects{};

} // namespace

Window* GetPointer(HWND hWnd) {
    WORD slot = GetWindowWord(hWnd, 0);
    if (slot == 0 || slot > bound_objects.size())
        return nullptr;
    return bound_objects[slot - 1];
}

void SetPointer(HWND hWnd, Window* pWindow) {
    WORD slot = 0;
    for (std::size_t i = 0; i < bound_objects.size() && slot == 0; ++i)
        if (bound_objects[i] == pWindow || bound_objects[i] == nullptr) {
            bound_objects[i] = pWindow;
            slot = static_cast<WORD>(i + 1);
        }
    SetWindowWord(hWnd, 0, slot);
}

LRESULT WNDPROC(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam) {
    Window* pWindow = GetPointer(hWnd);
    if (pWindow != nullptr)
        return pWindow->WndProc(iMessage, wParam, lParam);
    if (iMessage == WM_CREATE) {
        auto* lpcs = reinterpret_cast<CREATESTRUCT*>(lParam);
        pWindow = static_cast<Window*>(lpcs->lpCreateParams);
        SetPointer(hWnd, pWindow);
        pWindow->hWnd = hWnd;
        return pWindow->WndProc(iMessage, wParam, lParam);
    }
    return DefWindowProc(hWnd, iMessage, wParam, lParam);
}
