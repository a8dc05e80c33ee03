// Test runner entry for the portable core tests (host and Wine builds).
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include "doctest.h"
