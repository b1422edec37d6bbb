// The work areas of the desktop's screens, and the one a window belongs on.
#include "platform/core/testing_state.h"
#include "platform/host/host.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace win16 {
namespace {

// The largest area a window may have; what a desktop without screens offers.
constexpr RECT kWholeSpace = {0, 0, 16384, 16384};

// The area two rectangles share, 0 when they do not meet.
long long SharedArea(const RECT& a, const RECT& b) {
    long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// How far apart two rectangles are: the sum of the horizontal and the vertical gap.
long long Gap(const RECT& a, const RECT& b) {
    long long dx = std::max(
        {0LL, static_cast<long long>(b.left) - a.right, static_cast<long long>(a.left) - b.right});
    long long dy = std::max(
        {0LL, static_cast<long long>(b.top) - a.bottom, static_cast<long long>(a.top) - b.bottom});
    return dx + dy;
}

} // namespace
} // namespace win16

using namespace win16;

// Chooses among the work areas the tests set up, or else the host's: the one sharing the most
// area with the rectangle, or, when none shares any, the one with the smallest gap to it; the
// first listed wins a tie. An empty rectangle (a window not yet sized) counts by its corner.
BOOL GetNearestWorkArea(const RECT* lpRect, RECT* lpWorkArea) {
    if (lpRect == nullptr || lpWorkArea == nullptr)
        return FALSE;
    std::vector<RECT> areas = testing_state::WorkAreas();
    if (areas.empty())
        areas = host::WorkAreas();
    if (areas.empty()) {
        *lpWorkArea = kWholeSpace;
        return FALSE;
    }
    RECT rect = *lpRect;
    rect.right = std::max(rect.right, rect.left + 1);
    rect.bottom = std::max(rect.bottom, rect.top + 1);
    const RECT* best = &areas.front();
    long long best_shared = -1;
    long long best_gap = LLONG_MAX;
    for (const RECT& area : areas) {
        long long shared = SharedArea(rect, area);
        long long gap = Gap(rect, area);
        if (shared > best_shared || (shared == 0 && best_shared == 0 && gap < best_gap)) {
            best = &area;
            best_shared = shared;
            best_gap = gap;
        }
    }
    *lpWorkArea = *best;
    return TRUE;
}
