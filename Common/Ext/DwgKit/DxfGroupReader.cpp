// The DXF group-pair reader.
#include "DwgKit/DxfGroupReader.h"

#include <cerrno>
#include <cstdlib>

namespace {

// One line without its CR LF, LF or CR end; false at the end of the text.
bool NextLine(const std::string& text, size_t& position, std::string& line) {
    if (position >= text.size())
        return false;
    size_t end = position;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    line.assign(text, position, end - position);
    // A CR and the LF after it count as one line end, so "a\r\nb" gives "a" and leaves position at
    // 3. Counted as two, they would add an empty line and swap codes with values.
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    position = end;
    return true;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

bool ReadDxfGroups(const std::string& text, std::vector<DxfGroup>& out, std::string* error) {
    out.clear();
    size_t position = 0, line = 0;
    std::string codeLine, valueLine;
    while (NextLine(text, position, codeLine)) {
        ++line;
        const std::string code = Trimmed(codeLine);
        // A blank last line, as some writers leave, ends the reading quietly; a blank line with
        // more text behind it is refused below as a code.
        if (code.empty() && position >= text.size())
            break;
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(code.c_str(), &end, 10);
        // The test of *end refuses "10x", which strtol alone would read as 10, and errno catches a
        // number too large for a long.
        if (code.empty() || *end != '\0' || errno != 0 || number < -5 || number > 1071) {
            if (error)
                *error = "line " + std::to_string(line) + ": not a group code";
            return false;
        }
        if (!NextLine(text, position, valueLine)) {
            if (error)
                *error = "line " + std::to_string(line) + ": group code without a value";
            return false;
        }
        ++line;
        // The value keeps its blanks, since they may belong to a text; DxfReal and DxfInteger trim
        // their own copy. The line has already moved on to the value, hence line - 1.
        out.push_back({int(number), valueLine, line - 1});
        if (number == 0 && Trimmed(valueLine) == "EOF")
            break;
    }
    return true;
}

bool DxfReal(const DxfGroup& group, double* value) {
    const std::string text = Trimmed(group.value);
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(text.c_str(), &end);
    // "1e999" is refused by ERANGE, but strtod also reads "inf" and "nan", so a caller that needs
    // a finite number has to test for it.
    if (text.empty() || *end != '\0' || errno == ERANGE)
        return false;
    *value = number;
    return true;
}

bool DxfInteger(const DxfGroup& group, long* value) {
    const std::string text = Trimmed(group.value);
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0)
        return false;
    *value = number;
    return true;
}
