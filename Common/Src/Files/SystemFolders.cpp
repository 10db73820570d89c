// The table of folder kinds and the table of system file names.
#include "Files/SystemFolders.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFolders.h"

#include <initializer_list>

namespace {

// The product's two-letter prefix of its own system files, and the mark that stands for it in the table.
constexpr char16_t kPrefix[] = u"Mv";
// As long as the prefix, so GetSystemFileName can overwrite it in place: "@@Prefs.ini" becomes
// "MvPrefs.ini".
constexpr char16_t kPlaceholder[] = u"@@";

// The index is the position in the table and callers pass it as a number, so entries must not be
// reordered.
constexpr int kSystemFileCount = 23;
constexpr int kSystemFileNameSize = 64;

// Prefixed names carry the placeholder until first asked for; the table then keeps the final name.
char16_t gSystemFiles[kSystemFileCount][kSystemFileNameSize] = {
    u"@@Prefs.ini",   u"@@Dialogs.ini",
    u"rgb.txt",       u"Keys.def",
    u"Materials.ini", u"DrawSize.ini",
    u"Render.ini",    u"RenderFix.ini",
    u"gdt.ini",       u"StdDim.ini",
    u"XHatch.ini",    u"@@Shortcuts.ini",
    u"templates.ini", u"",
    u"@@Splash.ini",  u"@@Toolbars.sys",
    u"Shortcuts.sys", u"SysDimen.ini",
    u"PalletPos.sys", u"@@ToolbarPos.ini",
    u"FONTS",         u"Fieldkit.ini",
    u"@@Prefs.sys",
};

// Subfolders of the installation root by kind, from kind 0.
const char16_t* const kRootFolders[] = {
    u"Airfoil/",
    u"Templates/",
    u"Environ/",
    nullptr,
    nullptr,
    nullptr,
    u"Skins/",
    nullptr,
    nullptr,
    u"Help/",
    u"Exe/",
    nullptr,
    u"Example Files/",
    u"DXF/",
    u"Strings/",
    u"RizuzAzedud/",
    u"RizuzAzedud/Materials/",
    u"RizuzAzedud/Textures/",
    u"RizuzAzedud/Backgrounds/",
    u"RizuzAzedud/ForeGrounds/",
    u"RizuzAzedud/Decals/",
    u"RizuzAzedud/Posts/",
    u"Iges/",
    u"Step/",
    u"Dialogs/",
    u"JournalDemos/",
    u"ParaSat/",
    u"Granite/",
    u"Web/",
    u"Web/Viewpoint/",
    u"BOM/",
    u"Sounds/",
    u"XHatch/",
    u"Toolbars/",
    u"Symbols/",
};
constexpr int kLastKind = 34;
// The null entries (3, 4, 5, 7, 8 and 11) are the kinds that GetInstallFolder builds in cases of
// their own.
static_assert(sizeof(kRootFolders) / sizeof(kRootFolders[0]) == kLastKind + 1, "one entry per kind 0..34");

// The skin of kind 7, and of kind 8 before the preferences exist.
constexpr char16_t kDefaultSkin[] = u"sys";

// base + maker + "/" + product + "/": the program's own folder inside a base folder.
String ProductFolderIn(const String& base) {
    // An empty base must stay empty, or the result would be a relative path that passes for an
    // available folder. No separator is added after the base, so it has to end with '/'.
    if (base.IsEmpty())
        return String();
    String folder = base;
    folder += GetMakerFolderName();
    folder += u'/';
    String product;
    GetProductFolderName(product);
    folder += product;
    folder += u'/';
    return folder;
}

// Drops a trailing '/' and everything after the last '/' before it: the parent folder, or empty.
String ParentFolder(const String& path) {
    String parent = path;
    if (parent.LastChar() == u'/')
        parent.Truncate(parent.Length() - 1);
    int slash = parent.IsEmpty() ? -1 : parent.ReverseFind(u'/');
    // "/a/b/" gives "/a", while "/a" (slash at 0) and "a" (no slash) give an empty string, which
    // ends the recursion in CreateFolderPath.
    if (slash <= 0)
        return String();
    parent.Truncate(slash);
    return parent;
}

// Kinds that CheckInstallFolders does not insist on. Of the negative kinds only -6 is required; a
// new kind is required until it is listed here.
bool KindIsOptional(int kind) {
    for (int optional : {21, 22, 23, 25, 26, 27, 31, -8, -7, -5, -4, -3, -2, -1}) {
        if (kind == optional)
            return true;
    }
    return false;
}

} // namespace

const char16_t* GetMakerFolderName() {
    // No configuration names another maker.
    return u"Vek";
}

void GetProductFolderName(String& out) {
    out.Clear();
    for (const char16_t* c = u"Morvelta"; *c; ++c) {
        if (*c != u'\\' && *c != u'/' && *c != u':' && *c != u'*' && *c != u'?' && *c != u'<' && *c != u'>' &&
            *c != u'|')
            out += *c;
    }
}

const String& GetInstallRoot() {
    return SYS_GetBaseFolder(0);
}

bool GetInstallFolder(int16_t kind, String& out) {
    const String& root = GetInstallRoot();
    // Some base folders serve two kinds, once bare and once with the maker and product folders
    // added: base 1 for -5 and 3, base 2 for -4 and 4, base 3 for -8 and 5. Nothing here tests
    // whether a folder exists.
    switch (kind) {
    case -8:
        out = SYS_GetBaseFolder(3);
        break;
    case -6:
        out = SYS_GetBaseFolder(5);
        break;
    case -5:
        out = SYS_GetBaseFolder(1);
        break;
    case -4:
        out = SYS_GetBaseFolder(2);
        break;
    case -3:
        out = ProductFolderIn(SYS_GetBaseFolder(4));
        break;
    case -2:
        out = SYS_GetWindowsFolder();
        break;
    case -1:
        out = root;
        break;
    case 3:
        out = ProductFolderIn(SYS_GetBaseFolder(1));
        break;
    case 4:
        out = ProductFolderIn(SYS_GetBaseFolder(2));
        break;
    case 5:
        out = ProductFolderIn(SYS_GetBaseFolder(3));
        break;
    case 7:
        out = root;
        if (!out.IsEmpty()) {
            out += kRootFolders[6];
            out += kDefaultSkin;
            out += u'/';
        }
        break;
    case 8:
        out = root;
        if (!out.IsEmpty()) {
            out += kRootFolders[6];
            // Null while the preferences manager or its interface group is not there yet; the
            // default skin then applies, as for kind 7.
            const InterfacePrefs* interface = gPrefsManager ? gPrefsManager->interfaceGroup : nullptr;
            // One branch is a temporary, so the conditional yields a String of its own, which the
            // const reference keeps alive to the end of the block.
            const String& skin = interface ? interface->Skin : String(kDefaultSkin);
            // An empty skin is the skins folder itself.
            if (!skin.IsEmpty()) {
                out += skin;
                out += u'/';
            }
        }
        break;
    case 11:
        out = ProductFolderIn(SYS_GetBaseFolder(4));
        // Without this test an empty base would give "Backup/", and the kind would count as
        // available.
        if (!out.IsEmpty())
            out += u"Backup/";
        break;
    default:
        out.Clear();
        // The range is tested before the table is indexed. Kind 9 gives the root plus "Help/"; -7,
        // kinds out of range and an empty root leave `out` empty, hence false.
        if (kind >= 0 && kind <= kLastKind && kRootFolders[kind] && !root.IsEmpty()) {
            out = root;
            out += kRootFolders[kind];
        }
        break;
    }
    return !out.IsEmpty();
}

const char16_t* GetSystemFileName(int index) {
    if (index < 0 || index >= kSystemFileCount || gSystemFiles[index][0] == 0)
        return nullptr;
    char16_t* name = gSystemFiles[index];
    // After the first request the name starts with the prefix, so the test fails and the name
    // stays. The pointer returned leads into the table and must not be freed.
    if (name[0] == kPlaceholder[0] && name[1] == kPlaceholder[1]) {
        name[0] = kPrefix[0];
        name[1] = kPrefix[1];
    }
    return name;
}

String* JoinFolderAndName(const char16_t* folder, const char16_t* name, String* out) {
    static String shared;
    String* result = out ? out : &shared;
    // The path is built in a local string and stored last, so `folder` and `name` may point into
    // the string that receives the result.
    String joined(folder ? folder : u"");
    if (!joined.IsEmpty() && joined.LastChar() != u'/')
        joined += u'/';
    if (name)
        joined += name;
    *result = joined;
    return result;
}

String* GetFolderFilePath(int16_t kind, const char16_t* name, String* out) {
    static String shared;
    String* result = out ? out : &shared;
    String folder;
    // On failure the result is cleared as well, so the shared string does not keep an earlier
    // path.
    if (!name || !*name || !GetInstallFolder(kind, folder)) {
        result->Clear();
        return nullptr;
    }
    return JoinFolderAndName(folder.Text(), name, result);
}

String* GetSystemFilePath(int16_t kind, int index, String* out) {
    static String shared;
    // A null name from a bad index is passed on and refused there. This function's shared string
    // is separate from those of GetFolderFilePath and JoinFolderAndName, so their calls leave it
    // alone.
    return GetFolderFilePath(kind, GetSystemFileName(index), out ? out : &shared);
}

String DialogsFile() {
    String path;
    // Gives the settings folder plus "MvDialogs.ini"; whether the file exists is not tested.
    return GetSystemFilePath(kUserSettingsFolder, 1, &path) ? path : String(u"");
}

bool FolderKindExists(int16_t kind) {
    String folder;
    return GetInstallFolder(kind, folder) && SYS_FolderExists(folder.Text());
}

bool CreateFolderPath(const char16_t* path, bool recursive, String* error) {
    if (error)
        error->Clear();
    if (!path || !*path) {
        if (error)
            *error = u"Folder is NULL";
        return false;
    }
    if (SYS_FolderExists(path))
        return true;
    if (SYS_CreateFolder(path, error))
        return true;
    // The reason from the failed attempt stays in `error`.
    if (!recursive)
        return false;
    String parent = ParentFolder(String(path));
    // For "/a/b/c" where only "/a" exists, the first attempt fails, the inner call makes "/a/b",
    // and the last line makes "c". The inner call clears `error` first, so the reason left is that
    // of the deepest failure; when there is no parent, it is that of the first attempt.
    if (parent.IsEmpty() || !CreateFolderPath(parent.Text(), true, error))
        return false;
    return SYS_CreateFolder(path, error);
}

bool CreateFolderOfKind(int16_t kind, String* error) {
    String folder;
    // The result can be ignored: an empty folder makes CreateFolderPath fail with "Folder is
    // NULL".
    GetInstallFolder(kind, folder);
    return CreateFolderPath(folder.Text(), true, error);
}

bool CheckInstallFolders(String* error) {
    bool ok = true;
    // These kinds are not optional, so they must be created before the second loop, which only
    // tests. The detailed reason is dropped because the caller receives one general message.
    for (int16_t kind : {-6, 3, 5, 11}) {
        if (!FolderKindExists(kind) && !CreateFolderOfKind(kind, nullptr)) {
            ok = false;
            break;
        }
    }
    // `ok` in the condition skips this loop after a failed creation and ends it at the first
    // missing folder.
    for (int16_t kind = -8; ok && kind <= kLastKind; ++kind) {
        if (!KindIsOptional(kind) && !FolderKindExists(kind))
            ok = false;
    }
    // On success `error` is left untouched.
    if (!ok && error)
        *error = u"Corrupt Installation";
    return ok;
}
