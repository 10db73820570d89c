// The dimension style table: loading the standards and the user's styles, lookups, and the changes that
// the Standards Settings dialog writes to the user's "StdDim.ini".
#include "Drafting/DimensionStyleTable.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Model/DrawingEntity.h"

// Keeps the list of dimension styles and mirrors the user's changes in an ini file. Loading adds
// the standards first, then the extra styles of the shipped file, then the user's; a name already
// present is refused, so the earlier source wins. Standards keep their fixed indexes, while other
// styles get a free one as they are added. Changes go to the list and to the user's file, and the
// shipped file is not written.
DimensionStyleTable* gDimensionStyleTable = nullptr;

namespace {

// Each key of this section is the name of a style and also the name of the section that holds its
// settings.
constexpr const char16_t* kIndexSection = u"Index";
constexpr const char16_t* kEditableKey = u"Editable";
constexpr int kShippedStandardsFile = 17;
constexpr int kUserStylesFile = 9;

struct Standard {
    int16_t index;
    uint32_t displayString;
    const char16_t* section;
};

// The section names are looked up in the ini file and must stay as they are in every language; the
// names shown to the user come from the string table.
const Standard kStandards[kStandardCount] = {
    {1, StringNo(4117), u"ANSI"},         {2, StringNo(4118), u"DIN"},
    {3, StringNo(4119), u"ISO"},          {4, StringNo(4120), u"JIS"},
    {5, StringNo(4115), u"BSI"},          {6, StringNo(4116), u"GOST"},
    {7, StringNo(4121), u"Architecture"}, {8, StringNo(4122), u"Dual Side"},
    {9, StringNo(4123), u"Dual Stacked"}, {10, StringNo(4124), u"Stacked Fraction"},
    {11, StringNo(5101), u"Fraction"},
};

// Reads the entry's "Editable" key (true when missing) and its style keys from the section.
void LoadEntry(DimensionStyleEntry& entry, const char16_t* section, const IniSnapshot& file) {
    entry.editable = file.GetBool(section, kEditableKey, 1) ? 1 : 0;
    entry.style.Load(file, section);
}

bool SamePath(const String& a, const char16_t* b) {
    // An empty path equals nothing, so a table without a shipped file does not block writing to
    // any path.
    return !a.IsEmpty() && b && a.EqualsWide(b);
}

} // namespace

DimensionStyleTable::DimensionStyleTable() {
    String shipped, user;
    const bool haveShipped =
        GetSystemFilePath(kSystemFilesFolder, kShippedStandardsFile, &shipped) != nullptr;
    const bool haveUser = GetSystemFilePath(kUserSettingsFolder, kUserStylesFile, &user) != nullptr;
    Load(haveShipped ? shipped.Text() : nullptr, haveUser ? user.Text() : nullptr);
}

DimensionStyleTable::DimensionStyleTable(const char16_t* shippedPath, const char16_t* userPath) {
    Load(shippedPath, userPath);
}

void DimensionStyleTable::Load(const char16_t* shippedPath, const char16_t* userPath) {
    mShippedPath = shippedPath ? shippedPath : u"";
    mUserPath = userPath ? userPath : u"";
    // Each file is read once for all of its styles.
    if (!mShippedPath.IsEmpty()) {
        const IniSnapshot shipped(shippedPath);
        for (const Standard& standard : kStandards) {
            StringRef display(standard.displayString);
            AddStandard(standard.index, display.GetText(), standard.section, shipped);
        }
        LoadUserStyles(shipped, shippedPath, true, nullptr);
    }
    if (!mUserPath.IsEmpty())
        LoadUserStyles(IniSnapshot(userPath), userPath, false, nullptr);
}

DimensionStyleEntry* DimensionStyleTable::At(int position) const {
    return static_cast<DimensionStyleEntry*>(mEntries.At(position));
}

DimensionStyleEntry* DimensionStyleTable::FindByName(const char16_t* name, int* position) const {
    // Names match regardless of case, so "Shop" and "SHOP" are one style. A null name finds
    // nothing, and position is written only on a hit.
    for (int i = 0; name && i < GetCount(); ++i) {
        if (EqualsNoCase(At(i)->style.name, name, -1)) {
            if (position)
                *position = i;
            return At(i);
        }
    }
    return nullptr;
}

DimensionStyleEntry* DimensionStyleTable::FindByIndex(int16_t index, int* position) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (At(i)->style.index == index) {
            if (position)
                *position = i;
            return At(i);
        }
    }
    return nullptr;
}

int DimensionStyleTable::AddStandard(int16_t index, const char16_t* displayName, const char16_t* section,
                                     const char16_t* path) {
    return AddStandard(index, displayName, section, IniSnapshot(section ? path : nullptr));
}

int DimensionStyleTable::AddStandard(int16_t index, const char16_t* displayName, const char16_t* section,
                                     const IniSnapshot& file) {
    DimensionStyleEntry entry;
    // The built-in values go in first, so a standard whose section is missing or incomplete is
    // still usable.
    entry.style.InitStandard(index);
    entry.style.SetName(displayName && *displayName ? displayName : section);
    if (section && file.SectionExists(section))
        LoadEntry(entry, section, file);
    // Set after LoadEntry so that an "Editable" key in the file cannot unlock a standard.
    entry.editable = 0;
    return Add(entry);
}

int DimensionStyleTable::LoadUserStyles(const char16_t* path, bool readOnly, int* count) {
    // Zeroed before the path is checked, so the caller gets a valid count even when the answer is
    // 0.
    if (count)
        *count = 0;
    if (!path || !*path)
        return 0;
    return LoadUserStyles(IniSnapshot(path), path, readOnly, count);
}

int DimensionStyleTable::LoadUserStyles(const IniSnapshot& file, const char16_t* path, bool readOnly,
                                        int* count) {
    int added = 0;
    if (count)
        *count = 0;
    String names, name;
    // The names are copied out before the loop, so removing a stale key inside it does not disturb
    // the walk through the list.
    file.ListKeys(kIndexSection, &names);
    int32_t position = 0;
    for (bool more = IniFirstListItem(names.Text(), &name, &position); more;
         more = IniNextListItem(names.Text(), &name, &position)) {
        if (name.IsEmpty())
            continue;
        if (!file.SectionExists(name.Text())) {
            // The shipped file is never written: a stale name there is only skipped.
            if (!readOnly && !SamePath(mShippedPath, path))
                IniPutString(kIndexSection, name.Text(), nullptr, path);
            continue;
        }
        DimensionStyleEntry entry;
        // ISO values fill whatever the section leaves out. The index 3 set here is temporary;
        // AddUnique replaces it.
        entry.style.InitStandard(3);
        entry.style.SetName(name.Text());
        LoadEntry(entry, name.Text(), file);
        if (readOnly)
            entry.editable = 0;
        if (AddUnique(entry))
            ++added;
    }
    if (count)
        *count = added;
    // The answer is 1 even when no style was added; only the count tells how many were.
    return 1;
}

// Keeps the index the entry came with, which the standards need; AddUnique is the variant that
// assigns a new one.
int DimensionStyleTable::Add(const DimensionStyleEntry& entry) {
    if (FindByName(entry.style.name, nullptr))
        return 0;
    return mEntries.Append(&entry) ? 1 : 0;
}

int DimensionStyleTable::AddUnique(const DimensionStyleEntry& entry) {
    if (FindByName(entry.style.name, nullptr))
        return 0;
    DimensionStyleEntry copy = entry;
    copy.style.SetIndex(NextFreeIndex());
    return mEntries.Append(&copy) ? 1 : 0;
}

int16_t DimensionStyleTable::NextFreeIndex() const {
    // Deleted styles leave gaps, so the first guess can be taken: with indexes 1 to 14, deleting
    // 12 leaves 13 entries, 14 is in use and the answer is 15.
    int16_t index = int16_t(GetCount() + 1);
    while (FindByIndex(index, nullptr))
        ++index;
    return index;
}

int DimensionStyleTable::UpdateStyle(int position, const DimensionStyleEntry& entry) {
    // The list changes before the file, so a 0 can also mean that the list holds the new values
    // but saving them failed.
    if (!At(position) || !mEntries.SetAt(position, &entry))
        return 0;
    return SaveStyle(entry);
}

int DimensionStyleTable::SaveStyle(const DimensionStyleEntry& entry, const char16_t* path) const {
    // Writes always go to the user's copy; the shipped standards file is read-only data.
    const char16_t* target = path && *path && !SamePath(mShippedPath, path) ? path : mUserPath.Text();
    if (!target || !*target || !entry.style.name[0])
        return 0;
    const char16_t* section = entry.style.name;
    // The key makes the style visible to LoadUserStyles, which lists only the keys and does not
    // use the value. Without it the section would not be loaded.
    if (!IniPutString(kIndexSection, section, u"dbg", target))
        return 0;
    const bool editable = IniPutBool(section, kEditableKey, entry.editable != 0, target);
    return editable && entry.style.Save(section, target) ? 1 : 0;
}

int DimensionStyleTable::DeleteStyle(int position) {
    DimensionStyleEntry* entry = At(position);
    if (!entry)
        return 0;
    // The file is edited before the entry is removed because the name is read from that entry. The
    // answer reports only the removal from the list, not the file edits.
    if (!mUserPath.IsEmpty()) {
        IniPutString(kIndexSection, entry->style.name, nullptr, mUserPath.Text());
        IniDeleteSection(entry->style.name, mUserPath.Text());
    }
    return mEntries.RemoveAt(position) ? 1 : 0;
}

int DimensionStyleTable::DeleteStyleByIndex(int16_t index) {
    int position = -1;
    return FindByIndex(index, &position) ? DeleteStyle(position) : 0;
}

// Equals compares the index first, so this confirms that the style still looks like the table
// style of its own index. A user style 12 with a changed arrow height gives 0.
int16_t DimensionStyleTable::IndexOfMatchingStyle(const DimensionStyle& style) const {
    for (int i = 0; i < GetCount(); ++i)
        if (At(i)->style.Equals(style))
            return At(i)->style.index;
    return 0;
}

void RefreshStyleInUseFlags() {
    RefreshFontInUseFlags();
}
