// Stepping the text size until the normal font really changes, within the bounds 1 and 40.
#pragma once

#include "display/fonts.h"

#include <cstdint>

// Steps *desired_char_height by inc, remaking `fonts` of `family` at each step, until the
// normal font's cell height on hdc differs from what it was or a bound is reached; a bound
// reached is taken back by one, the fonts staying as the last step made them.
void StepTextSize(HDC hdc, Fonts& fonts, const char* family, std::int16_t* desired_char_height,
                  int inc);
