// Test runner entry for the Windows platform tests (run under Wine in English and German).
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include "doctest.h"
