// The numbered-text table: loading the compiled strings file, lookups and statistics, compiling the
// master file, and the Strings.ini settings.
#include "Foundation/StringTable.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/TextCompare.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

StringTable* gStringTable = nullptr;

namespace {

const char16_t kSection[] = u"IString";
const char16_t kDefaultLanguage[] = u"Strings_English";
constexpr int32_t kFileVersion = 1;
constexpr uint32_t kMaxTextLength = 4094;
// Stricter than kMaxTextLength: compiling refuses a line of more than 1023 units, while loading
// accepts entries of up to 4094.
constexpr int kMaxMasterLine = 1023;
// No real strings or master file comes near this; a larger file is not one.
constexpr size_t kMaxFileBytes = 64u << 20;
// The smallest entry: number, length and one unit.
constexpr size_t kMinEntryBytes = 10;

std::string NativePath(const String& path) {
    BufferHolder utf8(&path);
    return utf8.Get() ? std::string(utf8.Get()) : std::string();
}

bool ReadWholeFile(const String& path, std::vector<uint8_t>& bytes, size_t limit) {
    std::ifstream file(NativePath(path), std::ios::binary);
    if (!file)
        return false;
    file.seekg(0, std::ios::end);
    std::streamoff size = file.tellg();
    // The size is checked before the buffer is made, so neither a failed tellg (-1) nor an
    // oversized file leads to an allocation.
    if (size < 0 || static_cast<uint64_t>(size) > limit)
        return false;
    file.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    // An empty file counts as read and leaves `bytes` empty.
    return size == 0 || static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Reads big-endian values from a byte block, refusing to step past its end.
class ByteReader {
public:
    // Only a reference is kept, so the block must outlive the reader and keep its size.
    explicit ByteReader(const std::vector<uint8_t>& bytes) : mBytes(bytes) {}
    size_t Remaining() const { return mBytes.size() - mPos; }
    bool Get32(uint32_t& value) {
        if (Remaining() < 4)
            return false;
        const uint8_t* p = &mBytes[mPos];
        value = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        mPos += 4;
        return true;
    }
    // Unlike Get32 this checks nothing: the caller must first make sure that 2 bytes per unit
    // remain, as ReadCompiledFile does once for each text.
    char16_t Get16() {
        const uint8_t* p = &mBytes[mPos];
        mPos += 2;
        return static_cast<char16_t>(p[0] << 8 | p[1]);
    }

private:
    const std::vector<uint8_t>& mBytes;
    size_t mPos = 0;
};

// Adds a slash only where one is needed; an empty folder gives the bare name, not a path from the
// root.
String JoinPath(const String& folder, const char16_t* name) {
    String path = folder;
    if (!path.IsEmpty() && path.LastChar() != u'/')
        path.AppendChar(u'/');
    path.Append(name);
    return path;
}

String IniString(const String& iniPath, const char16_t* key, const char16_t* defaultText) {
    String value;
    IniGetString(kSection, key, defaultText, &value, iniPath.Text(), nullptr);
    return value;
}

bool IniBool(const String& iniPath, const char16_t* key, bool defaultValue) {
    return IniGetBool(kSection, key, defaultValue ? 1 : 0, iniPath.Text(), nullptr);
}

// Writes text to a log as UTF-8 with CR LF line ends.
void WriteLogText(std::FILE* log, const String& text) {
    if (!log || text.IsEmpty())
        return;
    String lines = text;
    lines.ReplaceAll(u"\n", u"\r\n");
    BufferHolder utf8(&lines);
    if (utf8.Get())
        std::fputs(utf8.Get(), log);
}

// 1 for the UTF-16 little-endian mark FF FE, 2 for the big-endian FE FF, else 0.
int16_t BomOf(uint8_t first, uint8_t second) {
    if (first == 0xFF && second == 0xFE)
        return 1;
    return first == 0xFE && second == 0xFF ? 2 : 0;
}

// A text of `length` units taken from a block that holds no terminator after them.
String MakeText(const char16_t* units, int length) {
    String text;
    text.AppendN(units, length);
    return text;
}

// Splits the master file into its lines: UTF-16 after a byte-order mark, else one byte a character.
// A line end is CR, LF or CR LF; a line end at the very end does not start another line.
std::vector<String> SplitMasterLines(const std::vector<uint8_t>& bytes, int16_t bom) {
    std::vector<char16_t> units;
    if (bom) {
        bool big = bom == 2;
        // Starts behind the 2-byte mark; an odd byte at the end is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(big ? char16_t(bytes[i] << 8 | bytes[i + 1])
                                : char16_t(bytes[i + 1] << 8 | bytes[i]));
    } else {
        // Each byte becomes the unit of the same value, so 0xB0 turns into U+00B0.
        units.assign(bytes.begin(), bytes.end());
    }

    std::vector<String> lines;
    size_t start = 0;
    // Runs one step past the last unit so that a final line without a line end is still taken. For
    // A CR LF B, the CR at 1 closes "A", the LF is skipped, `start` becomes 3, and the step at 4
    // closes "B".
    for (size_t i = 0; i <= units.size(); ++i) {
        bool end = i == units.size();
        if (!end && units[i] != u'\r' && units[i] != u'\n')
            continue;
        if (end && start == units.size())
            break;
        lines.push_back(MakeText(units.data() + start, static_cast<int>(i - start)));
        if (!end && units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

} // namespace

// Gives back every lookup this object counted. If the table has already been unloaded there is
// nothing left to release.
StringRef::~StringRef() {
    if (gStringTable) {
        for (; mLookups > 0; --mLookups)
            gStringTable->Unlock(mNumber);
    }
}

const char16_t* StringRef::GetText() {
    if (!gStringTable)
        return nullptr;
    return GetString().Text();
}

// The reference leads into the table's own entry, so it must not be used after the table is
// unloaded.
const String& StringRef::GetString() {
    if (!gStringTable)
        return gEmptyString;
    const String& text = gStringTable->Lookup(mNumber);
    // Only a lookup that found its entry is counted. Unlock checks the range but not the stored
    // number, so giving back a missed lookup could lower the count of an entry that was never
    // locked.
    if (gStringTable->GetEntry(mNumber))
        ++mLookups;
    return text;
}

// The text is copied before the temporary StringRef ends, so the live count drops back at once and
// only the hit remains.
String NumberedText(uint32_t number) {
    return StringRef(number).GetString();
}

// Must stay the mirror of ReadCompiledFile. Entry 1 with the text "Hi" becomes 00 00 00 01, 00 00
// 00 02, 00 48 00 69. Exactly `length` units are written, with zeros where the text is shorter.
void StringTableEntry::Write(std::vector<uint8_t>& out) const {
    PutBig32(out, number);
    PutBig32(out, length);
    for (uint32_t i = 0; i < length; ++i) {
        char16_t c = i < static_cast<uint32_t>(text.Length()) ? text[static_cast<int>(i)] : 0;
        out.push_back(static_cast<uint8_t>(c >> 8));
        out.push_back(static_cast<uint8_t>(c));
    }
}

StringTable::StringTable(const char16_t* defaultLanguage) {
    GetInstallFolder(14, mFolder);
    Load(defaultLanguage);
}

StringTable::StringTable(const char16_t* defaultLanguage, const String& stringsFolder)
    : mFolder(stringsFolder) {
    Load(defaultLanguage);
}

String StringTable::IniPath() const {
    return JoinPath(mFolder, u"Strings.ini");
}

// Failures raise nothing here: they leave a message in mLoadError and return before mLoaded is
// set.
void StringTable::Load(const char16_t* defaultLanguage) {
    String ini = IniPath();
    mLanguage = IniString(ini, u"Language", defaultLanguage ? defaultLanguage : kDefaultLanguage);
    mTipsFile = IniString(ini, u"TipsFile", u"tips.ini");

    // Compiling comes before reading, so the new file is the one loaded. When it fails, CreateFile
    // is left on and the next load tries again.
    if (IniBool(ini, u"CreateFile", false)) {
        if (!CompileMasterFile(mLanguage.Text())) {
            mLoadError.Format(u"the master file of %! did not compile (see StringErrors.log)", &mLanguage);
            return;
        }
        // With OneShotCreateFile on, which is the default, a successful compile switches
        // CreateFile off, so later loads go straight to the compiled file.
        if (IniBool(ini, u"OneShotCreateFile", true))
            IniPutBool(kSection, u"CreateFile", false, ini.Text());
    }

    if (!ReadCompiledFile(JoinPath(mFolder, mLanguage.Text())))
        return;

    bool prefix = IniBool(ini, u"PrefixWithId", false);
    for (uint32_t i = 0; i < mEntryCount; ++i) {
        // Entries are handled in number order, so a replacement taken from a lower number is
        // already expanded, while one from a higher number is still as read. Within an entry the
        // number goes in front only after expansion.
        ExpandPlaceholders(i);
        if (prefix) {
            String id;
            id.Format(u"%lu ", i + 1);
            mEntries[i].text.Insert(id.Text(), 0);
        }
    }
    mLoaded = 1;
}

// The layout is version, count, then for each entry its number, length and units. Everything is
// parsed into locals, and the members change only once the whole file has passed.
bool StringTable::ReadCompiledFile(const String& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxFileBytes)) {
        mLoadError.Format(u"cannot read the strings file %!", &path);
        return false;
    }

    ByteReader reader(bytes);
    uint32_t version = 0, count = 0;
    if (!reader.Get32(version) || !reader.Get32(count)) {
        mLoadError.Format(u"the strings file %! is too short", &path);
        return false;
    }
    // A file of another version has a layout this program does not know: loading it as empty would
    // leave every text of the program blank.
    if (version != static_cast<uint32_t>(kFileVersion)) {
        mLoadError.Format(u"the strings file %! has version %lu, not %ld", &path, version, kFileVersion);
        return false;
    }
    // Checked before the vector is sized, so a wrong count cannot ask for a huge allocation. With
    // 100 bytes left, at most 10 entries are believed.
    if (count > reader.Remaining() / kMinEntryBytes) {
        mLoadError.Format(u"the strings file %! claims %lu entries but is too short for them", &path, count);
        return false;
    }

    std::vector<StringTableEntry> entries(count);
    std::vector<char16_t> units;
    for (uint32_t i = 0; i < count; ++i) {
        StringTableEntry& entry = entries[i];
        if (!reader.Get32(entry.number) || !reader.Get32(entry.length)) {
            mLoadError.Format(u"the strings file %! ends inside entry %lu", &path, i + 1);
            return false;
        }
        if (entry.length == 0 || entry.length > kMaxTextLength) {
            mLoadError.Format(u"entry %lu of the strings file %! has the length %lu", i + 1, &path,
                              entry.length);
            return false;
        }
        // Counts whole units, so 7 remaining bytes hold 3. The unchecked Get16 calls below rely on
        // this test.
        if (reader.Remaining() / 2 < entry.length) {
            mLoadError.Format(u"the strings file %! ends inside the text of entry %lu", &path, i + 1);
            return false;
        }
        units.resize(entry.length);
        for (uint32_t k = 0; k < entry.length; ++k)
            units[k] = reader.Get16();
        // A text holding a 0 unit ends there.
        uint32_t length = 0;
        // Only the text is shortened; entry.length keeps the value from the file.
        while (length < entry.length && units[length] != 0)
            ++length;
        entry.text = MakeText(units.data(), static_cast<int>(length));
    }

    mFileVersion = static_cast<int32_t>(version);
    mEntryCount = count;
    mEntries = std::move(entries);
    return true;
}

// Needs mEntries and mEntryCount in place, since replacements may come from other entries.
void StringTable::ExpandPlaceholders(uint32_t index) {
    String& text = mEntries[index].text;
    // Every placeholder name starts with '$', so a text without one can skip the list.
    if (text.Find(u'$') < 0)
        return;
    struct Placeholder {
        const char16_t* name;
        uint32_t number; // 0: a fixed replacement
        const char16_t* fixed;
    };
    static const Placeholder kPlaceholders[] = {
        {u"$$OPTION_EQ$$", StringNo(50), nullptr},
        {u"$$OPTION$$", StringNo(5365), nullptr},
        {u"$$BR$$", 0, u"\r"},
        {u"$$DEG$$", 0, u"\u00B0"},
        {u"$$XYZ$$", StringNo(345), nullptr},
        {u"$$DXDYDZ$$", StringNo(5566), nullptr},
    };
    for (const Placeholder& p : kPlaceholders) {
        if (text.FindText(p.name) < 0)
            continue;
        if (!p.number) {
            text.ReplaceAll(p.name, p.fixed);
            continue;
        }
        // GetEntry is used instead of Lookup so that expansion does not show up in the statistics.
        const StringTableEntry* source = GetEntry(p.number);
        // Without a usable source the placeholder stays visible in the text.
        if (!source || source->text.IsEmpty())
            continue;
        // Copy first: the entry may be its own replacement.
        String replacement = source->text;
        text.ReplaceAll(p.name, replacement.Text());
    }
}

// Statistics are written only for a table that loaded fully, and the setting is asked for here,
// not at load time.
StringTable::~StringTable() {
    if (mLoaded && IniBool(IniPath(), u"ShowStats", false))
        WriteStatistics();
}

void StringTable::WriteStatistics() {
    std::FILE* log = std::fopen(NativePath(JoinPath(mFolder, u"StringStats.log")).c_str(), "wb");
    if (!log)
        return;
    std::fputs("\xEF\xBB\xBF", log);
    String line;
    if (mNullLookups)
        WriteLogText(log, line.Format(u"%lu null strings returned.\n\n", mNullLookups));
    WriteLogText(log, String(u"id    lk hits  string\n----- -- ----- ----------------\n"));
    for (const StringTableEntry& e : mEntries) {
        // Zero counts are printed as blanks of the same width to keep the columns aligned. A live
        // count at this point means lookups that were never given back.
        if (e.liveLookups && e.hits)
            line.Format(u"%5lu %2lu %5lu ", e.number, e.liveLookups, e.hits);
        else if (e.hits)
            line.Format(u"%5lu    %5lu ", e.number, e.hits);
        else if (e.liveLookups)
            line.Format(u"%5lu %2lu       ", e.number, e.liveLookups);
        else
            line.Format(u"%5lu          ", e.number);
        WriteLogText(log, line);
        // The text in UTF-8, at most 255 bytes, never cutting a character in two.
        BufferHolder utf8(&e.text);
        std::string text = utf8.Get() ? utf8.Get() : "";
        if (text.size() > 255) {
            size_t cut = 255;
            // text[cut] is the first byte to go. If it is a continuation byte the cut would split
            // a character, so it moves back to the lead byte: a 3-byte character at 254 to 256 is
            // dropped whole.
            while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80)
                --cut;
            text.resize(cut);
        }
        // Line ends inside a text become spaces, so each entry stays on one line of the log.
        for (char& c : text) {
            if (c == '\r' || c == '\n')
                c = ' ';
        }
        std::fputs(text.c_str(), log);
        std::fputs("\r\n", log);
    }
    std::fclose(log);
}

// Entry n must sit at index n - 1 and also carry the number n; otherwise the result is null. The
// range is tested first because number 0 would wrap to a huge index.
const StringTableEntry* StringTable::GetEntry(uint32_t number) const {
    if (number < 1 || number > mEntryCount || mEntries[number - 1].number != number)
        return nullptr;
    return &mEntries[number - 1];
}

// A hit raises two counters: `hits` is the running total, and `liveLookups` has to be lowered
// again by one Unlock per lookup. A miss raises only mNullLookups and yields the shared empty
// string.
const String& StringTable::Lookup(uint32_t number) {
    if (number < 1 || number > mEntryCount || mEntries[number - 1].number != number) {
        ++mNullLookups;
        return gEmptyString;
    }
    StringTableEntry& entry = mEntries[number - 1];
    ++entry.hits;
    ++entry.liveLookups;
    return entry.text;
}

void StringTable::Unlock(uint32_t number) {
    // The test for a positive count keeps a surplus Unlock from taking it below zero.
    if (number >= 1 && number <= mEntryCount && mEntries[number - 1].liveLookups > 0)
        --mEntries[number - 1].liveLookups;
}

// The buffer is optional, and `size` matters only with one. The result is the table's own text,
// not the buffer, and is valid only as long as the table.
const char16_t* StringTable::GetLanguage(char16_t* buffer, int32_t size) const {
    if (buffer)
        CopyWideN(buffer, mLanguage.Text(), size);
    return mLanguage.Text();
}

const char16_t* StringTable::GetTipsFile(char16_t* buffer, int32_t size) const {
    if (buffer)
        CopyWideN(buffer, mTipsFile.Text(), size);
    return mTipsFile.Text();
}

// For Strings_English it reads Master_Strings_English from the master folder and writes
// Strings_English to the table's folder. Returns 1 only if the new file was committed.
int32_t StringTable::CompileMasterFile(const char16_t* language) {
    String ini = IniPath();
    String masterFolder = IniString(ini, u"MasterFileFolder", mFolder.Text());
    // A setting that is present but empty also falls back to the table's own folder.
    if (masterFolder.IsEmpty())
        masterFolder = mFolder;
    String masterName = String(u"Master_") + language;
    String masterPath = JoinPath(masterFolder, masterName.Text());
    String outputPath = JoinPath(mFolder, language);

    // The log is optional: if it cannot be opened, WriteLogText does nothing and compiling goes
    // on.
    std::FILE* log = std::fopen(NativePath(JoinPath(mFolder, u"StringErrors.log")).c_str(), "wb");
    String text;
    WriteLogText(log, text.Format(u"Parsing file %!\n\n", &masterPath));

    std::vector<uint8_t> bytes;
    bool read = ReadWholeFile(masterPath, bytes, kMaxFileBytes);
    if (!read) {
        WriteLogText(log, text.Format(u"Cannot read the master file.\n"));
        if (log)
            std::fclose(log);
        return 0;
    }
    int16_t bom = bytes.size() >= 2 ? BomOf(bytes[0], bytes[1]) : 0;
    std::vector<String> lines = SplitMasterLines(bytes, bom);

    std::vector<uint8_t> out;
    PutBig32(out, kFileVersion);
    PutBig32(out, static_cast<uint32_t>(lines.size()));
    int32_t errors = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        StringTableEntry entry;
        // A text's number is its line number in the master file, so inserting or removing a line
        // renumbers all texts after it. A blank line is therefore an error and is not skipped.
        entry.number = static_cast<uint32_t>(i + 1);
        entry.text = lines[i];
        entry.length = static_cast<uint32_t>(entry.text.Length());
        if (entry.length == 0) {
            ++errors;
            WriteLogText(log, text.Format(u"Line: %lu BLANK LINE FOUND\n", entry.number));
        } else if (entry.length > kMaxMasterLine) {
            ++errors;
            WriteLogText(log,
                         text.Format(u"Line: %lu LONGER THAN %d CHARACTERS\n", entry.number, kMaxMasterLine));
        }
        entry.Write(out);
    }

    if (errors)
        WriteLogText(log, text.Format(u"\n%ld error%s found.\n", errors, errors > 1 ? u"s" : u""));
    else
        WriteLogText(log, String(u"No errors found.\n"));

    // A file with an empty or over-long entry would stop the next start: keep the old file instead.
    bool written = false;
    if (!errors) {
        ScratchFile scratch;
        // The && chain commits only after the scratch file was created and all bytes were written.
        written = scratch.Create(outputPath.Text(), u"strings.tmp") &&
                  scratch.Write(out.data(), out.size()) && scratch.Commit();
        if (!written)
            WriteLogText(log, text.Format(u"Cannot write %!.\n", &outputPath));
    } else {
        WriteLogText(log, text.Format(u"%! was not written.\n", &outputPath));
    }
    if (log)
        std::fclose(log);
    return written ? 1 : 0;
}

// The old table goes first, which may write its statistics. A table that fails to load stays
// installed, so its error can still be asked for; the result is then 0.
int16_t LoadStringTable() {
    UnloadStringTable();
    gStringTable = new StringTable(kDefaultLanguage);
    if (!gStringTable->IsLoaded()) {
        BufferHolder utf8(&gStringTable->GetLoadError());
        std::fprintf(stderr, "Numbered texts: %s\n", utf8.Get() ? utf8.Get() : "");
    }
    return gStringTable->IsLoaded() ? 1 : 0;
}

// With the pointer null, a StringRef that outlives the table skips its Unlock calls.
void UnloadStringTable() {
    delete gStringTable;
    gStringTable = nullptr;
}

int16_t DetectTextFileBom(const String& path) {
    std::ifstream file(NativePath(path), std::ios::binary);
    unsigned char mark[2] = {0, 0};
    // A file that cannot be opened or has fewer than 2 bytes gives 0, the same answer as a file
    // without a mark.
    if (!file.read(reinterpret_cast<char*>(mark), 2))
        return 0;
    return BomOf(mark[0], mark[1]);
}

// Uses the install folder, so the functions below do not follow a table that was built with a
// folder of its own.
String GetStringsIniPath() {
    String folder;
    GetInstallFolder(14, folder);
    return JoinPath(folder, u"Strings.ini");
}

int32_t StringsIniGetString(const char16_t* key, const char16_t* defaultText, String& out) {
    return IniGetString(kSection, key, defaultText, &out, GetStringsIniPath().Text(), nullptr);
}

uint16_t StringsIniGetUShort(const char16_t* key, uint16_t defaultValue) {
    return IniGetUShort(kSection, key, defaultValue, nullptr, GetStringsIniPath().Text(), nullptr);
}

bool StringsIniGetBool(const char16_t* key, bool defaultValue) {
    return IniBool(GetStringsIniPath(), key, defaultValue);
}

bool StringsIniPutBool(const char16_t* key, bool value) {
    return IniPutBool(kSection, key, value, GetStringsIniPath().Text());
}

namespace {

struct SystemFont {
    const char16_t* nameKey;
    const char16_t* defaultName;
    const char16_t* sizeKey;
    uint16_t defaultSize;
    // Name and size are read separately, each on first use, and then kept: later changes to
    // Strings.ini do not reach a value already read.
    bool nameRead;
    bool sizeRead;
    String name;
    uint16_t size;
};

SystemFont gSystemFonts[2] = {
    {u"SysFont", u"MS Sans Serif", u"SysFontPtSize", 8, false, false, String(), 0},
    {u"SysFontDefUser", u"Arial", u"SysFontPtSizeDefUser", 72, false, false, String(), 0},
};

// Only index 1 selects the second font; any other value, negative ones included, gets the first.
SystemFont& FontOf(int32_t index) {
    return gSystemFonts[index == 1 ? 1 : 0];
}

} // namespace

const String& GetSystemFontName(int32_t index) {
    SystemFont& font = FontOf(index);
    if (!font.nameRead) {
        StringsIniGetString(font.nameKey, font.defaultName, font.name);
        // Covers a key that is present but empty, where the ini default would not apply.
        if (font.name.IsEmpty())
            font.name = font.defaultName;
        font.nameRead = true;
    }
    return font.name;
}

uint16_t GetSystemFontSize(int32_t index) {
    SystemFont& font = FontOf(index);
    if (!font.sizeRead) {
        font.size = StringsIniGetUShort(font.sizeKey, font.defaultSize);
        font.sizeRead = true;
    }
    return font.size;
}

const String& GetSystemFontNameThunk(int32_t index) {
    return GetSystemFontName(index);
}
uint16_t GetSystemFontSizeThunk(int32_t index) {
    return GetSystemFontSize(index);
}
