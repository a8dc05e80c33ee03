// The text colour of the about box's link: the platform's hot-light colour, or pure blue when
// the platform has none or when it stands out too little from the background to be read.
#pragma once

#include <cstdint>
#include <optional>

// Colours are COLORREF values, 0x00BBGGRR.
constexpr uint32_t kLinkFallbackColour = 0x00FF0000; // pure blue

// hotLight: COLOR_HOTLIGHT where the platform defines it. A colour whose brightness differs
// from the background's by less than a fifth of the scale counts as unreadable.
uint32_t linkTextColour(std::optional<uint32_t> hotLight, uint32_t background);
