// Feature control frames: the symbol table read from "gdt.ini", the frame's row count and datum letters,
// and the frame record of the native drawing file.
#include "Drafting/GdtFrame.h"

#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/WideText.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFonts.h"

namespace {

constexpr int kGdtIniFile = 8;
constexpr const char16_t* kDefaultGdtFont = u"CyberMetricsGDT";
// I, O and Q are left out, and there are no lower-case letters, so a text holding any of these is
// not accepted as datum letters.
constexpr const char16_t* kDatumLetters = u"ABCDEFGHJKLMNPRSTUVWXYZ";
// Written at the head of the frame, row, unit basis and datum records alike. The readers step over
// it without comparing it, so a new number alone does not let them tell one field layout from
// another.
constexpr int16_t kRecordVersion = 1;
// The success answer of both the writer and the reader.
constexpr int16_t kWritten = 101;
constexpr int16_t kReadFailed = 102;

// The position in this list is the symbol index. The GdtSymbol values, the code tables below and
// the offset for characteristics all count on it, so inserting or moving a name shifts what they
// draw. The 14 characteristics must stay together from 20 (Flatness) to 33 (Concentricity).
const char16_t* const kSymbolNames[kGdtSymbolCount] = {
    u"PlusMinus",   u"Between",          u"CtrBore",     u"Diameter",      u"ContRadius",  u"ModFreeState",
    u"SphDiameter", u"SphRadius",        u"Radius",      u"ModLeastMC",    u"ModMaxMC",    u"DimOrigin",
    u"ProjTolZone", u"RegardlessFS",     u"StatTol",     u"TangentPln",    u"NumTimes",    u"AllAround",
    u"DepthDeep",   u"CtrSink",          u"Flatness",    u"Straightness",  u"Circularity", u"Cylindricity",
    u"Angularity",  u"Perpendicularity", u"Parallelism", u"Position",      u"ProfileSurf", u"ProfileLine",
    u"CircRunout",  u"TotRunout",        u"Symmetry",    u"Concentricity", u"Square",      u"ConicalTaper",
    u"Slope",
};

// A code of -1 means the table has not been loaded, and 0 means it was loaded but this symbol has
// no character; the text is empty in both cases.
struct SymbolEntry {
    int16_t code = -1;
    String text;
};

// Process-wide caches: they fill on first use and an empty result is looked up again next time.
SymbolEntry gSymbols[kGdtSymbolCount];
String gFontName;
int32_t gFontId = 0;
String gIniPathOverride;

String GdtIniPath() {
    if (!gIniPathOverride.IsEmpty())
        return gIniPathOverride;
    String path;
    GetSystemFilePath(kSystemFilesFolder, kGdtIniFile, &path);
    return path;
}

bool PathExists(const String& path) {
    return !path.IsEmpty() && SYS_FileExists(path.Text());
}

// Codes count from 1 and the table from 0. An unset code of -1 falls outside the range and comes
// back as -1, so callers can pass record fields unchecked.
int SymbolFromTable(const int* table, int count, int code) {
    return code >= 1 && code <= count ? table[code - 1] : -1;
}

// --- Frame record ---

void WriteDatum(std::FILE* file, int type, const GdtDatumRef& datum) {
    // Both letters and both modifiers are written whatever the kind is, so the reader can take the
    // same fields without branching on it. The order must match ReadDatum.
    WriteShortValue(file, type, kRecordVersion);
    WriteShortValue(file, type, datum.kind);
    WriteCountedString(file, type, datum.letter);
    WriteCountedString(file, type, datum.secondLetter);
    WriteShortValue(file, type, datum.modifier);
    WriteShortValue(file, type, datum.secondModifier);
}

void WriteRow(std::FILE* file, int type, const GdtCompartment& row) {
    WriteShortValue(file, type, kRecordVersion);
    WriteShortValue(file, type, row.characteristic);
    WriteShortValue(file, type, row.diameterZone);
    WriteDoubleValue(file, type, row.tolerance);
    WriteShortValue(file, type, row.materialModifier);
    WriteShortValue(file, type, row.zoneModifier);
    WriteShortValue(file, type, row.projectedZone);
    WriteDoubleValue(file, type, row.projectedHeight);
    // The unit basis is a nested record with a version of its own, placed between the projected
    // height and the datums.
    WriteShortValue(file, type, kRecordVersion);
    WriteShortValue(file, type, row.unitBasis.kind);
    WriteDoubleValue(file, type, row.unitBasis.length);
    WriteDoubleValue(file, type, row.unitBasis.width);
    // All three datums are written, empty ones included, so no count is stored.
    for (const GdtDatumRef& datum : row.datums)
        WriteDatum(file, type, datum);
}

// A datum letter text of the file: whatever length is stored, at most 7 characters are kept.
void ReadLetters(std::FILE* file, int type, String& text) {
    // One place more than the longest text, for the terminator. The zeroed buffer gives an empty
    // text if the read puts nothing into it.
    char16_t buffer[kGdtDatumLetterMax + 1] = {};
    ReadCountedWideText(file, type, buffer, kGdtDatumLetterMax + 1);
    text = buffer;
}

void ReadDatum(std::FILE* file, int type, GdtDatumRef& datum) {
    // The value is not used, but it has to be read to bring the file position to the next field.
    ReadShortValue(file, type); // record version
    datum.kind = ReadShortValue(file, type);
    ReadLetters(file, type, datum.letter);
    ReadLetters(file, type, datum.secondLetter);
    datum.modifier = ReadShortValue(file, type);
    datum.secondModifier = ReadShortValue(file, type);
}

void ReadRow(std::FILE* file, int type, GdtCompartment& row) {
    ReadShortValue(file, type); // record version
    row.characteristic = ReadShortValue(file, type);
    row.diameterZone = ReadShortValue(file, type);
    row.tolerance = ReadDoubleValue(file, type);
    row.materialModifier = ReadShortValue(file, type);
    row.zoneModifier = ReadShortValue(file, type);
    row.projectedZone = ReadShortValue(file, type);
    row.projectedHeight = ReadDoubleValue(file, type);
    ReadShortValue(file, type); // unit basis record version
    row.unitBasis.kind = ReadShortValue(file, type);
    row.unitBasis.length = ReadDoubleValue(file, type);
    row.unitBasis.width = ReadDoubleValue(file, type);
    for (GdtDatumRef& datum : row.datums)
        ReadDatum(file, type, datum);
}

} // namespace

int GdtFeatureSymbolIndex(int code) {
    static const int kTable[11] = {3, 6, 8, 4, 7, 34, 2, 19, 18, 36, 35};
    return SymbolFromTable(kTable, 11, code);
}

int GdtCharacteristicSymbolIndex(int code) {
    // Code 1 gives 20 (Flatness), code 8 gives 27 (Position) and code 14 gives 33 (Concentricity).
    return code >= 1 && code <= 14 ? code + 19 : -1;
}

int GdtMaterialModifierSymbolIndex(int code) {
    static const int kTable[3] = {kGdtModMaxMC, kGdtModLeastMC, kGdtRegardlessFS};
    return SymbolFromTable(kTable, 3, code);
}

int GdtZoneModifierSymbolIndex(int code) {
    static const int kTable[3] = {kGdtModFreeState, kGdtStatTol, kGdtTangentPln};
    return SymbolFromTable(kTable, 3, code);
}

int GdtValueModifierSymbolIndex(int code) {
    static const int kTable[2] = {kGdtModFreeState, kGdtStatTol};
    return SymbolFromTable(kTable, 2, code);
}

const char16_t* GdtSymbolName(int index) {
    return index >= 0 && index < kGdtSymbolCount ? kSymbolNames[index] : nullptr;
}

const String& GdtFontName() {
    if (gFontName.IsEmpty()) {
        const String path = GdtIniPath();
        if (PathExists(path) && IniSectionExists(u"_Header_", path.Text()))
            IniGetString(u"_Header_", u"FontName", kDefaultGdtFont, &gFontName, path.Text());
    }
    // This is a reference to the cache itself, so ResetGdtSymbols empties it under a caller that
    // still holds it.
    return gFontName;
}

int32_t GdtFontId() {
    if (gFontId == 0) {
        const String& name = GdtFontName();
        if (!name.IsEmpty())
            gFontId = SYS_FindFontIndex(name.Text());
    }
    return gFontId;
}

void LoadGdtSymbols() {
    const String path = GdtIniPath();
    // The font's name is also the section of the ini file that holds its symbol codes, so it must
    // be known before the codes are looked up.
    const String font = GdtFontName();
    // The first entry stands for the whole table: once its code is no longer -1, later calls
    // return here.
    if (!PathExists(path) || gSymbols[0].code != -1)
        return;
    for (int i = 0; i < kGdtSymbolCount; ++i) {
        int16_t valid = 1;
        const int16_t code = IniGetShort(font.Text(), kSymbolNames[i], 0, &valid, path.Text());
        // A key without a valid number gets 0 rather than -1, which marks the entry as loaded but
        // without a symbol.
        gSymbols[i].code = valid ? code : 0;
        gSymbols[i].text.Clear();
        // Going through uint16_t reads a negative short as the upper half of the character range:
        // -4096 becomes 0xF000.
        if (gSymbols[i].code != 0)
            gSymbols[i].text.AppendChar(char16_t(uint16_t(gSymbols[i].code)));
    }
}

void ResetGdtSymbols(const char16_t* iniPath) {
    gIniPathOverride = iniPath ? iniPath : u"";
    for (SymbolEntry& entry : gSymbols) {
        entry.code = -1;
        entry.text.Clear();
    }
    // The font name and id go together with the symbols, because the id is found from the name and
    // the name comes from the ini file being replaced.
    gFontName.Clear();
    gFontId = 0;
}

const String& GdtSymbolText(int index, int16_t* code) {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const String none;
    if (index < 0 || index >= kGdtSymbolCount) {
        if (code)
            *code = 0;
        return none;
    }
    // While the file is missing the load changes nothing, so each call tries again and meanwhile
    // reports code -1 with an empty text.
    if (gSymbols[0].code == -1)
        LoadGdtSymbols();
    if (code)
        *code = gSymbols[index].code;
    return gSymbols[index].text;
}

const String& GdtSymbolText(int index) {
    return GdtSymbolText(index, nullptr);
}

bool IsDatumLetters(const String& text) {
    // The leading run of allowed letters must cover the whole text: "AB" gives 2 of 2 and passes,
    // "AI" gives 1 of 2 and fails. An empty text would match 0 with 0, hence the separate test.
    return !text.IsEmpty() && WideSpan(text.Text(), kDatumLetters) == text.Length();
}

int GdtFrameRowCount(const GdtFrame& frame, bool* composite) {
    bool isComposite = false;
    int rows = 0;
    switch (frame.frameKind) {
    case 1:
        rows = 1;
        break;
    case 2:
        rows = 2;
        break;
    case 3:
        rows = 2;
        isComposite = true;
        break;
    default:
        break;
    }
    // An empty first row overrides the frame kind, even when the second row is filled.
    if (frame.rows[0].characteristic == -1) {
        rows = 0;
        isComposite = false;
    } else if (!isComposite && frame.rows[1].characteristic == -1) {
        // A two-row frame with an empty second row counts as one row, while a composite frame
        // keeps both. A kind outside 1 to 3 also ends up as 1 here.
        rows = 1;
    }
    if (composite)
        *composite = isComposite;
    return rows;
}

int16_t WriteGdtFrame(std::FILE* file, int type, const GdtFrame& frame) {
    WriteShortValue(file, type, kRecordVersion);
    WriteBoolValue(file, type, frame.showLeader != 0);
    WriteBoolValue(file, type, frame.frameOnly != 0);
    WriteShortValue(file, type, frame.toleranceType);
    WriteShortValue(file, type, frame.featureCount);
    WriteShortValue(file, type, frame.featureSymbol);
    WriteDoubleValue(file, type, frame.nominalValue);
    WriteDoubleValue(file, type, frame.upperValue);
    WriteDoubleValue(file, type, frame.lowerValue);
    WriteShortValue(file, type, frame.valueSuffix);
    WriteShortValue(file, type, frame.valueModifier);
    WriteBoolValue(file, type, frame.isReference != 0);
    WriteShortValue(file, type, frame.frameKind);
    WriteBoolValue(file, type, frame.showAllAround != 0);
    // Both rows are written even for a one-row frame, and the reader expects both.
    for (const GdtCompartment& row : frame.rows)
        WriteRow(file, type, row);
    return kWritten;
}

int16_t ReadGdtFrame(std::FILE* file, int type, GdtFrame** frame) {
    if (!frame)
        return kReadFailed;
    *frame = nullptr;
    // The failure count runs on across reads, so only a change during this record counts: 3 before
    // and 3 after is a success, 3 before and 4 after a failure.
    const uint32_t failuresBefore = ValueReadFailureCount();
    // The record is filled apart from the caller's pointer, which stays null until everything has
    // been read. The layout fields keep their initial zeros, as they are not in the file.
    GdtFrame* read = new GdtFrame;
    ReadShortValue(file, type); // record version
    read->showLeader = ReadBoolValue(file, type) ? 1 : 0;
    read->frameOnly = ReadBoolValue(file, type) ? 1 : 0;
    read->toleranceType = ReadShortValue(file, type);
    read->featureCount = ReadShortValue(file, type);
    read->featureSymbol = ReadShortValue(file, type);
    read->nominalValue = ReadDoubleValue(file, type);
    read->upperValue = ReadDoubleValue(file, type);
    read->lowerValue = ReadDoubleValue(file, type);
    read->valueSuffix = ReadShortValue(file, type);
    read->valueModifier = ReadShortValue(file, type);
    read->isReference = ReadBoolValue(file, type) ? 1 : 0;
    read->frameKind = ReadShortValue(file, type);
    read->showAllAround = ReadBoolValue(file, type) ? 1 : 0;
    for (GdtCompartment& row : read->rows)
        ReadRow(file, type, row);
    // A record cut short would leave a frame of zeros and stray values: fail the dimension instead.
    if (!file || ValueReadFailureCount() != failuresBefore) {
        delete read;
        return kReadFailed;
    }
    *frame = read;
    return kWritten;
}
