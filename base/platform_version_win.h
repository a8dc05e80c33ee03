// The platform's version as the program compares it.
#pragma once

#include <cstdint>

// major * 100 + minor, asking with the extended record first; 0 when both requests fail.
uint32_t platformVersion();
