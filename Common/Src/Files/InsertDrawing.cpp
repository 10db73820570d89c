// Inserting a native drawing file into the current drawing, and publishing the view as a web page.
#include "Files/InsertDrawing.h"

#include "Files/DrawingFileName.h"
#include "Files/FormatNames.h"
#include "Files/OpenSave.h"

// Minimal until inserting is built: it will read the drawing and add its entities to the current one.
void InsertDrawingFile(const DrawingFileName&, int32_t) {}

void InsertFileByPath(const char16_t* path, int16_t keepView, int16_t insertName) {
    if (!path || !*path)
        return;
    DrawingFileName file = DrawingFileName::FromPath(path);
    OpenFileByType(file, static_cast<int16_t>(FormatIdOfFileName(file)), kOpenIntoCurrent, keepView,
                   insertName);
}

// Minimal until publishing is built: it will write the view's image and its page.
void PublishImageWebPage(int) {}
