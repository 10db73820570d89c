// The format-name table: format ids with their file extensions and descriptions.
#pragma once

#include <cstdint>

// The extension (without the dot) of the first row with the format id, copied into `buffer` (cut to
// size - 1 characters) when one is given; null when no row has the id.
const char16_t* GetFileTypeExtension(int32_t formatId, char16_t* buffer = nullptr, int size = 0);
