// The link's text colour: the hot-light colour where it can be read on the background, else
// pure blue.
#include "doctest.h"

#include "ui/toolkit/link_colour.h"

TEST_CASE("link colour: hot light unless missing or too close to the background") {
    struct Case {
        const char* what;
        std::optional<uint32_t> hotLight;
        uint32_t background;
        uint32_t expected;
    };
    const Case cases[] = {
        {"the usual dark blue on grey", 0x00CC6600, 0x00F0F0F0, 0x00CC6600},
        {"no hot-light colour", std::nullopt, 0x00F0F0F0, kLinkFallbackColour},
        {"light grey on a lighter grey", 0x00E0E0E0, 0x00F5F5F5, kLinkFallbackColour},
        {"the background colour itself", 0x00F5F5F5, 0x00F5F5F5, kLinkFallbackColour},
        {"a light link on a dark background", 0x00FFFF80, 0x00202020, 0x00FFFF80},
        {"black on white", 0x00000000, 0x00FFFFFF, 0x00000000},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        CHECK(linkTextColour(c.hotLight, c.background) == c.expected);
    }
}
