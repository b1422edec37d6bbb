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

// The runs of a string and their advance: decoded text split at tabs (each tab advances to the
// next tab stop), other control characters dropped.
TextLayout Advance(const QtFont& font, std::string_view bytes) {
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

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t';
}

// The width in which a slanted face's text is centred: the one that puts its ink in the middle,
// as an upright text's glyphs are in the middle of their advance. It counts the ink's overhang
// past the advance at the right and before the origin at the left (a leaning descender), and
// the blanks at either end as an upright text counts them (a leading blank moves the line right
// by half its width, a trailing one left).
int SlantedWidth(const QtFont& font, std::string_view bytes, const TextLayout& layout) {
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
    std::size_t first = 0, last = bytes.size();
    while (first < last && IsBlankByte(bytes[first]))
        ++first;
    while (last > first && IsBlankByte(bytes[last - 1]))
        --last;
    const int leading = Advance(font, bytes.substr(0, first)).width;
    const int trailing = layout.width - Advance(font, bytes.substr(0, last)).width;
    const int width = ink_left + ink_right - leading + trailing;
    return width > 0 ? width : layout.width;
}

// The layout of a string: its runs, and its advance or, for a slanted face, the width that
// centres its ink.
TextLayout Layout(const QtFont& font, std::string_view bytes) {
    TextLayout layout = Advance(font, bytes);
    if (font.slanted)
        layout.width = SlantedWidth(font, bytes, layout);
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
