// Which page of the help file belongs to each dialog and property page, and how HTML Help is
// told to open a page of one language.
#pragma once

#include <string>

// The start page of each language.
constexpr const char* kHelpStartTopic = "index.html";

// The page (and place in it, after "#") of the dialog or page whose layout is the resource
// `layoutId`, relative to a language's folder; the start page for any other number.
std::string helpTopicOf(int layoutId);

// What follows the help file's path and "::" for `topic` in the folder of a language ("en",
// "de"): "/de/options.html#look". A folder other than a plain name is taken as "en".
std::string helpTopicPath(const std::string& languageFolder, const std::string& topic);
