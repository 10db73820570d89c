// The entity context menu: the hit test under the right-clicked pixel, the menu built for the entity's
// kind with its measurements and sub-menus, and the actions of its choices.
#include "Shell/EntityContextMenu.h"

#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextMenus.h"
#include "Drafting/TextStyle.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/ContextMenuActions.h"
#include "Shell/DrawingAreaMenu.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuBuilders.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"

// Finds the entity under a right click, builds a popup fitted to it and runs the choice.
// ShowEntityContextMenu snaps the point, picks in a small box and reads the result from marks in
// attributes.selected, where 4 means picked while unselected and 5 picked while selected.
// MakeEntityContextMenu then assembles the sub-menus and keeps the entity, edge and layer ids in
// an EntityMenu that lives until RunEntityMenuChoice has run. When nothing is picked, the
// drawing-area menu opens instead. Entry i of this table is colour item i + 1.
const RgbColor ContextMenuColors[9] = {{0, 0, 0},     {255, 255, 255}, {255, 0, 0},
                                       {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                                       {0, 0, 255},   {255, 0, 255},   {40, 140, 240}};

String ContextText(uint32_t number) {
    StringRef ref(number);
    return ref.GetString();
}

// The id packs group and number, so n must stay below 256: item 256 of group 5 would have the same
// id as item 0 of group 6.
MenuItem* NewContextItem(int16_t group, int16_t n, const String& text) {
    return new MenuItem(text, group * 256 + n, 0, 0, nullptr, group, n);
}

Menu* NewContextSubmenu(uint32_t title, int16_t group) {
    return new Menu(ContextText(title), group * 256);
}

EntityMenu::EntityMenu() = default;
EntityMenu::~EntityMenu() = default;

namespace {

constexpr int16_t kSolidKindCode = 4;
constexpr int16_t kSurfaceKindCode = 15;
constexpr int16_t kGroupKindCode = 22;

// A number without an item is ignored, so callers may pass one to mean that nothing is checked, as
// BuildFontSubmenu does with 0.
void Check(Menu* menu, int16_t group, int16_t n) {
    if (MenuItem* item = menu->FindItem(group * 256 + n))
        item->SetChecked(true);
}

// "label: value" with a numbered label.
String Measurement(uint32_t label, const String& value) {
    String text = ContextText(label);
    text.Append(u": ");
    text.Append(value);
    return text;
}

String Length(double inches) {
    String out;
    FormatLength(inches, kUnitDrawing, 3, 0, -1, out, true);
    return out;
}

String Angle(double degrees) {
    String out;
    FormatAngleDMS(degrees, &out, 6);
    return out;
}

// Measures over the whole parameter range 0 to 1. The cast is unchecked, so callers must have
// established from Kind() that the entity is a curve.
double CurveLength(DrawingEntity* curve) {
    return static_cast<CurveEntity*>(curve)->GetLength(0.0, 1.0);
}

// The measurement and per-kind items of the entity, or of the picked edge curve in its place.
void AddMeasureItems(PopupMenu& popup, DrawingEntity* entity, CurveEntity* edge) {
    // A picked edge replaces its solid here, so the switch runs on the edge's own kind and the
    // items give the edge's measurements.
    DrawingEntity* measured = edge ? edge : entity;
    const int16_t g = kEntityMenuGroup;
    switch (measured->Kind()) {
    // A line without points has nothing to measure and gets no item.
    case 9:
        if (measured->pointCount > 0)
            popup.AddItem(11, Measurement(618, Length(static_cast<LineEntity*>(measured)->GetTotalLength())));
        break;
    case 10: {
        auto* circle = static_cast<CircleEntity*>(measured);
        // Only a sweep of exactly 360 counts as a full circle; it lists twice the radius, so
        // radius 2 shows 4, and the length around. Any other sweep lists radius, both angles and
        // arc length.
        if (circle->GetSweepAngle() == 360.0) {
            popup.AddItem(11, Measurement(378, Length(2.0 * circle->GetRadius())));
            popup.AddItem(12, Measurement(2114, Length(CurveLength(circle))));
        } else {
            popup.AddItem(11, Measurement(2119, Length(circle->GetRadius())));
            popup.AddItem(12, Measurement(2117, Angle(circle->GetStartAngle())));
            popup.AddItem(13, Measurement(2118, Angle(circle->GetEndAngle())));
            popup.AddItem(14, Measurement(2120, Length(CurveLength(circle))));
        }
        break;
    }
    case 11: {
        const String label = ContextText(254);
        String rho;
        rho.Format(u"%s: %lf", label, static_cast<ConicEntity*>(measured)->rho);
        popup.AddItem(11, rho);
        popup.AddItem(12, Measurement(618, Length(CurveLength(measured))));
        break;
    }
    case 12:
    case 16:
    case 17:
        popup.AddItem(11, Measurement(618, Length(CurveLength(measured))));
        break;
    case 13: {
        auto* ellipse = static_cast<EllipseEntity*>(measured);
        popup.AddItem(11, Measurement(2115, Length(ellipse->majorRadius)));
        popup.AddItem(12, Measurement(2116, Length(ellipse->minorRadius)));
        // Closed means exactly 0 to 360. An ellipse running from 90 to 450 counts as open, so both
        // angles are listed and the length gets the label used for open curves.
        const bool closed = ellipse->startAngle == 0.0 && ellipse->endAngle == 360.0;
        if (!closed) {
            popup.AddItem(13, Measurement(2117, Angle(ellipse->startAngle)));
            popup.AddItem(14, Measurement(2118, Angle(ellipse->endAngle)));
        }
        popup.AddItem(15, Measurement(closed ? 2114 : 618, Length(CurveLength(measured))));
        break;
    }
    case kInfinitePlaneKind:
        if (measured->attributes.subtype == kInfinitePlaneSymbol) {
            popup.AddItem(25, ContextText(4925));
            if (static_cast<InfinitePlaneEntity*>(measured)->flagByte)
                Check(popup.menu, g, 25);
            popup.AddItem(26, ContextText(1769));
        }
        break;
    case kGroupKindCode:
        popup.AddItem(27, ContextText(4218));
        break;
    default:
        break;
    }
}

// The solid's edge curve of the edge id; null for other entities or when none has it.
CurveEntity* FindEdgeCurve(DrawingEntity* entity, int32_t edgeId) {
    if (!entity || entity->Kind() != kSolidKindCode)
        return nullptr;
    auto* solid = static_cast<SolidEntity*>(entity);
    // Has to come before the search, because edge curves still waiting to be made would otherwise
    // be missing from the list.
    solid->MakeWaitingCurves();
    for (int i = 0; i < solid->edgeCurves.GetCount(); ++i) {
        // At gives the address of the stored pointer, hence the double pointer; an entry may
        // itself be null.
        auto* curve = *static_cast<CurveEntity**>(solid->edgeCurves.At(i));
        if (curve && curve->edgeId == edgeId)
            return curve;
    }
    return nullptr;
}

Menu* BuildResolutionSubmenu(DrawingEntity* entity) {
    Menu* menu = NewContextSubmenu(2111, kResolutionMenuGroup);
    static const uint32_t kTexts[] = {StringNo(2106), StringNo(2107), StringNo(2108), StringNo(2109),
                                      StringNo(2110)};
    // In item order, which must match ApplyResolutionChoice: an entity at level 5 gets its mark on
    // item 2. A level outside the table leaves all items unmarked.
    static const int kLevels[] = {4, 5, 3, 2, 1};
    for (int16_t i = 0; i < 5; ++i) {
        menu->AppendItem(NewContextItem(kResolutionMenuGroup, int16_t(i + 1), ContextText(kTexts[i])));
        if (entity->attributes.resolutionLevel == kLevels[i])
            Check(menu, kResolutionMenuGroup, int16_t(i + 1));
    }
    return menu;
}

Menu* BuildColorSubmenu(DrawingEntity* entity) {
    Menu* menu = NewContextSubmenu(1968, kColorMenuGroup);
    static const uint32_t kTexts[] = {StringNo(1969), StringNo(1970), StringNo(1971),
                                      StringNo(1972), StringNo(1973), StringNo(1974),
                                      StringNo(1975), StringNo(1976), StringNo(5646)};
    const RgbColor& own = entity->attributes.lineAttributes.color;
    // Starts at 10, the item for any other colour, and the first match replaces it: 255, 0, 0
    // marks item 3, while 254, 0, 0 matches no entry and keeps 10.
    int16_t marked = 10;
    for (int16_t i = 0; i < 9; ++i) {
        menu->AppendItem(NewContextItem(kColorMenuGroup, int16_t(i + 1), ContextText(kTexts[i])));
        const RgbColor& c = ContextMenuColors[i];
        if (marked == 10 && c.red == own.red && c.green == own.green && c.blue == own.blue)
            marked = int16_t(i + 1);
    }
    menu->AppendItem(NewContextItem(kColorMenuGroup, 10, ContextText(1977)));
    // Done last because item 10 doesn't exist until the line above, and Check skips an item it
    // can't find.
    Check(menu, kColorMenuGroup, marked);
    return menu;
}

// The layers under the pane's parent in tree order, indented by their depth below it.
Menu* BuildLayerSubmenu(DrawingEntity* entity, const LayersPane& pane, std::vector<uint16_t>& ids) {
    Menu* menu = NewContextSubmenu(2112, kLayerMenuGroup);
    ids.clear();
    if (gLayers) {
        // Stops at kMostLayerItems even when more layers follow. That limit must stay below 254,
        // the fixed number of the last item, or a layer would share its id.
        for (uint16_t id = gLayers->FirstLayer(pane.filterTypes, true, pane.parentLayer);
             id != kNoLayer && ids.size() < size_t(kMostLayerItems);
             id = gLayers->NextLayer(id, pane.filterTypes, true, pane.parentLayer)) {
            // IsDescendant is called for the depth it writes, not for its result. A layer directly
            // below the parent has depth 1 and no indent; depth 3 gets two steps, six spaces.
            int depth = 0;
            gLayers->IsDescendant(id, pane.parentLayer, 0, &depth);
            String text;
            for (int i = 1; i < depth; ++i)
                text.Append(u"   ");
            String name;
            text.Append(gLayers->GetLayerName(id, name));
            ids.push_back(id);
            // Taken after the push, so numbering starts at 1 and item n stands for ids[n - 1].
            const auto n = int16_t(ids.size());
            menu->AppendItem(NewContextItem(kLayerMenuGroup, n, text));
            if (id == entity->GetLayer())
                Check(menu, kLayerMenuGroup, n);
        }
    }
    if (!ids.empty())
        menu->AppendSeparator();
    menu->AppendItem(NewContextItem(kLayerMenuGroup, 254, ContextText(1878)));
    return menu;
}

// The font, height and style bits of a text or dimension.
void TextSettings(DrawingEntity* entity, int16_t* font, uint8_t* style, double* height) {
    if (entity->Kind() == kTextKind) {
        auto* text = static_cast<TextEntity*>(entity);
        *font = int16_t(text->GetFont());
        *style = text->GetFontStyle();
        *height = text->GetHeight(nullptr, true);
    } else {
        // Anything that isn't text is treated as a dimension without a check, so only these two
        // kinds may be passed.
        auto* dimension = static_cast<DimensionEntity*>(entity);
        *font = dimension->GetFont();
        *style = dimension->GetFontStyle();
        *height = dimension->GetFontHeight(true);
    }
}

Menu* BuildFontSubmenu(int16_t font) {
    RefreshFontInUseFlags();
    Menu* menu = NewContextSubmenu(3546, kFontMenuGroup);
    String name;
    menu->AppendItem(NewContextItem(kFontMenuGroup, 1, FontIdToName(int16_t(kStrokeFontId), name)));
    // Item numbers equal font list indexes. The loop starts at 2 because the stroke font added
    // above holds item 1, so entries 0 and 1 of the list are not added here.
    for (int i = 2; gFontList && i < gFontList->Count(); ++i)
        menu->AppendItem(NewContextItem(kFontMenuGroup, int16_t(i), String(gFontList->At(i)->name)));
    // Font -1 becomes item 0, which is not in the menu, so no font is checked.
    Check(menu, kFontMenuGroup, int16_t(font == -1 ? 0 : FontIdToMenuIndex(font)));
    return menu;
}

Menu* BuildSizeSubmenu(double height) {
    Menu* menu = CreateTextSizeMenu(kTextSizeMenuGroup);
    int pointItem = 0;
    const int preset = TextSizeMenuItemsFor(height, &pointItem);
    // A height that matches a point size can carry two marks, the point item and its preset.
    // Preset 17 is left unmarked in that case and is checked only when there is no point item.
    if (pointItem) {
        Check(menu, kTextSizeMenuGroup, int16_t(pointItem));
        if (preset != 17)
            Check(menu, kTextSizeMenuGroup, int16_t(preset));
    } else {
        Check(menu, kTextSizeMenuGroup, int16_t(preset));
    }
    return menu;
}

Menu* BuildStyleSubmenu(uint8_t style) {
    Menu* menu = CreateTextStyleMenu(kTextStyleMenuGroup);
    // Style 0 checks item 1 alone. Otherwise bits 0 to 2 map to items 2 to 4, so style 5 (bits 0
    // and 2) checks items 2 and 4.
    if (style == 0)
        Check(menu, kTextStyleMenuGroup, 1);
    for (int16_t bit = 0; bit < 3; ++bit)
        if (style & (1 << bit))
            Check(menu, kTextStyleMenuGroup, int16_t(bit + 2));
    return menu;
}

} // namespace

Menu* BuildConstructionLineSubmenu() {
    Menu* menu = NewContextSubmenu(5340, kConstructionMenuGroup);
    static const uint32_t kTexts[] = {StringNo(5341), StringNo(5342), StringNo(5343), StringNo(5344)};
    for (int16_t i = 0; i < 4; ++i)
        menu->AppendItem(NewContextItem(kConstructionMenuGroup, int16_t(i + 1), ContextText(kTexts[i])));
    return menu;
}

// The entity must not be null; BuildEntityContextMenu returns before this call when it is.
std::unique_ptr<EntityMenu> MakeEntityContextMenu(DrawingEntity* entity, CurveEntity* edge) {
    // Naming a solid may make its result solid, which rebuilds the solid's edge curves: the picked edge
    // is found again by its id afterwards.
    const int32_t edgeId = edge ? edge->edgeId : 0;
    String name;
    GetEntityDisplayName(entity, name);
    // May come back null when the rebuilt solid no longer has that edge; the menu then describes
    // the entity instead.
    if (edge)
        edge = FindEdgeCurve(entity, edgeId);
    auto built = std::make_unique<EntityMenu>();
    built->entity = entity;
    built->edge = edge;
    built->popup = std::make_unique<PopupMenu>(kEntityMenuGroup);
    PopupMenu& popup = *built->popup;
    const int kind = entity->Kind();

    popup.AddItem(1, ContextText(522));
    popup.AddItem(2, ContextText(526));
    popup.AddSeparator();
    popup.AddSubMenu(BuildResolutionSubmenu(entity));
    popup.AddSubMenu(BuildColorSubmenu(entity));
    // Without a layers pane there is no layer sub-menu, and layerIds stays empty.
    if (LayersPane* pane = GetLayersPane(0))
        popup.AddSubMenu(BuildLayerSubmenu(entity, *pane, built->layerIds));
    popup.AddItem(6, ContextText(1731));
    popup.AddItem(7, ContextText(4613));
    popup.AddSeparator();
    // Any nonzero value reads as selected, so the pick marks have to be turned back into 0 or 1
    // before the menu is built; a leftover 4 would show the wrong text.
    popup.AddItem(8, ContextText(entity->attributes.selected ? 4929 : 913));
    if (entity->GetFamily() == 1)
        popup.AddItem(9, ContextText(4200));
    popup.AddSeparator();
    popup.AddItem(10, name);
    AddMeasureItems(popup, entity, edge);

    if (kind == kTextKind || kind == kDimensionKind) {
        int16_t font = 0;
        uint8_t style = 0;
        double height = 0;
        TextSettings(entity, &font, &style, &height);
        popup.AddSeparator();
        popup.AddSubMenu(BuildFontSubmenu(font));
        popup.AddSubMenu(BuildSizeSubmenu(height));
        popup.AddSubMenu(BuildStyleSubmenu(style));
    }
    if (kind == kSolidKindCode) {
        bool combined = false;
        // Called for the combined flag only, which chooses between items 20 and 21 and items 22
        // and 23.
        SolidLinkedResult(entity, &combined);
        popup.AddSeparator();
        if (combined) {
            popup.AddItem(20, ContextText(4614));
            popup.AddItem(21, ContextText(2945));
        } else {
            popup.AddItem(22, ContextText(4615));
            popup.AddItem(23, ContextText(4616));
        }
    }
    // The kind alone decides for single entities; a group needs a search of its members.
    if (CarriesTransparency(kind) || (kind == kGroupKindCode && GroupHasTransparencyTarget(entity))) {
        popup.AddSeparator();
        popup.AddItem(24, ContextText(4726));
        // For a group this reads the group's own option, not those of its members.
        if (entity->displayOption)
            Check(popup.menu, kEntityMenuGroup, 24);
    }
    popup.AddSeparator();
    popup.AddSubMenu(BuildConstructionLineSubmenu());
    return built;
}

void BuildEntityContextMenu(DrawingEntity* entity, CurveEntity* edge, int32_t screenX, int32_t screenY,
                            int32_t windowX, int32_t windowY) {
    if (!entity)
        return;
    std::unique_ptr<EntityMenu> menu = MakeEntityContextMenu(entity, edge);
    int16_t group = 0;
    const int32_t window = gAppState ? gAppState->currentWindow : -1;
    const auto item = int16_t(menu->popup->Show(window, screenX, screenY, -1, &group));
    RunEntityMenuChoice(*menu, group, item, windowX, windowY);
    // Group 0 means the menu closed without a choice, so the object information is left as it is.
    if (group != 0)
        RefreshObjectInfo(0);
}

// Turns the marks back into plain selection states, 4 into 0 and 5 into 1, as it searches. It
// doesn't stop at the first hit: if several pickable entities are marked, all are unmarked and the
// last in list order is returned.
DrawingEntity* TakeMarkedPickEntity() {
    DrawingEntity* taken = nullptr;
    if (!gDrawing)
        return nullptr;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        uint8_t& selected = entity->attributes.selected;
        if ((selected != 4 && selected != 5) || !entity->IsPickable(false))
            continue;
        selected = selected == 5 ? 1 : 0;
        taken = entity;
    }
    return taken;
}

CurveEntity* FindPickedEdge(DrawingEntity* entity) {
    // Record 0 is read only if the selection has room for it. It comes from the latest pick, so
    // this must be called before another pick is made.
    if (!entity || !gSelection || gSelection->Capacity() < 1)
        return nullptr;
    const PickRecord& first = gSelection->Record(0);
    return first.pickKind == kPickEdge ? FindEdgeCurve(entity, first.FirstItem()) : nullptr;
}

namespace {

// Clears the pick marks of every entity, pickable or not: an interrupted pick may leave them anywhere.
void ClearPickMarks() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        uint8_t& selected = node->entity->attributes.selected;
        if (selected == 4 || selected == 5)
            selected = selected == 5 ? 1 : 0;
    }
}

} // namespace

void ShowEntityContextMenu(int32_t x, int32_t y) {
    if (!gAppState || !gSelection)
        return;
    if (gSnapManager) {
        // SnapAtCursor gets a copy because it can write through the pointer; x itself must survive
        // for when no snap is found.
        int32_t sx = x;
        gSnapManager->SnapAtCursor(&sx, y, true);
        // A snap moves the click only if it also has a screen position; a negative screenX keeps
        // the original point.
        if (gSnapManager->GetSnapKind() != SnapNone && gSnapManager->current.screenX >= 0) {
            x = gSnapManager->current.screenX;
            y = gSnapManager->current.screenY;
        }
    }
    const int32_t side = gSnapManager ? gSnapManager->hitRadius : 12;
    // The far sides are written as - side / 2 + side so that odd sizes keep their full width: with
    // side 5 and x 100 the box runs from 98 to 103, where x + side / 2 would end at 102.
    const int32_t box[4] = {x - side / 2, y - side / 2, x - side / 2 + side, y - side / 2 + side};
    // Separate copies, because the conversion overwrites them: the popup needs screen coordinates,
    // while x and y stay in window coordinates for construction lines.
    auto sx = int16_t(x), sy = int16_t(y);
    SYS_WindowToScreen(gAppState->currentWindow, &sx, &sy);
    if (gSnapManager)
        gSnapManager->SetMode(0);

    DrawingEntity* entity = nullptr;
    if (gSelection->PickInBox(gSelection->defaultRequest, box, 1, 4))
        entity = TakeMarkedPickEntity();
    // A pick that a command interrupted takes nothing, and leaves no entity marked.
    ClearPickMarks();
    // The marks are cleared by now, but the edge is still found, since it comes from the pick
    // record and not from the marks.
    CurveEntity* edge = FindPickedEdge(entity);
    if (entity && gSelection->candidateCount > 0)
        BuildEntityContextMenu(entity, edge, sx, sy, x, y);
    else
        ShowDrawingAreaMenu(sx, sy, x, y);
    // Drains the pending mouse messages before returning, and stops early if the frame is gone.
    while (SYS_PumpMouseMessages() != 0 && SYS_FrameExists()) {
    }
}
