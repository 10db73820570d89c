// Text written to UTF-8 files whatever it holds: a text is never refused for a stray surrogate, and a
// text cut to fit a buffer ends on a whole character.
#pragma once

#include <cstddef>
#include <string>

class String;

// The text in UTF-8: surrogate pairs joined, a lone surrogate as U+FFFD. With a limit, the text stops
// before the first character whose bytes would pass it.
std::string Utf8OfText(const String& text, size_t limit = std::string::npos);
