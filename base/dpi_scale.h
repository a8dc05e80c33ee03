// Lengths of the 96-DPI design at the screen's resolution.
#pragma once

// The resolution the program's pixel lengths are designed for.
constexpr int kDesignDpi = 96;

// A length of the 96-DPI design at dpi, to the nearest pixel (halves up); a dpi that is not
// positive counts as 96.
int scaleForDpi(int pixels, int dpi);
