// The attribute menus: what each item sets, on the selection in one undo group or on the current
// attributes (then written to the user's preferences), and the refresh of their checks and labels.
#include "Drafting/AttributeMenus.h"

#include "Drafting/ArrowSizesDialog.h"
#include "Drafting/AttributePalettes.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/LineStyleDialogs.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/PenTable.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/PolygonFill.h"
#include "Drafting/TextSizeDialog.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <functional>
#include <vector>

namespace {

// Carries out picks from the attribute menus and keeps their checks, labels and enabled states
// current. OnAttributeMenu routes a group and item to a handler, which finds a target: the
// selected entities, changed inside one undo group, or else the current look or the dimension
// defaults, which are then written to the preferences. Selection changes reach the menus through
// AttributeUndoGroup and UpdateAttributePalettes, changes of the current settings through
// RefreshAttributeMenus; both end in UpdateAttributeMenus. Handlers and update functions address
// the same entries by number, so their item numbers must change together.
constexpr int16_t kAttributeMenu = 134;
constexpr int16_t kPenStyleMenu = 187;
constexpr int16_t kColorMenu = 188;
constexpr int16_t kWidthMenu = 189;
constexpr int16_t kLineTypeMenu = 190;
constexpr int16_t kArrowMenu = 191;
constexpr int16_t kFillColorMenu = 192;
constexpr int16_t kFillPatternMenu = 147;
constexpr int16_t kDeleteStyleMenu = 207;
constexpr int16_t kEditStyleMenu = 208;

// Items 1 to 8 of the colour menus.
const RgbColor kMenuColors[8] = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0}, {255, 255, 0},
                                 {0, 255, 0}, {0, 255, 255},   {0, 0, 255}, {255, 0, 255}};
// The arrow style of items 1 to 13 of the arrowhead menu.
const int kArrowStyles[13] = {1, 2, 3, 12, 4, 13, 5, 6, 7, 8, 9, 10, 11};
// The fill pattern of items 1 to 9 of the fill-pattern menu.
const int kFillPatterns[9] = {0, 1, 4, 8, 27, 28, 26, 11, 14};

// With nothing selected, a true result sends colour, width, arrow style and arrow size to the
// dimension defaults instead of the current look. Line type and the arrow on/off items do not ask
// it.
bool AttributeDimensionMode() {
    return IsDimensionToolCurrent();
}

String AttributePreferencesPath() {
    String path;
    GetSystemFilePath(kUserSettingsFolder, 0, &path);
    return path;
}

// Dereferences gAppState without a test; OnAttributeMenu returns early when it is null, and other
// callers need the same guard.
LineAttributes& CurrentLook() {
    return gAppState->lineAttributes;
}

// Narrows the value to 16 bits before writing it, so only numbers in the int16_t range come back
// unchanged.
void PutPenShort(const char16_t* section, const char16_t* key, int value) {
    IniPutShort(section, key, int16_t(value), AttributePreferencesPath().Text());
}
void PutPenReal(const char16_t* section, const char16_t* key, double value) {
    IniPutReal(section, key, value, AttributePreferencesPath().Text());
}
void PutPenColor(const char16_t* section, const char16_t* key, const RgbColor& c) {
    IniPutColor(section, key, c.red, c.green, c.blue, AttributePreferencesPath().Text());
}
// Stores penIndex as it stands at the call, so handlers call it after they have changed the
// current look, not before.
void PutCurrentPenStyle() {
    PutPenShort(u"DefaultPen", u"PenStyle", CurrentLook().penIndex);
}

void BeepFourTimes() {
    for (int i = 0; i < 4; ++i)
        SYS_Beep();
}

bool IsAttributeTarget(DrawingEntity* e, bool pickableMembers) {
    return e->attributes.selected && e->IsPickable(pickableMembers);
}

// The selected entities (pickable with the flag), in drawing order.
void ForEachAttributeTarget(const std::function<void(DrawingEntity*)>& visit, bool pickableMembers = true) {
    if (!gDrawing)
        return;
    // The targets are gathered before the first visit, so a visit may change the drawing's list or
    // the selection without disturbing the walk.
    std::vector<DrawingEntity*> selected;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity && IsAttributeTarget(node->entity, pickableMembers))
            selected.push_back(node->entity);
    for (DrawingEntity* e : selected)
        visit(e);
}

// The walk does not stop at the first match, but the || keeps `wanted` from being called again
// once one entity has answered true.
bool AnyAttributeTarget(const std::function<bool(DrawingEntity*)>& wanted) {
    bool found = false;
    ForEachAttributeTarget([&](DrawingEntity* e) { found = found || wanted(e); });
    return found;
}

// Undo of the attributes, the group's members too when asked, then the change between an erase and a
// draw.
void ChangeEntityAttribute(DrawingEntity* e, bool withMembers,
                           const std::function<void(DrawingEntity*)>& change) {
    // The undo record has to come before the change, since it keeps the old attributes. A group
    // records its members as well, because a change such as SetColor on the group may reach them.
    e->RecordUndo(3, 0);
    if (withMembers && e->Kind() == kGroupKind)
        RecordMemberAttributes(static_cast<GroupEntity*>(e));
    // Erased while the old attributes are still in place; after the change the entity would be
    // erased with a look it was not drawn with.
    e->Display(0);
    change(e);
    e->Display(1);
}

// Runs the body between BeginUndo and EndUndo, so that the records it makes are undone as one step
// under the given text. The closing palette update also refreshes the menus, which is why handlers
// return right after this call without RefreshAttributeMenus.
void AttributeUndoGroup(uint32_t text, const std::function<void()>& body) {
    BeginUndo(StringRef(text).GetText());
    body();
    EndUndo();
    UpdateAttributePalettes(1);
}

// Items 1 to 8 come from the fixed table, item 9 from entry 10 of the named colours. Another item
// gives a default RgbColor and false; `out` is written in every case, so OnColorItem can ignore
// the result.
bool MenuColorOfItem(int item, RgbColor* out) {
    if (item >= 1 && item <= 8) {
        *out = kMenuColors[item - 1];
        return true;
    }
    if (item == 9) {
        *out = RgbColor{};
        // Without a named colour table item 9 still counts as a colour and stays at the default
        // RgbColor.
        if (gNamedColors)
            gNamedColors->GetRGB(*out, 10, nullptr);
        return true;
    }
    *out = RgbColor{};
    return false;
}

// Flips the flag of each target by itself, so a mixed selection stays mixed: one entity with the
// arrow on and one with it off become off and on. The current look is touched only when no target
// takes arrows.
void ToggleArrowShown(bool start) {
    if (AnyAttributeTarget(TakesArrows)) {
        AttributeUndoGroup(start ? StringNo(932) : StringNo(933), [&] {
            ForEachAttributeTarget([&](DrawingEntity* e) {
                // Dimensions keep their arrow settings in their own style, not in these flags, and
                // are passed over.
                if (e->Kind() == kDimensionKind || !TakesArrowFlags(e))
                    return;
                ChangeEntityAttribute(e, false, [&](DrawingEntity* x) {
                    LineAttributes& a = x->attributes.lineAttributes;
                    if (start)
                        a.SetStartArrowFlag(!a.GetStartArrowFlag());
                    else
                        a.SetEndArrowFlag(!a.GetEndArrowFlag());
                });
            });
        });
        return;
    }
    LineAttributes& a = CurrentLook();
    if (start) {
        a.SetStartArrowFlag(!a.GetStartArrowFlag());
        RefreshAttributeMenus();
        IniPutBool(u"DefaultPen", u"PenArrowStartShow", a.GetStartArrowFlag(),
                   AttributePreferencesPath().Text());
    } else {
        a.SetEndArrowFlag(!a.GetEndArrowFlag());
        RefreshAttributeMenus();
        IniPutBool(u"DefaultPen", u"PenArrowEndShow", a.GetEndArrowFlag(), AttributePreferencesPath().Text());
    }
}

// Lets the dialog edit a working copy, so Cancel leaves both entities and defaults untouched. The
// copy starts from the first target that takes arrows, or else from the dimension defaults or the
// current look, and on OK goes back to the same kind of place.
void EditArrowSizes() {
    DrawingEntity* first = nullptr;
    ForEachAttributeTarget([&](DrawingEntity* e) {
        if (!first && TakesArrows(e))
            first = e;
    });
    LineAttributes work = CurrentLook();
    if (first && first->Kind() == kDimensionKind) {
        auto* dimension = static_cast<DimensionEntity*>(first);
        // A dimension holds its head size in its style, where arrowHeight plays the part that
        // arrowWidth has in LineAttributes.
        work.arrowLength = float(dimension->style.arrowLength);
        work.arrowWidth = float(dimension->style.arrowHeight);
    } else if (first) {
        // For an entity other than a dimension the dialog shows the stored size times the view
        // scale: a length of 0.25 at scale 2 appears as 0.5.
        const double s = GetEntityViewScale(first, 0);
        work = first->attributes.lineAttributes;
        work.arrowLength = float(work.arrowLength * s);
        work.arrowWidth = float(work.arrowWidth * s);
    } else if (AttributeDimensionMode()) {
        work.arrowLength = float(gDefaultDimStyle.arrowLength);
        work.arrowWidth = float(gDefaultDimStyle.arrowHeight);
    }
    ArrowSizesDialog dialog(&work, nullptr, 0, kModal);
    dialog.SetText(StringRef(3543).GetText());
    // OnOkButton ends a dialog with 1, so another result means that the sizes were not confirmed.
    if (dialog.RunModal() != 1)
        return;
    if (first) {
        AttributeUndoGroup(StringNo(934), [&] {
            ForEachAttributeTarget([&](DrawingEntity* e) {
                if (!TakesArrows(e))
                    return;
                // The scale is taken anew for each entity, because one dialog value can mean
                // different stored sizes: 0.5 becomes 0.25 at scale 2 and 0.125 at scale 4.
                const double s = GetEntityViewScale(e, 0);
                e->Display(0);
                if (e->Kind() == kDimensionKind) {
                    // Dimensions use undo kind 7 where other entities use 3, since their style
                    // changes rather than their line attributes. Regenerate then rebuilds the
                    // dimension from the new style before it is drawn again.
                    e->RecordUndo(7, 0);
                    auto* dimension = static_cast<DimensionEntity*>(e);
                    dimension->style.arrowLength = work.arrowLength / s;
                    dimension->style.arrowHeight = work.arrowWidth / s;
                    e->Regenerate();
                } else {
                    e->RecordUndo(3, 0);
                    e->attributes.lineAttributes.arrowLength = float(work.arrowLength / s);
                    e->attributes.lineAttributes.arrowWidth = float(work.arrowWidth / s);
                }
                e->Display(1);
            });
        });
    } else if (AttributeDimensionMode()) {
        gDefaultDimStyle.arrowLength = work.arrowLength;
        gDefaultDimStyle.arrowHeight = work.arrowWidth;
        gDefaultDimStyle.Save(u"DefaultDim", AttributePreferencesPath().Text());
    } else {
        CurrentLook().arrowLength = work.arrowLength;
        CurrentLook().arrowWidth = work.arrowWidth;
        PutPenReal(u"DefaultPen", u"PenArrowLength", work.arrowLength);
        PutPenReal(u"DefaultPen", u"PenArrowWidth", work.arrowWidth);
    }
}

void OnMainAttributeItem(int item) {
    switch (item) {
    case 6:
    case 7:
        ToggleArrowShown(item == 6);
        break;
    case 8:
        EditArrowSizes();
        break;
    case 13:
        HatchSelectedShapes();
        break;
    default:
        break;
    }
}

// Items 5 to 13 are the built-in styles and items from 15 on the user's styles. ApplyPenStyle adds
// 1 to its index, so item 5 applies style 1 and item 24 applies style 10, matching the 14 + n
// numbering in UpdatePenStyleMenu.
void OnPenStyleItem(int item) {
    if (item == 1) {
        RunPenStyleDialog(0);
        RefreshAttributeMenus();
    } else if (item >= 5 && item <= 13) {
        ApplyPenStyle(item - 5);
    } else if (item >= 15) {
        ApplyPenStyle(item - 15);
    }
}

// Every entity whose pen index is above `removed` numbers the style that moved down into its place.
void RenumberPensAfterRemoval(int removed) {
    // Walks the whole drawing, not just the selection, because any entity may refer to a style by
    // number. After removal of style 11, an index of 11 becomes 0, 12 becomes 11 and 10 stays.
    // Only the index changes; colour and width are kept.
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        LineAttributes& a = node->entity->attributes.lineAttributes;
        if (a.penIndex == removed)
            a.penIndex = 0;
        else if (a.penIndex > removed)
            --a.penIndex;
    }
    // The current look refers to styles by the same numbers and has to follow the same rule, or
    // the next entity drawn would carry the wrong style.
    if (gAppState) {
        LineAttributes& a = CurrentLook();
        if (a.penIndex == removed)
            a.penIndex = 0;
        else if (a.penIndex > removed)
            --a.penIndex;
    }
}

// The item counts the user's styles from 1, while pen indices count the built-in ones first; hence
// kBuiltinLineStyles is added when entities are renumbered.
void OnUserStyleItem(int group, int item) {
    if (!gLineStyleTable || item < 1)
        return;
    if (group == kDeleteStyleMenu) {
        // Renumbering depends on a successful removal; doing it after a refusal would shift
        // entities to styles they never had.
        if (gLineStyleTable->Remove(uint8_t(item))) {
            RenumberPensAfterRemoval(item + kBuiltinLineStyles);
            RefreshAttributeMenus();
        }
        return;
    }
    // Passes the item number, which is at least 1 here; OnPenStyleItem passes 0 to open the same
    // dialog without one of the user's styles.
    RunPenStyleDialog(uint8_t(item));
    RefreshAttributeMenus();
}

bool LayerOverridesColor(DrawingEntity* e) {
    return gNamedColors && gLayers && gLayers->UsesLayerColor(e->GetLayer());
}

// Item 11 opens the colour palette instead of setting a colour. For the other items the selection
// comes first, then the dimension pen, then the current look.
void OnColorItem(int item) {
    if (item == 11) {
        HandlePaletteEvent(251, -1, -1, 3);
        return;
    }
    RgbColor color;
    MenuColorOfItem(item, &color);
    if (CountSelectedEntities(0) > 0) {
        // The layer message appears at most once per command, however many entities lie on such
        // layers. It does not stop the change: the colour is set on those entities too.
        bool warned = false;
        AttributeUndoGroup(StringNo(937), [&] {
            ForEachAttributeTarget([&](DrawingEntity* e) {
                if (!warned && LayerOverridesColor(e)) {
                    warned = true;
                    ShowMessageBox(1, StringRef(935).GetString(), StringRef(936).GetString());
                }
                ChangeEntityAttribute(e, true, [&](DrawingEntity* x) { x->SetColor(color); });
            });
        });
        return;
    }
    if (AttributeDimensionMode()) {
        gDimensionPen.color = color;
        PutPenColor(u"DefaultDimPen", u"PenColor", color);
    } else {
        gAppState->SetCurrentColor(color);
        // Written from the current look after SetCurrentColor, so the preferences hold the colour
        // that was really stored.
        PutPenColor(u"DefaultPen", u"PenColor", CurrentLook().color);
        PutCurrentPenStyle();
    }
    RefreshAttributeMenus();
}

// A group hands the width on through SetGroupLineWidth, so ChangeEntityAttribute must be called
// with its members flag to have their old widths on record.
void SetEntityWidth(DrawingEntity* e, float w) {
    if (e->Kind() == kGroupKind)
        SetGroupLineWidth(static_cast<GroupEntity*>(e), w);
    else
        e->attributes.lineAttributes.SetWidth(w);
}

// Widths carry their unit in the sign: a negative value is a pen-table width, a positive one a
// number of pixels. Items 1 to 8 give the first kind, items 10 to 13 give 1 to 4 pixels, and item
// 15 asks for a size.
void OnWidthItem(int item) {
    DrawingEntity* first = FirstSelectedWidthEntity();
    float w = CurrentLook().lineWidth;
    if (item >= 1 && item <= 8) {
        w = float(-GetPenWidth(item));
    } else if (item >= 10 && item <= 13) {
        w = float(item - 9);
    } else if (item == 15) {
        w = first ? first->attributes.lineAttributes.lineWidth : CurrentLook().lineWidth;
        // Negative widths of an entity are stored divided by the view scale, so the dialog gets
        // the multiplied value: -0.25 at scale 2 is offered as -0.5, and the division further down
        // turns it back into -0.25.
        if (first && w < 0)
            w = float(w * GetAuxViewScale(0));
        if (!AskSizeInPixels(&w, StringRef(first ? StringNo(3537) : StringNo(3538)).GetText(), -1))
            return;
    }
    if (first) {
        if (w < 0)
            w = float(w / GetAuxViewScale(0));
        AttributeUndoGroup(StringNo(938), [&] {
            ForEachAttributeTarget([&](DrawingEntity* e) {
                if (TakesWidth(e))
                    ChangeEntityAttribute(e, true, [&](DrawingEntity* x) { SetEntityWidth(x, w); });
            });
        });
        return;
    }
    // The current widths are kept as chosen, without the view scale; the division above is for
    // entities only.
    if (AttributeDimensionMode()) {
        gDimensionPen.lineWidth = w;
        PutPenReal(u"DefaultDimPen", u"PenWeight", w);
    } else {
        CurrentLook().SetWidth(w);
        PutPenReal(u"DefaultPen", u"PenWeight", w);
        PutCurrentPenStyle();
    }
    RefreshAttributeMenus();
}

// Items 1 to 11 are line types 0 to 10, and item 13 runs the pattern command. Item 12 and numbers
// outside the range only beep.
void OnLineTypeItem(int item) {
    if (item == 13) {
        // The pattern command reports through `changed` whether the current look took a new
        // pattern; only then are pattern, scale and pen style written to the preferences. The
        // palettes are updated either way.
        int16_t changed = 0;
        if (!LinePatternCommand(&changed))
            return;
        UpdateAttributePalettes(1);
        if (changed) {
            PutPenShort(u"DefaultPen", u"PenPattern", CurrentLook().lineType);
            PutPenReal(u"DefaultPen", u"PenPatScale", CurrentLook().lineTypeScale);
            PutCurrentPenStyle();
        }
        return;
    }
    if (item < 1 || item > 11) {
        BeepFourTimes();
        return;
    }
    const int lineType = item - 1;
    if (FirstSelectedEntity(false)) {
        AttributeUndoGroup(StringNo(939), [&] {
            ForEachAttributeTarget([&](DrawingEntity* e) {
                if (e->Kind() == kDimensionKind)
                    return;
                ChangeEntityAttribute(e, false, [&](DrawingEntity* x) {
                    x->attributes.lineAttributes.SetLineType(lineType);
                    // These two kinds are also regenerated, inside the erase and draw of
                    // ChangeEntityAttribute, so that the new geometry is what gets drawn.
                    if (x->Kind() == 4 || x->Kind() == 15)
                        x->RegenGeometry(1, 0, 0);
                });
            });
        });
        return;
    }
    CurrentLook().SetLineType(lineType);
    RefreshAttributeMenus();
    PutPenShort(u"DefaultPen", u"PenPattern", lineType);
    PutCurrentPenStyle();
}

void OnArrowItem(int item) {
    if (item < 1 || item > 13) {
        BeepFourTimes();
        return;
    }
    // Menu order and style numbers differ, so the table has to translate: item 4 is style 12, item
    // 5 is style 4 and item 7 is style 5.
    const int style = kArrowStyles[item - 1];
    if (AnyAttributeTarget(TakesArrows)) {
        AttributeUndoGroup(StringNo(940), [&] {
            ForEachAttributeTarget([&](DrawingEntity* e) {
                if (!TakesArrows(e))
                    return;
                e->Display(0);
                // The undo kind depends on the entity, 7 for a dimension and 3 otherwise, which is
                // why this loop does its own erase, record and draw instead of using
                // ChangeEntityAttribute.
                if (e->Kind() == kDimensionKind) {
                    e->RecordUndo(7, 0);
                    static_cast<DimensionEntity*>(e)->SetArrowType(int16_t(style));
                } else {
                    e->RecordUndo(3, 0);
                    e->attributes.lineAttributes.SetStartArrow(style);
                    e->attributes.lineAttributes.SetEndArrow(style);
                }
                e->Display(1);
            });
        });
        return;
    }
    if (AttributeDimensionMode()) {
        gDefaultDimStyle.arrowType = uint16_t(style);
        gDefaultDimStyle.Save(u"DefaultDim", AttributePreferencesPath().Text());
    } else {
        // One pick sets both ends, so start and end styles are saved with the same number.
        CurrentLook().SetStartArrow(style);
        CurrentLook().SetEndArrow(style);
        PutPenShort(u"DefaultPen", u"PenArrowStartStyle", style);
        PutPenShort(u"DefaultPen", u"PenArrowEndStyle", style);
    }
    RefreshAttributeMenus();
}

// Fill colour (group 192) or fill pattern (group 147) on the selected polygons, and on a new polygon the
// selected curves close into; nothing when there is neither.
void FillSelection(bool pattern, const RgbColor& color, int fill) {
    // Polygons are filled as they are; the other targets are collected as curves that may close
    // into one new polygon. Building it comes before the undo group, so a selection with nothing
    // to fill leaves no empty undo step.
    std::vector<DrawingEntity*> polygons;
    DynArray rest;
    ForEachAttributeTarget(
        [&](DrawingEntity* e) {
            if (e->Kind() == kPolygonKind)
                polygons.push_back(e);
            else
                rest.Append(e);
        },
        false);
    PolygonEntity* made = rest.GetCount() > 0 ? BuildPolygonFromCurves(rest) : nullptr;
    if (made)
        polygons.push_back(made);
    if (polygons.empty())
        return;
    AttributeUndoGroup(pattern ? StringNo(942) : StringNo(941), [&] {
        // The new polygon enters the drawing inside the same undo group as its fill, so a single
        // undo takes back both.
        if (made) {
            gDrawing->AddEntity(made);
            made->RecordUndo(4, 0);
        }
        for (DrawingEntity* polygon : polygons) {
            polygon->RecordUndo(3, 0);
            polygon->Display(0);
            if (pattern) {
                SetPolygonFillPattern(polygon, fill);
                // A pattern needs the polygon's geometry rebuilt before drawing; a plain colour
                // change does not.
                polygon->RegenGeometry(2, 0, 0);
            } else {
                SetPolygonFillColor(polygon, color);
            }
            polygon->Display(1);
        }
    });
}

// The palette item is 11 in the pattern menu but 10 in the colour menu. With something selected
// the current fill is never changed, even when FillSelection finds nothing to fill.
void OnFillItem(int group, int item) {
    const bool pattern = group == kFillPatternMenu;
    if (pattern ? item == 11 : item == 10) {
        HandlePaletteEvent(pattern ? 252 : 250, -1, -1, 3);
        return;
    }
    RgbColor color;
    // A pattern item outside 1 to 9 falls back to the current pattern. Inside the range the table
    // translates, for example item 3 to pattern 4 and item 5 to pattern 27.
    int fill = gCurrentFillPattern;
    if (pattern) {
        if (item >= 1 && item <= 9)
            fill = kFillPatterns[item - 1];
    } else if (item >= 1 && item <= 8) {
        color = kMenuColors[item - 1];
    }
    if (CountSelectedEntities(0) > 0) {
        FillSelection(pattern, color, fill);
        return;
    }
    if (pattern) {
        SetCurrentFillPattern(fill);
        PutPenShort(u"DefaultFill", u"FillPattern", fill);
    } else {
        gAppState->SetFillColor(color);
        PutPenColor(u"DefaultFill", u"FillColor", color);
    }
    RefreshAttributeMenus();
}

// Uses gMainMenuBar without a test, as do the helpers below; UpdateAttributeMenus checks it before
// calling them.
void CheckAttributeItem(int group, int item, bool on) {
    gMainMenuBar->CheckItem(group, item, on);
}
void EnableAttributeItem(int group, int item, bool on) {
    gMainMenuBar->EnableItem(group, item, on);
}

int NamedColorIndexOf(const RgbColor& c) {
    return gNamedColors ? gNamedColors->FindRGB(c, -1, 0) : -1;
}

// The colour menus' item of a named colour index (entry 10 only in the pen menu); 0 for none.
int ColorItemOfIndex(int index, bool penMenu) {
    // The named table is ordered differently from the menu: index 3 is item 7 and index 8 is item
    // 4. An index without an item gives 0, which UpdateColorMenu turns into the palette item.
    switch (index) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 7;
    case 4:
        return 5;
    case 5:
        return 6;
    case 7:
        return 8;
    case 8:
        return 4;
    case 10:
        return penMenu ? 9 : 0;
    default:
        return 0;
    }
}

void UpdatePenStyleMenu(const AttributeSummary& s) {
    if (!gLineStyleTable || !s.PenStyleApplies()) {
        EnableAttributeItem(kPenStyleMenu, 0, false);
        return;
    }
    // The user's styles are cut off and appended again on each refresh; without the cut they would
    // pile up with every call.
    gMainMenuBar->TruncateMenu(kPenStyleMenu, 15);
    Menu* menu = gMainMenuBar->FindSubMenu(kPenStyleMenu);
    const int count = gLineStyleTable->Count();
    for (int n = 1; n <= count && menu; ++n) {
        const LineStyle* style = gLineStyleTable->At(n);
        // Style n always gets item 14 + n, even though built-in styles are skipped. The command
        // number is group times 256 plus item, so style 10 is 187 * 256 + 24 = 47896.
        if (style && style->builtin == 0)
            menu->AppendItem(new MenuItem(style->name, kPenStyleMenu * 256 + 14 + n, 0, 0,
                                          MenuCommandCallback, kPenStyleMenu, int16_t(14 + n)));
    }
    gLineStyleTable->SetBuiltinWidths();
    for (int item = 5; item <= 13; ++item)
        CheckAttributeItem(kPenStyleMenu, item, !s.penStyleDiffers && s.penStyle == item - 4);
    for (int n = kBuiltinLineStyles + 1; n <= count; ++n)
        CheckAttributeItem(kPenStyleMenu, 14 + n, !s.penStyleDiffers && s.penStyle == n);
    // Both submenus start disabled with their old entries cut off, and are enabled again only when
    // the user has styles of his own.
    for (int16_t group : {kDeleteStyleMenu, kEditStyleMenu}) {
        gMainMenuBar->TruncateMenu(group, 1);
        EnableAttributeItem(group, 0, false);
        Menu* sub = gMainMenuBar->FindSubMenu(group);
        if (count <= kBuiltinLineStyles || !sub)
            continue;
        for (int n = kBuiltinLineStyles + 1; n <= count; ++n)
            sub->AppendItem(new MenuItem(gLineStyleTable->At(n)->name, group * 256 + n - 9, 0, 0,
                                         MenuCommandCallback, group, int16_t(n - 9)));
        EnableAttributeItem(group, 0, true);
    }
    EnableAttributeItem(kPenStyleMenu, 0, true);
}

void UpdateColorMenu(int16_t group, const RgbColor& color, bool differs, bool penMenu) {
    // A colour that the table does not name gives -1, and so checks the last item, the one that
    // opens the palette. When the selection's colours differ, the loop below clears every check.
    const int index = NamedColorIndexOf(color);
    int item = ColorItemOfIndex(index, penMenu);
    if (item == 0)
        item = penMenu ? 11 : 10;
    const int last = penMenu ? 11 : 10;
    for (int i = 1; i <= last; ++i)
        if (i != last - 1) // the separator
            CheckAttributeItem(group, i, i == item && !differs);
}

void UpdateWidthMenu(const AttributeSummary& s) {
    EnableAttributeItem(kWidthMenu, 0, s.WidthApplies());
    double w = s.width;
    // Entity widths are multiplied by the view scale to undo the division in OnWidthItem; the
    // current width was never divided and is compared as it is.
    if (w < 0 && s.count > 0 && s.widthSeen)
        w *= GetAuxViewScale(0);
    bool penChecked = false;
    for (int n = 1; n <= 8; ++n) {
        // At most one pen item is checked: penChecked blocks later pens of the same width. The
        // sign is turned because pen-table widths are stored as negatives.
        const bool on = !s.widthDiffers && w <= 0 && !penChecked && PenWidthIs(n, -w);
        penChecked = penChecked || on;
        CheckAttributeItem(kWidthMenu, n, on);
    }
    const bool none = s.widthDiffers || penChecked;
    for (int item = 10; item <= 13; ++item)
        CheckAttributeItem(kWidthMenu, item, !none && w == item - 9);
    // The custom item takes whatever is left: a width of 5 is checked here, while 3 is checked at
    // item 12.
    CheckAttributeItem(kWidthMenu, 15, !none && w != 1 && w != 2 && w != 3 && w != 4);
}

void UpdateLineTypeMenu(const AttributeSummary& s) {
    if (!s.LineTypeApplies()) {
        EnableAttributeItem(kLineTypeMenu, 0, false);
        return;
    }
    for (int item = 1; item <= 11; ++item)
        CheckAttributeItem(kLineTypeMenu, item, !s.lineTypeDiffers && s.lineType == item - 1);
    // Types above 10 have no item of their own, so they are shown at the item that runs the
    // pattern command.
    CheckAttributeItem(kLineTypeMenu, 13, !s.lineTypeDiffers && s.lineType > 10);
    EnableAttributeItem(kLineTypeMenu, 0, true);
}

void UpdateFillPatternMenu(const AttributeSummary& s) {
    EnableAttributeItem(kFillPatternMenu, 0, s.FillApplies());
    // Starts at the palette item, so a pattern missing from the table, such as 5, is shown there.
    // Item 10 is the separator and is skipped in the loop.
    int item = 11;
    for (int i = 0; i < 9; ++i)
        if (kFillPatterns[i] == s.fillPattern)
            item = i + 1;
    for (int i = 1; i <= 11; ++i)
        if (i != 10)
            CheckAttributeItem(kFillPatternMenu, i, i == item && !s.fillPatternDiffers);
}

void UpdateArrowMenus(const AttributeSummary& s) {
    EnableAttributeItem(kArrowMenu, 0, s.ArrowsApply());
    // Looks up styles through the same table as OnArrowItem, so the checked item is the one that
    // would set that style.
    for (int item = 1; item <= 13; ++item)
        CheckAttributeItem(kArrowMenu, item, s.IsArrowStyle(kArrowStyles[item - 1]));
    CheckAttributeItem(kAttributeMenu, 6, s.StartArrowShown());
    CheckAttributeItem(kAttributeMenu, 7, s.EndArrowShown());
    EnableAttributeItem(kAttributeMenu, 6, s.ArrowFlagsApply());
    EnableAttributeItem(kAttributeMenu, 7, s.ArrowFlagsApply());
    EnableAttributeItem(kAttributeMenu, 8, s.ArrowsApply());
}

} // namespace

// The loop variable is pen number and item number at once, so a first item of 1 puts pens 1 to 8
// on items 1 to 8. The first pen without a label ends the loop and later items keep their text.
void SetPenMenuTexts(int group, int firstItem) {
    if (!gMainMenuBar)
        return;
    for (int pen = firstItem; pen < firstItem + 8; ++pen) {
        const char16_t* label = GetPenLabel(pen, nullptr, 0);
        if (!label)
            break;
        gMainMenuBar->SetItemText(group, pen, String(label));
    }
}

void SetLineTypeMenuTexts(int group, int firstItem) {
    if (!gMainMenuBar)
        return;
    for (int i = 0; i <= 10; ++i) {
        String name, description;
        if (!GetLinePatternNames(i, name, description)) {
            // Patterns are taken to be numbered without gaps: if pattern 4 is the first one
            // missing and the first item is 1, items 5 to 11 become unused in one go.
            for (int item = firstItem + i; item <= firstItem + 10; ++item) {
                gMainMenuBar->SetItemText(group, item, String(u"unused"));
                gMainMenuBar->EnableItem(group, item, false);
            }
            return;
        }
        String text = name;
        text.Append(u" ");
        text.Append(description);
        gMainMenuBar->SetItemText(group, firstItem + i, text);
    }
}

void RefreshLineTypeMenuTexts() {
    SetLineTypeMenuTexts(kLineTypeMenu, 1);
}

// Dimensions in the selection are left out, and groups record their members before ApplyPen runs
// on them. For the current look ApplyPen gets a null entity.
void ApplyPenStyle(int index) {
    const int n = index + 1;
    if (CountSelectedEntities(0) > 0) {
        AttributeUndoGroup(StringNo(5168), [&] {
            ForEachAttributeTarget([&](DrawingEntity* e) {
                if (e->Kind() != kDimensionKind)
                    ChangeEntityAttribute(
                        e, true, [&](DrawingEntity* x) { x->attributes.lineAttributes.ApplyPen(x, n); });
            });
        });
        return;
    }
    CurrentLook().ApplyPen(nullptr, n);
    RefreshAttributeMenus();
    PutCurrentPenStyle();
}

// Handlers return early in many places but always to this switch, so the second
// BatchSelectionUpdate call closes what the first one opened. A return added between the two would
// leave the batch open.
void OnAttributeMenu(int group, int item) {
    if (!gAppState)
        return;
    RefreshWindow(gAppState->currentWindow, 0);
    BatchSelectionUpdate(1);
    switch (group) {
    case kAttributeMenu:
        OnMainAttributeItem(item);
        break;
    case kPenStyleMenu:
        OnPenStyleItem(item);
        break;
    case kDeleteStyleMenu:
    case kEditStyleMenu:
        OnUserStyleItem(group, item);
        break;
    case kColorMenu:
        OnColorItem(item);
        break;
    case kWidthMenu:
        OnWidthItem(item);
        break;
    case kLineTypeMenu:
        OnLineTypeItem(item);
        break;
    case kArrowMenu:
        OnArrowItem(item);
        break;
    case kFillColorMenu:
    case kFillPatternMenu:
        OnFillItem(group, item);
        break;
    default:
        BeepFourTimes();
        break;
    }
    BatchSelectionUpdate(2);
}

void UpdateAttributeMenus(const AttributeSummary& s) {
    if (!gMainMenuBar)
        return;
    UpdatePenStyleMenu(s);
    EnableAttributeItem(kColorMenu, 0, gNamedColors != nullptr);
    UpdateColorMenu(kColorMenu, s.color, s.colorDiffers, true);
    UpdateWidthMenu(s);
    UpdateLineTypeMenu(s);
    UpdateFillPatternMenu(s);
    UpdateArrowMenus(s);
    EnableAttributeItem(kFillColorMenu, 0, s.FillApplies());
    UpdateColorMenu(kFillColorMenu, s.fillColor, s.fillColorDiffers, false);
    EnableAttributeItem(kAttributeMenu, 12, s.HatchApplies());
    // The title tells what a pick will act on: the selection, the dimension defaults or the
    // current look, in the same order of precedence that most handlers follow.
    const uint32_t title = s.count > 0                ? StringNo(5512)
                           : AttributeDimensionMode() ? StringNo(5513)
                                                      : StringNo(1784);
    gMainMenuBar->SetItemText(kAttributeMenu, 0, StringRef(title).GetString());
    // Redrawn once at the end, after the changes to checks, states and texts are complete.
    gMainMenuBar->Redraw();
}

void RefreshAttributeMenus() {
    AttributeSummary summary;
    UpdateAttributeMenus(summary);
}
