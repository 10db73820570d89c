// Settings files read and written key by key: every call works on the file itself, a read scanning it
// from the top and a write copying it through "scratch.ini" in its folder and replacing it in one step.
#pragma once

#include <cstdint>
#include <memory>

class String;

// Texts of section, key and value are UTF-16 and may be null where a call says so; `path` is the file's
// full path. Every call answers false, 0 or the default for a null or empty path, for a missing file
// (reads) and for a file whose encoding is unknown. `usedDefault`, `valid` and `missing` are optional.
//
// Files may be 8-bit (ASCII or UTF-8 without a mark), UTF-8 with a mark, or UTF-16 of either byte
// order. A rewritten file keeps UTF-16, and becomes UTF-8 with a mark otherwise; lines end in CR LF.
// Sections and keys compare ignoring case; values are taken as they stand. A text of the form
// "@CSTR" and a number reads as that numbered text. Lists are names each followed by U+0001.

// The value of `key` in the first occurrence of `section`, else the default with *usedDefault = 1.
// A null key lists the keys of the section and a null section every section header, appended to
// `out`. Answers the length of the text; a null default reads nothing and answers 0.
int32_t IniGetString(const char16_t* section, const char16_t* key, const char16_t* defaultText, String* out,
                     const char16_t* path, int16_t* usedDefault = nullptr);

// Sets `key` to `value` in `section`, adding the key at the end of the section's first occurrence or a
// new section at the end of the file, and creating a missing file. A null value removes the key, a
// null key the whole section. False when the file could not be written or replaced; the file is then
// as it was. Values must not hold line ends: such a value is refused.
bool IniPutString(const char16_t* section, const char16_t* key, const char16_t* value, const char16_t* path);

// Integers: a value the calculator accepts (in inches) is truncated toward zero; otherwise it is read
// as an integer (decimal, 0x hexadecimal, leading 0 octal) and *valid says whether all of it was used.
// An absent value gives the default with *missing = 1 (and *valid = 1).
uint32_t IniGetULong(const char16_t* section, const char16_t* key, uint32_t defaultValue, int16_t* valid,
                     const char16_t* path, int16_t* missing = nullptr);
int32_t IniGetLong(const char16_t* section, const char16_t* key, int32_t defaultValue, int16_t* valid,
                   const char16_t* path, int16_t* missing = nullptr);
uint16_t IniGetUShort(const char16_t* section, const char16_t* key, uint16_t defaultValue, int16_t* valid,
                      const char16_t* path, int16_t* missing = nullptr);
int16_t IniGetShort(const char16_t* section, const char16_t* key, int16_t defaultValue, int16_t* valid,
                    const char16_t* path, int16_t* missing = nullptr);
bool IniPutULong(const char16_t* section, const char16_t* key, uint32_t value, const char16_t* path);
bool IniPutLong(const char16_t* section, const char16_t* key, int32_t value, const char16_t* path);
bool IniPutUShort(const char16_t* section, const char16_t* key, uint16_t value, const char16_t* path);
bool IniPutShort(const char16_t* section, const char16_t* key, int16_t value, const char16_t* path);

// True for "1" or "TRUE" in any case, false for any other text; empty or absent gives the default with
// *missing = 1. Written as "TRUE" or "FALSE".
bool IniGetBool(const char16_t* section, const char16_t* key, int16_t defaultValue, const char16_t* path,
                int16_t* missing = nullptr);
bool IniPutBool(const char16_t* section, const char16_t* key, bool value, const char16_t* path);

// Reals through the calculator, in inches; absent, empty or not a number gives the default with
// *missing = 1. Written in fixed notation: 16 decimals, 8 for floats, or the given count (at most 32).
double IniGetReal(const char16_t* section, const char16_t* key, double defaultValue, const char16_t* path,
                  int16_t* missing = nullptr);
double IniGetFloat(const char16_t* section, const char16_t* key, float defaultValue, const char16_t* path,
                   int16_t* missing = nullptr);
bool IniPutRealDigits(const char16_t* section, const char16_t* key, double value, int decimals,
                      const char16_t* path);
bool IniPutReal(const char16_t* section, const char16_t* key, double value, const char16_t* path);
bool IniPutFloat(const char16_t* section, const char16_t* key, float value, const char16_t* path);

// Tuples separated by commas or blanks, each part through the calculator. Every out pointer must be
// given; the outs change only on success (ParseRealTriple excepted: see below).
// A pair in inches, each part cut to 16 bits: "%d,%d".
bool IniGetPair(const char16_t* section, const char16_t* key, int32_t* first, int32_t* second,
                const char16_t* path);
bool IniPutPair(const char16_t* section, const char16_t* key, int32_t first, int32_t second,
                const char16_t* path);
// Three reals in inches; anything after the third is ignored. Each coordinate is stored as soon as it
// is read, so a failure in a later one leaves the earlier ones changed.
bool ParseRealTriple(const char16_t* text, double* x, double* y, double* z);
bool IniGetPoint(const char16_t* section, const char16_t* key, double* x, double* y, double* z,
                 const char16_t* path);
bool IniPutPoint(const char16_t* section, const char16_t* key, double x, double y, double z,
                 const char16_t* path);
// Left, top, right, bottom in the drawing's unit, each cut to 16 bits: "%d,%d,%d,%d".
bool IniGetRect(const char16_t* section, const char16_t* key, int32_t* left, int32_t* top, int32_t* right,
                int32_t* bottom, const char16_t* path);
bool IniPutRect(const char16_t* section, const char16_t* key, int32_t left, int32_t top, int32_t right,
                int32_t bottom, const char16_t* path);
// Red, green, blue; a part of at most 1 is a fraction of 255.
bool IniGetColor(const char16_t* section, const char16_t* key, uint8_t* red, uint8_t* green, uint8_t* blue,
                 const char16_t* path);
bool IniPutColor(const char16_t* section, const char16_t* key, uint8_t red, uint8_t green, uint8_t blue,
                 const char16_t* path);
// Three integers separated by ".", each cut to its low byte.
bool IniGetVersion(const char16_t* section, const char16_t* key, int32_t* major, int32_t* minor,
                   int32_t* build, const char16_t* path);
bool IniPutVersion(const char16_t* section, const char16_t* key, int32_t major, int32_t minor, int32_t build,
                   const char16_t* path);

// Every section header in file order, repeats included, appended to `out`; answers the list's length.
int32_t IniListSections(String* out, const char16_t* path);
// Every key of the section's first occurrence in file order, appended to `out`.
int32_t IniListKeys(const char16_t* section, String* out, const char16_t* path);
// Walks a list: the first name, then each next one; `position` ends at -1. False when no name is left.
bool IniFirstListItem(const char16_t* list, String* out, int32_t* position);
bool IniNextListItem(const char16_t* list, String* out, int32_t* position);
// True when the section has at least one entry.
bool IniSectionExists(const char16_t* section, const char16_t* path);
// Removes the section's headers and entries; comments and other lines inside it stay.
bool IniDeleteSection(const char16_t* section, const char16_t* path);

// The folder of a path: its text up to and including the last separator, empty when there is none.
String GetPathFolder(const char16_t* path);

// Where a text read from an ini file is "@CSTR" and a number (blanks allowed, any case), replaces it by
// that numbered text and answers true; other texts stay as they are.
bool ResolveIniStringRef(String* text);

// A settings file read in one pass, for a caller that reads many keys of it together (a table of styles):
// each answer is the one the function of the same name gives over the file as it stood when read. A
// snapshot is not kept: the next reading takes a new one, so that any writer's change is seen.
class IniSnapshot {
public:
    explicit IniSnapshot(const char16_t* path);
    ~IniSnapshot();
    IniSnapshot(const IniSnapshot&) = delete;
    IniSnapshot& operator=(const IniSnapshot&) = delete;

    int32_t GetString(const char16_t* section, const char16_t* key, const char16_t* defaultText, String* out,
                      int16_t* usedDefault = nullptr) const;
    uint16_t GetUShort(const char16_t* section, const char16_t* key, uint16_t defaultValue, int16_t* valid,
                       int16_t* missing = nullptr) const;
    bool GetBool(const char16_t* section, const char16_t* key, int16_t defaultValue,
                 int16_t* missing = nullptr) const;
    double GetReal(const char16_t* section, const char16_t* key, double defaultValue,
                   int16_t* missing = nullptr) const;
    int32_t ListKeys(const char16_t* section, String* out) const;
    bool SectionExists(const char16_t* section) const;

private:
    struct Image;
    std::unique_ptr<Image> mImage; // null when the file could not be read
};
