// The binding between a window and its object, and the class's window procedure.
//
// Window word 0 holds the binding. An object address does not fit in a word on this machine, so
// the word holds a slot number (from 1) of a small table of objects; 0 means "no object". Each
// slot remembers its window, so the slot of a window that has been destroyed (its handle no
// longer names a window, or names the new window being bound) can bind another.
#include "app/window.h"

#include <array>
#include <cstddef>

namespace {

struct Binding {
    HWND window = 0;
    Window* object = nullptr;
};

std::array<Binding, 16> bound_objects{};

} // namespace

Window* GetPointer(HWND hWnd) {
    WORD slot = GetWindowWord(hWnd, 0);
    if (slot == 0 || slot > bound_objects.size())
        return nullptr;
    return bound_objects[slot - 1].object;
}

void SetPointer(HWND hWnd, Window* pWindow) {
    WORD slot = 0;
    for (std::size_t i = 0; i < bound_objects.size() && slot == 0; ++i) {
        Binding& binding = bound_objects[i];
        if (binding.object == pWindow || binding.object == nullptr || binding.window == hWnd ||
            !IsWindow(binding.window)) {
            binding = Binding{hWnd, pWindow};
            slot = static_cast<WORD>(i + 1);
        }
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
