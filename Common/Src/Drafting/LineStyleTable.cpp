// The line style table with its built-in pen styles and the drawing's style record.
#include "Drafting/LineStyleTable.h"

#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/WideText.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Views/WindowTable.h"

#include <algorithm>

// Keeps the pen styles in one global table and moves a drawing's own styles in and out of its
// file. Styles are numbered from 1: the built-in rows fill the first nine places and later ones
// are appended behind them. Writing saves just the styles after the ninth. Reading merges them
// into the table, notes in readMap where each one landed, then renumbers the pens of the entities
// just read, so those entities must already be in gDrawing's list. Lookups by name find nothing
// until the table has been created.
LineStyleTable* gLineStyleTable = nullptr;

namespace {

constexpr int kNameLength = 64;

// The name is a string number, looked up when the table is constructed. Both widths are stored
// because they are separate round values, not conversions of each other.
struct BuiltinStyle {
    uint32_t name;
    uint8_t red, green, blue;
    float inches;
    float millimetres;
    uint8_t lineType;
};

const BuiltinStyle kBuiltinStyles[kBuiltinLineStyles] = {
    {StringNo(4781), 0, 0, 0, 0.01f, 0.35f, 0},      {StringNo(4782), 0, 0, 0, 0.02f, 0.7f, 0},
    {StringNo(4783), 255, 0, 0, 0.016f, 0.5f, 7},    {StringNo(4784), 255, 255, 0, 0.016f, 0.5f, 4},
    {StringNo(4785), 0, 255, 0, 0.01f, 0.35f, 2},    {StringNo(4786), 0, 255, 255, 0.01f, 0.35f, 8},
    {StringNo(4787), 0, 0, 255, 0.01f, 0.35f, 0},    {StringNo(4788), 0, 0, 0, 0.002f, 0.18f, 0},
    {StringNo(4789), 255, 0, 255, 0.005f, 0.25f, 6},
};

// Both branches negate, since a negative width means inches on paper. The first row gives -0.01 in
// inch units and -0.35 / 25.4, about -0.0138, in metric ones.
float BuiltinWidth(const BuiltinStyle& b, bool metric) {
    return metric ? -static_cast<float>(b.millimetres / 25.4) : -b.inches;
}

} // namespace

LineStyle::LineStyle(const char16_t* text) : name(text ? text : u"") {}

bool LineStyle::Equals(const LineStyle& other) const {
    return name.Equals(other.name) && builtin == other.builtin && width == other.width &&
           lineType == other.lineType && lineTypeScale == other.lineTypeScale &&
           reserved1 == other.reserved1 && reserved2 == other.reserved2 && reserved3 == other.reserved3 &&
           reserved4 == other.reserved4;
}

int16_t LineStyle::Write(std::FILE* file, int16_t encoding, int fileVersion) const {
    if (fileVersion < 6)
        return 0;
    // The fields go out in the order LineStyle::Read takes them back, so a change to either
    // sequence must be made in both.
    long start = BeginSizedRecord(file, encoding);
    int16_t version = fileVersion >= 9 ? 2 : 1;
    WriteShortValue(file, encoding, version);
    if (version == 2) {
        WriteCountedString(file, encoding, name);
    } else {
        // Version 1 holds the name as a fixed array of 64 characters; zero-filling keeps the
        // unused tail defined in the file.
        char16_t fixed[kNameLength] = {};
        CopyToWideBuffer(fixed, kNameLength, name);
        WriteWideCharArray(file, encoding, fixed, kNameLength);
    }
    color.Write(file, encoding);
    WriteFloatValue(file, encoding, width);
    WriteByteValue(file, encoding, lineType);
    WriteFloatValue(file, encoding, lineTypeScale);
    WriteByteValue(file, encoding, reserved1);
    WriteByteValue(file, encoding, reserved2);
    WriteFloatValue(file, encoding, reserved3);
    WriteFloatValue(file, encoding, reserved4);
    EndSizedRecord(file, encoding, start);
    return 1;
}

int16_t LineStyle::Read(std::FILE* file, int16_t encoding) {
    ReadRecordSize(file, encoding);
    int16_t version = ReadShortValue(file, encoding);
    if (version != 1 && version != 2)
        return 0;
    // One element more than the 64 stored, so a version 1 name that fills its whole array still
    // ends in a zero.
    char16_t text[kNameLength + 1] = {};
    if (version == 1)
        ReadWideCharArray(file, encoding, text, kNameLength);
    else
        ReadCountedWideText(file, encoding, text, kNameLength + 1);
    text[kNameLength] = 0;
    name = text;
    color.Read(file, encoding);
    width = ReadFloatValue(file, encoding);
    lineType = ReadByteValue(file, encoding);
    lineTypeScale = ReadFloatValue(file, encoding);
    reserved1 = ReadByteValue(file, encoding);
    reserved2 = ReadByteValue(file, encoding);
    reserved3 = ReadFloatValue(file, encoding);
    reserved4 = ReadFloatValue(file, encoding);
    // Old files stored drawing-unit widths as positive numbers; no pixel pen is that thin.
    if (width > 0.0f && width <= 0.02f)
        width = -width;
    return 1;
}

LineStyleTable::LineStyleTable() {
    for (const BuiltinStyle& b : kBuiltinStyles) {
        // The temporary string lasts to the end of this statement, so the pointer is valid while
        // the constructor runs.
        LineStyle* style = new LineStyle(StringRef(b.name).GetString().Text());
        style->builtin = 1;
        style->color.red = b.red;
        style->color.green = b.green;
        style->color.blue = b.blue;
        style->lineType = b.lineType;
        styles.push_back(style);
    }
    SetBuiltinWidths();
}

LineStyleTable::~LineStyleTable() {
    for (LineStyle* style : styles)
        delete style;
    delete readMap;
}

LineStyle* LineStyleTable::At(int n) const {
    return n >= 1 && n <= Count() ? styles[size_t(n - 1)] : nullptr;
}

int16_t LineStyleTable::Add(const String& name, const RgbColor& color, float width, uint8_t lineType,
                            float lineTypeScale) {
    if (Count() >= 255) // pen indices are bytes
        return 0;
    LineStyle* style = new LineStyle(name.Text());
    style->color = color;
    style->width = width;
    style->lineType = lineType;
    style->lineTypeScale = lineTypeScale;
    styles.push_back(style);
    SetDocumentModified(1);
    return 1;
}

int16_t LineStyleTable::Modify(uint8_t userNumber, const char16_t* name, const RgbColor& color, float width,
                               uint8_t lineType, float lineTypeScale) {
    LineStyle* style = userNumber < Count() ? At(userNumber + kBuiltinLineStyles) : nullptr;
    if (!style)
        return 0;
    style->name = name ? name : u"";
    style->builtin = 0;
    style->color = color;
    style->width = width;
    style->lineType = lineType;
    style->lineTypeScale = lineTypeScale;
    SetDocumentModified(1);
    return 1;
}

// User style 1 is style 10, at index 9, so refusing 0 keeps the built-in rows out of reach. The
// style is deleted, which ends any pointer to it obtained from At. Pen indices held by entities
// are not touched here.
int16_t LineStyleTable::Remove(uint8_t userNumber) {
    int n = userNumber + kBuiltinLineStyles;
    if (userNumber == 0 || n > Count())
        return 0;
    delete styles[size_t(n - 1)];
    styles.erase(styles.begin() + (n - 1));
    SetDocumentModified(1);
    return 1;
}

// Relies on the first nine places matching the rows of kBuiltinStyles in order. Widths of later
// styles are left alone.
void LineStyleTable::SetBuiltinWidths() {
    bool metric = IsMetricUnit(-1);
    for (int i = 0; i < kBuiltinLineStyles && i < Count(); ++i)
        styles[size_t(i)]->width = BuiltinWidth(kBuiltinStyles[i], metric);
}

int16_t LineStyleTable::Write(std::FILE* file, int16_t encoding, int fileVersion) const {
    if (fileVersion < 6)
        return 0;
    long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, 1);
    // The built-in styles are not saved. With 12 styles in the table the count is 3, and styles 10
    // to 12 follow.
    int32_t users = std::max(0, Count() - kBuiltinLineStyles);
    WriteLongValue(file, encoding, users);
    for (int n = kBuiltinLineStyles + 1; n <= Count(); ++n) {
        if (const LineStyle* style = At(n))
            style->Write(file, encoding, fileVersion);
        else
            LineStyle(u"unknown").Write(file, encoding, fileVersion);
    }
    EndSizedRecord(file, encoding, start);
    return 1;
}

// The caller gives up the pointer either way: it is deleted on a match and stored otherwise. The
// search starts behind the built-in rows. The result is an index from 0, one less than the style
// number.
int LineStyleTable::FindOrAppend(LineStyle* style) {
    for (int i = kBuiltinLineStyles; i < Count(); ++i) {
        if (styles[size_t(i)]->Equals(*style)) {
            delete style;
            return i;
        }
    }
    styles.push_back(style);
    return Count() - 1;
}

int16_t LineStyleTable::Read(std::FILE* file, int16_t encoding, DrawingEntity* first) {
    ReadRecordSize(file, encoding);
    if (ReadShortValue(file, encoding) != 1)
        return 0;
    // Taken before the count is read, so a failure in reading the count itself also keeps the loop
    // from starting.
    uint32_t failures = ValueReadFailureCount();
    int32_t stored = ReadLongValue(file, encoding);
    delete readMap;
    readMap = new std::vector<int32_t>;
    // Each style takes well over ten bytes, so a count the file cannot hold is damage: stop at the
    // first record that fails rather than allocating for the count.
    for (int32_t i = 0; i < stored && ValueReadFailureCount() == failures; ++i) {
        LineStyle* style = new LineStyle;
        style->Read(file, encoding);
        if (ValueReadFailureCount() != failures || Count() >= 255) {
            delete style;
            break;
        }
        // Entry i tells where the file's user style i landed, whether it was reused or appended.
        readMap->push_back(FindOrAppend(style));
    }
    // Must run while readMap still exists. It also runs after an early stop, when pens without an
    // entry fall back to style 1.
    RemapEntityPens(first);
    delete readMap;
    readMap = nullptr;
    return 1;
}

// Walks from `first` to the end of the list, so it must run once per read: a second pass would
// translate numbers that are already translated. Pens 1 to 9 mean the same in every table and
// stay.
void LineStyleTable::RemapEntityPens(DrawingEntity* first) {
    if (!gDrawing || !first)
        return;
    for (EntityListNode* node = gDrawing->FindNode(first); node; node = node->next) {
        LineAttributes& look = node->entity->attributes.lineAttributes;
        int pen = look.penIndex;
        if (pen <= kBuiltinLineStyles)
            continue;
        size_t slot = size_t(pen - kBuiltinLineStyles - 1);
        // A pen of 12 gives slot 2; if that style landed at index 14, the entity gets style 15.
        int number = readMap && slot < readMap->size() ? 1 + (*readMap)[slot] : 1;
        look.ApplyPen(node->entity, number);
    }
}

void CreateLineStyleTable() {
    if (!gLineStyleTable)
        gLineStyleTable = new LineStyleTable;
}

void DestroyLineStyleTable() {
    delete gLineStyleTable;
    gLineStyleTable = nullptr;
}

// The search runs from style 1, so a built-in style wins over a later one with the same name.
// `number` is left untouched when nothing matches.
LineStyle* FindLineStyleByName(const char16_t* text, uint8_t* number) {
    if (!gLineStyleTable || !text)
        return nullptr;
    for (int n = 1; n <= gLineStyleTable->Count(); ++n) {
        LineStyle* style = gLineStyleTable->At(n);
        if (CompareStringsNoCase(style->name.Text(), text) == 0) {
            if (number)
                *number = uint8_t(n);
            return style;
        }
    }
    return nullptr;
}

// Answers 0 for an unknown name, which is no valid style number.
int LineStyleNumberByName(const char16_t* text) {
    uint8_t number = 0;
    return FindLineStyleByName(text, &number) ? number : 0;
}
