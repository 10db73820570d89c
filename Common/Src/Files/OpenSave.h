// Open, save and auto save of drawings: the two dispatchers every open and save passes through.
#pragma once

#include <cstdint>

class DrawingFileName;

// Opens a native drawing or imports a file; mode 101 a new window, 102 into the current drawing, 103
// the start-up drawing. 1 on success.
int16_t OpenFileByType(DrawingFileName& file, int16_t formatId, int16_t mode, int16_t keepPrint,
                       int16_t undoName);
// Writes the native drawing or exports; true on success.
bool SaveFileByType(DrawingFileName& file, int16_t formatId, int16_t mode);
// Save (1, 1), Save As (1, 2) and the auto save (1, 10) of the current drawing; true when saved.
bool SaveDrawingCommand(int16_t formatId, int16_t mode);
