// The second-instance path: pass the command word on to the running list window.
#pragma once

#include <string>

// Sends the command record for the command line to the running list window (found by its
// class name), or shows it and gives the attention signal for an unrecognised word.
// Returns the program result, always 0.
int runSecondInstance(const std::string& listWindowClass, const std::string& commandLine);
