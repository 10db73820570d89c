// The preference groups' base: the two-file store of the shipped and the user's preferences files.
#include "Dialogs/PrefsGroup.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Model/RgbColor.h"

namespace {

// The system-file table's place of the shipped preference file.
constexpr int kShippedPrefsFile = 22;

constexpr char16_t kVersionKey[] = u"PrefsGroupVersion";

} // namespace

const char16_t kPrefsVendorName[] = u"Vek";

PrefsGroup::PrefsGroup(uint32_t vendorId, uint32_t groupId, const String& groupName, const String& vendorName)
    : mVendorId(vendorId), mVendorName(vendorName), mGroupId(groupId), mGroupName(groupName) {
    if (mVendorName.IsEmpty())
        mVendorName.Format(u"Vendor %lu", vendorId);
    // The name is the section in both files, so every group needs one.
    if (mGroupName.IsEmpty())
        mGroupName.Format(u"PrefsGroup %lu %lu", vendorId, groupId);
    ReadVersion();
}

PrefsGroup::~PrefsGroup() = default;

void PrefsGroup::CreatePage(PreferencesDialog*, PrefsPageList*) {}

void PrefsGroup::Load() {
    ReadVersion();
}

void PrefsGroup::OnStartup() {}

void PrefsGroup::Save() {
    WriteVersion();
}

void PrefsGroup::OnQuit() {}

void PrefsGroup::GetUserFile(String& path) {
    if (!GetSystemFilePath(kUserSettingsFolder, kUserPrefsFile, &path))
        path.Clear();
}

void PrefsGroup::GetSystemFile(String& path) const {
    if (!GetSystemFilePath(kSystemFilesFolder, kShippedPrefsFile, &path))
        path.Clear();
}

const String& PrefsGroup::GetUserFilePath() {
    static String shared;
    GetUserFile(shared);
    return shared;
}

uint32_t PrefsGroup::GetCodeVersion(int32_t* major, int32_t* minor, int32_t* build) {
    if (major)
        *major = 1;
    if (minor)
        *minor = 0;
    if (build)
        *build = 0;
    return 1u << 24;
}

void PrefsGroup::ReadVersion() {
    String path;
    GetUserFile(path);
    int32_t major = 0, minor = 0, build = 0;
    if (IniGetVersion(mGroupName.Text(), kVersionKey, &major, &minor, &build, path.Text()))
        mVersion = static_cast<uint32_t>(major) << 24 | static_cast<uint32_t>(minor) << 16 |
                   static_cast<uint32_t>(build);
}

void PrefsGroup::WriteVersion() {
    int32_t major, minor, build;
    // The version field keeps what the file held, so the key is written on every save until the next
    // start reads it back.
    if (mVersion == GetCodeVersion(&major, &minor, &build))
        return;
    String path;
    GetUserFile(path);
    IniPutVersion(mGroupName.Text(), kVersionKey, major, minor, build, path.Text());
}

int32_t PrefsGroup::GetString(const char16_t* key, const char16_t* defaultText, String& out,
                              bool systemOnly) {
    String shippedPath;
    GetSystemFile(shippedPath);
    String shipped;
    int32_t length = IniGetString(mGroupName.Text(), key, defaultText ? defaultText : u"",
                                  systemOnly ? &out : &shipped, shippedPath.Text());
    if (systemOnly)
        return length;
    String userPath;
    GetUserFile(userPath);
    return IniGetString(mGroupName.Text(), key, shipped.Text(), &out, userPath.Text());
}

int16_t PrefsGroup::GetShort(const char16_t* key, int16_t defaultValue, bool systemOnly) {
    String path;
    GetSystemFile(path);
    int16_t value = IniGetShort(mGroupName.Text(), key, defaultValue, nullptr, path.Text());
    if (systemOnly)
        return value;
    GetUserFile(path);
    return IniGetShort(mGroupName.Text(), key, value, nullptr, path.Text());
}

uint16_t PrefsGroup::GetUShort(const char16_t* key, uint16_t defaultValue, bool systemOnly) {
    String path;
    GetSystemFile(path);
    uint16_t value = IniGetUShort(mGroupName.Text(), key, defaultValue, nullptr, path.Text());
    if (systemOnly)
        return value;
    GetUserFile(path);
    return IniGetUShort(mGroupName.Text(), key, value, nullptr, path.Text());
}

uint32_t PrefsGroup::GetULong(const char16_t* key, uint32_t defaultValue, bool systemOnly) {
    String path;
    GetSystemFile(path);
    uint32_t value = IniGetULong(mGroupName.Text(), key, defaultValue, nullptr, path.Text());
    if (systemOnly)
        return value;
    GetUserFile(path);
    return IniGetULong(mGroupName.Text(), key, value, nullptr, path.Text());
}

double PrefsGroup::GetDouble(const char16_t* key, double defaultValue, bool systemOnly) {
    String path;
    GetSystemFile(path);
    double value = IniGetReal(mGroupName.Text(), key, defaultValue, path.Text());
    if (systemOnly)
        return value;
    GetUserFile(path);
    return IniGetReal(mGroupName.Text(), key, value, path.Text());
}

bool PrefsGroup::GetColor(const char16_t* key, const RgbColor& defaultColor, RgbColor& out, bool systemOnly) {
    out = defaultColor;
    String path;
    GetSystemFile(path);
    RgbColor shipped = defaultColor;
    RgbColor& first = systemOnly ? out : shipped;
    bool valid = IniGetColor(mGroupName.Text(), key, &first.red, &first.green, &first.blue, path.Text());
    if (systemOnly)
        return valid;
    out = shipped;
    GetUserFile(path);
    return IniGetColor(mGroupName.Text(), key, &out.red, &out.green, &out.blue, path.Text());
}

int16_t PrefsGroup::GetBool(const char16_t* key, int16_t defaultValue, bool systemOnly) {
    String path;
    GetSystemFile(path);
    int16_t value = IniGetBool(mGroupName.Text(), key, defaultValue, path.Text()) ? 1 : 0;
    if (systemOnly)
        return value;
    GetUserFile(path);
    return IniGetBool(mGroupName.Text(), key, value, path.Text()) ? 1 : 0;
}
