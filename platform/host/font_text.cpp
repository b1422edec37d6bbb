#include "platform/host/font_qt.h"
#include "platform/host/text_codec.h"

namespace win16::host {
namespace {

// Layouts kept per font; beyond this many the font starts afresh. Longer strings than a
// line of text are laid out every time.
constexpr std::size_t kMaxLayouts = 1024;
constexpr std::size_t kMaxKeptBytes = 1024;

// Control characters (C0, DEL and C1) other than tab, which show nothing and take no room.
bool IsHiddenControl(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

TextLayout Layout(const RealizedFont& font, std::string_view bytes) {
    TextLayout layout;
    const QString text = DecodeBytes(bytes);
    QString run;
    int x = 0;
    auto close_run = [&] {
        if (run.isEmpty())
            return;
        int advance = font.metrics.horizontalAdvance(run);
        layout.runs.push_back(TextRun{run, x});
        x += advance;
        run.clear();
    };
    for (QChar c : text) {
        if (c == u'\t') {
            close_run();
            x = (x / font.tab_width + 1) * font.tab_width;
        } else if (!IsHiddenControl(c.unicode())) {
            run.append(c);
        }
    }
    close_run();
    layout.width = x;
    return layout;
}

} // namespace

const TextLayout& LayOutText(const RealizedFont& font, std::string_view bytes) {
    if (bytes.size() > kMaxKeptBytes) {
        font.scratch = Layout(font, bytes);
        return font.scratch;
    }
    std::string key(bytes);
    auto found = font.layouts.find(key);
    if (found != font.layouts.end())
        return found->second;
    if (font.layouts.size() >= kMaxLayouts)
        font.layouts.clear();
    return font.layouts.emplace(std::move(key), Layout(font, bytes)).first->second;
}

int TextWidth(const RealizedFont& font, std::string_view bytes) {
    return LayOutText(font, bytes).width;
}

} // namespace win16::host
