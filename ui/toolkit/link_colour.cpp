// The link colour and its readability rule.
#include "ui/toolkit/link_colour.h"

namespace {

// Perceived brightness 0..255 of a COLORREF (ITU-R BT.601 weights).
int brightness(uint32_t colour) {
    const int red = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>((colour >> 16) & 0xFF);
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

constexpr int kLeastDifference = 51; // a fifth of 255

} // namespace

uint32_t linkTextColour(std::optional<uint32_t> hotLight, uint32_t background) {
    if (!hotLight) {
        return kLinkFallbackColour;
    }
    const int difference = brightness(*hotLight) - brightness(background);
    if (difference < kLeastDifference && -difference < kLeastDifference) {
        return kLinkFallbackColour;
    }
    return *hotLight;
}
