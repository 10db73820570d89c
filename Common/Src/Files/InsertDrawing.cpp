// Inserting a native drawing file into the current drawing, and publishing the view as a web page.
#include "Files/InsertDrawing.h"

// Minimal until inserting is built: it will read the drawing and add its entities to the current one.
void InsertDrawingFile(const DrawingFileName&, int32_t) {}

// Minimal until publishing is built: it will write the view's image and its page.
void PublishImageWebPage(int) {}
