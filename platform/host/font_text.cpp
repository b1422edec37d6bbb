// Measuring text in a realized font: the layout of a string, kept per font.
#include "platform/host/font_qt.h"
#include "platform/host/text_codec.h"

#include <algorithm>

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

// The width that centres the ink of a slanted face's text as an upright text's ink is centred
// in its advance: the advance, plus how far the ink overhangs it at the right, less how far the
// ink overhangs the origin at the left (a leaning descender), so that the ink spans the middle
// of that width. Blanks at either end count as they do upright.
int SlantedWidth(const QtFont& font, const TextLayout& layout) {
    bool inked = false;
    int ink_left = 0, ink_right = 0;
    for (const TextRun& run : layout.runs) {
        QRect ink = font.metrics.boundingRect(run.text);
        if (ink.isEmpty())
            continue;
        ink_left = inked ? std::min(ink_left, run.x + ink.left()) : run.x + ink.left();
        ink_right = std::max(ink_right, run.x + ink.left() + ink.width());
        inked = true;
    }
    if (!inked)
        return layout.width;
    const int width = layout.width + std::max(0, ink_right - layout.width) - std::max(0, -ink_left);
    return std::max(width, 0);
}

TextLayout Layout(const QtFont& font, std::string_view bytes) {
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
    if (font.slanted)
        layout.width = SlantedWidth(font, layout);
    return layout;
}

} // namespace

const TextLayout& QtFont::LayOut(std::string_view bytes) const {
    if (bytes.size() > kMaxKeptBytes) {
        scratch_ = Layout(*this, bytes);
        return scratch_;
    }
    std::string key(bytes);
    auto found = layouts_.find(key);
    if (found != layouts_.end())
        return found->second;
    if (layouts_.size() >= kMaxLayouts)
        layouts_.clear();
    return layouts_.emplace(std::move(key), Layout(*this, bytes)).first->second;
}

int QtFont::TextWidth(std::string_view bytes) const {
    return LayOut(bytes).width;
}

} // namespace win16::host
