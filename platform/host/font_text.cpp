#include "platform/host/font_qt.h"
#include "platform/host/text_codec.h"

namespace win16::host {
namespace {

// Control characters (C0, DEL and C1) other than tab, which show nothing and take no room.
bool IsHiddenControl(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

TextLayout LayOutText(const RealizedFont& font, std::string_view bytes) {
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

int TextWidth(const RealizedFont& font, std::string_view bytes) {
    return LayOutText(font, bytes).width;
}

} // namespace win16::host
