// Exchange of SAT files through the kernel wrapper.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingEntity;
class DrawingFileName;

// Reads kernel bodies from the open stream, or from the record's file when no stream is given, into
// entities appended to the drawing; 0 when nothing was read (reported).
int16_t AcisImportSatFile(const DrawingFileName& file, std::FILE* stream, int16_t flag, DrawingEntity* last,
                          int16_t unused);
