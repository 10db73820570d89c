// The format-name table: format ids with their file extensions and descriptions, used to pick a format
// from a file name and to label file-dialog filters.
#pragma once

#include <cstdint>

class DrawingFileName;
class String;

// The format id for a file name, ignoring case and looking anywhere in the name; 1 when nothing
// matches.
int32_t FormatIdOfFileName(const DrawingFileName& file);
// The format id of an extension without the dot (whole-text comparison ignoring case); -1 when none.
int32_t ExtensionToFormatId(const char16_t* extension);
// The extension (without the dot) of the first row with the format id, copied into `buffer` (cut to
// size - 1 characters) when one is given; null when no row has the id.
const char16_t* GetFileTypeExtension(int32_t formatId, char16_t* buffer = nullptr, int size = 0);
// The description of the first row with the format id; false when no row has it.
bool GetFormatDescription(int32_t formatId, String& out);
