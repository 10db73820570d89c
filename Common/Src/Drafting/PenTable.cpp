// The pen table, the current attributes read at start-up and the attribute summary.
#include "Drafting/PenTable.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/AttributeMenus.h"
#include "Drafting/AttributePalettes.h"
#include "Drafting/AttributePopups.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/PolygonFill.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Shell/ToolTable.h"
#include "UserIo/PopupPalette.h"

// Turns preference keys into the pen table and the attributes new entities take, and condenses a
// selection into values with flags for where they differ. LoadDefaultPen sets the current pen,
// table, arrows, popups, dimension pen and fill in that order, then ends with ReloadPenTable so
// that the menus and palettes show the result. AttributeSummary starts from the current
// attributes, or from the dimension defaults in dimension mode, and folds in one entity at a time,
// with the Takes functions deciding what each entity contributes. Its Apply queries test the
// dimension mode again at the moment they are called.
PenTableEntry gPenTable[kPenTableSize];
LineAttributes gDimensionPen;

namespace {

struct DefaultPen {
    double metric; // millimetres
    const char16_t* metricLabel;
    double imperial; // inches
    const char16_t* imperialLabel;
};

// Each row holds one metric and one imperial pen that share a number but are not conversions of
// each other: row four pairs 0.50 mm, about 0.0197 inches, with 0.016 inches.
const DefaultPen kDefaultPens[kPenTableSize] = {
    {0.18, u"0.18mm", 0.002, u"0.002\""}, {0.25, u"0.25", 0.005, u"0.005"}, {0.35, u"0.35", 0.010, u"0.010"},
    {0.50, u"0.50", 0.016, u"0.016"},     {0.70, u"0.70", 0.020, u"0.020"}, {1.00, u"1.00", 0.032, u"0.032"},
    {1.40, u"1.40", 0.040, u"0.040"},     {2.00, u"2.00", 0.050, u"0.050"},
};

String UserPreferencesPath() {
    String path;
    GetSystemFilePath(kUserSettingsFolder, 0, &path);
    return path;
}

// Falls back to a fixed blue while the preferences manager or its colour group does not exist yet,
// so callers get a usable colour at any stage of start-up.
RgbColor ForegroundColor() {
    if (gPrefsManager && gPrefsManager->colorGroup)
        return gPrefsManager->colorGroup->foreground;
    return RgbColor{40, 140, 240};
}

// On failure `out` is left untouched. LoadDefaultPen relies on this where it ignores the result:
// it puts the fallback colour into the variable first and lets a stored colour replace it.
bool ReadColor(const char16_t* section, const char16_t* key, const char16_t* path, RgbColor& out) {
    uint8_t r = 0, g = 0, b = 0;
    if (!IniGetColor(section, key, &r, &g, &b, path))
        return false;
    out = RgbColor{r, g, b};
    return true;
}

bool InDimensionMode() {
    return IsDimensionToolCurrent();
}

} // namespace

// The stored float is widened and compared without tolerance, so w has to come from the same float
// value. A width of 0.25 matches 0.25, but a width stored from 0.1 does not match the double 0.1.
bool PenTableEntry::HasWidth(const PenTableEntry* entry, double w) {
    return entry && w >= 0.0 && double(entry->width) == w;
}

// The key's text becomes the pen's label and its value the width, read in the drawing's unit and
// stored in inches. The table is emptied first, so entries beyond the last usable key stay free
// with number 0.
void LoadPenTable(const char16_t* iniPath) {
    String userPath;
    if (!iniPath) {
        userPath = UserPreferencesPath();
        iniPath = userPath.Text();
    }
    bool metric = IsMetricUnit(-1);
    const char16_t* section = metric ? u"MetricPens" : u"ImperialPens";
    for (PenTableEntry& entry : gPenTable) {
        entry.number = 0;
        entry.width = 0.0f;
        entry.label.Clear();
    }
    int filled = 0;
    String keys, key;
    IniListKeys(section, &keys, iniPath);
    int32_t position = 0;
    // Stops at the eighth usable pen; later keys are ignored.
    for (bool more = IniFirstListItem(keys.Text(), &key, &position); more && filled < kPenTableSize;
         more = IniNextListItem(keys.Text(), &key, &position)) {
        double value = IniGetReal(section, key.Text(), 0.0, iniPath);
        // A key without a positive value takes up no entry and no number: with values 0.25, 0 and
        // 0.5 the table gets pens 1 and 2, not 1 and 3. The negated test also turns away a NaN.
        if (!(value > 0.0))
            continue;
        PenTableEntry& entry = gPenTable[filled++];
        // `filled` has already been advanced here, so the entry at index 0 gets number 1.
        entry.number = int16_t(filled);
        entry.width = float(UnitToInches(value, -1));
        entry.label = key;
    }
    // One usable key is enough to keep the defaults out; the two sets are never mixed.
    if (filled > 0)
        return;
    for (int i = 0; i < kPenTableSize; ++i) {
        const DefaultPen& pen = kDefaultPens[i];
        gPenTable[i].number = int16_t(i + 1);
        // Widths end up in inches for both systems: the metric 0.50 becomes 0.50 / 25.4, about
        // 0.0197, while the imperial 0.020 is already in inches.
        gPenTable[i].width =
            float(metric ? UnitToInches(pen.metric, kUnitMillimetre) : UnitToInches(pen.imperial, kUnitInch));
        gPenTable[i].label = metric ? pen.metricLabel : pen.imperialLabel;
    }
}

// Free entries carry number 0, so the first test keeps a search for pen 0 from returning one of
// them. The pointer leads into the table itself, whose contents change at the next load.
PenTableEntry* FindPen(int number) {
    for (PenTableEntry& entry : gPenTable)
        if (entry.number != 0 && entry.number == number)
            return &entry;
    return nullptr;
}

// An unknown number gives 0.0, the same width a free entry has, so callers can treat 0 as no pen.
double GetPenWidth(int number) {
    const PenTableEntry* entry = FindPen(number);
    return entry ? entry->width : 0.0;
}

const char16_t* GetPenLabel(int number, char16_t* buffer, int length) {
    const PenTableEntry* entry = FindPen(number);
    if (!entry || entry->label.IsEmpty() || entry->width == 0.0f)
        return nullptr;
    // Without a buffer the caller gets the table's own text, which is good only until the table is
    // loaded again; pass a buffer to keep the label longer.
    if (!buffer)
        return entry->label.Text();
    if (length <= 0)
        return nullptr;
    CopyToWideBuffer(buffer, length, entry->label);
    return buffer;
}

bool PenWidthIs(int number, double w) {
    return PenTableEntry::HasWidth(FindPen(number), w);
}

// The table has to be rebuilt before the menu texts and palettes are refreshed, since they present
// its contents.
void ReloadPenTable() {
    LoadPenTable(nullptr);
    SetPenMenuTexts(189, 1);
    UpdateAttributePalettes(1);
}

void LoadDefaultPen(const char16_t* iniPath) {
    String userPath;
    if (!iniPath) {
        userPath = UserPreferencesPath();
        iniPath = userPath.Text();
    }
    // Without an application state there is nowhere to store the attributes, so the function
    // leaves before it touches the pen table or the dimension pen.
    if (!gAppState)
        return;
    LineAttributes& current = gAppState->lineAttributes;
    const char16_t* pen = u"DefaultPen";
    RgbColor penColor = current.color;
    // The current value serves as the default, so a missing key keeps the present pen. A nonzero
    // style takes the whole look from that pen, and only style 0 reads pattern, scale, weight and
    // colour from their own keys.
    int16_t style = IniGetShort(pen, u"PenStyle", current.penIndex, nullptr, iniPath);
    if (style != 0) {
        current.ApplyPen(nullptr, style);
        penColor = current.color;
    } else {
        current.SetLineType(IniGetShort(pen, u"PenPattern", current.lineType, nullptr, iniPath));
        current.SetLineTypeScale(IniGetReal(pen, u"PenPatScale", current.lineTypeScale, iniPath));
        current.SetWidth(IniGetReal(pen, u"PenWeight", current.lineWidth, iniPath));
        if (!ReadColor(pen, u"PenColor", iniPath, penColor))
            penColor = ForegroundColor();
    }
    LoadPenTable(iniPath);

    current.SetStartArrow(
        IniGetShort(pen, u"PenArrowStartStyle", int16_t(current.GetStartArrow()), nullptr, iniPath));
    current.SetStartArrowFlag(IniGetBool(pen, u"PenArrowStartShow", current.GetStartArrowFlag(), iniPath));
    current.SetEndArrow(
        IniGetShort(pen, u"PenArrowEndStyle", int16_t(current.GetEndArrow()), nullptr, iniPath));
    current.SetEndArrowFlag(IniGetBool(pen, u"PenArrowEndShow", current.GetEndArrowFlag(), iniPath));
    current.SetArrowLength(IniGetReal(pen, u"PenArrowLength", current.arrowLength, iniPath));
    current.SetArrowWidth(IniGetReal(pen, u"PenArrowWidth", current.arrowWidth, iniPath));

    BuildFillPatternPopup();
    BuildColorPopups();
    // The colour is held in penColor until the colour popups are built, and only then made
    // current.
    gAppState->SetCurrentColor(penColor);

    // The dimension pen starts from the foreground colour, not from the current pen's, and keeps
    // its own weight when none is stored.
    RgbColor dimColor = ForegroundColor();
    ReadColor(u"DefaultDimPen", u"PenColor", iniPath, dimColor);
    gDimensionPen.color = dimColor;
    gDimensionPen.lineWidth =
        float(IniGetReal(u"DefaultDimPen", u"PenWeight", gDimensionPen.lineWidth, iniPath));

    // Without a stored fill colour the fill keeps the colour it has.
    RgbColor fill = gAppState->fillColor;
    ReadColor(u"DefaultFill", u"FillColor", iniPath, fill);
    gAppState->SetFillColor(fill);
    // Unlike the fill colour, a missing pattern key does not keep the present pattern but selects
    // pattern 0.
    SetCurrentFillPattern(IniGetShort(u"DefaultFill", u"FillPattern", 0, nullptr, iniPath));

    ReloadPenTable();
    RefreshLineTypeMenuTexts();
}

// A tool bar that cannot be found counts as not being in dimension mode, so callers then work with
// the ordinary pen attributes.
bool IsDimensionToolCurrent() {
    PopupPalette* toolBar = nullptr;
    if (!FindPopupPalette(kToolBarGroup, &toolBar) || !toolBar)
        return false;
    int16_t tool = -1, doubleClick = 0;
    toolBar->GetCurrentTool(&tool, &doubleClick);
    return tool == kDimensionToolBarCell;
}

bool TakesArrowFlags(DrawingEntity* e) {
    return e && e->GetFamily() == 1;
}

// Dimensions have arrowheads but no start and end flags, which is why this test is wider than
// TakesArrowFlags.
bool TakesArrows(DrawingEntity* e) {
    return e && (e->GetFamily() == 1 || e->Kind() == kDimensionKind);
}

// The three kind lists are nested: what takes a line type also takes a pen style, and what takes a
// pen style also takes a width. Kind 37 has pen style and width but no line type; kinds 15 and 33
// have width only.
bool TakesWidth(DrawingEntity* e) {
    if (!e)
        return false;
    int k = e->Kind();
    return e->GetFamily() == 1 || k == 4 || k == 7 || k == 15 || k == 22 || k == 33 || k == 37;
}

bool TakesLineType(DrawingEntity* e) {
    if (!e)
        return false;
    int k = e->Kind();
    return e->GetFamily() == 1 || k == 4 || k == 7 || k == 22;
}

bool TakesPenStyle(DrawingEntity* e) {
    if (!e)
        return false;
    int k = e->Kind();
    return e->GetFamily() == 1 || k == 4 || k == 7 || k == 22 || k == 37;
}

bool IsFillable(DrawingEntity* e) {
    return e && (e->Kind() == kPolygonKind || e->Kind() == kGroupKind);
}

// List order decides which entity is first, not the order in which entities were selected. A
// missing drawing gives null, as an empty selection does.
DrawingEntity* FirstSelectedEntity(bool needArrows) {
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e->attributes.selected && e->IsPickable(true) && (!needArrows || TakesArrows(e)))
            return e;
    }
    return nullptr;
}

DrawingEntity* FirstSelectedWidthEntity() {
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e->attributes.selected && e->IsPickable(true) && TakesWidth(e))
            return e;
    }
    return nullptr;
}

// Reset comes first so that an empty selection leaves the current attributes as the summary's
// values, with count 0.
AttributeSummary::AttributeSummary(bool fromSelection) {
    Reset();
    if (fromSelection)
        AddSelection();
}

// Loads the values shown while nothing is summarised. The dimension defaults are written into a
// local copy, so the application's own attributes stay as they are.
void AttributeSummary::Reset() {
    count = 0;
    penStyleSeen = penStyleDiffers = colorDiffers = widthSeen = widthDiffers = 0;
    lineTypeSeen = lineTypeDiffers = lineTypeScaleDiffers = 0;
    arrowsSeen = arrowStyleDiffers = arrowLengthDiffers = arrowWidthDiffers = 0;
    arrowFlagsSeen = startShownDiffers = endShownDiffers = 0;
    fillSeen = fillColorDiffers = fillPatternDiffers = 0;
    LineAttributes current;
    if (gAppState)
        current = gAppState->lineAttributes;
    if (InDimensionMode()) {
        // The dimension defaults: the dimension pen's colour, width and scale; no pen or line type.
        current.color = gDimensionPen.color;
        current.lineWidth = gDimensionPen.lineWidth;
        current.lineTypeScale = gDimensionPen.lineTypeScale;
        current.penIndex = 0;
        current.lineType = 0;
        current.SetStartArrowFlag(false);
        current.SetEndArrowFlag(false);
        // The arrowheads of dimension mode are the default dimension style's terminator and sizes.
        current.SetStartArrow(gDefaultDimStyle.arrowType);
        current.arrowLength = float(gDefaultDimStyle.arrowLength);
        current.arrowWidth = float(gDefaultDimStyle.arrowHeight);
    }
    penStyle = current.penIndex;
    color = current.color;
    width = current.lineWidth;
    lineType = current.lineType;
    lineTypeScale = current.lineTypeScale;
    // The start arrow alone stands for the arrow style, here and in AddEntity; a different end
    // arrow is not reported.
    arrowStyle = uint8_t(current.GetStartArrow());
    arrowLength = current.arrowLength;
    arrowWidth = current.arrowWidth;
    startShown = current.GetStartArrowFlag();
    endShown = current.GetEndArrowFlag();
    fillColor = gAppState ? gAppState->fillColor : RgbColor();
    fillPattern = gCurrentFillPattern;
}

void AttributeSummary::AddSelection() {
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
        if (node->entity->attributes.selected)
            AddEntity(node->entity);
}

// The first entity that takes an attribute supplies its value, and later ones are compared with
// that value, not with their predecessor. Widths 0.01, 0.02 and 0.01 leave width at 0.01 with
// widthDiffers set, and a flag once set stays set until Reset.
void AttributeSummary::AddEntity(DrawingEntity* e) {
    if (!e)
        return;
    const LineAttributes& look = e->attributes.lineAttributes;
    // Colour belongs to every entity, so the count tells the first one; the other attributes need
    // their own seen flags because the first entity may not carry them. This must be read before
    // the count goes up.
    bool first = count == 0;
    ++count;
    if (first)
        color = look.color;
    else if (look.color.Differs(color))
        colorDiffers = 1;
    // Text adds its colour and its count only. A selection of nothing but text thus has count 1
    // and no seen flags, which makes WidthApplies false.
    if (e->Kind() == kTextKind)
        return;
    if (IsFillable(e))
        fillSeen = 1;
    if (TakesArrows(e)) {
        uint8_t s = uint8_t(look.GetStartArrow());
        if (!arrowsSeen) {
            arrowsSeen = 1;
            arrowStyle = s;
            arrowLength = look.arrowLength;
            arrowWidth = look.arrowWidth;
        } else {
            arrowStyleDiffers |= s != arrowStyle;
            arrowLengthDiffers |= look.arrowLength != arrowLength;
            arrowWidthDiffers |= look.arrowWidth != arrowWidth;
        }
    }
    if (TakesArrowFlags(e)) {
        int16_t start = look.GetStartArrowFlag(), end = look.GetEndArrowFlag();
        if (!arrowFlagsSeen) {
            arrowFlagsSeen = 1;
            startShown = start;
            endShown = end;
        } else {
            startShownDiffers |= start != startShown;
            endShownDiffers |= end != endShown;
        }
    }
    if (TakesPenStyle(e)) {
        if (!penStyleSeen) {
            penStyleSeen = 1;
            penStyle = look.penIndex;
        } else {
            penStyleDiffers |= look.penIndex != penStyle;
        }
    }
    if (TakesLineType(e)) {
        if (!lineTypeSeen) {
            lineTypeSeen = 1;
            lineType = look.lineType;
        } else {
            lineTypeDiffers |= look.lineType != lineType;
        }
    }
    if (TakesWidth(e)) {
        if (!widthSeen) {
            widthSeen = 1;
            width = look.lineWidth;
            // The line type scale travels with the width, so it is compared for entities that take
            // a width even when they take no line type.
            lineTypeScale = look.lineTypeScale;
        } else {
            widthDiffers |= look.lineWidth != width;
            lineTypeScaleDiffers |= look.lineTypeScale != lineTypeScale;
        }
    }
}

// An attribute applies when nothing is summarised, since the current attributes are then meant, or
// when at least one summarised entity carries it.
bool AttributeSummary::PenStyleApplies() const {
    return !InDimensionMode() && (count == 0 || penStyleSeen);
}
bool AttributeSummary::LineTypeApplies() const {
    return !InDimensionMode() && (count == 0 || lineTypeSeen);
}
bool AttributeSummary::ArrowFlagsApply() const {
    return !InDimensionMode() && (count == 0 || arrowFlagsSeen);
}
bool AttributeSummary::FillApplies() const {
    return !InDimensionMode() && (count == 0 || fillSeen);
}
bool AttributeSummary::HatchApplies() const {
    return !InDimensionMode();
}
// Width and arrows have no dimension mode test, because Reset supplies values for both from the
// dimension defaults.
bool AttributeSummary::WidthApplies() const {
    return widthSeen || count == 0;
}
bool AttributeSummary::ArrowsApply() const {
    return arrowsSeen || count == 0;
}
// A mixed selection matches no style at all, so no single style is reported as the current one.
bool AttributeSummary::IsArrowStyle(int s) const {
    return ArrowsApply() && !arrowStyleDiffers && arrowStyle == s;
}
bool AttributeSummary::StartArrowShown() const {
    return ArrowFlagsApply() && !startShownDiffers && startShown != 0;
}
bool AttributeSummary::EndArrowShown() const {
    return ArrowFlagsApply() && !endShownDiffers && endShown != 0;
}
