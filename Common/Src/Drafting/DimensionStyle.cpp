// Dimension styles: defaults per drafting standard, the ini form, the comparison and the name tables.
#include "Drafting/DimensionStyle.h"

#include "Drafting/DimensionStyleTable.h"
#include "Drafting/Fonts.h"
#include "Drafting/Terminators.h"
#include "Files/FileValues.h"
#include "Foundation/IniFile.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Model/AppState.h"

#include <type_traits>

// Fills dimension styles with the sizes of a drafting standard, compares them and moves them to
// and from a section of an ini file. Init and InitStandard reset a record and then go through
// ApplyStandard, which picks a row of sizes and stores the index through SetIndex together with
// the fraction bits. Save and Load share one set of keys and write names instead of codes for the
// terminator, placement, tolerance form and font. InitStandard takes its font from
// gDefaultDimStyle, so that object must be constructed first.
DimensionStyle gDefaultDimStyle = DimensionStyle().Init(-1);

namespace {

// Turns millimetres into the inches a style stores: 3.5 * kMm is about 0.1378.
constexpr double kMm = 1.0 / 25.4;

// One row of the standards table; lengths in inches.
struct StandardValues {
    // The rows are filled by position, so a field added or moved here has to be added or moved in
    // all seven rows below.
    uint16_t arrowType;
    // The tolerance is written without kMm in the metric rows. ApplyStandard stores it as the
    // upper limit and its negative as the lower one, so 0.1 becomes 0.1 and -0.1.
    double arrowHeight, arrowLength, arrowLeader, extensionOver, extensionGap, textOffset, nextOffset,
        firstOffset, tolerance;
    uint8_t textPlacement;
    double fontHeight; // 0: the font height stays
};

// ANSI to GOST give their sizes in millimetres.
constexpr StandardValues kMetricRows[6] = {
    {1, 1.3208 * kMm, 3.9624 * kMm, 12.7 * kMm, 3.175 * kMm, 1.27 * kMm, 1 * kMm, 6 * kMm, 10 * kMm, 0.1, 1,
     3.5 * kMm},
    {2, 1.8 * kMm, 6 * kMm, 12 * kMm, 1 * kMm, 1 * kMm, 1 * kMm, 6 * kMm, 10 * kMm, 0.1, 3, 3.5 * kMm},
    {13, 1.8 * kMm, 6 * kMm, 12 * kMm, 1 * kMm, 1 * kMm, 1 * kMm, 6 * kMm, 10 * kMm, 0.1, 3, 3.5 * kMm},
    {12, 3 * kMm, 6 * kMm, 12 * kMm, 1 * kMm, 1 * kMm, 1 * kMm, 6 * kMm, 10 * kMm, 0.1, 3, 3.5 * kMm},
    {13, 1.8 * kMm, 6 * kMm, 12 * kMm, 1 * kMm, 1 * kMm, 1 * kMm, 6 * kMm, 10 * kMm, 0.1, 3, 3.5 * kMm},
    {1, 1.8 * kMm, 6 * kMm, 12 * kMm, 1 * kMm, 1 * kMm, 1 * kMm, 6 * kMm, 10 * kMm, 0.1, 3, 3.5 * kMm},
};
// Architecture; the inch rows after it share these sizes with their own terminator and placement.
constexpr StandardValues kInchRow = {6, 1.0 / 24, 0.125, 0.375, 0.05, 0.05, 0.088, 0.375, 0.375, 0.001, 3, 0};

// The position in the array is the code and the text is what the ini files hold. Reordering
// changes what a code held in a record means, and a renamed entry is no longer recognised in files
// already written.
const char16_t* const kPlacementNames[] = {u"<unknown>", u"Horizontal", u"Break In", u"Over", u"Under"};
// The same rule holds here: code 1 is None, 8 is Fraction and 11 is DualSide. A new name also
// needs the length 12 raised in both functions that pass this array.
const char16_t* const kToleranceTypeNames[] = {
    u"<unknown>", u"None",      u"Single",   u"UpperLower",      u"Limit1",      u"Limit2",
    u"Box",       u"Underline", u"Fraction", u"StackedFraction", u"DualStacked", u"DualSide"};

// Without a buffer the answer points at the constant array, so it stays valid and must not be
// freed; size matters only with a buffer. A code outside the array gives null and leaves the
// buffer untouched.
const char16_t* NameOf(const char16_t* const* names, int count, int code, char16_t* buffer, int size) {
    if (code < 0 || code >= count)
        return nullptr;
    if (!buffer)
        return names[code];
    CopyWideN(buffer, names[code], size);
    return buffer;
}

int CodeOf(const char16_t* const* names, int count, const char16_t* text) {
    if (!text)
        return 0;
    // The search starts at 1 because position 0 is the placeholder. The text "<unknown>" therefore
    // ends in the same 0 as a text that matches nothing.
    for (int code = 1; code < count; ++code)
        if (EqualsNoCase(names[code], text, -1))
            return code;
    return 0;
}

// The height taken here may be provisional: ApplyStandard, when it runs afterwards, replaces it
// for the metric standards.
void TakeDefaultFont(DimensionStyle& style) {
    style.fontId = gDefaultDimStyle.fontId;
    style.fontStyle = gDefaultDimStyle.fontStyle;
    style.fontHeight = gDefaultDimStyle.fontHeight;
}

// Drops the pointers without freeing what they point to, since the entities and the frame belong
// to the dimension that holds the style.
void EmptySlots(DimensionStyle& style) {
    for (DrawingEntity*& slot : style.textSlots)
        slot = nullptr;
    style.gdtFrameSlot = nullptr;
}

bool Differs(double a, double b) {
    return RealsDifferBy(a, b, 0.0001);
}

} // namespace

DimensionStyle& DimensionStyle::Init(int16_t standard) {
    // The in-class values are the first values; the slots and the frame are emptied with them.
    DimensionStyle fresh;
    fresh.index = standard;
    // gDefaultDimStyle is itself made through Init, and TakeDefaultFont reads that same object. As
    // long as no application state exists, the in-class font values stay, with a height of 0.25.
    if (gAppState)
        TakeDefaultFont(fresh);
    *this = fresh;
    // Replaces the index stored above when it is not one of the standards: Init(-1) leaves index
    // 0, terminator 1 and placement 1.
    ApplyStandard(standard);
    return *this;
}

// Unlike Init, this keeps the name. The resets come before ApplyStandard because that call
// overrides some of them: for standard 3 the default font height gives way to 3.5 mm, and for
// standard 11 the tolerance form 1 becomes 8.
DimensionStyle& DimensionStyle::InitStandard(int16_t standard) {
    linearNumDec = 3;
    linearTol = 3;
    units = -1;
    textToleranceType = 1;
    witnessStart = 1;
    witnessEnd = 1;
    textXAxis = Vec3{1, 0, 0};
    textYAxis = Vec3{0, 1, 0};
    textNormal = Vec3{0, 0, 1};
    TakeDefaultFont(*this);
    styleFactor = 1.0;
    showMeasuredValue = 1;
    dimFlags = 0;
    SetIndex(standard);
    EmptySlots(*this);
    ApplyStandard(standard);
    return *this;
}

void DimensionStyle::ApplyStandard(int16_t standard) {
    // Starting from the inch row covers every index without a metric row. Standards 1 to 6 replace
    // it whole, 7 uses it unchanged, and the rest, including 0, -1 and user indexes, change just
    // the terminator and the placement.
    StandardValues row = kInchRow;
    if (standard >= kStandardAnsi && standard < kStandardArchitecture) {
        // Standard 1 reads row 0 and standard 6 reads row 5; the condition above keeps the
        // subscript inside the six rows.
        row = kMetricRows[standard - kStandardAnsi];
    } else if (standard != kStandardArchitecture) {
        row.arrowType = 1;
        row.textPlacement = 1;
    }
    arrowType = row.arrowType;
    arrowHeight = row.arrowHeight;
    arrowLength = row.arrowLength;
    arrowLeader = row.arrowLeader;
    extensionOver = row.extensionOver;
    extensionGap = row.extensionGap;
    textOffset = row.textOffset;
    nextOffset = row.nextOffset;
    firstOffset = row.firstOffset;
    upperTolerance = row.tolerance;
    lowerTolerance = -row.tolerance;
    textPlacement = row.textPlacement;
    // The inch row holds 0 here, so those standards keep the height the style already had.
    if (row.fontHeight > 0)
        fontHeight = row.fontHeight;
    dimLeadingZeros = dimTrailingZeros = tolLeadingZeros = tolTrailingZeros = 0;
    dimLineInside = 0;
    tolTextSizePct = 1.0;
    // Clears the associative and typed-value bits too, so a caller that needs them has to set them
    // again after this call.
    dimFlags = 0;
    if (standard == kStandardStackedFraction) {
        textToleranceType = 1;
        dimFlags |= kDimFlagStackedFraction;
    } else if (standard == kStandardFraction) {
        textToleranceType = 8;
        dimFlags |= kDimFlagFraction;
    }
    // A user index such as 12 is not known here and ends as 0. The caller has to store such an
    // index with SetIndex afterwards, as the style table does when it adds a user style.
    const bool known = standard >= kStandardAnsi && standard <= kStandardCount;
    SetIndex(known ? standard : 0);
}

int16_t DimensionStyle::SetIndex(int16_t newIndex) {
    const int16_t previous = index;
    index = newIndex;
    // Indexes outside 0 to 11, that is -1 and the user styles, leave both fraction bits as they
    // are, so a user style can carry a fraction form of its own.
    if (newIndex >= 0 && newIndex <= 9)
        dimFlags &= uint16_t(~kDimFlagStackedFraction);
    else if (newIndex == kStandardStackedFraction)
        dimFlags |= kDimFlagStackedFraction;
    else if (newIndex == kStandardFraction)
        dimFlags |= kDimFlagFraction;
    return previous;
}

const char16_t* DimensionStyle::GetName(char16_t* buffer, int size) const {
    if (!buffer)
        return name;
    CopyWideN(buffer, name, size);
    return buffer;
}

void DimensionStyle::SetName(const char16_t* text) {
    // Ending the name first makes a null text give an empty name. For the same reason the text
    // must not be this record's own name, which would be lost before it is copied.
    name[0] = 0;
    if (text)
        CopyWideN(name, text, kDimensionStyleNameSize);
}

bool DimensionStyle::IsStackedFraction() const {
    // The bit is checked as well as the index because a user style, with an index of 12 or more,
    // can show its values this way through dimFlags alone.
    return index == kStandardStackedFraction || (dimFlags & kDimFlagStackedFraction);
}

bool DimensionStyle::IsFraction() const {
    return index == kStandardFraction || (dimFlags & kDimFlagFraction);
}

// The index has to match before any size is looked at, so equal sizes under two different indexes
// are not equal styles. The tolerances, the next and first offsets, the font's id and style and
// the tolerance form are not compared.
bool DimensionStyle::Equals(const DimensionStyle& other) const {
    if (index != other.index)
        return false;
    // The inch standards after Architecture differ only in how the value is written, which the
    // comparison does not look at: two styles of them are the same standard.
    if (index >= kStandardDualSide && index <= kStandardFraction)
        return true;
    if (Differs(extensionOver, other.extensionOver) || Differs(extensionGap, other.extensionGap) ||
        Differs(textOffset, other.textOffset) || Differs(arrowLeader, other.arrowLeader) ||
        Differs(arrowHeight, other.arrowHeight) || Differs(arrowLength, other.arrowLength) ||
        Differs(tolTextSizePct, other.tolTextSizePct) || Differs(fontHeight, other.fontHeight))
        return false;
    // Of the flag bits only the associative one counts; a typed value, for instance, does not
    // separate a dimension from its style.
    return textPlacement == other.textPlacement && dimLeadingZeros == other.dimLeadingZeros &&
           dimTrailingZeros == other.dimTrailingZeros && tolLeadingZeros == other.tolLeadingZeros &&
           tolTrailingZeros == other.tolTrailingZeros && arrowType == other.arrowType &&
           dimLineInside == other.dimLineInside &&
           (dimFlags & kDimFlagAssociative) == (other.dimFlags & kDimFlagAssociative);
}

int DimensionStyle::Save(const char16_t* section, const char16_t* path) const {
    if (!path || !*path || !section || !*section)
        return 0;
    bool ok = true;
    // The write stands before "&& ok" so that it still runs after an earlier failure: one bad key
    // makes the result 0 but does not stop the keys after it.
    auto real = [&](const char16_t* key, double value) { ok = IniPutReal(section, key, value, path) && ok; };
    auto flag = [&](const char16_t* key, int16_t value) {
        ok = IniPutBool(section, key, value != 0, path) && ok;
    };
    auto text = [&](const char16_t* key, const char16_t* value) {
        ok = IniPutString(section, key, value ? value : u"", path) && ok;
    };
    auto number = [&](const char16_t* key, unsigned value) {
        ok = IniPutUShort(section, key, uint16_t(value), path) && ok;
    };
    real(u"TextOffset", textOffset);
    real(u"ExtensionOver", extensionOver);
    real(u"NextOffset", nextOffset);
    real(u"FirstOffset", firstOffset);
    real(u"ArrowLeader", arrowLeader);
    real(u"ExtensionGap", extensionGap);
    flag(u"DimLeadingZeros", dimLeadingZeros);
    flag(u"DimTrailingZeros", dimTrailingZeros);
    flag(u"TolLeadingZeros", tolLeadingZeros);
    flag(u"TolTrailingZeros", tolTrailingZeros);
    flag(u"DimLineInside", dimLineInside);
    real(u"TolTextSizePct", tolTextSizePct);
    // Names are stored rather than codes, and the text helper writes an empty string for a code
    // without a name.
    text(u"ArrowType", TerminatorName(arrowType, nullptr, 0));
    real(u"ArrowHeight", arrowHeight);
    real(u"ArrowLength", arrowLength);
    real(u"UpperTolerance", upperTolerance);
    real(u"LowerTolerance", lowerTolerance);
    text(u"TextPlacement", PlacementName(textPlacement, nullptr, 0));
    text(u"TextToleranceType", ToleranceTypeName(textToleranceType, nullptr, 0));
    flag(u"WitnessStart", witnessStart);
    flag(u"WitnessEnd", witnessEnd);
    String font;
    text(u"FontName", FontIdToName(fontId, font).Text());
    number(u"FontStyle", fontStyle);
    real(u"FontHeight", fontHeight);
    number(u"DimFlags", dimFlags);
    number(u"LinearNumDec", linearNumDec);
    number(u"LinearTol", linearTol);
    return ok ? 1 : 0;
}

int DimensionStyle::Load(const char16_t* section, const char16_t* path) {
    if (!path || !*path || !section || !*section)
        return 0;
    return Load(IniSnapshot(path), section);
}

// Each field's current value is the fallback for its key, so the caller must fill the record
// first, for example with InitStandard. The name, index and unit have no key and stay unchanged.
int DimensionStyle::Load(const IniSnapshot& file, const char16_t* section) {
    if (!section || !*section || !file.SectionExists(section))
        return 0;
    auto real = [&](const char16_t* key, double& value) { value = file.GetReal(section, key, value); };
    auto flag = [&](const char16_t* key, int16_t& value) {
        value = file.GetBool(section, key, value) ? 1 : 0;
    };
    auto number = [&](const char16_t* key, auto& value) {
        // The flag tells a key that was read from one that was not, which the number alone cannot
        // show; without it the field is left alone.
        int16_t valid = 1;
        const uint16_t read = file.GetUShort(section, key, uint16_t(value), &valid);
        if (valid)
            value = static_cast<std::remove_reference_t<decltype(value)>>(read);
    };
    // A named value: the key's text, or the current value's name when the key is missing.
    auto named = [&](const char16_t* key, const char16_t* current, String& out) {
        file.GetString(section, key, current ? current : u"", &out);
    };
    real(u"TextOffset", textOffset);
    real(u"ExtensionOver", extensionOver);
    real(u"NextOffset", nextOffset);
    real(u"FirstOffset", firstOffset);
    real(u"ArrowLeader", arrowLeader);
    real(u"ExtensionGap", extensionGap);
    flag(u"DimLeadingZeros", dimLeadingZeros);
    flag(u"DimTrailingZeros", dimTrailingZeros);
    flag(u"TolLeadingZeros", tolLeadingZeros);
    flag(u"TolTrailingZeros", tolTrailingZeros);
    flag(u"DimLineInside", dimLineInside);
    real(u"TolTextSizePct", tolTextSizePct);
    String text;
    named(u"ArrowType", TerminatorName(arrowType, nullptr, 0), text);
    arrowType = uint16_t(TerminatorFromName(text.Text()));
    real(u"ArrowHeight", arrowHeight);
    real(u"ArrowLength", arrowLength);
    real(u"UpperTolerance", upperTolerance);
    real(u"LowerTolerance", lowerTolerance);
    named(u"TextPlacement", PlacementName(textPlacement, nullptr, 0), text);
    textPlacement = uint8_t(PlacementFromName(text.Text()));
    named(u"TextToleranceType", ToleranceTypeName(textToleranceType, nullptr, 0), text);
    textToleranceType = int16_t(ToleranceTypeFromName(text.Text()));
    flag(u"WitnessStart", witnessStart);
    flag(u"WitnessEnd", witnessEnd);
    String font;
    // The current font's name is the fallback for the key. A missing key therefore yields the same
    // name, the comparison below finds no change and fontId is kept without a lookup.
    FontIdToName(fontId, font);
    named(u"FontName", font.Text(), text);
    // Without a name the style keeps its font: an empty name is no font of the list.
    if (!text.IsEmpty() && !text.Equals(font))
        fontId = FontNameToId(text);
    number(u"FontStyle", fontStyle);
    real(u"FontHeight", fontHeight);
    number(u"DimFlags", dimFlags);
    number(u"LinearNumDec", linearNumDec);
    number(u"LinearTol", linearTol);
    return 1;
}

// Copies field by field instead of assigning the record, because the text slots, the frame, the
// unit and the text plane belong to the dimension and must survive a change of style.
void DimensionStyle::CopyFromTable(int16_t tableIndex) {
    if (!gDimensionStyleTable) {
        ApplyStandard(tableIndex);
        return;
    }
    const DimensionStyleEntry* entry = gDimensionStyleTable->FindByIndex(tableIndex, nullptr);
    if (!entry) {
        // An index the table does not hold turns into the values of no standard with index 0, so
        // the dimension does not keep pointing at a missing style.
        ApplyStandard(0);
        return;
    }
    const DimensionStyle& from = entry->style;
    SetIndex(tableIndex);
    SetName(from.name);
    textOffset = from.textOffset;
    extensionOver = from.extensionOver;
    extensionGap = from.extensionGap;
    nextOffset = from.nextOffset;
    firstOffset = from.firstOffset;
    textToleranceType = from.textToleranceType;
    textPlacement = from.textPlacement;
    dimLeadingZeros = from.dimLeadingZeros;
    dimTrailingZeros = from.dimTrailingZeros;
    tolLeadingZeros = from.tolLeadingZeros;
    tolTrailingZeros = from.tolTrailingZeros;
    arrowType = from.arrowType;
    arrowLeader = from.arrowLeader;
    arrowHeight = from.arrowHeight;
    arrowLength = from.arrowLength;
    tolTextSizePct = from.tolTextSizePct;
    upperTolerance = from.upperTolerance;
    lowerTolerance = from.lowerTolerance;
    dimLineInside = from.dimLineInside;
    // Overwrites the bits SetIndex has just adjusted, which is why the stacked-fraction bit is
    // cleared once more below for standards 1 to 7.
    dimFlags = from.dimFlags;
    witnessStart = from.witnessStart;
    witnessEnd = from.witnessEnd;
    fontId = from.fontId;
    fontStyle = from.fontStyle;
    fontHeight = from.fontHeight;
    if (tableIndex >= kStandardAnsi && tableIndex <= kStandardArchitecture)
        dimFlags &= uint16_t(~kDimFlagStackedFraction);
}

const char16_t* PlacementName(int code, char16_t* buffer, int size) {
    return NameOf(kPlacementNames, 5, code, buffer, size);
}

const char16_t* ToleranceTypeName(int code, char16_t* buffer, int size) {
    return NameOf(kToleranceTypeNames, 12, code, buffer, size);
}

int PlacementFromName(const char16_t* text) {
    return CodeOf(kPlacementNames, 5, text);
}

int ToleranceTypeFromName(const char16_t* text) {
    return CodeOf(kToleranceTypeNames, 12, text);
}

// From record version 3 on this consumes one value of the file, so it must be called exactly where
// the count stands in the record; for older records it reads nothing.
int ReadTextSlotCount(std::FILE* file, int type, int recordVersion) {
    constexpr int kSlotsBeforeCount = 7;
    if (recordVersion < 3)
        return kSlotsBeforeCount;
    // ReadShortValue returns only a number, so a failed read is recognised by the failure counter
    // having moved. A stored 55 is accepted, 56 gives -1.
    const uint32_t failuresBefore = ValueReadFailureCount();
    const int count = ReadShortValue(file, type);
    if (ValueReadFailureCount() != failuresBefore || count < 0 || count > kDimensionTextSlots)
        return -1;
    return count;
}
