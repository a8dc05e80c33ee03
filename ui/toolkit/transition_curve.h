// The curve of the program's window transitions: the list window's collapse and expand and
// the dialogs' stepped animations take the same five steps.
#pragma once

#include <array>

// Step i (0..4) of a transition from a to b: a; (a + b) * 0.5; 0.25 a + 0.75 b;
// 0.12 a + 0.88 b; b, each truncated toward zero. The factors are exact decimals; the values
// are computed in integers, so no floating-point rounding can move a truncation.
int stepValue(int a, int b, int step);

// Steps 1 to 4 of a transition from a to b.
std::array<int, 4> stepCurve(int a, int b);
