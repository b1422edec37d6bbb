#include "platform/gdi/icons.h"
#include "platform/core/handles.h"
#include "platform/gdi/device_context.h"
#include "platform/resource_script.h"

#include <map>
#include <strings.h>

namespace win16::gdi {
namespace {

struct Icon : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::Icon;
    explicit Icon(std::shared_ptr<const host::IconImage> picture) : image(std::move(picture)) {}
    std::shared_ptr<const host::IconImage> image;
};

struct Cursor : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::Cursor;
    explicit Cursor(CursorShape s) : shape(s) {}
    CursorShape shape;
};

HICON AddIcon(std::shared_ptr<const host::IconImage> image) {
    if (!image)
        return 0;
    return AllocateHandle(ObjectKind::Icon, std::make_unique<Icon>(std::move(image)));
}

// The program's icon of that name (names match without regard to case), or null.
const IconTemplate* FindIconTemplate(LPCSTR name) {
    for (const IconTemplate& icon : ProgramResources().icons) {
        if (icon.name && strcasecmp(icon.name, name) == 0)
            return &icon;
    }
    return nullptr;
}

} // namespace

const host::IconImage* IconImageOf(HICON hIcon) {
    Icon* icon = Lookup<Icon>(hIcon);
    return icon ? icon->image.get() : nullptr;
}

HICON CreateIconFromXpm(const char* const* xpm) {
    return AddIcon(host::IconFromXpm(xpm));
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
            application = AddIcon(host::ApplicationIconImage());
        return application;
    }
    if (IS_INTRESOURCE(lpIconName))
        return 0;
    const IconTemplate* found = FindIconTemplate(lpIconName);
    if (!found)
        return 0;
    static std::map<const IconTemplate*, HICON> loaded;
    HICON& icon = loaded[found];
    if (icon == 0)
        icon = CreateIconFromXpm(found->xpm);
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
        *stock = AllocateHandle(ObjectKind::Cursor, std::make_unique<Cursor>(shape));
    }
    return *stock;
}

// Draws the icon with its top-left corner at (x, y); its transparent pixels leave what was
// there. FALSE for a bad context or icon, or a context whose window has gone.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon) {
    DeviceContext* dc = FindDC(hDC);
    host::Surface* surface = dc ? TargetOf(*dc) : nullptr;
    const host::IconImage* image = IconImageOf(hIcon);
    if (!surface || !image)
        return FALSE;
    surface->DrawIcon(x, y, *image);
    TargetChanged(*dc);
    return TRUE;
}
