// The five steps of the program's window transitions.
#include "ui/toolkit/transition_curve.h"

#include <cstdint>

int stepValue(int a, int b, int step) {
    const int64_t x = a;
    const int64_t y = b;
    switch (step) {
    case 0:
        return a;
    case 1:
        return static_cast<int>((x + y) / 2);
    case 2:
        return static_cast<int>((x + 3 * y) / 4);
    case 3:
        return static_cast<int>((12 * x + 88 * y) / 100);
    default:
        return b;
    }
}

std::array<int, 4> stepCurve(int a, int b) {
    return {stepValue(a, b, 1), stepValue(a, b, 2), stepValue(a, b, 3), stepValue(a, b, 4)};
}
