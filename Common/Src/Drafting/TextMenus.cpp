// The text menus: the Text menu (135) and its Fonts (144), Style (146) and Size (156) submenus acting on
// the selected texts and dimensions, or on the current text or dimension lettering of the running tool,
// with their check marks, title and the font chooser kept in step.
#include "Drafting/TextMenus.h"

#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/FontChooser.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextSizeDialog.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Shell/MenuBar.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int16_t kTextGroup = 135;
constexpr int16_t kFontGroup = 144;
constexpr int16_t kStyleGroup = 146;
constexpr int16_t kSizeGroup = 156;
constexpr int kToolGroup = 100;
constexpr int kTextTool = 13;
constexpr int kDimensionTool = 14;
// Stands for a selection with more than one font; CheckTextMenus then checks no font.
constexpr uint16_t kMixedFonts = 65535;
// Menu items 1 to 9 are these sizes in order, and a height in inches is the size divided by 72.
constexpr double kPointSizes[] = {6, 9, 10, 12, 14, 18, 24, 36, 48};
// Items 11 to 15 take their size from this table or the inch one, depending on the drawing's unit.
// The labels below must keep the same order.
constexpr double kMetricSizesMm[] = {3.5, 5.0, 7.0, 10.0, 15.0};
constexpr double kInchSizes[] = {0.125, 0.14, 0.156, 0.18, 0.25};
constexpr const char16_t* kMetricLabels[] = {u"3.5 mm", u"5.0", u"7.0", u"10.0", u"15.0"};
constexpr const char16_t* kInchLabels[] = {u"0.125 inches", u"0.140", u"0.156", u"0.180", u"0.250"};
constexpr int kMillimetres = 4;

// Starting at -1, which is neither 0 nor 1, makes the first BuildTextSizeMenu with a menu bar set
// the labels.
int gSizeMenuMetric = -1; // the unit system the Size labels were last set for

bool IsText(const DrawingEntity* e) {
    return e && e->Kind() == kTextKind;
}
bool IsDimension(const DrawingEntity* e) {
    return e && e->Kind() == kDimensionKind;
}

int PendingTool() {
    if (!gAppState || gAppState->pendingGroup != kToolGroup)
        return -1;
    return gAppState->pendingItem;
}

TextStyle& CurrentText() {
    static TextStyle none;
    return gAppState ? gAppState->currentTextStyle : none;
}

// The selected, pickable entities of the drawing in drawing order.
void ForEachSelected(const std::function<void(DrawingEntity*)>& visit) {
    if (!gDrawing)
        return;
    // The next node is read after the visit, so a visitor must not remove the entity's node from
    // the list.
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity && node->entity->attributes.selected && node->entity->IsPickable(false))
            visit(node->entity);
}

void RecordText(DrawingEntity* e) {
    // Outside an open undo step the change is still made, just not recorded.
    if (IsUndoOpen())
        e->RecordUndo(7, 0);
}

String PreferencesFile() {
    String path;
    GetSystemFilePath(3, 0, &path);
    return path;
}

void RedrawMenuBar() {
    if (gMainMenuBar)
        gMainMenuBar->Redraw();
}

} // namespace

// Item 1 clears the whole style; items 2 to 6 flip one bit and keep the others. Style 5 with item
// 2 becomes 4, and choosing item 2 again restores 5.
uint8_t ToggleFontStyle(int item, uint8_t style) {
    switch (item) {
    case 1:
        return 0;
    case 2:
        return style ^ 1;
    case 3:
        return style ^ 2;
    case 4:
        return style ^ 4;
    case 5:
        return style ^ 8;
    case 6:
        return style ^ 16;
    default:
        return style;
    }
}

// Matches a height in inches against both size tables. In an inch drawing 0.25 is 18 points, so
// `pointItem` becomes 6 and the answer is 15. Without a match the point item is 0 and the answer
// 17.
int HeightToSizeItems(double h, int* pointItem) {
    if (pointItem) {
        *pointItem = 0;
        for (int i = 0; i < 9; ++i)
            if (std::fabs(h * 72 - kPointSizes[i]) <= 0.001)
                *pointItem = i + 1;
    }
    const bool metric = IsMetricUnit(GetDrawingUnit());
    for (int i = 0; i < 5; ++i) {
        // The metric tolerance is wider, a tenth of a millimetre: 0.14 inches is 3.556 mm and
        // still counts as the 3.5 mm item.
        const bool same = metric ? std::fabs(InchesToUnit(h, kMillimetres) - kMetricSizesMm[i]) <= 0.1
                                 : std::fabs(h - kInchSizes[i]) <= 0.001;
        if (same)
            return 11 + i;
    }
    return 17;
}

// `height` is read as well as written: item 17 starts its dialog from it, and items without a size
// of their own leave it alone. False means no height pointer or a dismissed dialog.
bool TextSizeItemToHeight(int item, int32_t* pixels, double* height) {
    if (!height)
        return false;
    if (item >= 1 && item <= 9) {
        *height = kPointSizes[item - 1] / 72;
    } else if (item >= 11 && item <= 15) {
        *height = IsMetricUnit(GetDrawingUnit()) ? UnitToInches(kMetricSizesMm[item - 11], kMillimetres)
                                                 : kInchSizes[item - 11];
    } else if (item == 17) {
        // The sign tells the two units apart: the height in inches goes in negated, and a positive
        // answer is in points. An answer of 18 gives 0.25, and so does -0.25.
        double v = -*height;
        if (!AskTextSizeInPoints(nullptr, &v, -1))
            return false;
        *height = v > 0 ? v / 72 : -v;
    } else if (item != 10) {
        return true; // 16 and beyond: nothing to convert
    }
    // Item 10 also gets here, with the height the caller passed in, so all it does is fill in the
    // pixels.
    if (pixels)
        *pixels = TextHeightToPixels(*height);
    return true;
}

// Also serves as the test for lettering: for other entities it answers false and leaves `height`
// untouched.
bool GetEntityTextHeight(double* height, DrawingEntity* e) {
    if (IsText(e)) {
        *height = static_cast<TextEntity*>(e)->GetHeight(nullptr, true);
        return true;
    }
    if (IsDimension(e)) {
        *height = static_cast<DimensionEntity*>(e)->GetFontHeight(true);
        return true;
    }
    return false;
}

// Answers true for a text only. Dimensions are changed too but answer false, so they do not lead
// ApplyFontToSelection to regenerate the drawing.
bool ApplyFontToEntity(int item, DrawingEntity* e) {
    if (!IsText(e) && !IsDimension(e))
        return false;
    // The undo record is taken before anything changes, so it holds the old font.
    RecordText(e);
    e->Display(0);
    bool changed = false;
    if (IsText(e)) {
        auto* text = static_cast<TextEntity*>(e);
        const uint16_t font = uint16_t(FontMenuIndexToId(item));
        // The slots fit the old font, and RegenGeometry would keep them because the length of the
        // text has not changed.
        text->FreeGlyphs();
        text->data.style.SetFont(font);
        const uint8_t subtype = text->attributes.subtype;
        // Box and path texts keep their subtype. For others the stroke font needs glyphs in the
        // plane, a platform font at angle 0 becomes subtype 1, and at another angle the subtype
        // stays.
        if (subtype != kTextBox && subtype != kTextOnPath)
            text->attributes.subtype = font == kStrokeFontId         ? kTextInPlane
                                       : text->data.style.angle == 0 ? kTextPlatform
                                                                     : subtype;
        changed = true;
    } else {
        static_cast<DimensionEntity*>(e)->SetFont(FontMenuIndexToId(item));
    }
    e->Regenerate();
    e->Display(1);
    return changed;
}

void ApplyFontStyleToEntity(int item, DrawingEntity* e) {
    if (!IsText(e) && !IsDimension(e))
        return;
    RecordText(e);
    e->Display(0);
    if (IsText(e)) {
        auto* text = static_cast<TextEntity*>(e);
        text->FreeGlyphs();
        text->data.style.style = ToggleFontStyle(item, text->data.style.style);
    } else {
        auto* dimension = static_cast<DimensionEntity*>(e);
        dimension->SetFontStyle(ToggleFontStyle(item, dimension->GetFontStyle()));
    }
    e->Regenerate();
    e->Display(1);
}

void ApplyHeightToEntity(double h, DrawingEntity* e) {
    if (!IsText(e) && !IsDimension(e))
        return;
    RecordText(e);
    e->Display(0);
    if (IsText(e))
        static_cast<TextEntity*>(e)->SetHeight(h, false);
    else
        static_cast<DimensionEntity*>(e)->SetFontHeight(h, false);
    e->Regenerate();
    e->Display(1);
}

void ApplySizeItemToEntity(int item, DrawingEntity* e) {
    // The entity's present height is loaded first, so the dialog of item 17 starts from it. A
    // dismissed dialog leaves the entity as it is.
    double h = 0;
    if (GetEntityTextHeight(&h, e) && TextSizeItemToHeight(item, nullptr, &h))
        ApplyHeightToEntity(h, e);
}

void SetTextMenuTitle(const String* text) {
    if (!gMainMenuBar)
        return;
    // Without a text the title falls back to string 1789 and is disabled.
    gMainMenuBar->SetItemText(kTextGroup, 0, text ? *text : StringRef(1789).GetString());
    gMainMenuBar->EnableItem(kTextGroup, 0, text != nullptr);
}

void CheckStyleMenu(uint8_t style) {
    if (gMainMenuBar) {
        // Item 1 is checked only when all bits are clear, so a style of 8 checks none of the four
        // items. The font chooser gets the whole byte.
        gMainMenuBar->CheckItem(kStyleGroup, 1, style == 0);
        gMainMenuBar->CheckItem(kStyleGroup, 2, style & 1);
        gMainMenuBar->CheckItem(kStyleGroup, 3, style & 2);
        gMainMenuBar->CheckItem(kStyleGroup, 4, style & 4);
    }
    FontChooserNotify(3, style);
}

void CheckTextMenus(const TextStyle& style) {
    if (gMainMenuBar)
        for (int16_t group : {kFontGroup, kStyleGroup, kSizeGroup})
            gMainMenuBar->UncheckAll(group);
    const int font = style.fontId == kMixedFonts ? 0 : FontIdToMenuIndex(int16_t(style.fontId));
    if (gMainMenuBar && font > 0)
        gMainMenuBar->CheckItem(kFontGroup, font, true);
    FontChooserNotify(1, font);
    int point = 0;
    // A height can fit both tables: 0.25 in an inch drawing checks items 6 and 15, while the
    // chooser hears only of 6. A height of 0, used for mixed heights, fits neither and checks 17.
    const int drawing = HeightToSizeItems(style.height, &point);
    if (point != 0) {
        if (gMainMenuBar) {
            gMainMenuBar->CheckItem(kSizeGroup, point, true);
            if (drawing != 17)
                gMainMenuBar->CheckItem(kSizeGroup, drawing, true);
        }
        FontChooserNotify(2, point);
    } else {
        if (gMainMenuBar)
            gMainMenuBar->CheckItem(kSizeGroup, drawing, true);
        FontChooserNotify(2, drawing);
    }
    CheckStyleMenu(style.style);
}

// Decides whether the menus apply and whose lettering they show. `style` is overwritten only when
// the text or dimension tool runs with no lettering selected; otherwise it keeps what the caller
// gathered.
bool TextMenuTarget(int count, TextStyle& style) {
    const int tool = PendingTool();
    if (tool < 0)
        return false;
    // These two tools have no lettering of their own, so the menus need at least one selected text
    // or dimension.
    if (tool == 1 || tool == 2) {
        FontChooserNotify(6, 3);
        String title = StringRef(5454).GetString();
        SetTextMenuTitle(count > 0 ? &title : nullptr);
        return count > 0;
    }
    if (tool == kTextTool || tool == kDimensionTool) {
        String title;
        if (count > 0) {
            FontChooserNotify(6, 3);
            title = StringRef(5454).GetString();
        } else if (tool == kTextTool) {
            style.fontId = CurrentText().fontId;
            style.height = float(CurrentText().GetHeight(1.0));
            style.style = CurrentText().style;
            FontChooserNotify(6, 1);
            title = StringRef(1789).GetString();
        } else {
            style.fontId = uint16_t(gAppState->GetDefaultDimFont());
            style.style = uint8_t(gAppState->GetDefaultDimFontStyle());
            style.height = float(gAppState->ScaleByDefaultDimTextHeight(1.0));
            FontChooserNotify(6, 2);
            title = StringRef(5453).GetString();
        }
        SetTextMenuTitle(&title);
        return true;
    }
    SetTextMenuTitle(nullptr);
    return false;
}

void RefreshTextMenus(int fromSelection) {
    // The current lettering is the starting value; the first selected text or dimension replaces
    // all three fields used here.
    TextStyle style = CurrentText();
    int count = 0;
    if (fromSelection == 1 && CountSelectedEntities(1) > 0) {
        ForEachSelected([&](DrawingEntity* e) {
            double h = 0;
            if (!GetEntityTextHeight(&h, e))
                return;
            const uint16_t font = IsText(e) ? static_cast<TextEntity*>(e)->GetFont()
                                            : uint16_t(static_cast<DimensionEntity*>(e)->GetFont());
            const uint8_t bits = IsText(e) ? static_cast<TextEntity*>(e)->GetFontStyle()
                                           : static_cast<DimensionEntity*>(e)->GetFontStyle();
            if (count == 0) {
                style.fontId = font;
                style.style = bits;
                style.height = float(h);
            } else {
                // Once set to 0 a mixed height stays 0, since later heights above zero differ from
                // it as well: 0.125, 0.25, 0.125 gives 0.125, 0, 0.
                if (std::fabs(style.height - h) > 1e-9)
                    style.height = 0;
                if (style.style != bits)
                    style.style = kTextMixedStyle;
                if (style.fontId != font)
                    style.fontId = kMixedFonts;
            }
            ++count;
        });
    }
    // Must come before the check marks, because it may replace `style` with the tool's own
    // lettering.
    const bool enabled = TextMenuTarget(count, style);
    if (gMainMenuBar)
        for (int item : {1, 2, 3, 5, 6, 7, 9, 10, 11})
            gMainMenuBar->EnableItem(kTextGroup, item, enabled);
    FontChooserNotify(0, enabled);
    if (enabled)
        CheckTextMenus(style);
    RedrawMenuBar();
}

void ApplyFontToSelection(int item) {
    BeginUndo(StringRef(711).GetText());
    bool changed = false;
    // The call stands before `|| changed` on purpose: the other way round, the first changed text
    // would stop the font from reaching the rest.
    ForEachSelected([&](DrawingEntity* e) { changed = ApplyFontToEntity(item, e) || changed; });
    EndUndo();
    const bool autoRegen =
        gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->AutoRegen;
    // A font that breaks the drawing's regeneration is taken back at once.
    if (changed && autoRegen && !RegenerateDrawing(0) && gUndoList)
        gUndoList->Undo(1, 0);
}

void ApplyStyleToSelection(int item) {
    BeginUndo(StringRef(712).GetText());
    // Each entity flips its own bit, so a mixed selection stays mixed: styles 0 and 1 with item 2
    // become 1 and 0.
    ForEachSelected([&](DrawingEntity* e) { ApplyFontStyleToEntity(item, e); });
    EndUndo();
}

void ApplySizeToSelection(int item) {
    DrawingEntity* first = nullptr;
    double h = 0;
    ForEachSelected([&](DrawingEntity* e) {
        // Once `first` is set the height is no longer read, so `h` keeps the value of that entity.
        if (!first && GetEntityTextHeight(&h, e))
            first = e;
    });
    // The dialog of item 17 opens once, for the first text or dimension.
    if (!first || !TextSizeItemToHeight(item, nullptr, &h))
        return;
    BeginUndo(StringRef(713).GetText());
    bool reached = false;
    ForEachSelected([&](DrawingEntity* e) {
        // Entities before `first` are neither texts nor dimensions, so skipping them loses
        // nothing. From there on all get the same height.
        reached = reached || e == first;
        if (reached)
            ApplyHeightToEntity(h, e);
    });
    EndUndo();
}

void ApplyTextCommandToSelection(int item) {
    // Items 5 to 7 change the case and 9 to 11 set the box alignment; other items return before an
    // undo step is opened.
    if (!((item >= 5 && item <= 7) || (item >= 9 && item <= 11)))
        return;
    BeginUndo(StringRef(714).GetText());
    ForEachSelected([&](DrawingEntity* e) {
        if (!IsText(e))
            return;
        auto* text = static_cast<TextEntity*>(e);
        text->Display(0);
        text->RecordUndo(7, 0);
        if (item >= 9) {
            // Items 9, 10 and 11 store the alignments 0, 1 and 2.
            text->SetBoxAlignment(uint8_t(item - 9));
        } else {
            const int mode = item == 5 ? 2 : item == 6 ? 1 : 3;
            // A box text shows its long text, so that is the buffer to change; other texts use the
            // fixed one. Both are changed in place.
            if (text->longText && text->attributes.subtype == kTextBox)
                ChangeCaseWide(text->longText, nullptr, mode);
            else
                ChangeCaseWide(text->data.text, nullptr, mode);
            // A change of case can leave the length as it was, which RegenGeometry would take as a
            // reason to keep the old slots.
            text->FreeGlyphs();
        }
        text->Regenerate();
        text->Display(1);
    });
    EndUndo();
}

// A choice goes to the selection if there is one, otherwise to the lettering of the running text
// or dimension tool.
void OnTextMenu(int group, int item) {
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    // Item 255 is the entry BuildFontMenu puts last; it opens the chooser and applies no font.
    if (group == kFontGroup && item == 255) {
        ShowFontChooser(1);
        return;
    }
    if (CountSelectedEntities(1) > 0) {
        if (group == kTextGroup)
            ApplyTextCommandToSelection(item);
        else if (group == kFontGroup)
            ApplyFontToSelection(item);
        else if (group == kStyleGroup)
            ApplyStyleToSelection(item);
        else if (group == kSizeGroup)
            ApplySizeToSelection(item);
        RefreshTextMenus(1);
    } else if (gAppState && group != kTextGroup) {
        const int tool = PendingTool();
        if (tool == kTextTool) {
            if (group == kFontGroup) {
                CurrentText().SetFont(uint16_t(FontMenuIndexToId(item)));
                gAppState->SetTextFont(int16_t(CurrentText().fontId));
            } else if (group == kStyleGroup) {
                CurrentText().style = ToggleFontStyle(item, CurrentText().style);
                gAppState->SetTextFontStyle(CurrentText().style);
            } else if (group == kSizeGroup) {
                // Loaded first so that item 17 starts from the tool's present height; if the
                // dialog is dismissed, nothing is stored.
                double h = CurrentText().GetHeight(1.0);
                if (TextSizeItemToHeight(item, nullptr, &h)) {
                    CurrentText().SetHeight(h, 1.0);
                    gAppState->SetTextHeight(h);
                }
            }
        } else if (tool == kDimensionTool) {
            if (group == kFontGroup) {
                gAppState->SetDefaultDimFont(FontMenuIndexToId(item));
            } else if (group == kStyleGroup) {
                gAppState->SetDefaultDimFontStyle(
                    ToggleFontStyle(item, uint8_t(gAppState->GetDefaultDimFontStyle())));
            } else if (group == kSizeGroup) {
                double h = gAppState->ScaleByDefaultDimTextHeight(1.0);
                if (TextSizeItemToHeight(item, nullptr, &h))
                    gAppState->SetDefaultDimTextHeight(h);
            }
        }
        if (tool == kTextTool || tool == kDimensionTool) {
            TextStyle style = CurrentText();
            // A count of 0 makes this load the running tool's lettering into `style`, so the marks
            // show the choice just made.
            TextMenuTarget(0, style);
            CheckTextMenus(style);
        }
    }
    // The menu lists fonts in use first, and a font choice may have changed which those are, so
    // the flags are refreshed before the menu is rebuilt.
    if (group == kFontGroup) {
        RefreshStyleInUseFlags();
        BuildFontMenu(kFontGroup, 0);
    }
}

void FontMenuItemText(int index, String& out) {
    FontListEntry* entry = gFontList ? gFontList->At(index) : nullptr;
    out = entry ? String(entry->name) : String();
    if (entry && entry->isTrueType)
        out.Append(u"\tTT");
}

int FontMenuItemCount(int fontCount) {
    const String path = PreferencesFile();
    const uint32_t wanted = IniGetULong(u"Fonts", u"NumFontItemsInMenu", 30, nullptr, path.Text());
    // The setting is held between 1 and 250 and then to the number of fonts: 1000 becomes 250, and
    // with 40 fonts 40. Without fonts the answer is 0.
    return int(std::min<uint32_t>(std::clamp<uint32_t>(wanted, 1, 250), uint32_t(std::max(fontCount, 0))));
}

void BuildFontMenu(int group, int) {
    if (!gMainMenuBar || !gMainMenuBar->FindSubMenu(int16_t(group)))
        return;
    Menu* menu = gMainMenuBar->FindSubMenu(int16_t(group));
    gMainMenuBar->TruncateMenu(int16_t(group), 1);
    const int fonts = gFontList ? gFontList->Count() : 0;
    int n = FontMenuItemCount(fonts);
    const bool onlyTrueType = IniGetBool(u"Fonts", u"OnlyShowTTFonts", 0, PreferencesFile().Text());
    auto add = [&](int index) {
        String text;
        // The command number joins group and list index: font 5 of group 144 is 144 * 256 + 5 =
        // 36869. The item number is the list index, not the position in the menu.
        FontMenuItemText(index, text);
        menu->AppendItem(new MenuItem(text, group * 256 + index, 0, 0, MenuCommandCallback, int16_t(group),
                                      int16_t(index)));
    };
    int added = 0;
    // Fonts in use come first, whatever the TrueType setting says. Index 0 is left out of both
    // loops; CheckTextMenus takes 0 to mean no font to check.
    for (int i = 1; i < fonts && n > 0; ++i)
        if (gFontList->At(i)->inUse) {
            add(i);
            ++added;
            --n;
        }
    if (added > 0 && n > 0) {
        menu->AppendSeparator();
        // The separator takes one place of the count. With 30 allowed and 4 fonts in use, 25
        // remain, so the next loop looks at indexes 1 to 24.
        --n;
    }
    // What is left of the count bounds the list indexes of the fonts not in use.
    for (int i = 1; i < n && i < fonts; ++i) {
        const FontListEntry* entry = gFontList->At(i);
        if (entry->inUse || (onlyTrueType && !entry->isTrueType))
            continue;
        add(i);
        ++added;
    }
    menu->AppendSeparator();
    menu->AppendItem(new MenuItem(StringRef(3160).GetString(), group * 256 + 255, 0, 0, MenuCommandCallback,
                                  int16_t(group), 255));
    if (gDrawing && group == kFontGroup) {
        gMainMenuBar->EnableItem(kTextGroup, 1, added > 0);
        // The items are new and carry no check marks yet, so the marks are set again from the
        // selection.
        RefreshTextMenus(1);
    }
}

void BuildTextSizeMenu() {
    const int metric = IsMetricUnit(GetDrawingUnit()) ? 1 : 0;
    // Returning before the unit system is stored means that a call made without a menu bar does
    // not count, and the labels are still set later.
    if (metric == gSizeMenuMetric || !gMainMenuBar)
        return;
    gSizeMenuMetric = metric;
    for (int i = 0; i < 5; ++i)
        gMainMenuBar->SetItemText(kSizeGroup, 11 + i, String(metric ? kMetricLabels[i] : kInchLabels[i]));
}

void RefreshTextSizeMenu() {
    // The labels come first, then the marks, which also depend on the unit: 0.14 inches is item 12
    // in an inch drawing and item 11 in a metric one.
    BuildTextSizeMenu();
    RefreshTextMenus(1);
}
