// How a number typed into a field with a range is read: never a value the field does not show.
#pragma once

#include <string>

struct TypedNumber {
    int value = 0;        // the value to store, and to show in the field
    bool asTyped = false; // the text was a number within the range and is taken as it stands
};

// Reads `text` as a whole decimal number, with white space around it and a sign in front
// allowed. A number beyond low..high (either order) is brought to the nearer end of the range;
// a text that is no number, an empty one among them, gives `fallback`, itself brought into the
// range. asTyped is false in both cases, so the caller shows the value before it keeps it.
TypedNumber readTypedNumber(const std::string& text, int low, int high, int fallback);
