// Inserting a native drawing file into the current drawing, and publishing the view as a web page.
#pragma once

#include <cstdint>

class DrawingFileName;
struct Vec3;

// File > Insert: asks for a native drawing with the Open dialog, proposing the file, and reads the chosen
// one into the current drawing as one undo group; `options` is the reader's keep-print flag. The drawing
// inserted is remembered with its options in the preferences manager, to be offered next time. Cancel,
// or a file that does not read, changes nothing.
void InsertDrawingFile(const DrawingFileName& file, int32_t options);
// Inserts the file at the path into the current drawing by its file type, after every entity that was
// there; `keepView` keeps the window's view and print settings, `insertName` names the undo group after
// inserting (else after opening). Nothing for a null or empty path.
void InsertFileByPath(const char16_t* path, int16_t keepView, int16_t insertName);
// Inserts the native drawing at the path into the current drawing as one placed group centred on the
// point, selected, in one undo group. A file that is no native drawing is refused by the reader's
// message and nothing changes; false then.
bool InsertSymbolFileAt(const Vec3& point, const char16_t* path);
// With 0 saves an image of the current view and an HTML page for it from the web template.
void PublishImageWebPage(int mode);
