// Hatch patterns: families, dash texts, the native form of the families, loading a pattern
// from a library file and the default pattern.
#include "Drafting/HatchPattern.h"

#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/TextCompare.h"
#include "Foundation/WideText.h"
#include "Tools/Calculator.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

// Filled by LoadDefaultHatch together with gDefaultHatchFile. An empty name in this pattern means
// no default has been loaded yet, so code that names it by other means also stops the later load.
HatchPattern gDefaultHatchPattern;
String gDefaultHatchFile;

namespace {

constexpr double kSolidTolerance = 1e-8;
constexpr int16_t kInches = 1;
// Bytes of one family in a binary file: seven doubles besides the eight dashes, and a long.
constexpr long kFamilyBytes = 13 * 8 + 4;

// The terminator is not a separator here, so callers test for the end of the text themselves.
bool IsSeparatorIn(char16_t c, const char16_t* separators) {
    for (; *separators; ++separators)
        if (c == *separators)
            return true;
    return false;
}

// Splits a text at any of the separators, skipping empty items.
template <typename Visit>
void ForEachItem(const char16_t* text, const char16_t* separators, Visit visit) {
    String item;
    // The terminator is handled like a separator, so the last item is visited without a trailing
    // comma. The loop has no end test of its own and leaves through the returns; a visitor that
    // returns false ends it early.
    for (const char16_t* p = text;; ++p) {
        if (!*p || IsSeparatorIn(*p, separators)) {
            if (!item.IsEmpty() && !visit(item))
                return;
            item.Clear();
            if (!*p)
                return;
        } else {
            item.AppendChar(*p);
        }
    }
}

// Stops at the first value that does not fit, and the values before it stay. With four slots
// taken, the six values of PHANTOM fill the last four and the result is false.
bool AppendWord(HatchLineFamily& family, std::initializer_list<double> values) {
    for (double value : values)
        if (!family.AddDash(value))
            return false;
    return true;
}

} // namespace

// --- Families ---

HatchLineFamily::HatchLineFamily()
    : dashes{1.0, 0, 0, 0, 0, 0, 0, 0}, LayerHeight(1.0), OrigXOffset(0), OrigYOffset(0), LayerRotation(0),
      LineCnt(1), LineSpacing(0) {}

bool HatchLineFamily::AddDash(double length) {
    const int n = DashCount();
    // Written as a negated test so that NaN is refused along with zero and negative lengths. An
    // infinite length passes here and is caught by IsDrawable through the period.
    if (!(length > 0) || n >= kHatchDashSlots)
        return false;
    dashes[n] = length;
    return true;
}

bool HatchLineFamily::GetDash(int index, double* out) const {
    const double value = index >= 0 && index < kHatchDashSlots ? dashes[index] : 0.0;
    if (out)
        *out = value;
    return value > 0;
}

// The first slot that is not positive ends the list, which is also where AddDash puts the next
// length.
int HatchLineFamily::DashCount() const {
    int n = 0;
    while (n < kHatchDashSlots && dashes[n] > 0)
        ++n;
    return n;
}

// Unlike DashCount this does not stop at a zero slot. The two agree for dashes set through
// AddDash, but Read can bring in slots with gaps or negative values.
double HatchLineFamily::Period() const {
    double sum = 0;
    for (double dash : dashes)
        sum += dash;
    return sum;
}

bool HatchLineFamily::IsSolid() const {
    return DashCount() == 1 && std::fabs(dashes[0] - 1.0) < kSolidTolerance;
}

bool HatchLineFamily::IsDrawable() const {
    // The negated comparison also turns away a NaN height, which would pass a plain "<= 0" test.
    if (!(LayerHeight > 0) || !std::isfinite(LayerHeight))
        return false;
    for (double value : {OrigXOffset, OrigYOffset, LayerRotation, LineSpacing})
        if (!std::isfinite(value))
            return false;
    return IsSolid() || (DashCount() > 0 && std::isfinite(Period()));
}

int16_t HatchLineFamily::SetDashSpec(const char16_t* spec) {
    // Clearing comes first because AddDash appends after the dashes already there; the
    // constructor's solid dash would otherwise stay in front.
    std::memset(dashes, 0, sizeof dashes);
    if (!spec)
        spec = u"SOLID";
    int16_t result = 0;
    ForEachItem(spec, u", ", [&](const String& item) {
        double value = 0;
        // Numbers are tried before words. "0.5, 0.25" gives two dashes and a period of 0.75, and
        // the words DASHED and PHANTOM each add up to 1.0. Since a space separates items, an
        // expression must be written without spaces.
        if (EvaluateExpression(item.Text(), &value, kInches)) {
            result = AddDash(value) ? 1 : 0;
        } else if (!WideCompareNoCase(item.Text(), u"SOLID")) {
            result = AppendWord(*this, {1.0}) ? 1 : 0;
        } else if (!WideCompareNoCase(item.Text(), u"DASHED")) {
            result = AppendWord(*this, {0.5, 0.5}) ? 1 : 0;
        } else if (!WideCompareNoCase(item.Text(), u"PHANTOM")) {
            result = AppendWord(*this, {0.5, 0.1, 0.1, 0.1, 0.1, 0.1}) ? 1 : 0;
        } else {
            result = 0;
            return false; // an unknown word ends the dash text
        }
        return true;
    });
    // Still 0 when the text holds no items, with all dashes cleared. "0, 0.5" gives 1 with one
    // dash, while "0.5, 0" gives 0 although the 0.5 stays.
    return result;
}

int16_t HatchLineFamily::Load(const char16_t* section, const char16_t* path) {
    int16_t missing = 0;
    // The default of 0.0 makes the key mandatory: a section without LayerHeight fails the next
    // test. A failed load leaves the fields read so far changed, so callers should drop the
    // family.
    LayerHeight = IniGetReal(section, u"LayerHeight", 0.0, path, &missing);
    if (!(LayerHeight > 0))
        return 0;
    OrigXOffset = IniGetReal(section, u"OrigXOffset", 0.0, path, &missing);
    OrigYOffset = IniGetReal(section, u"OrigYOffset", 0.0, path, &missing);
    LayerRotation = IniGetReal(section, u"LayerRotation", 0.0, path, &missing);
    int16_t valid = 1;
    LineCnt = IniGetULong(section, u"LineCnt", 1, &valid, path, &missing);
    // Spacing matters only between several lines of a group. With a count of 0 or 1 the key is not
    // read and LineSpacing keeps its earlier value.
    if (LineCnt > 1) {
        LineSpacing = IniGetReal(section, u"LineSpacing", 0.0, path, &missing);
        if (!(LineSpacing > 0))
            return 0;
    }
    String spec;
    IniGetString(section, u"PatternSpec", u"SOLID", &spec, path);
    return SetDashSpec(spec.Text());
}

// The order must match Read exactly, as no field is tagged. All eight slots are written, zeros
// included, so a family is always thirteen doubles and one long; a change here also affects
// kFamilyBytes.
int16_t HatchLineFamily::Write(std::FILE* file, int16_t encoding) const {
    WriteDoubleValue(file, encoding, OrigXOffset);
    WriteDoubleValue(file, encoding, OrigYOffset);
    WriteDoubleValue(file, encoding, LayerRotation);
    WriteDoubleValue(file, encoding, LayerHeight);
    WriteLongValue(file, encoding, int32_t(LineCnt));
    WriteDoubleValue(file, encoding, LineSpacing);
    for (double dash : dashes)
        WriteDoubleValue(file, encoding, dash);
    return 1;
}

int16_t HatchLineFamily::Read(std::FILE* file, int16_t encoding) {
    OrigXOffset = ReadDoubleValue(file, encoding);
    OrigYOffset = ReadDoubleValue(file, encoding);
    LayerRotation = ReadDoubleValue(file, encoding);
    LayerHeight = ReadDoubleValue(file, encoding);
    LineCnt = uint32_t(ReadLongValue(file, encoding));
    LineSpacing = ReadDoubleValue(file, encoding);
    for (double& dash : dashes)
        dash = ReadDoubleValue(file, encoding);
    return 1;
}

int16_t WriteHatchFamilies(const DynArray& families, std::FILE* file, int16_t encoding) {
    WriteLongValue(file, encoding, families.GetCount());
    for (int i = 0; i < families.GetCount(); ++i)
        static_cast<const HatchLineFamily*>(families.At(i))->Write(file, encoding);
    return 1;
}

int16_t ReadHatchFamilies(DynArray& families, std::FILE* file, int16_t encoding) {
    // The readers return plain values, so failures show only as a change in this running count.
    // Comparing with the starting value ignores failures from earlier reads.
    const uint32_t failures = ValueReadFailureCount();
    const int32_t count = ReadLongValue(file, encoding);
    if (ValueReadFailureCount() != failures || count < 0)
        return 0;
    // A damaged count must not make the reader loop or allocate for families the file cannot hold.
    const long left = FileBytesLeft(file);
    // With 1000 bytes left, 1000 / 108 allows 9 families and a count of 10 is refused. For other
    // encodings, or when the bytes left are unknown (negative), the loop's failure check is what
    // stops a false count.
    if (left >= 0 && EncodingOfFileType(encoding) == ValueEncoding::Binary && count > left / kFamilyBytes)
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        HatchLineFamily family;
        family.Read(file, encoding);
        // Families appended before the failure remain in the array.
        if (ValueReadFailureCount() != failures || !families.Append(&family))
            return 0;
    }
    return 1;
}

// --- Patterns ---

HatchPattern::HatchPattern()
    : name{}, origin{0, 0, 0}, normal{0, 0, 1}, xAxis{1, 0, 0}, yAxis{0, 1, 0}, scale(1.0), rotation(0.0),
      families(int(sizeof(HatchLineFamily)), 2) {}

void HatchPattern::SetName(const char16_t* text) {
    // Zeroing the whole buffer supplies the terminator, and longer names are cut to 63 characters.
    // The text must not point into this same name, as it would be wiped before being copied. Null
    // leaves the pattern unnamed.
    std::memset(name, 0, sizeof name);
    for (int i = 0; text && text[i] && i < kHatchNameChars - 1; ++i)
        name[i] = text[i];
}

String HatchFileName(const char16_t* key, const char16_t* path) {
    if (path && *path)
        return String(path);
    // Each key names its own file: a fallback pattern must not be looked for in the file of the key
    // asked for first.
    String file(key ? key : u"");
    file.Append(u".mvux");
    String out;
    GetFolderFilePath(32, file.Text(), &out);
    return out;
}

int16_t HatchLayerList(HatchPattern& pattern, const char16_t* key, const char16_t* path) {
    String layers;
    IniGetString(key, u"HatchLayers", u"", &layers, path);
    int16_t added = 0;
    ForEachItem(layers.Text(), u",;: ", [&](const String& section) {
        HatchLineFamily family;
        // A section that fails to load is skipped and the rest still count. Families are added to
        // those the pattern already has, and a section listed twice is added twice.
        if (family.Load(section.Text(), path) && pattern.AddFamily(family))
            added = 1;
        return true;
    });
    return added;
}

int16_t LoadHatchPattern(HatchPattern& pattern, const char16_t* key, const char16_t* path) {
    if (!key || !*key)
        return 0;
    const String file = HatchFileName(key, path);
    // Scale, rotation and name are set only after a family has loaded, so a failure leaves them
    // untouched.
    if (!HatchLayerList(pattern, key, file.Text()))
        return 0;
    // Missing defaults stay in memory: the shipped library files are never rewritten by reading them.
    pattern.scale = IniGetReal(key, u"DefHatchScale", 1.0, file.Text());
    pattern.rotation = IniGetReal(key, u"DefHatchRotation", 0.0, file.Text());
    pattern.SetName(key);
    return 1;
}

String DefaultHatchSettingsFile() {
    String out;
    GetSystemFilePath(3, 0, &out);
    return out;
}

void LoadDefaultHatch() {
    // Only a successful load sets the name, so after a failure the next call tries again.
    if (gDefaultHatchPattern.HasName())
        return;
    const String settings = DefaultHatchSettingsFile();
    String name;
    IniGetString(u"DefPenHatch", u"Name", u"ISOIron", &name, settings.Text());
    HatchPattern loaded;
    if (LoadHatchPattern(loaded, name.Text(), nullptr)) {
        // The value just loaded serves as the default: the preferences win, then the library's
        // DefHatchScale, then 1.0. Rotation works the same way, ending at 0.0.
        loaded.scale = IniGetReal(u"DefPenHatch", u"Scale", loaded.scale, settings.Text());
        loaded.rotation = IniGetReal(u"DefPenHatch", u"Rotation", loaded.rotation, settings.Text());
        gDefaultHatchFile = HatchFileName(name.Text(), nullptr);
        gDefaultHatchPattern = loaded;
        return;
    }
    HatchPattern fallback;
    // The fallback keeps the scale and rotation of its library file; those in DefPenHatch are not
    // applied to it. If this fails too, both globals stay as they were.
    if (LoadHatchPattern(fallback, u"ISOIron", nullptr)) {
        gDefaultHatchFile = HatchFileName(u"ISOIron", nullptr);
        gDefaultHatchPattern = fallback;
    }
}
