// One exchange format as the Import and Export dialogs offer it: its id, name and extension, the
// directions it supports, and how an import or export through it runs.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

class DrawingFileName;
class FileTypeTable;

class FormatDescriptor {
public:
    // A missing name or extension becomes the empty text. `owner` is the dialog that made it, or null.
    FormatDescriptor(FileTypeTable* owner, int16_t formatId, const char16_t* name, const char16_t* extension,
                     int16_t canImport, int16_t canExport, int16_t isText);
    virtual ~FormatDescriptor() = default;
    FormatDescriptor(const FormatDescriptor&) = delete;
    FormatDescriptor& operator=(const FormatDescriptor&) = delete;

    // The name when the format supports the direction (1 import, 0 export), else null.
    virtual const String* GetName(int16_t importMode) const;
    // Asks for the file and opens it (scope set: into the current drawing); OpenFileByType's result,
    // 0 when cancelled.
    virtual int16_t Import();
    virtual int16_t CanImport() const { return importFlag; }
    // Writes the file, the selection and what is linked to it when the scope is set, else everything;
    // SaveFileByType's result.
    virtual int16_t Export(DrawingFileName& file);
    virtual int16_t CanExport() const { return exportFlag; }
    virtual int16_t IsTextFormat() const { return textFlag; }
    // Rewrites a text file with the line ending (a text of one or two characters); only for a
    // one-character ending unless forced. 1 when rewritten; a file that cannot be opened is left as
    // written.
    virtual int16_t ConvertLineEndings(const char16_t* path, const char* ending, int16_t force);
    // The option panel of the direction; 1 when the format has options. The base has none.
    virtual int16_t ShowOptions(int16_t importMode);
    virtual int16_t HideOptions() { return 1; }
    virtual void OnPanelEvent(int16_t, void*) {}
    virtual void SaveOptions() {}
    virtual void LoadOptions() {}

    FileTypeTable* GetOwner() const { return owner; }
    int16_t GetFormatId() const { return formatId; }
    const String& GetExtension() const { return extension; }

    int16_t scopeFlag = 0; // export: the selection only; import: into the current drawing

protected:
    FileTypeTable* owner;
    int16_t formatId;
    String name;
    String extension;
    int16_t importFlag;
    int16_t exportFlag;
    int16_t importMode = 0;
    int16_t textFlag;
    String section; // the settings section of the format's options: its name
};

// The untitled text, a dot and the extension: the file name proposed for a new file of a format.
String UntitledFileName(const String& extension);
