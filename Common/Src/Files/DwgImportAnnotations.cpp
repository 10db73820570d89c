// The DWG/DXF import's texts and dimensions: the clean-up of the kit's 8-bit texts (percent and backslash
// codes, Unicode and Shift_JIS escapes, the file's code page) and the converters of single-line and
// multi-line texts and of the dimension kinds with their styles and texts.
#include "Files/DwgImport.h"

#include "Drafting/AngularDimension.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/LinearDimension.h"
#include "Drafting/OrdinateDimension.h"
#include "Drafting/RadialDimension.h"
#include "Drafting/TextEntity.h"
#include "Foundation/CodePage.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

// Turns the kit's text and dimension entities into drawing entities and adds them to the drawing.
// A text passes through three steps in a fixed order: the leading format code goes, the control
// codes in the bytes are resolved or removed, and the rest is decoded to wide characters. The
// decoding comes last because percent codes leave single bytes above 127 that are still to be read
// by the code page held here. A dimension gets its subtype and points from its converter, then a
// shared finishing step applies style, texts and attributes in that order. Converters are looked
// up by kit class name and hold no state of their own.
int gDwgTextCodePage = 1252;

namespace {

// The limit counts bytes before the clean-up, so format codes use it up as well as visible
// characters.
constexpr size_t kImportTextBytes = 255;
// The cut is made before the measured-value marker is looked for, so a marker beyond it is not
// seen.
constexpr size_t kImportDimensionTextBytes = 511;
constexpr double kImportRadiansToDegrees = 57.29577951308232;
// A bit of the font style, combined with 1 for bold and 2 for italic.
constexpr int kUnderline = 4;

// The two ranges are the first bytes of Shift_JIS pairs. The gap between them holds 0xA1 to 0xDF,
// the half-width katakana, which are single bytes and must not swallow the byte that follows.
bool IsLeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A character that is no digit comes back from TextHexDigitValue unchanged, so the range test
// alone would accept control characters. A tab has the code 9, which is below 16, but it equals
// its own result and is refused, while '0' gives 0 from the code 48.
bool IsHexDigit(char c) {
    return TextHexDigitValue(c) < 16 && TextHexDigitValue(c) != c;
}

// The value of n hexadecimal digits; -1 when one is none.
long HexValue(const char* text, int n) {
    // Reads n characters without a length check, so the caller must know that they lie within the
    // text. DwgTextToWide compares the escape's length with the text's before it calls.
    long value = 0;
    for (int i = 0; i < n; ++i) {
        if (!IsHexDigit(text[i]))
            return -1;
        // "00B0" gives 0, 0, 11 and then 11 * 16 + 0 = 176.
        value = value * 16 + TextHexDigitValue(text[i]);
    }
    return value;
}

// Removes count bytes at i.
void Erase(std::string& text, size_t i, size_t count) {
    // The count may reach past the end and is cut to what is left. The index must not exceed the
    // size: the subtraction would wrap and erase would throw.
    text.erase(i, std::min(count, text.size() - i));
}

} // namespace

// Returns any other character unchanged, so a small result does not prove a digit; IsHexDigit
// makes the full test.
int TextHexDigitValue(int ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return ch;
}

char16_t ShiftJisToUnicode(uint16_t code) {
    // The table in code order, sorted once (its half-width katakana come after the double-byte codes).
    static const std::map<uint16_t, uint16_t> table = [] {
        std::map<uint16_t, uint16_t> sorted;
        // A row with the code 0 ends the table. When a code occurs twice, emplace keeps its first
        // row.
        for (int i = 0; gShiftJisTable[i][0] != 0; ++i)
            sorted.emplace(gShiftJisTable[i][0], gShiftJisTable[i][1]);
        return sorted;
    }();
    const auto found = table.find(code);
    // A code the table does not hold is passed on as the character of the same number.
    return found == table.end() ? char16_t(code) : char16_t(found->second);
}

// Takes off one code at the very start. A code with a value goes up to and including the first
// semicolon, so "\H2.5;Door" becomes "Door"; a switch without a value goes as two bytes, so
// "\LDoor" becomes "Door" too. Later codes are left for TranslateTextControlCodes.
void StripLeadingFormatCode(std::string& text) {
    if (text.size() < 2 || text[0] != '\\')
        return;
    if (std::strchr("ACHQWTFfS", text[1]) && text.find(';') != std::string::npos)
        text.erase(0, text.find(';') + 1);
    else if (std::strchr("LlOoP", text[1]))
        text.erase(0, 2);
}

// Edits the text in place and returns kUnderline or 0 for the text as a whole, not for the stretch
// that was marked. The entity may be null, as it is for dimension texts; font and size codes are
// then removed without effect. The percent pass runs first, so a backslash written as %%092 is
// seen by the backslash pass.
int TranslateTextControlCodes(std::string& text, TextEntity* textEntity) {
    int underline = 0;
    // Percent codes.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != '%' || text[i + 1] != '%')
            continue;
        const char c = text[i + 2];
        if (c == '%') {
            // Three percent signs shrink to one, and the loop then steps past it so that it cannot
            // begin another code.
            Erase(text, i, 2);
        } else if (c >= '0' && c <= '9') {
            // A number needs exactly three digits; with fewer the text stays as typed.
            if (i + 4 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 3])) &&
                std::isdigit(static_cast<unsigned char>(text[i + 4]))) {
                // %%065 gives 65, the letter A. Values above 255 wrap into a byte, so %%300 gives
                // 44.
                const int code = ((c - '0') * 100 + (text[i + 3] - '0') * 10 + (text[i + 4] - '0')) % 256;
                // Four of the five bytes go and the fifth is overwritten with the character.
                Erase(text, i, 4);
                text[i] = char(code);
            }
        } else if (c == 'c' || c == 'C' || c == 'd' || c == 'D' || c == 'p' || c == 'P') {
            // In Windows-1252 these are the diameter, degree and plus-minus signs.
            const int code = c == 'c' || c == 'C' ? 216 : c == 'd' || c == 'D' ? 176 : 177;
            Erase(text, i, 2);
            text[i] = char(code);
        } else if (c == 'u' || c == 'U') {
            Erase(text, i, 3);
            underline = kUnderline;
            // The next code may now start at this same index, so it is read again. At index 0 the
            // unsigned step wraps and the loop's increment brings it back to 0.
            --i;
        }
    }
    // One brace at the very start and one at the very end.
    if (!text.empty() && text.front() == '{')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '}')
        text.pop_back();
    // Backslash codes.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        const char code = text[i + 1];
        if (code == 'F' || code == 'f' || code == 'H') {
            // The name or height runs to a semicolon, an option bar or the next backslash. In
            // "\fArial|b1|i0;Door" this removes "\fArial", the loop below removes "|b1" and "|i0",
            // and the semicolon goes last, which leaves "Door".
            size_t end = i + 2;
            while (end < text.size() && text[end] != ';' && text[end] != '|' && text[end] != '\\')
                ++end;
            Erase(text, i, end - i);
            // The named font is not looked up: a font code selects the system font, and a height
            // code is dropped without changing the entity.
            if (textEntity && code != 'H')
                textEntity->SetFont(uint16_t(FontNameToId(GetSystemFontName(0))));
            // The font's options (|b1|i0 ...) and the semicolon that closes them.
            while (i < text.size() && text[i] == '|') {
                size_t option = i + 1;
                while (option < text.size() && text[option] != ';' && text[option] != '|')
                    ++option;
                Erase(text, i, option - i);
            }
            if (i < text.size() && text[i] == ';')
                Erase(text, i, 1);
            --i;
        } else if (code == 'U') {
            // "\U+" opens a Unicode escape and must survive for DwgTextToWide; any other "\U" is
            // taken as underline.
            if (text[i + 2] != '+') {
                Erase(text, i, 2);
                underline = kUnderline;
                --i;
            }
        } else if (code == 'C' || code == 'L') {
            Erase(text, i, 2);
            --i;
        } else if (code == 'p' && text[i + 2] == 't') {
            size_t end = i + 3;
            while (end < text.size() && text[end] != ';' && text[end] != '\\')
                ++end;
            const std::string value = text.substr(i + 3, end - i - 3);
            Erase(text, i, end - i);
            char* stop = nullptr;
            const double points = std::strtod(value.c_str(), &stop);
            // strtod leaves stop at the start when it reads no number. In that case, and for a
            // size of 0, the entity keeps the size it has.
            if (textEntity && stop && stop != value.c_str() && points != 0)
                textEntity->SetPointSize(points, true);
            --i;
        }
    }
    return underline;
}

// Replaces the content of wide. Escapes are tried before the code page: a Unicode escape takes 7
// bytes and a multibyte one 8. A Unicode escape that cannot be read falls through and appears as
// typed, whereas a multibyte escape is consumed in every case.
void DwgTextToWide(String& wide, const std::string& text) {
    wide.Clear();
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\' && i + 2 < n && text[i + 2] == '+' && (text[i + 1] == 'U' || text[i + 1] == 'M')) {
            if (text[i + 1] == 'U') {
                const long code = i + 7 <= n ? HexValue(&text[i + 3], 4) : -1;
                // Refuses both unreadable digits, given as -1, and the zero character.
                if (code > 0) {
                    wide.AppendChar(char16_t(code));
                    i += 7;
                    continue;
                }
            } else {
                const char kind = i + 3 < n ? text[i + 3] : 0;
                // Kind 1 carries a Shift_JIS code, which goes through the same table as the raw
                // byte pairs below.
                if (kind == '1' && i + 8 <= n && HexValue(&text[i + 4], 4) >= 0) {
                    wide.AppendChar(ShiftJisToUnicode(uint16_t(HexValue(&text[i + 4], 4))));
                    i += 8;
                } else if (kind >= '2' && kind <= '5') {
                    // These kinds have no table here, so the whole escape is passed over without
                    // writing a character. The limit keeps a cut-off escape from moving the index
                    // past the end.
                    i = std::min(n, i + 8);
                } else {
                    i = std::min(n, i + 5);
                }
                continue;
            }
        }
        // Every other byte by the file's code page: a Japanese file's Shift_JIS pairs and half-width
        // katakana, else Windows-1252, whose accents, degree and plus-minus signs are single bytes.
        if (byte < 0x80) {
            wide.AppendChar(char16_t(byte));
            ++i;
        } else if (gDwgTextCodePage == 932 && IsLeadByte(byte) && i + 1 < n) {
            // The first byte is the high half: 0x88 followed by 0x9F looks up 0x889F. A first byte
            // at the very end of the text has no partner and is read as a single byte further
            // down.
            wide.AppendChar(ShiftJisToUnicode(uint16_t(byte << 8 | static_cast<unsigned char>(text[i + 1]))));
            i += 2;
        } else if (gDwgTextCodePage == 932 && byte >= 0xA1 && byte <= 0xDF) {
            wide.AppendChar(ShiftJisToUnicode(byte));
            ++i;
        } else {
            wide.AppendChar(SingleByteToWide(byte));
            ++i;
        }
    }
}

namespace {

// An empty text counts as blank too.
bool OnlyBlanks(const String& text) {
    for (int i = 0; i < text.Length(); ++i)
        if (text[i] != u' ' && text[i] != u'\t')
            return false;
    return true;
}

} // namespace

// The entity comes back regenerated but without attributes and not yet added, so the caller must
// add or delete it. The decoded text is handed out in wide so that the caller can judge whether
// anything visible is left. Null means that no text entity could be made, and wide is then
// untouched.
TextEntity* DwgMakeImportedText(const OdGePoint3d& at, std::string text, double height, double rotation,
                                const std::string& styleName, String& wide) {
    DrawingEntity* made = nullptr;
    int32_t status = 0;
    MakeTextEntity(&status, KitVec(at), &made);
    auto* entity = dynamic_cast<TextEntity*>(made);
    if (!entity)
        return nullptr;
    if (text.size() > kImportTextBytes)
        text.resize(kImportTextBytes);
    StripLeadingFormatCode(text);
    // The stroke font first, so that a font code in the text can give the system's font instead.
    entity->SetFont(kStrokeFontId);
    const int underline = TranslateTextControlCodes(text, entity);
    SetTextFontStyle(&status, uint8_t(underline), entity);
    wide = String();
    DwgTextToWide(wide, text);
    SetTextString(&status, wide.Text(), entity);
    // A height a text cannot have (none, or past a float's range) leaves the text's own.
    if (height != 0 && std::isfinite(float(std::fabs(height))))
        SetTextHeightDouble(&status, std::fabs(height), entity);
    // The kit's angle is in radians: a quarter turn of 1.5708 becomes 90.
    SetTextAngleDouble(&status, rotation * kImportRadiansToDegrees, entity);
    entity->attributes.subtype = kTextInPlane;
    const OdDbTextStyleTableRecord* style = gImportDatabase ? gImportDatabase->textStyle(styleName) : nullptr;
    // The style's typeface is applied last and so takes precedence over the stroke font and over a
    // font code in the text. A style without a typeface leaves the font chosen above.
    if (style && !style->typeface.empty()) {
        String face;
        face.FromUtf8(style->typeface.c_str());
        entity->SetFont(uint16_t(FontNameToId(face)));
        // The underline found in the text is passed along with the style's flags; bold and
        // underlined gives 1 + 4 = 5.
        entity->SetFontStyle(uint8_t((style->bold ? 1 : 0) | (style->italic ? 2 : 0) | underline));
    }
    entity->Regenerate();
    return entity;
}

namespace {

// The text entity of a kit text, cleaned up, sized, turned and in its style's font; added unless it
// holds nothing but blanks.
void ConvertText(const OdDbEntity& kit, const OdGePoint3d& at, std::string text, double height,
                 double rotation, const std::string& styleName) {
    String wide;
    TextEntity* entity = DwgMakeImportedText(at, std::move(text), height, rotation, styleName, wide);
    if (!entity)
        return;
    // Blankness shows only after the codes are gone, by which time the entity exists and has to be
    // deleted instead of added.
    if (wide.IsEmpty() || OnlyBlanks(wide)) {
        entity->DeleteThis(1);
        return;
    }
    TransferEntityAttributes(kit, entity);
    AddImportedEntity(entity);
}

class OdDbText_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbText& kit = AsKit<OdDbText>(entity);
        ConvertText(kit, kit.position, kit.textString, kit.height, kit.rotation, kit.textStyle);
    }
};

class OdDbMText_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbMText& kit = AsKit<OdDbMText>(entity);
        ConvertText(kit, kit.location, kit.contents, kit.textHeight, kit.rotation, kit.textStyle);
    }
};

// --- dimensions ---

struct ArrowName {
    const char* name;
    int16_t type;
};
// Several names share a type, so the mapping cannot be reversed: Closed, Open and Open30 all give
// 3.
constexpr ArrowName kArrowTypes[] = {
    {"None", 4},        {"Closed", 3},     {"Dot", 7},      {"ClosedBlank", 3}, {"Oblique", 6},
    {"ArchTick", 6},    {"Open", 3},       {"Origin", 8},   {"Open90", 3},      {"Small", 1},
    {"Open30", 3},      {"DotBlank", 8},   {"DotSmall", 7}, {"BoxFilled", 7},   {"BoxBlank", 8},
    {"DatumFilled", 2}, {"DatumBlank", 3}, {"Integral", 5}, {"Origin2", 8},
};

// Comparing the lengths first keeps std::equal within b and stops "Dot" from matching "DotSmall".
bool SameNoCase(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A text of a dimension: the clean-up and the wide form.
String DimensionTextPart(std::string text) {
    // There is no entity to style, so font and size codes vanish and the underline result is not
    // used.
    TranslateTextControlCodes(text, nullptr);
    String wide;
    DwgTextToWide(wide, text);
    return wide;
}

// Text and flag change together: slot 0 takes the fixed text, and the cleared flag tells the
// dimension not to show its measurement.
void SetMainText(DimensionEntity* dimension, const String& text) {
    dimension->SetSubText(0, text.Text());
    dimension->style.showMeasuredValue = 0;
}

} // namespace

// The match ignores case, so "_DOTSMALL" gives 7. An empty or unknown name gives type 2.
int16_t DwgArrowTypeOf(const std::string& blockName) {
    if (blockName.empty())
        return 2;
    // Arrow blocks are stored under their name with a leading underscore.
    const std::string name = blockName[0] == '_' ? blockName.substr(1) : blockName;
    for (const ArrowName& arrow : kArrowTypes)
        if (SameNoCase(name, arrow.name))
            return arrow.type;
    return 2;
}

// The points must be set before this runs, because a length factor makes it regenerate the
// dimension and read the measured text back. The file's own text is applied afterwards and can
// still replace what is set here.
void ImportDimensionStyle(DimensionEntity* dimension, const OdDbDimension& kit) {
    // Without a database the record keeps its default values, and those are applied.
    OdDbDimStyleTableRecord style;
    if (gImportDatabase)
        gImportDatabase->effectiveDimStyle(kit, style);
    dimension->SetArrowLeader(0, true);
    dimension->SetUnits(-1);
    dimension->SetDimLineInside(-1);
    dimension->SetTextPlacement(style.var(kDimTad) != 0 ? 3 : 2);
    const bool zeros = style.var(kDimTzin) != 0;
    dimension->SetTolLeadingZeros(zeros);
    dimension->SetTolTrailingZeros(zeros);
    dimension->SetLinearDecimals(int16_t(style.var(kDimDec)));
    dimension->SetToleranceDecimals(int16_t(style.var(kDimTdec)));
    dimension->SetExtensionGap(style.var(kDimExo), true);
    // The arrow's height follows from its length: a size of 2.5 gives 0.75.
    dimension->SetArrowHeight(0.3 * style.var(kDimAsz), true);
    dimension->SetArrowLength(style.var(kDimAsz), true);
    dimension->SetArrowType(2);
    dimension->SetExtensionOver(style.var(kDimExe), true);
    // The style's variables suppress the extension lines, so zero means that the line is shown.
    dimension->SetWitnessStart(style.var(kDimSe1) == 0);
    dimension->SetWitnessEnd(style.var(kDimSe2) == 0);
    dimension->SetUpperTolerance(style.var(kDimTp));
    dimension->SetLowerTolerance(style.var(kDimTm));
    dimension->SetTolTextSizePct(style.var(kDimTfac));
    dimension->SetFontHeight(style.var(kDimTxt), true);

    // The tolerance type is chosen in order: none gives 1, a negative gap gives 6, and otherwise
    // the lower tolerance decides. Limits of 0.1 and 0.1 give type 3, while 0.1 and 0 give type 2.
    if (style.var(kDimTol) == 0)
        dimension->SetToleranceType(1);
    else if (style.var(kDimGap) < 0)
        dimension->SetToleranceType(6);
    else
        dimension->SetToleranceType(style.var(kDimTm) > 0 ? 3 : 2);
    dimension->SetArrowType(DwgArrowTypeOf(style.arrowBlock));

    const double scale = style.var(kDimScale);
    // A scale of 0 counts as no scale. With a scale of 10 an arrow length of 2.5 becomes 25 and
    // its height 7.5.
    if (scale != 1 && scale != 0) {
        dimension->SetArrowHeight(dimension->GetArrowHeight(true) * scale, true);
        dimension->SetArrowLength(dimension->GetArrowLength(true) * scale, true);
        dimension->SetFontHeight(dimension->GetFontHeight(true) * scale, true);
        dimension->SetExtensionGap(dimension->GetExtensionGap(true) * scale, true);
    }

    const double factor = style.var(kDimLfac);
    if (factor != 1 && factor != 0) {
        // The measured value exists as text only after a regeneration, so this has to come before
        // sub-entity 0 is read.
        dimension->Regenerate();
        const TextEntity* drawn = dimension->GetSubEntity(0);
        String value(drawn && drawn->GetText() ? drawn->GetText() : u"");
        if (value.IsEmpty() || value[0] == u' ')
            return;
        if (dimension->attributes.subtype == kDimAngular)
            value = value.Mid(0, value.Length() - 1);
        int failed = 0;
        double number = value.ToDouble(&failed);
        // A number followed by a blank and more text is tried again up to the blank, so "12.5 mm"
        // is read as 12.5.
        if (failed && value.Find(u' ') > 0) {
            failed = 0;
            number = value.Mid(0, value.Find(u' ')).ToDouble(&failed);
        }
        // A value that does not read as a number keeps the measured text.
        if (failed)
            return;
        String text;
        // A measured 12.5 with the factor 25.4 becomes 317.5, written with the style's decimals.
        // From here on the text is fixed and no longer comes from the measurement.
        FormatReal(number * factor, &text, 1, dimension->GetLinearDecimals());
        SetMainText(dimension, text);
    }
}

// Splits the file's text at the measured-value marker: "2x <> typ" gives the prefix "2x " and the
// suffix " typ". An empty text changes nothing, so the measured value stays.
void ImportDimensionText(DimensionEntity* dimension, const std::string& kitText) {
    const std::string text = kitText.substr(0, kImportDimensionTextBytes);
    const size_t marker = text.find('<');
    // Without a marker the position is npos and the prefix is the whole text.
    const std::string prefix = text.substr(0, marker);
    if (marker == std::string::npos) {
        // The whole text stands in place of the measured value.
        if (!prefix.empty())
            SetMainText(dimension, DimensionTextPart(prefix));
        return;
    }
    size_t after = marker + 1;
    // A lone "<" serves as the marker too; the ">" is skipped when it is there.
    if (after < text.size() && text[after] == '>')
        ++after;
    const std::string suffix = text.substr(after);
    // Around the measured value: the prefix takes the prefix slot, so that the value stays.
    if (!prefix.empty())
        dimension->SetSubText(6, DimensionTextPart(prefix).Text());
    if (!suffix.empty())
        dimension->SetSubText(5, DimensionTextPart(suffix).Text());
}

namespace {

// Selects the closing steps of FinishDimension: a linear dimension updates its first offset before
// each regeneration, an angular one regenerates once, and the others regenerate again after the
// attributes.
enum class Finish { kLinear, kAngular, kOther };

// Expects a dimension whose subtype and points are set, and ends by adding it.
void FinishDimension(DimensionEntity* dimension, const OdDbDimension& kit, Finish finish) {
    // The measured value shows unless the file's text replaces it.
    dimension->SetSubText(0, u"#");
    dimension->style.showMeasuredValue = 1;
    // The style goes before the text, so a text from the file wins over a value scaled by the
    // length factor.
    ImportDimensionStyle(dimension, kit);
    ImportDimensionText(dimension, kit.text);
    if (finish == Finish::kLinear)
        LinearDimension::UpdateFirstOffset(*dimension);
    dimension->Regenerate();
    TransferEntityAttributes(kit, dimension);
    if (finish == Finish::kLinear) {
        LinearDimension::UpdateFirstOffset(*dimension);
        dimension->Regenerate();
    } else if (finish == Finish::kOther) {
        dimension->Regenerate();
    }
    AddImportedEntity(dimension);
}

class OdDbRotatedDimension_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbDimension& kit = AsKit<OdDbDimension>(entity);
        auto* dimension = new LinearDimension();
        const bool aligned = kit.kind == OdDbDimension::kAligned;
        // The aligned kind is tested first, so its rotation plays no part.
        dimension->attributes.subtype = aligned             ? kDimParallel
                                        : kit.rotation == 0 ? kDimHorizontal
                                                            : kDimVertical;
        const Vec3 points[3] = {KitVec(kit.point13), KitVec(kit.point14), KitVec(kit.textPosition)};
        dimension->SetPoints(points, 3);
        FinishDimension(dimension, kit, Finish::kLinear);
    }
};

class OdDbAngularDimension_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbDimension& kit = AsKit<OdDbDimension>(entity);
        auto* dimension = new AngularDimension();
        dimension->attributes.subtype = kDimAngular;
        if (kit.kind == OdDbDimension::kAngular2Line) {
            // Slots 0 to 3 hold two lines as pairs of points, slot 4 the text position and slot 5
            // the remaining point.
            const Vec3 points[6] = {KitVec(kit.point13),  KitVec(kit.point14),      KitVec(kit.point15),
                                    KitVec(kit.defPoint), KitVec(kit.textPosition), KitVec(kit.point16)};
            dimension->SetPoints(points, 6);
        } else {
            // The three-point kind has one vertex, point15, which is repeated as the start of both
            // legs to fill the same six slots.
            const Vec3 points[6] = {KitVec(kit.point15), KitVec(kit.point13),      KitVec(kit.point15),
                                    KitVec(kit.point14), KitVec(kit.textPosition), KitVec(kit.defPoint)};
            dimension->SetPoints(points, 6);
        }
        FinishDimension(dimension, kit, Finish::kAngular);
    }
};

class OdDbRadialDimension_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbDimension& kit = AsKit<OdDbDimension>(entity);
        auto* dimension = new RadialDimension();
        const bool diametric = kit.kind == OdDbDimension::kDiametric;
        dimension->attributes.subtype = diametric ? kDimDiameter : kDimRadialFirst;
        // The prefix goes into slot 6, the slot ImportDimensionText writes, so a prefix from the
        // file's text replaces it.
        dimension->SetSubText(6, diametric ? u"\u00D8 " : u"R ");
        // The dimension measures from its centre: a diameter's lies half way between its chord points.
        const Vec3 chord = KitVec(kit.point15), far = KitVec(kit.defPoint);
        // Chord points at x = 0 and x = 10 put a diameter's centre at x = 5; for a radius defPoint
        // is the centre already.
        const Vec3 centre =
            diametric ? Vec3{(chord.x + far.x) / 2, (chord.y + far.y) / 2, (chord.z + far.z) / 2} : far;
        const Vec3 points[3] = {centre, chord, KitVec(kit.textPosition)};
        dimension->SetPoints(points, 3);
        FinishDimension(dimension, kit, Finish::kOther);
    }
};

class OdDbOrdinateDimension_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbDimension& kit = AsKit<OdDbDimension>(entity);
        auto* dimension = new OrdinateDimension();
        // The two ordinate directions are neighbouring subtypes, so the y form is the first one
        // plus 1.
        dimension->attributes.subtype = kit.ordinateX ? kDimOrdinateFirst : kDimOrdinateFirst + 1;
        const Vec3 points[3] = {KitVec(kit.defPoint), KitVec(kit.point13), KitVec(kit.point14)};
        dimension->SetPoints(points, 3);
        FinishDimension(dimension, kit, Finish::kOther);
    }
};

} // namespace

// The converters are function statics that live until the program ends, so the caller must not
// delete them. Null means that the class is not an annotation, and DwgConverterSet::At then asks
// the surface and reference converters.
OdDbEntity_Dumper* DwgAnnotationConverter(const char* kitClass) {
    static OdDbText_Dumper text;
    static OdDbMText_Dumper mtext;
    static OdDbRotatedDimension_Dumper linear;
    static OdDbAngularDimension_Dumper angular;
    static OdDbRadialDimension_Dumper radial;
    static OdDbOrdinateDimension_Dumper ordinate;
    // One converter can serve two classes because it tells them apart by the entity's kind.
    static const std::map<std::string, OdDbEntity_Dumper*> converters = {
        {"OdDbText", &text},
        {"OdDbMText", &mtext},
        {"OdDbRotatedDimension", &linear},
        {"OdDbAlignedDimension", &linear},
        {"OdDb2LineAngularDimension", &angular},
        {"OdDb3PointAngularDimension", &angular},
        {"OdDbRadialDimension", &radial},
        {"OdDbDiametricDimension", &radial},
        {"OdDbOrdinateDimension", &ordinate},
    };
    const auto found = converters.find(kitClass);
    return found == converters.end() ? nullptr : found->second;
}
