// UTF-8 lines of the program's text reports and saved logs, which never stop on a damaged text.
#pragma once

#include <cstdio>
#include <string>

class String;

// The UTF-8 of the text; a lone surrogate becomes U+FFFD (String::ToUtf8 would refuse the whole text).
std::string Utf8Lenient(const String& text);
// Writes the text's UTF-8 and a CR LF; `emptyAfter` writes a second CR LF, an empty line. Nothing
// without a file.
void WriteUtf8Line(std::FILE* file, const String& line, bool emptyAfter = false);
