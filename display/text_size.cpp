// Stepping the text size until the normal font really changes, within the bounds 1 and 40.
#include "display/text_size.h"

#include "display/display.h"

namespace {

// The cell height of the normal font, selected into hdc.
int NormalFontHeight(HDC hdc, const Fonts& fonts) {
    TEXTMETRIC lpTextMetric;
    SelectObject(hdc, fonts.NormalFont);
    GetTextMetrics(hdc, &lpTextMetric);
    return lpTextMetric.tmHeight;
}

} // namespace

// The bounds are tested before every step, the first one included.
void StepTextSize(HDC hdc, Fonts& fonts, const char* family, std::int16_t* desired_char_height,
                  int inc) {
    int old_height = NormalFontHeight(hdc, fonts);
    int actual_height = old_height;

    while (actual_height == old_height && *desired_char_height > kLowestHeight &&
           *desired_char_height < kHighestHeight) {
        *desired_char_height = static_cast<std::int16_t>(*desired_char_height + inc);
        // The context lets go of the normal font before CreateFonts releases it.
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        fonts.CreateFonts(family, *desired_char_height);
        actual_height = NormalFontHeight(hdc, fonts);
    }
    if (*desired_char_height == kLowestHeight)
        *desired_char_height = kLowestHeight + 1;
    if (*desired_char_height == kHighestHeight)
        *desired_char_height = kHighestHeight - 1;
}
