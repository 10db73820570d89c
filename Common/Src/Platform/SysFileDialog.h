// The Open and Save As dialogs for every format id, with the format's filters and the folder and filter
// entry remembered per format in "FilePaths.ini"; the box for file-dialog failures.
#pragma once

#include <cstdint>

class DrawingFileName;
class String;

// The filter text of a format id ("description|patterns|" entries) for opening or saving, and its
// default extension (without the dot; "mvu" for a format without filter, whose filter is empty).
String SYS_GetFileFilter(int32_t formatId, bool open, const char16_t** defaultExtension);

// Whether the extension (without the dot, in any case) is one of the format's own, the patterns of its
// filters (a native drawing's older extensions included); and whether any format's filters name it.
bool SYS_IsExtensionOfFormat(int32_t formatId, const String& extension);
bool SYS_IsExtensionOfAnyFormat(const String& extension);

// Asks for the file to save as, proposing the reference's name. True when the user chose a file; the
// reference then holds its name and folder. A name without an extension of the format gets the format's
// own; a name with another format's extension is asked about (keep it, take the format's extension
// instead, or save nothing), and a file that the changed name would replace is asked about.
bool SYS_SaveFileDialog(int32_t formatId, DrawingFileName& file);

// Asks for a file to open (the reference is emptied first). True when the user chose one.
bool SYS_OpenFileDialog(DrawingFileName& file, int32_t formatId);

// The dialog itself, with a filter text and a default extension. Starts in the folder and filter entry
// last used for the format in this direction (else the user's documents folder of the program and the
// first entry) and remembers the ones the user ends with. A call while a dialog is showing returns
// false at once.
bool SYS_FileDialog(bool open, DrawingFileName& file, const char16_t* filter, int32_t formatId,
                    const char16_t* defaultExtension);

// Asks for a folder, starting in `folder` when it names one; true when the user chose one, which then
// replaces `folder` (ending with '/'). Scripted answers give the folder as the chosen path.
bool SYS_FolderDialog(const char16_t* title, String& folder);

// Shows the text of a file-dialog error code in a box with OK; code 0 (a plain cancel) shows nothing.
void SYS_CommonDialogErrorBox(uint32_t code, int ownerWindow);

// Handles the events that waited while a modal dialog ran: the event pump is asked without waiting until
// it has nothing more; the application state's no-event flag is left clear.
void SYS_DrainEvents();
