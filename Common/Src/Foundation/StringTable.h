// Numbered user-interface texts: the table loaded from the compiled strings file, the master-file
// compiler for translators, and the settings of Strings.ini.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <vector>

// Marks a literal text number in a table of numbers, so that the strings test finds every number the
// code asks for (it scans the sources for StringNo(n) and StringRef(n)).
constexpr uint32_t StringNo(uint32_t number) {
    return number;
}

// One text number. Asking for the text counts a lookup; destroying the reference ends it.
class StringRef {
public:
    explicit StringRef(uint32_t number) : mNumber(number) {}
    ~StringRef();
    StringRef(const StringRef&) = delete;
    StringRef& operator=(const StringRef&) = delete;

    // The text, empty for a number without an entry; null when no table is loaded.
    const char16_t* GetText();
    // The text, or gEmptyString for a number without an entry or without a table.
    const String& GetString();

private:
    uint32_t mNumber;
    int32_t mLookups = 0;
};

// A copy of the text of a number (StringRef(number).GetString()), empty for a number without an entry or
// without a table.
String NumberedText(uint32_t number);

struct StringTableEntry {
    uint32_t number = 0;
    uint32_t length = 0;
    uint32_t liveLookups = 0;
    uint32_t hits = 0;
    String text;

    // Writes the entry in the compiled layout (big-endian number, length, UTF-16 units).
    void Write(std::vector<uint8_t>& out) const;
};

class StringTable {
public:
    // Loads from the installation's strings folder.
    explicit StringTable(const char16_t* defaultLanguage);
    // Loads from the given strings folder (its Strings.ini, compiled file and master file).
    StringTable(const char16_t* defaultLanguage, const String& stringsFolder);
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    bool IsLoaded() const { return mLoaded != 0; }
    // Why the table did not load; empty when it did.
    const String& GetLoadError() const { return mLoadError; }

    // The text of a number (counted as a hit and a live lookup), or gEmptyString (a null lookup).
    const String& Lookup(uint32_t number);
    // Ends one live lookup of the number.
    void Unlock(uint32_t number);

    // The language (tips file) name; copied into buffer when given, cut to size - 1 and terminated.
    const char16_t* GetLanguage(char16_t* buffer, int32_t size) const;
    const char16_t* GetTipsFile(char16_t* buffer, int32_t size) const;

    // Compiles the master file "Master_" + language into the compiled file; 1 on success. A master
    // file with errors (an empty or over-long line) leaves any earlier compiled file untouched.
    int32_t CompileMasterFile(const char16_t* language);

    uint32_t GetEntryCount() const { return mEntryCount; }
    uint32_t GetNullLookups() const { return mNullLookups; }
    const StringTableEntry* GetEntry(uint32_t number) const;

private:
    void Load(const char16_t* defaultLanguage);
    bool ReadCompiledFile(const String& path);
    void ExpandPlaceholders(uint32_t index);
    void WriteStatistics();
    String IniPath() const;

    int32_t mFileVersion = 0;
    uint32_t mEntryCount = 0;
    uint32_t mNullLookups = 0;
    std::vector<StringTableEntry> mEntries;
    String mLanguage;
    String mTipsFile;
    int16_t mLoaded = 0;
    String mFolder;
    String mLoadError;
};

extern StringTable* gStringTable;

// Creates gStringTable for "Strings_English" from the installation; returns whether it loaded.
// On failure the cause goes to the standard error output; start-up then shows the installation-problem
// box (SYS_ShowStringsFileError) and ends the program.
int16_t LoadStringTable();
// Destroys the table (writing the statistics first) and clears gStringTable.
void UnloadStringTable();

// 1 for a file starting FF FE, 2 for FE FF, else 0.
int16_t DetectTextFileBom(const String& path);

// Strings.ini in the installation's strings folder, and its [IString] settings.
String GetStringsIniPath();
int32_t StringsIniGetString(const char16_t* key, const char16_t* defaultText, String& out);
uint16_t StringsIniGetUShort(const char16_t* key, uint16_t defaultValue);
bool StringsIniGetBool(const char16_t* key, bool defaultValue);
bool StringsIniPutBool(const char16_t* key, bool value);

// Face name of the user-interface font (index 0) or of the drawing-text font (index 1; others
// count as 0); read once and kept. An empty setting gives the default.
const String& GetSystemFontName(int32_t index);
// Point size of the same fonts, read once and kept.
uint16_t GetSystemFontSize(int32_t index);
const String& GetSystemFontNameThunk(int32_t index);
uint16_t GetSystemFontSizeThunk(int32_t index);
