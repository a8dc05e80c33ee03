// Lengths of the 96-DPI design at the screen's resolution.
#include "base/dpi_scale.h"

#include <cstdint>

int scaleForDpi(int pixels, int dpi) {
    if (dpi <= 0) {
        dpi = kDesignDpi;
    }
    const int64_t scaled = static_cast<int64_t>(pixels) * dpi;
    const int64_t half = kDesignDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                        : -((-scaled + half) / kDesignDpi));
}
