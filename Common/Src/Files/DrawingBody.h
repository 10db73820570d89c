// The body of a native drawing file: the settings block, the preview, every entity as its kind code and
// record, the end marker and the drawing-wide sections (links, views, layers, pens, coordinate system,
// window view, line styles), written from and read into the current drawing.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingFileName;
class DrawingFileSettings;
class String;

// Writes the body behind a header already written; only the selected entities with `selectionOnly`.
// Closes the stream on success; on failure leaves it open for the caller, sets the application's
// last-error code to -34 and returns false. The header's count is patched with the entities written.
bool WriteDrawingFile(DrawingFileName& file, bool selectionOnly, FILE* stream, int16_t type);

// Reads the body from `file.stream` (type 1 or 2) into the current drawing, after its existing
// entities. `headerVersion` is the version read from the header (6.54 ...); naming mode 102 names the
// layer the entities go to after the file; `layerOption` goes to the layer reader; a keep-print flag of 0
// lets the file's view replace the window's. Refuses versions it cannot read and damaged files with a
// message; on failure every entity it added is removed again, and the drawing is as it was. The
// stream stays open.
bool ReadDrawingEntities(DrawingFileName& file, int16_t type, DrawingFileSettings* settings,
                         double headerVersion, int namingMode, int layerOption, int keepPrint);

// Reads the settings groups at the start of a body; false when the file ends or fails inside them.
bool ReadDrawingSettings(FILE* file, int16_t type, DrawingFileSettings& settings);

// A warning box with the text (text 3765 when null) under the caption 3765.
void ShowFileError(const String* text);

// The entity creators of the reader, one per family: each makes an empty entity of the kind's class,
// reads its record, appends it to the drawing on 101, and returns the record result (101 read, 100 not
// a layout the class reads, 102 damaged).
int16_t CreateCurveEntityForRead(FILE* file, int16_t type, int kind);
int16_t CreateSurfaceEntityForRead(FILE* file, int16_t type, int kind);
int16_t CreateSolidEntityForRead(FILE* file, int16_t type, int kind);
int16_t CreateDraftingEntityForRead(FILE* file, int16_t type, int kind);
int16_t CreateOtherEntityForRead(FILE* file, int16_t type, int kind);
// Keeps the record as a placeholder that writes it back unchanged.
int16_t CreateUnknownKindEntity(FILE* file, int16_t type, int kind);
