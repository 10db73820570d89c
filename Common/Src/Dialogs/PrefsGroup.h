// The base of every preference group: identity, the layout version of its section and the typed reads
// that merge the shipped preferences file with the user's.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct RgbColor;
class PreferencesDialog;
class PrefsPageList;

// The system-file table's place of the user's preference file.
constexpr int kUserPrefsFile = 0;

// The maker's company name that the groups give as their vendor name.
extern const char16_t kPrefsVendorName[];

// A group of typed values kept in one section of the two preference files. A value is read from the
// shipped file first and from the user's file second, the first result being the second read's
// default; writes go only to the user's file. Derived groups keep a last-written copy of each value
// and write only what differs from it, so values that come from the shipped file never migrate.
class PrefsGroup {
public:
    // An empty group name becomes "PrefsGroup <vendor> <group>", an empty vendor name "Vendor <vendor>".
    // Reads the group's layout version from the user's file.
    PrefsGroup(uint32_t vendorId, uint32_t groupId, const String& groupName, const String& vendorName);
    virtual ~PrefsGroup();
    PrefsGroup(const PrefsGroup&) = delete;
    PrefsGroup& operator=(const PrefsGroup&) = delete;

    // The group's page of the Preferences dialog; the base creates none.
    virtual void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages);
    // Reads the group's values; the base reads the version only.
    virtual void Load();
    // Called once for every group after all exist.
    virtual void OnStartup();
    // Writes the changed values; the base writes the version only.
    virtual void Save();
    // Called on every quit request, before the windows close.
    virtual void OnQuit();
    // The user's preferences file, rebuilt on every call.
    virtual void GetUserFile(String& path);

    void GetSectionName(String& out) const { out = mGroupName; }
    const String& GetGroupName() const { return mGroupName; }
    const String& GetVendorName() const { return mVendorName; }
    uint32_t GetGroupId() const { return mGroupId; }
    uint32_t GetVendorId() const { return mVendorId; }
    uint32_t GetVersion() const { return mVersion; }
    // The shipped preferences file, rebuilt on every call.
    void GetSystemFile(String& path) const;
    // The user's file path in one text shared by all groups, valid until the next call.
    const String& GetUserFilePath();

    // The layout version of the code, 1.0.0, packed major << 24 | minor << 16 | build.
    static uint32_t GetCodeVersion(int32_t* major, int32_t* minor, int32_t* build);
    // "PrefsGroupVersion" of the user's file only; a text that is not three numbers keeps the version.
    void ReadVersion();
    // Writes "PrefsGroupVersion" = "1.0.0" while the version read differs from the code's.
    void WriteVersion();

    // The typed two-file reads: the user's file wins, then the shipped file, then the default. With
    // systemOnly the user's file is not consulted (the shipped settings).
    int32_t GetString(const char16_t* key, const char16_t* defaultText, String& out, bool systemOnly);
    int16_t GetShort(const char16_t* key, int16_t defaultValue, bool systemOnly);
    uint16_t GetUShort(const char16_t* key, uint16_t defaultValue, bool systemOnly);
    uint32_t GetULong(const char16_t* key, uint32_t defaultValue, bool systemOnly);
    double GetDouble(const char16_t* key, double defaultValue, bool systemOnly);
    // True when the last file read held a valid colour (without systemOnly: the user's file).
    bool GetColor(const char16_t* key, const RgbColor& defaultColor, RgbColor& out, bool systemOnly);
    int16_t GetBool(const char16_t* key, int16_t defaultValue, bool systemOnly);

protected:
    uint32_t mVersion = 0;
    uint32_t mVendorId;
    String mVendorName;
    uint32_t mGroupId;
    String mGroupName;
};
