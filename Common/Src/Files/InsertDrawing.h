// Inserting a native drawing file into the current drawing, and publishing the view as a web page.
#pragma once

#include <cstdint>

class DrawingFileName;

// Merges the native drawing into the current one with the insertion options.
void InsertDrawingFile(const DrawingFileName& file, int32_t options);
// With 0 saves an image of the current view and an HTML page for it from the web template.
void PublishImageWebPage(int mode);
