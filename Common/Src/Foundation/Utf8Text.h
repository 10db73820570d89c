// Text written to UTF-8 files whatever it holds: a text is never refused for a stray surrogate, and a
// text cut to fit a buffer ends on a whole character.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class String;

// The text in UTF-8: surrogate pairs joined, a lone surrogate as U+FFFD. With a limit, the text stops
// before the first character whose bytes would pass it.
std::string Utf8OfText(const String& text, size_t limit = std::string::npos);
// Writes the text's UTF-8 and a CR LF; `emptyAfter` writes a second CR LF, an empty line. Nothing
// without a file.
void WriteUtf8Line(std::FILE* file, const String& line, bool emptyAfter = false);
