// The font list, font names and ids, and the font substitution file.
#include "Drafting/Fonts.h"

#include "Drafting/TextEntity.h"
#include "Drafting/TextStyle.h"
#include "Files/SystemFolders.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/TextLines.h"
#include "Foundation/WideText.h"

#include <cstddef>
#include <cstdio>

// Looks fonts up by name, id or menu number in this one shared list, which may still be null, so
// the lookups test it first. A name is sought in the list, then among the aliases of the FONTS
// file, whose substitute must itself be in the list, and last falls back to Arial. ReportedName
// serves both matching and reporting, so the two follow the same rule. The file is opened anew for
// each name the list lacks.
FontList* gFontList = nullptr;
FontListEntry gEmptyFontEntry;

namespace {

constexpr int kFontsFile = 20; // system file FONTS

// The name an entry is matched and reported by: without its first two characters when it holds "<O".
const char16_t* ReportedName(const FontListEntry& entry) {
    // The pair may stand anywhere, yet it is the first two characters that are dropped: "ab<Ocd"
    // gives "<Ocd". The result points into the entry and must not outlive it.
    for (int i = 0; entry.name[i] && entry.name[i + 1]; ++i)
        if (entry.name[i] == u'<' && entry.name[i + 1] == u'O')
            return entry.name + 2;
    return entry.name;
}

bool NameMatches(const FontListEntry& entry, const char16_t* name) {
    return WideCompareNoCase(ReportedName(entry), name) == 0;
}

const FontListEntry* FindByName(const char16_t* name) {
    if (!gFontList || !name)
        return nullptr;
    for (int i = 0; i < gFontList->Count(); ++i)
        if (NameMatches(*gFontList->At(i), name))
            return gFontList->At(i);
    return nullptr;
}

bool IsSeparator(char16_t c) {
    return c == u',' || c == u':';
}

// A FONTS line is used only when it holds an alias, a separator, the substitute and something more
// after it (usually a trailing separator).
bool ParseSubstitution(const String& line, String& alias, String& substitute) {
    // ",Helv : Arial," gives Helv and Arial, since runs of separators count as one and both names
    // are trimmed. "Helv:Arial" is refused because the line ends with the substitute.
    const char16_t* s = line.Text();
    int n = line.Length();
    int i = 0;
    while (i < n && IsSeparator(s[i]))
        ++i;
    int start = i;
    while (i < n && !IsSeparator(s[i]))
        ++i;
    if (i == start || i >= n)
        return false;
    alias = line.Mid(start, i - start);
    while (i < n && IsSeparator(s[i]))
        ++i;
    start = i;
    while (i < n && !IsSeparator(s[i]))
        ++i;
    // On this refusal the alias has already been overwritten, so callers may use the outputs only
    // after true.
    if (i == start || i >= n)
        return false;
    substitute = line.Mid(start, i - start);
    alias.Trim();
    substitute.Trim();
    return true;
}

const FontListEntry* FindSubstitute(const char16_t* name) {
    String path;
    if (!GetSystemFilePath(kSystemFilesFolder, kFontsFile, &path))
        return nullptr;
    std::FILE* file = std::fopen(NativePath(path.Text()).c_str(), "rb");
    if (!file)
        return nullptr;
    const FontListEntry* found = nullptr;
    String line, alias, substitute;
    while (!found && ReadWideLine(file, &line)) {
        // A matching alias whose substitute is not in the list does not end the search; a later
        // line for the same alias can still supply one.
        if (ParseSubstitution(line, alias, substitute) && WideCompareNoCase(alias.Text(), name) == 0)
            found = FindByName(substitute.Text());
    }
    std::fclose(file);
    return found;
}

} // namespace

int FontSubstitutionFileDamage(const char16_t* path) {
    std::FILE* file = path ? std::fopen(NativePath(path).c_str(), "rb") : nullptr;
    if (!file)
        return 0;
    int number = 0, damaged = 0;
    String line, alias, substitute;
    while (!damaged && ReadWideLine(file, &line)) {
        // Blank lines are counted too, so the answer is the 1-based line number in the file. A
        // null path or a file that cannot be opened answers 0, like an undamaged file.
        ++number;
        String trimmed = line;
        trimmed.Trim();
        if (!trimmed.IsEmpty() && !ParseSubstitution(line, alias, substitute))
            damaged = number;
    }
    std::fclose(file);
    return damaged;
}

int FontList::Count() const {
    return int(mEntries.size());
}

// The pointer goes stale when Add makes the vector reallocate, so it should not be kept across an
// Add.
FontListEntry* FontList::At(int i) {
    if (i >= 0 && i < Count())
        return &mEntries[size_t(i)];
    gEmptyFontEntry = FontListEntry(); // a caller may have written into it
    return &gEmptyFontEntry;
}

void FontList::Add(const char16_t* name, int id, int isTrueType, int inUse) {
    FontListEntry entry;
    // Stopping at 79 characters leaves the last element of the zeroed array as the terminator.
    for (int i = 0; name && name[i] && i < 79; ++i)
        entry.name[i] = name[i];
    entry.fontId = int16_t(id);
    entry.isTrueType = uint8_t(isTrueType);
    entry.inUse = uint8_t(inUse);
    mEntries.push_back(entry);
}

FontListEntry* FontList::FindFirstOf(const char16_t* names, int includeAll) {
    if (!names)
        return nullptr;
    String list(names), token;
    int position = 0;
    // The order of the tokens outranks the order of the list: "Times;Arial" finds Times even when
    // Arial stands earlier in the list.
    while (list.NextToken(token, u",;:", position)) {
        token.Trim();
        if (token.IsEmpty())
            continue;
        for (int i = includeAll ? 0 : kFirstEnumerated; i < Count(); ++i)
            if (NameMatches(mEntries[size_t(i)], token.Text()))
                return &mEntries[size_t(i)];
    }
    return nullptr;
}

int16_t TextEntityFont(const DrawingEntity* text) {
    return text && text->Kind() == kTextKind ? int16_t(static_cast<const TextEntity*>(text)->GetFont()) : 0;
}

bool TextFontAvailable(const DrawingEntity* text) {
    if (!text || text->Kind() != kTextKind || !gFontList)
        return false;
    const int16_t font = TextEntityFont(text);
    for (int i = 0; i < gFontList->Count(); ++i)
        if (gFontList->At(i)->fontId == font)
            return true;
    return false;
}

int16_t FontNameToId(const char16_t* name) {
    if (!name)
        name = u"";
    if (const FontListEntry* entry = FindByName(name))
        return entry->fontId;
    if (const FontListEntry* entry = FindSubstitute(name))
        return entry->fontId;
    // Reached when neither the list nor FONTS resolves the name. The position is returned as the
    // id, which relies on installed families having id = index.
    if (gFontList)
        for (int i = 0; i < gFontList->Count(); ++i)
            if (WideCompare(gFontList->At(i)->name, u"Arial") == 0)
                return int16_t(i);
    return 0;
}

int16_t FontNameToId(const String& name) {
    return FontNameToId(name.Text());
}

String& FontIdToName(int16_t id, String& out) {
    out = u"UNDEFINED";
    if (!gFontList || gFontList->Count() < 2)
        return out;
    // Starts at 1 so that the user-interface font in entry 0 is not reported for an id it shares
    // with a later entry.
    for (int i = 1; i < gFontList->Count(); ++i) {
        const FontListEntry& entry = *gFontList->At(i);
        if (entry.fontId == id) {
            out = ReportedName(entry);
            return out;
        }
    }
    return out;
}

int16_t FontMenuIndexToId(int index) {
    if (index == 1)
        return int16_t(kStrokeFontId);
    // An index outside the list reaches the shared empty entry and so answers 0.
    return gFontList ? gFontList->At(index)->fontId : 0;
}

int FontIdToMenuIndex(int16_t id) {
    if (uint16_t(id) == kStrokeFontId || !gFontList)
        return 1;
    for (int i = 1; i < gFontList->Count(); ++i)
        if (gFontList->At(i)->fontId == id)
            return i;
    return 1;
}
