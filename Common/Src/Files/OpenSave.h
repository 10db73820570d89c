// Open, save, revert and auto save of drawings: the two dispatchers every open, import, save and
// export passes through, and the File commands built on them.
#pragma once

#include <cstdint>

class DrawingEntity;
class DrawingFileName;
class String;

// Open modes.
constexpr int16_t kOpenNewWindow = 101;
constexpr int16_t kOpenIntoCurrent = 102;
constexpr int16_t kOpenStartDrawing = 103;

// Save modes; exports of every entity use -1.
constexpr int16_t kSaveMode = 1;
constexpr int16_t kSaveAsMode = 2;
constexpr int16_t kSaveSelectionMode = 3;
constexpr int16_t kAutoSaveMode = 10;
constexpr int16_t kExportAllMode = -1;

// Opens a native drawing or imports a file; mode 101 a new window, 102 into the current drawing as one
// undo group, 103 the start-up drawing. `keepPrint` goes to the drawing reader; `undoName` picks the
// undo group's name (text 694 when not 0, else 770). 1 on success, 0 on failure or refusal; a format
// that is unknown or whose translator is missing is a failure with a message.
int16_t OpenFileByType(DrawingFileName& file, int16_t formatId, int16_t mode, int16_t keepPrint,
                       int16_t undoName);
// Reads a native drawing (format 2 text, the others binary) into the current drawing; 1 when read.
int16_t OpenNativeDrawing(DrawingFileName& file, int16_t formatId, int16_t mode, int16_t keepPrint);
// The native format its name gives the file, else 1 (the binary drawing): what is merged as a drawing
// is read as one whatever its name says, so that the reader refuses anything else with its own message
// before the drawing is touched.
int16_t NativeFormatIdOfFileName(const DrawingFileName& file);
// The Open command: asks for a file and opens it by the format of its name.
void OpenFileCommand(int16_t mode);

// Shows that the format's translator is not part of this program, in a box titled as the failed import or
// export it is; 0, the failed transfer.
int16_t ReportTranslatorUnavailable(const char16_t* format, bool importing);

// Writes the selected entities' (mode 3) or every pickable entity's facets as RAW triangles.
bool ExportRawFacetFile(DrawingFileName& file, int16_t mode);

// Writes the native drawing or exports; true on success. A native file that exists is moved aside
// first and put back when the new one cannot be written whole.
bool SaveFileByType(DrawingFileName& file, int16_t formatId, int16_t mode);
// Save (1, 1), Save As (1, 2), Save Selection (1, 3) and the auto save (1, 10) of the current drawing;
// true when saved.
bool SaveDrawingCommand(int16_t formatId, int16_t mode);

// The next auto-save file of the current drawing in the backup folder: its name without extension,
// ".bk", a digit that cycles through "MaxTmpFiles" values, and the native extension.
void MakeBackupFileName(const DrawingFileName& drawing, DrawingFileName& out);
// Starts the auto-save numbering again at 0 (a new session).
void ResetBackupCounter();

// Renames an existing file out of the way: the path with the letter A appended, else B to Z. An
// older copy under the first name is replaced only when the user agrees. `aside` receives the name
// used; false when the file could not be moved (nothing may then be written over it).
bool MoveAsideExistingFile(const DrawingFileName& file, const String& fullPath, String& aside);

// Reloads the current drawing from its file, after the user confirmed.
void RevertDrawing(DrawingFileName& file);
// Clears the undo list, the layers, the selection and the entities of the current drawing.
void ClearDrawing();
// Reads a binary drawing of the templates folder into the current drawing and applies its settings.
bool MergeTemplateDrawing(const char16_t* name);

// Records the creation of every entity after `last` (from the first for null) in the open undo group.
void RecordCreations(DrawingEntity* last);
// Takes the entities after `last` (from the first for null) out of the drawing and frees them, with their
// links; for what a failed step made inside an undo group it did not open.
void DeleteEntitiesAfter(DrawingEntity* last);

// Around an export: begin remembers the selection and selects what is exported (mode 3 the selection
// and everything linked from it, any other mode every entity); end selects the remembered ones again.
void ExportScope(int16_t mode, bool begin);

// The text of the application's last error code (empty for none); shown when asked; the code is then
// cleared.
String LastErrorText(bool show);
