// The running command on the prompt bar: its name, the sub-tool row from which the user picks the
// tool's mode, the option menus, and "prompt.ini", which remembers both per command.
#include "Shell/QuickBar.h"

#include "Curves/CircleEntity.h"
#include "Curves/CircleTools.h"
#include "Curves/ConicEllipseHooks.h"
#include "Curves/ConicEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/LineTools.h"
#include "Curves/PointEntity.h"
#include "Curves/PointTools.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/PolygonTools.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextTools.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysEvents.h"
#include "Platform/WindowRecord.h"
#include "Shell/CommandOptions.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePalettes.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/PopupPalette.h"
#include "Views/WindowTable.h"

#include <set>
#include <string>

namespace {

// Where the sub-tool window first shows against the prompt bar: as far in as its made place (100, 100)
// lies in a frame at the screen's corner, and as far under the bar as that place lies there.
constexpr int32_t kSubToolBarIndent = 100;
constexpr int32_t kSubToolBarGap = 6;

const String& PromptIniPath() {
    static String path;
    if (!GetFolderFilePath(3, u"prompt.ini", &path))
        path.Clear();
    return path;
}

bool PerCommandChoices(const String& commandName) {
    return !commandName.IsEmpty() && !gNetworkUserFolders && !PromptIniPath().IsEmpty();
}

String MenuKey(int16_t listId) {
    String key;
    key.Format(u"CurMenuItem%d", static_cast<int32_t>(listId));
    return key;
}

// Palette cells hold bitmap names as lasting narrow texts: each name is kept once for the run.
const char* LastingBitmapName(const String& name) {
    static std::set<std::string> names;
    std::string narrow;
    for (int i = 0; i < name.Length(); ++i)
        narrow += name[i] < 128 ? static_cast<char>(name[i]) : '_';
    return names.insert(narrow).first->c_str();
}

WindowRecord* RecordOf(const PopupPalette* palette) {
    WindowRecord* record = nullptr;
    if (!palette || palette->windowNumber < 0 || !FindWindowRecord(palette->windowNumber, &record))
        return nullptr;
    return record;
}

void ClickedSubTool(PopupPalette* palette, int16_t clicked) {
    OnSubToolClicked(palette, clicked);
}

} // namespace

PopupPalette* QuickBar::SubToolPalette() {
    PopupPalette* palette = nullptr;
    return FindPopupPalette(kSubToolPaletteId, &palette) ? palette : nullptr;
}

bool QuickBar::SubToolWindowShown() const {
    const PopupPalette* palette = SubToolPalette();
    return palette && palette->IsShown();
}

void QuickBar::CreateSubToolPalette() {
    PopupPalette* palette = SubToolPalette();
    if (!palette) {
        // One row of 32-pixel cells at (100, 100); registering adds the cells' 2-pixel frames.
        palette = new PopupPalette(u"SubToolBar");
        palette->SetName(StringRef(5527).GetString().Text());
        palette->paletteNumber = kSubToolPaletteId;
        palette->windowKind = kPaletteHorizontal;
        palette->columns = 1;
        palette->rows = 1;
        palette->buttonWidth = palette->buttonHeight = 32;
        palette->left = 100;
        palette->top = 100;
        if (RegisterPopupPalette(palette, 0) < 0) {
            delete palette;
            return;
        }
    }
    palette->cellCount = 0;
    palette->clickCallback = ClickedSubTool;
}

void QuickBar::ReleaseSubToolPalette() {
    PopupPalette* palette = SubToolPalette();
    if (!palette)
        return;
    palette->clickCallback = nullptr;
    palette->cellCount = 0;
    HandlePaletteEvent(kSubToolPaletteId, 0, 0, 2);
}

void QuickBar::LoadSubToolSettings() {
    // The user's file decides once it has a SubToolBar section; until then the system file does.
    const String& user = PromptIniPath();
    String path = user;
    if (user.IsEmpty() || !IniSectionExists(u"SubToolBar", user.Text())) {
        String system;
        if (GetSystemFilePath(2, 18, &system))
            path = system;
    }
    gNetworkUserFolders =
        path.IsEmpty()
            ? 0
            : static_cast<int16_t>(IniGetBool(u"SubToolBar", u"NetworkUserFolders", 0, path.Text()));
    subToolBarShown =
        path.IsEmpty()
            ? 1
            : static_cast<int16_t>(IniGetBool(u"SubToolBar", u"SubToolBarDisplayed", 1, path.Text()));
    PopupPalette* palette = SubToolPalette();
    WindowRecord* record = RecordOf(palette);
    if (path.IsEmpty() || !record)
        return;
    int32_t left = 0, top = 0;
    subToolBarPlaced = IniGetPair(u"SubToolBar", u"SubToolBar", &left, &top, path.Text()) ? 1 : 0;
    LoadPaletteWindowState(record, path.Text(), u"SubToolBar", nullptr);
    // The row shows only while a command has sub-tools.
    palette->displayed = 0;
    record->SetRect(palette->left, palette->top, palette->left + palette->width,
                    palette->top + palette->height);
}

void QuickBar::SetCommandName(const char16_t* name) {
    commandName = String(name ? name : u"");
    ClearSubTools();
}

void QuickBar::ClearSubTools() {
    subTools.result = nullptr;
    for (OptionMenu& menu : menus) {
        if (menu.combo) {
            menu.combo->RemoveAll();
            menu.combo->SetRedraw(false);
        }
        menu.itemCount = 0;
        menu.selection = -1;
        menu.commandName.Clear();
    }
    menuCount = 0;
    subTools.count = 0;
    subTools.columns = 1;
    subTools.rows = 1;
    subTools.orientation = 3;
    if (PopupPalette* palette = SubToolPalette()) {
        // Where the user left the window.
        if (WindowRecord* record = RecordOf(palette)) {
            palette->left = record->left;
            palette->top = record->top;
        }
        palette->cellCount = 0;
        palette->columns = 1;
        palette->rows = 1;
    }
}

void QuickBar::AddSubTool(const char16_t* bitmap, const char16_t* tip, int16_t isDefault) {
    SubToolBar& bar = subTools;
    if (bar.count >= kMaxSubTools)
        return;
    if (bar.count == 0)
        bar.commandName = commandName;
    const int16_t cell = bar.count;
    bar.bitmaps[cell] = String(bitmap ? bitmap : u"");
    bar.tips[cell] = String(tip ? tip : u"");
    if (PopupPalette* palette = SubToolPalette()) {
        palette->cellBitmaps[cell] = LastingBitmapName(bar.bitmaps[cell]);
        palette->SetTool(cell, tip, tip);
        palette->flyoutLinks[cell] = -1;
    }
    // One row that grows by a column per sub-tool.
    bar.orientation = 2;
    bar.columns = static_cast<int16_t>(cell + 1);
    bar.rows = 1;
    if (isDefault) {
        bar.currentCell = cell;
        bar.defaultCell = cell;
        if (PerCommandChoices(commandName)) {
            // The remembered index may name a sub-tool that is added later.
            const uint32_t stored = IniGetULong(commandName.Text(), u"CurSubTool",
                                                static_cast<uint32_t>(cell), nullptr, PromptIniPath().Text());
            bar.currentCell = stored < kMaxSubTools ? static_cast<int16_t>(stored) : cell;
            if (bar.result)
                *bar.result = bar.currentCell;
        }
    }
    ++bar.count;
}

void QuickBar::AddOptionMenu(int16_t restart, int16_t defaultItem, int16_t listId, const char16_t* tip) {
    if (menuCount >= kOptionMenus)
        return;
    String options;
    CommandOptionList(listId, options);
    if (options.IsEmpty())
        return;
    OptionMenu& menu = menus[menuCount];
    menu.listId = listId;
    menu.restart = restart;
    menu.commandName = commandName;
    int16_t item = defaultItem;
    if (PerCommandChoices(commandName))
        item = static_cast<int16_t>(IniGetULong(commandName.Text(), MenuKey(listId).Text(),
                                                static_cast<uint32_t>(defaultItem), nullptr,
                                                PromptIniPath().Text()));
    // The first character separates the items.
    const char16_t separator = options[0];
    menu.itemCount = 0;
    String token;
    for (int i = 1; i <= options.Length(); ++i) {
        if (i == options.Length() || options[i] == separator) {
            if (!token.IsEmpty() && menu.itemCount < 20) {
                menu.items[menu.itemCount++] = token;
                if (menu.combo)
                    menu.combo->AddItem(token.Text(), 0);
            }
            token.Clear();
        } else {
            token.AppendChar(options[i]);
        }
    }
    menu.selection = item >= 1 && item <= menu.itemCount ? static_cast<int16_t>(item - 1) : -1;
    if (menu.combo) {
        menu.combo->NativeSelectIndex(menu.selection);
        menu.combo->SetTipText(tip, 0);
    }
    ++menuCount;
}

void QuickBar::ActivateSubTools(int16_t* subTool) {
    subTools.result = subTool;
    for (int i = 0; i < kOptionMenus; ++i)
        if (menus[i].combo) {
            menus[i].combo->SetRedraw(true);
            menus[i].combo->Show(i < menuCount);
        }
    SetPromptObjectName(nullptr);
    if (subTools.count > 0) {
        if (subTool && *subTool >= 0 && *subTool < subTools.count)
            subTools.currentCell = *subTool;
        // A remembered mode that this command does not have starts its default instead, and the tool's
        // variable always names the mode that runs.
        if (subTools.currentCell < 0 || subTools.currentCell >= subTools.count)
            subTools.currentCell = subTools.defaultCell;
        if (subTool)
            *subTool = subTools.currentCell;
        subTools.rememberedGroup = gAppState ? gAppState->pendingGroup : -1;
        subTools.rememberedItem = gAppState ? gAppState->pendingItem : -1;
        if (PopupPalette* palette = SubToolPalette()) {
            // The window spans the grid: 34 pixels a cell from the grid origin.
            palette->cellCount = subTools.count;
            palette->columns = subTools.columns;
            palette->rows = subTools.rows;
            palette->width = 34 * palette->columns;
            palette->height = 34 * palette->rows;
            // The window lies on the screen, not in the frame: at a fixed point it covers the prompt
            // line of a frame that stands lower (a title bar above it, a frame moved down), so until the
            // user places it, it shows just under the bar, in line with the prompt.
            IntRect bar;
            if (!subToolBarPlaced && GetRect(&bar, 0) && !bar.IsEmpty()) {
                palette->left = bar.left + kSubToolBarIndent;
                palette->top = bar.bottom + kSubToolBarGap;
                subToolBarPlaced = 1;
            }
            palette->right = palette->left + palette->width;
            palette->bottom = palette->top + palette->height;
            if (WindowRecord* record = RecordOf(palette))
                record->SetPlacement(palette->left, palette->top, palette->width, palette->height);
            palette->highlightShown = 1;
            palette->selectedCell = subTools.currentCell;
            if (subToolBarShown)
                HandlePaletteEvent(kSubToolPaletteId, palette->left, palette->top, 1);
            else
                HandlePaletteEvent(kSubToolPaletteId, 0, 0, 2);
            palette->SetCurrentTool(subTools.currentCell, 0);
        }
    } else {
        subTools.rememberedGroup = -1;
        subTools.rememberedItem = -1;
        HandlePaletteEvent(kSubToolPaletteId, 0, 0, 2);
    }
    if (toolIcon)
        toolIcon->Redraw(true);
}

void QuickBar::OpenSubToolFlyout(int32_t x, int32_t y) {
    PopupPalette* palette = SubToolPalette();
    if (!palette || subTools.count <= 0)
        return;
    palette->highlightShown = 1;
    palette->selectedCell = subTools.currentCell;
    // A row the user keeps open stays where it is; otherwise it opens next to the press and closes
    // again once a sub-tool is chosen.
    if (palette->IsShown()) {
        palette->SetCurrentTool(subTools.currentCell, 0);
        return;
    }
    flyoutOpen = true;
    HandlePaletteEvent(kSubToolPaletteId, x - 34, y, 1);
}

void QuickBar::CloseSubToolFlyout() {
    if (!flyoutOpen)
        return;
    flyoutOpen = false;
    HandlePaletteEvent(kSubToolPaletteId, 0, 0, 2);
}

void QuickBar::MirrorSubToolImage(int16_t window1, int16_t cell1, int16_t window2, int16_t cell2) {
    if (subTools.count <= 0 || subTools.currentCell < 0 || subTools.currentCell >= subTools.count)
        return;
    const int16_t given[4] = {window1, cell1, window2, cell2};
    for (int i = 0; i < 4; ++i)
        if (given[i] != -1)
            mirrorTargets[i] = given[i];
    const char* bitmap = LastingBitmapName(subTools.bitmaps[subTools.currentCell]);
    for (int target = 0; target < 2; ++target) {
        const int16_t number = mirrorTargets[2 * target];
        const int16_t cell = mirrorTargets[2 * target + 1];
        PopupPalette* palette = nullptr;
        if (number <= 0 || cell < 0 || cell >= kPaletteCells || !FindPopupPalette(number, &palette) ||
            !palette)
            continue;
        palette->cellBitmaps[cell] = bitmap;
        palette->Invalidate(3, palette->selectedCell == cell && palette->highlightShown ? 1 : 0, cell);
    }
}

int16_t QuickBar::CheckInterrupt() {
    if (gCommandState == 2) {
        gCommandState = 0;
        return 0;
    }
    return gCommandState;
}

void QuickBar::EndCommand() {
    if (subTools.count > 0) {
        CloseSubToolFlyout();
        subToolBarShown = SubToolWindowShown() ? 1 : 0;
        if (gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->SavePalletPos &&
            !PromptIniPath().IsEmpty()) {
            PopupPalette* palette = SubToolPalette();
            if (WindowRecord* record = RecordOf(palette)) {
                palette->left = record->left;
                palette->top = record->top;
                SavePaletteWindowState(record, PromptIniPath().Text(), u"SubToolBar");
            } else {
                IniPutBool(u"SubToolBar", u"SubToolBarDisplayed", subToolBarShown != 0,
                           PromptIniPath().Text());
            }
        }
    }
    SetCommandName(nullptr);
    ActivateSubTools(nullptr);
    for (int16_t& target : mirrorTargets)
        target = 0;
}

void QuickBar::OnOptionChosen(int index, int16_t selection) {
    if (index < 0 || index >= menuCount)
        return;
    // The press that opened the list and the click that chose from it were the drop-down's; its list took
    // the release, so no button is left held for the running tool to take as a point.
    gMouseButton = 0;
    OptionMenu& menu = menus[index];
    if (selection >= 0)
        menu.selection = selection;
    if (PerCommandChoices(menu.commandName) && selection >= 0)
        IniPutULong(menu.commandName.Text(), MenuKey(menu.listId).Text(),
                    static_cast<uint32_t>(selection + 1), PromptIniPath().Text());
    if (menu.restart) {
        // The tool may be waiting for input in the drawing: it is woken to restart in the new mode.
        gCommandState = 2;
        SYS_WakeEventPump();
    }
}

int16_t GetPromptFieldChoice(int menu) {
    if (!gQuickBar || menu < 0 || menu >= kOptionMenus || gQuickBar->menus[menu].selection < 0)
        return 0;
    return static_cast<int16_t>(gQuickBar->menus[menu].selection + 1);
}

int16_t SetPromptFieldChoice(int menu, int item) {
    if (!gQuickBar || menu < 0 || menu >= kOptionMenus)
        return 0;
    OptionMenu& option = gQuickBar->menus[menu];
    const int16_t previous = option.selection;
    option.selection = static_cast<int16_t>(item - 1);
    if (option.combo)
        option.combo->NativeSelectIndex(option.selection);
    if (!PromptIniPath().IsEmpty() && !option.commandName.IsEmpty())
        IniPutULong(option.commandName.Text(), MenuKey(option.listId).Text(), static_cast<uint32_t>(item),
                    PromptIniPath().Text());
    return previous;
}

int16_t OnSubToolClicked(PopupPalette* palette, int16_t clicked) {
    QuickBar* bar = gQuickBar;
    if (!bar || !palette || !clicked)
        return 1;
    SubToolBar& tools = bar->subTools;
    // The palette has made the cell current and stopped the running loop before it calls back.
    const int16_t cell = palette->selectedCell;
    if (cell < 0 || cell >= tools.count)
        return 1;
    tools.currentCell = cell;
    if (tools.result)
        *tools.result = cell;
    if (PerCommandChoices(tools.commandName))
        IniPutULong(tools.commandName.Text(), u"CurSubTool", static_cast<uint32_t>(cell),
                    PromptIniPath().Text());
    if (gCommandState)
        gCommandState = 2;
    if (gAppState && tools.rememberedGroup >= 0 && tools.rememberedItem >= 0)
        gAppState->PostCommand(tools.rememberedGroup, tools.rememberedItem);
    bar->CloseSubToolFlyout();
    return 1;
}

void EditEntityOnPromptBar(DrawingEntity* entity) {
    if (!entity)
        return;
    switch (entity->Kind()) {
    case 4:
        EditSolidOnQuickBar(static_cast<SolidEntity*>(entity));
        break;
    case 15:
        EditSurfaceOnQuickBar(static_cast<SurfaceEntity*>(entity));
        break;
    case kPolygonEntityKind:
        EditPolygonInPlace(static_cast<PolygonEntity*>(entity));
        break;
    case 8:
        if (entity->attributes.subtype == kPointPlain)
            AttachPointToPromptBar(static_cast<PointEntity*>(entity));
        break;
    case 9:
        AttachLineToPromptBar(static_cast<LineEntity*>(entity));
        break;
    case 10:
        AttachCircleToPromptBar(static_cast<CircleEntity*>(entity));
        break;
    case 11:
        AttachConicToPromptBar(static_cast<ConicEntity*>(entity));
        break;
    case 13:
        AttachEllipseToPromptBar(static_cast<EllipseEntity*>(entity));
        break;
    case kTextKind:
        StartTextEditPrompt(static_cast<TextEntity*>(entity));
        break;
    case kDimensionKind:
        EditDimensionOnPromptBar(static_cast<DimensionEntity*>(entity));
        break;
    default:
        // Minimal until the other entity kinds' prompt-bar editors are built: each will show its entity's
        // values in the fields; meanwhile the bar shows only the entity's label.
        break;
    }
}
