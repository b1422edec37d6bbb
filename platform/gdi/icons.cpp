// Icons (the program's, read from its XPM resources, and the stock application icon), the
// stock arrow cursor, and DrawIcon.
#include "platform/gdi/icons.h"
#include "platform/core/handles.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/xpm.h"
#include "platform/resource_script.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <strings.h>
#include <vector>

namespace win16::gdi {
namespace {

struct Icon : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::Icon;
    explicit Icon(host::Surface image) : picture(std::move(image)) {}
    host::Surface picture;
    std::span<const IconPicture> pictures; // the same art at other sizes, for the desktop
    // The same drawing for screens of higher ratios, read from its sources when first drawn on
    // such a screen: a screen of ratio 1 never needs them.
    std::span<const char* const* const> larger_sources;
    std::vector<host::Surface> larger;
    bool larger_read = false;

    // The larger drawings, read once.
    const std::vector<host::Surface>& Larger() {
        if (!larger_read) {
            larger_read = true;
            for (const char* const* xpm : larger_sources)
                if (std::optional<host::Surface> drawing = ReadXpm(xpm))
                    larger.push_back(std::move(*drawing));
        }
        return larger;
    }
};

struct Cursor : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::Cursor;
    explicit Cursor(CursorShape s) : shape(s) {}
    CursorShape shape;
};

// A plain 32 by 32 picture of a window, for the stock application icon: a black outline, a
// navy title bar and a white body, transparent around it.
host::Surface ApplicationIconPicture() {
    host::Surface picture(32, 32, 0);
    for (int y = 4; y < 28; ++y) {
        for (int x = 2; x < 30; ++x) {
            bool edge = x == 2 || x == 29 || y == 4 || y == 27;
            picture.Row(y)[x] = host::PixelOf(edge     ? RGB(0, 0, 0)
                                              : y < 10 ? RGB(0, 0, 128)
                                                       : RGB(255, 255, 255));
        }
    }
    return picture;
}

// Stores an icon; a shared one (LoadIcon's) lives as long as the process.
HICON AddIcon(std::optional<host::Surface> picture, bool shared) {
    if (!picture)
        return 0;
    auto icon = std::make_unique<Icon>(std::move(*picture));
    return shared ? AllocatePermanentHandle(ObjectKind::Icon, std::move(icon))
                  : AllocateHandle(ObjectKind::Icon, std::move(icon));
}

// The program's icon of that name (names match without regard to case), or null.
const IconTemplate* FindIconTemplate(LPCSTR name) {
    for (const IconTemplate& icon : ProgramResources().icons) {
        if (icon.name && strcasecmp(icon.name, name) == 0)
            return &icon;
    }
    return nullptr;
}

// The drawing of a picture at w by h pixels: each pixel the average of a grid of samples of the
// picture under it, weighted by their alpha, so a shape keeps its edges as well as the size
// allows.
host::Surface Resampled(const host::Surface& picture, int w, int h) {
    constexpr int kGrid = 4;
    host::Surface out(w, h, 0);
    const int pw = picture.DeviceWidth(), ph = picture.DeviceHeight();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned long alpha = 0, red = 0, green = 0, blue = 0;
            for (int j = 0; j < kGrid; ++j) {
                const int sy = static_cast<int>((y * kGrid + j) * static_cast<long long>(ph) /
                                                (static_cast<long long>(h) * kGrid));
                for (int i = 0; i < kGrid; ++i) {
                    const int sx = static_cast<int>((x * kGrid + i) * static_cast<long long>(pw) /
                                                    (static_cast<long long>(w) * kGrid));
                    const host::Pixel p = picture.Row(sy)[sx];
                    const unsigned a = p >> 24;
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                }
            }
            if (alpha == 0)
                continue;
            auto channel = [alpha](unsigned long sum) {
                return static_cast<host::Pixel>((sum + alpha / 2) / alpha);
            };
            out.Row(y)[x] = static_cast<host::Pixel>((alpha + kGrid * kGrid / 2) / (kGrid * kGrid))
                                << 24 |
                            channel(red) << 16 | channel(green) << 8 | channel(blue);
        }
    }
    return out;
}

} // namespace

const host::Surface* IconPictureOf(HICON hIcon) {
    Icon* icon = Lookup<Icon>(hIcon);
    return icon ? &icon->picture : nullptr;
}

std::span<const IconPicture> IconPicturesOf(HICON hIcon) {
    Icon* icon = Lookup<Icon>(hIcon);
    return icon ? icon->pictures : std::span<const IconPicture>();
}

HICON CreateIconFromXpm(const char* const* xpm) {
    return AddIcon(ReadXpm(xpm), false);
}

bool CursorShapeOf(HCURSOR hCursor, CursorShape* shape) {
    Cursor* cursor = Lookup<Cursor>(hCursor);
    if (!cursor || !shape)
        return false;
    *shape = cursor->shape;
    return true;
}

} // namespace win16::gdi

using namespace win16;
using namespace win16::gdi;

// An icon of the program's resources by name, or with hInstance 0 the stock IDI_APPLICATION
// icon. Icons are shared: loading a name again gives the same handle, which lives as long as
// the process. 0 for an unknown name or an unreadable picture.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) {
    if (!lpIconName)
        return 0;
    if (hInstance == 0) {
        static HICON application = 0;
        if (lpIconName != IDI_APPLICATION)
            return 0;
        if (application == 0)
            application = AddIcon(ApplicationIconPicture(), true);
        return application;
    }
    if (IS_INTRESOURCE(lpIconName))
        return 0;
    const IconTemplate* found = FindIconTemplate(lpIconName);
    if (!found)
        return 0;
    static std::map<const IconTemplate*, HICON> loaded;
    HICON& icon = loaded[found];
    if (icon == 0) {
        icon = AddIcon(ReadXpm(found->xpm), true);
        if (Icon* made = Lookup<Icon>(icon)) {
            made->pictures = found->pictures;
            made->larger_sources = found->larger;
        }
    }
    return icon;
}

// The stock cursors for LoadCursor(0, IDC_ARROW) and LoadCursor(0, IDC_WAIT), shown as the
// host's normal arrow and its busy cursor; each name gives the same handle every time. 0 for
// anything else (the program has no cursor resources).
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
    static HCURSOR arrow = 0;
    static HCURSOR wait = 0;
    if (hInstance != 0)
        return 0;
    HCURSOR* stock = lpCursorName == IDC_ARROW  ? &arrow
                     : lpCursorName == IDC_WAIT ? &wait
                                                : nullptr;
    if (!stock)
        return 0;
    if (*stock == 0) {
        const CursorShape shape = stock == &arrow ? CursorShape::Arrow : CursorShape::Wait;
        *stock = AllocatePermanentHandle(ObjectKind::Cursor, std::make_unique<Cursor>(shape));
    }
    return *stock;
}

// Draws the icon with its top-left corner at (x, y); its transparent pixels leave what was
// there. On a surface of another scale the icon takes the device pixels of its logical size
// there, drawn from its picture made for that size, or else from the smallest one at least that
// large (the largest there is) brought to the size. FALSE for a bad context or icon, or a
// context whose window has gone.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon) {
    DeviceContext* dc = DCArgument(hDC);
    host::Surface* surface = dc ? TargetOf(*dc) : nullptr;
    Icon* icon = Argument<Icon>(hIcon);
    if (!surface || !icon)
        return FALSE;
    const host::Surface& picture = icon->picture;
    if (surface->Scale() == 1 || picture.IsEmpty()) {
        surface->DrawIcon(x, y, picture);
        TargetChanged(*dc);
        return TRUE;
    }
    const auto w = static_cast<int>(std::max<std::int64_t>(
        1, surface->DeviceXOfHalves(2LL * x + 2LL * picture.Width()) - surface->DeviceX(x)));
    const auto h = static_cast<int>(std::max<std::int64_t>(
        1, surface->DeviceYOfHalves(2LL * y + 2LL * picture.Height()) - surface->DeviceY(y)));
    const host::Surface* best = &picture;
    for (const host::Surface& larger : icon->Larger()) {
        bool fits = larger.Width() >= w && larger.Height() >= h;
        bool best_fits = best->Width() >= w && best->Height() >= h;
        if (fits ? !best_fits || larger.Width() < best->Width()
                 : !best_fits && larger.Width() > best->Width())
            best = &larger;
    }
    if (best->Width() == w && best->Height() == h)
        surface->DrawIcon(x, y, *best);
    else
        surface->DrawIcon(x, y, Resampled(*best, w, h));
    TargetChanged(*dc);
    return TRUE;
}
