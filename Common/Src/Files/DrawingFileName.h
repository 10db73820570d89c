// The file reference passed to every open, save, import and export: a file name and its folder kept
// apart, with the platform's file information and the read-only and untitled marks.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

// Minimal until the file reference is built: its fields, which the file dialogs read and set.
class DrawingFileName {
public:
    String name;              // the file name without folder
    String folder;            // the folder, ending with '/'
    int16_t fileInfo1 = -255; // platform file information; -255 until refreshed
    int32_t fileInfo2 = -255;
    int16_t reserved = 0;
    void* stream = nullptr; // the open stream while a drawing is read through this reference
    int16_t readOnly = 0;   // 1 when the file was opened although it is read-only
    int16_t untitled = 1;   // 1 for a new reference that was never saved
};
