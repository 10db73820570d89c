// The file reference passed to every open, save, import and export: a file name and its folder kept
// apart, with the platform's file information, the read-only and untitled marks and the open stream.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <cstdio>

class DrawingEntity;

// The separator of folders inside the program.
constexpr char16_t kPathSeparator = u'/';

class DrawingFileName {
public:
    // Empty: no name, no folder, untitled.
    DrawingFileName();
    // Copies every field, the stream included.
    DrawingFileName(const DrawingFileName& other) = default;
    // Assignment copies like Assign: the stream and the reserved field stay as they were.
    DrawingFileName& operator=(const DrawingFileName& other) {
        Assign(other);
        return *this;
    }
    ~DrawingFileName() = default;

    // A reference split from a full path (see SetPath).
    static DrawingFileName FromPath(const char16_t* path);
    // A reference from a name without folder and a folder, which gets a trailing separator if needed.
    static DrawingFileName FromNameAndFolder(const char16_t* name, const char16_t* folder);

    // Empty name and folder, file information -255, no stream, not read-only, untitled.
    void Clear();
    // Clears, then splits at the last separator: the folder keeps it, the name takes the rest; a path
    // without one is all name. Refreshes the file information.
    void SetPath(const char16_t* path);
    // Copies name, folder, both file-information fields and both marks.
    void Assign(const DrawingFileName& other);

    // The folder or the name, copied into the buffer (cut to size - 1) when one is given. An empty name
    // reads as the untitled text with the native extension.
    const char16_t* GetFolder(char16_t* buffer = nullptr, int size = 0) const;
    const char16_t* GetName(char16_t* buffer = nullptr, int size = 0) const;
    // Folder followed by name.
    String& GetFullPath(String& out) const;
    // The full path in a text shared by all references, valid until the next call.
    const String& GetFullPathText() const;

    // True for an existing file (not a folder); `readOnly` receives its read-only attribute.
    bool Exists(bool* readOnly = nullptr) const;
    // Sets or clears the file's read-only attribute when it differs.
    void SetReadOnly(bool on) const;
    // Asks the platform for the file information of the folder.
    void RefreshFileInfo();

    String name;              // the file name without folder
    String folder;            // the folder, ending with '/'
    int16_t fileInfo1 = -255; // platform file information; -255 until refreshed
    int32_t fileInfo2 = -255;
    int16_t reserved = 0;
    std::FILE* stream = nullptr; // the open stream while a drawing is read through this reference
    int16_t readOnly = 0;        // 1 when the file was opened although it is read-only
    int16_t untitled = 1;        // 1 for a new reference that was never saved
};

// Folder followed by name.
String& BuildFullPath(const String& folder, const String& name, String& out);
// The reference's folder followed by `name`.
String& JoinFolderOfFileName(const DrawingFileName& file, const char16_t* name, String& out);
// Adds a separator to a non-empty text that lacks one, appends the name, and with `trailing` a final
// separator as well.
String& AppendPathComponent(String& path, const char16_t* name, bool trailing);
// The path up to and including its last separator that is not its final character; empty without one.
String& FolderOfPath(const char16_t* path, String& out);
// The drawing's last entity, or null.
DrawingEntity* LastEntity();
