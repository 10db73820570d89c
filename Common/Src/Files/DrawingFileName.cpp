// The file reference and the path operations that go with it.
#include "Files/DrawingFileName.h"

#include "Files/FormatNames.h"
#include "Foundation/StringTable.h"
#include "Model/EntityList.h"
#include "Platform/SysFiles.h"

namespace {

// Without a buffer the result points at the characters of `text` itself, so it lasts only as long
// as that string stays unchanged. With one, the copy is cut and always terminated: size 4 turns
// "abcdef" into "abc", and size 1 gives an empty text.
const char16_t* CopyOut(const String& text, char16_t* buffer, int size) {
    if (!buffer || size <= 0)
        return text.Text();
    int i = 0;
    for (; i < size - 1 && i < text.Length(); ++i)
        buffer[i] = text[i];
    buffer[i] = 0;
    return buffer;
}

} // namespace

DrawingFileName::DrawingFileName() = default;

DrawingFileName DrawingFileName::FromPath(const char16_t* path) {
    DrawingFileName file;
    file.SetPath(path);
    return file;
}

DrawingFileName DrawingFileName::FromNameAndFolder(const char16_t* name, const char16_t* folder) {
    DrawingFileName file;
    file.name = String(name ? name : u"");
    file.folder = String(folder ? folder : u"");
    // An empty folder stays empty; adding a separator to it would turn a bare name into a path
    // from the root.
    if (!file.folder.IsEmpty() && file.folder.LastChar() != kPathSeparator)
        file.folder.AppendChar(kPathSeparator);
    file.RefreshFileInfo();
    return file;
}

void DrawingFileName::Clear() {
    name.Clear();
    folder.Clear();
    fileInfo1 = -255;
    fileInfo2 = -255;
    reserved = 0;
    // Only the pointer is dropped here; closing the stream stays with whoever opened it.
    stream = nullptr;
    readOnly = 0;
    untitled = 1;
}

void DrawingFileName::SetPath(const char16_t* path) {
    Clear();
    const String full(path ? path : u"");
    const int cut = full.IsEmpty() ? -1 : full.ReverseFind(kPathSeparator);
    if (cut < 0) {
        name = full;
    } else {
        // For "a/b/c.x" the cut is 3, giving the folder "a/b/" and the name "c.x". A path ending
        // in a separator leaves the name empty.
        folder = full.Mid(0, cut + 1);
        name = full.Mid(cut + 1, full.Length() - cut - 1);
    }
    RefreshFileInfo();
}

void DrawingFileName::Assign(const DrawingFileName& other) {
    if (this == &other)
        return;
    name = other.name;
    folder = other.folder;
    fileInfo1 = other.fileInfo1;
    fileInfo2 = other.fileInfo2;
    readOnly = other.readOnly;
    untitled = other.untitled;
}

const char16_t* DrawingFileName::GetFolder(char16_t* buffer, int size) const {
    return CopyOut(folder, buffer, size);
}

const char16_t* DrawingFileName::GetName(char16_t* buffer, int size) const {
    if (!name.IsEmpty())
        return CopyOut(name, buffer, size);
    // One text serves all unnamed references and is rebuilt on each such call, so a pointer
    // returned without a buffer should be used before the next one.
    static String untitledName;
    StringRef text(StringNo(605));
    untitledName = text.GetString();
    untitledName.AppendChar(u'.');
    untitledName.Append(GetFileTypeExtension(1));
    return CopyOut(untitledName, buffer, size);
}

String& DrawingFileName::GetFullPath(String& out) const {
    return BuildFullPath(folder, name, out);
}

const String& DrawingFileName::GetFullPathText() const {
    static String shared;
    return GetFullPath(shared);
}

bool DrawingFileName::Exists(bool* readOnlyOut) const {
    String path;
    GetFullPath(path);
    bool flag = false;
    // The name is tested first because the full path of an unnamed reference is just its folder.
    const bool exists = !name.IsEmpty() && SYS_FileExists(path.Text(), &flag);
    if (readOnlyOut)
        *readOnlyOut = exists && flag;
    return exists;
}

void DrawingFileName::SetReadOnly(bool on) const {
    bool current = false;
    // A missing file is left alone. This changes the attribute on disk, not the `readOnly` mark of
    // the reference.
    if (Exists(&current) && current != on) {
        String path;
        SYS_SetFileReadOnly(GetFullPath(path).Text(), on);
    }
}

void DrawingFileName::RefreshFileInfo() {
    int16_t attribute = 0;
    int32_t time = 0;
    // When the query fails both fields keep their values, which after SetPath are the -255 set by
    // Clear.
    if (SYS_GetFileInfo(folder.Text(), &attribute, &time)) {
        fileInfo1 = attribute;
        fileInfo2 = time;
    }
}

String& BuildFullPath(const String& folder, const String& name, String& out) {
    // Building in a local lets `out` be the same string as `folder` or `name`.
    String full = folder;
    full.Append(name);
    out = full;
    return out;
}

String& JoinFolderOfFileName(const DrawingFileName& file, const char16_t* name, String& out) {
    String full = file.folder;
    full.Append(name ? name : u"");
    out = full;
    return out;
}

String& AppendPathComponent(String& path, const char16_t* name, bool trailing) {
    // An empty path gets no leading separator: "" and "b" give "b", while "a" and "b" give "a/b".
    if (!path.IsEmpty() && path.LastChar() != kPathSeparator)
        path.AppendChar(kPathSeparator);
    path.Append(name ? name : u"");
    if (trailing)
        path.AppendChar(kPathSeparator);
    return path;
}

String& FolderOfPath(const char16_t* path, String& out) {
    const String full(path ? path : u"");
    // A separator at the very end belongs to the folder itself, not to its parent.
    const int start = full.Length() - 2;
    // For "a/b/" the search starts at index 2 and finds the separator at 1, giving "a/". Texts
    // shorter than two characters, "/" included, give an empty result.
    const int cut = start >= 0 ? full.ReverseFind(kPathSeparator, start) : -1;
    out = cut >= 0 ? full.Mid(0, cut + 1) : String();
    return out;
}

DrawingEntity* LastEntity() {
    return gDrawing && gDrawing->tail ? gDrawing->tail->entity : nullptr;
}
