// The CAD exchange translators: IGES, STEP, CATIA v4, Pro/E and DWG/DXF.
#pragma once

#include <cstdint>

class DrawingFileName;
class DynArray;
class FormatDescriptor;

// Imports: each reads the file into the current drawing; 0 when nothing was read (the failure is
// reported to the user).
int16_t IgesTranslate(const DrawingFileName& file, FormatDescriptor* descriptor);
int16_t ImportStepFile(const DrawingFileName& file, FormatDescriptor* descriptor);
int16_t ImportProeFile(const DrawingFileName& file, FormatDescriptor* descriptor);
int16_t ImportCatiaFile(const DrawingFileName& file);
int16_t ImportDwgDxfFile(const DrawingFileName& file, FormatDescriptor* descriptor);

// Exports: each writes the selected entities (mode 3) or the drawing; 0 on failure (reported).
int16_t ExportIgesFile(const DrawingFileName& file, int16_t mode, FormatDescriptor* descriptor);
int16_t ExportStepFile(const DrawingFileName& file, int16_t mode);
// Writes the drawing through the DWG kit; kind 0 DWG, 1 DXF.
int16_t DXF_Write(const DrawingFileName& file, int16_t unused, int16_t mode, int16_t kind,
                  FormatDescriptor* descriptor);

// Reads an IGES file into the array of drawing entities instead of the drawing: no layer is made and
// nothing is added to the drawing. 1 when entities were made; 0 when the file could not be read
// (reported once) or held nothing.
int16_t ReadIgesEntities(const DrawingFileName& file, DynArray* target);
