// Splits DXF text into its group pairs: a code line, then a value line. Outside files come through
// here, so every malformed pair is refused with the line it was found on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct DxfGroup {
    int code = 0;
    std::string value; // without the line end and, for codes, without padding
    size_t line = 0;   // 1-based line of the code
};

// The pairs of the text up to and including "0 / EOF" (or the end of the text). False, with the error's
// line and a message, for a code that is not an integer from -5 to 1071, or a code without a value.
bool ReadDxfGroups(const std::string& text, std::vector<DxfGroup>& out, std::string* error);

// The value as a real or an integer; false when the whole value is not one.
bool DxfReal(const DxfGroup& group, double* value);
bool DxfInteger(const DxfGroup& group, long* value);
