// File types, the drawing file's magic and header, and the file version a drawing is saved in.
#pragma once

#include <cstdint>

// The save file version (8 to 13, 13 unless the native format's options chose another) decides the
// layout written.
int16_t GetSaveFileVersion();
void SetSaveFileVersion(int16_t version);
