// The actions of the layers pane: clicks on a row's cells, the cell and row menus, renaming, and the
// buttons that create and delete layers. Each runs in one undo group of its own; a group in which
// nothing changed is dropped by the undo list.
#include "Dialogs/LayersPane.h"

#include "Dialogs/PrintLayersDialog.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EditCommands.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysSound.h"
#include "Shell/MenuBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <vector>

namespace {

// Turns presses and menu choices on the rows of the layer tree into changes of the shared layer
// table, gLayers. The button handlers find the cell under the pointer through RowCellRects and
// call a helper, which changes the layers in an undo group, refreshes the displays where needed
// and returns a code for how much of the tree to update. OnLeftButton and OnRightButton return
// that code to their caller, while OnDoubleClick and OnContextMenu apply it through the list
// themselves. ContainsPoint depends on the right press before it, whose cell is kept in
// gRightPressCell.
constexpr int16_t kLayerMenuGroup = 999;

// The cell that the last right press landed in, so that the list's own menu handling only follows a
// press on the label.
int32_t gRightPressCell = RowCellRects::kNone;

// One undo group for the scope, named by its string.
class LayerUndoStep {
public:
    explicit LayerUndoStep(uint32_t name) { BeginUndo(StringRef(name).GetText()); }
    ~LayerUndoStep() { EndUndo(); }
    LayerUndoStep(const LayerUndoStep&) = delete;
    LayerUndoStep& operator=(const LayerUndoStep&) = delete;
    // Creating or deleting a layer and changing the work layer go ahead only when this is true, so
    // they are not done outside an undo group.
    bool IsOpen() const { return IsUndoOpen(); }
};

// A popup menu that remembers the position of each item, since the menu counts separators too.
class LayerMenu {
public:
    LayerMenu() : mMenu(kLayerMenuGroup) {}
    void Add(int16_t n, const String& text, bool enabled = true, bool checked = false) {
        mMenu.AddItem(n, text);
        // Read straight after adding, the count is the new item's position, starting at 1. In the
        // colour menu, item 11 follows ten colours and a separator and so sits at position 12.
        const int position = mMenu.GetCount();
        if (!enabled)
            mMenu.EnableItem(position, false);
        if (checked)
            mMenu.CheckItem(position, true);
    }
    void Add(int16_t n, uint32_t text, bool enabled = true, bool checked = false) {
        Add(n, StringRef(text).GetString(), enabled, checked);
    }
    void Separator() { mMenu.AddSeparator(); }
    // `none` is the value that stands for no choice. The caller picks it so that it differs from
    // its item numbers.
    int32_t Show(int32_t x, int32_t y, int32_t none) { return mMenu.Show(-1, x, y, none); }

private:
    PopupMenu mMenu;
};

bool HasSubLayers(uint16_t layer) {
    return gLayers->CountLayers(kAllLayerTypes, true, layer) != 0;
}

// Rows below a layer can show what they take from it, so a layer with sub-layers asks for the
// whole tree and one without asks for its own row.
int32_t RowOrAll(uint16_t layer) {
    return HasSubLayers(layer) ? kTreeChangeAll : kTreeChangeRow;
}

// Also true for the layers above the work layer. The menus use it to disable hiding and deleting
// them.
bool IsWorkRelated(uint16_t layer) {
    return gLayers->IsWorkOrAncestorOfWork(layer);
}

// The current window refreshed and its view drawn again in its display mode.
void RedrawLayersWindow() {
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
    if (gWindowView)
        gWindowView->ViewCommand(1);
}

DialogBase* DialogOf(const TreeItem* row) {
    TreeView* list = row->View();
    return list ? list->GetParentDlg() : nullptr;
}

// The lock toggled by a click; the refresh code says whether it now is locked.
int32_t ToggleLock(uint16_t layer, uint32_t undoName) {
    LayerUndoStep group(undoName);
    // Read before the toggle, because the refresh code depends on the old state: a locked layer
    // becomes unlocked and sends 32, an unlocked one sends 16.
    const bool wasLocked = gLayers->TestLayerBit(layer, kLayerLocked);
    gLayers->ToggleLayerLocked(layer);
    RefreshLayerDisplays(wasLocked ? 32 : 16, 0);
    return kTreeChangeAll;
}

// Named colours 1 to 9 in turn, then no layer colour; a colour that a parent imposes is left alone.
// The refresh code, 0 when nothing changed.
int32_t CycleColor(uint16_t layer) {
    bool own = false, inherited = false;
    gLayers->UsesLayerColor(layer, &own, &inherited);
    if (inherited)
        return 0;
    // A layer without a colour of its own enters the cycle at 1. Later clicks go from 3 to 4 and
    // so on; at 9 the override is taken off and the code is 128 instead of 64.
    if (!own) {
        gLayers->SetLayerColorIndex(layer, 1);
        return 64;
    }
    const LayerItem* item = gLayers->GetItem(layer);
    // 255 for a missing item fails the test below, so it ends the cycle instead of being counted
    // up.
    const uint8_t index = item ? item->GetColorIndex() : 255;
    if (index < 9) {
        gLayers->SetLayerColorIndex(layer, index + 1);
        return 64;
    }
    gLayers->SetColorOverride(layer, false);
    return 128;
}

int32_t MakeWorkLayer(TreeItem* row) {
    const uint16_t layer = LayerOf(row);
    const uint16_t previous = gLayers->GetWorkLayer();
    if (previous == layer)
        return 0;
    {
        // The inner scope closes the undo group before the window is drawn again.
        LayerUndoStep group(5467);
        if (group.IsOpen()) {
            gLayers->SetWorkLayer(layer);
            // The work layer may have been hidden when it was picked, so it is shown in the same
            // undo step.
            gLayers->SetLayerVisible(layer, true);
        }
    }
    RedrawLayersWindow();
    RefreshLayerDisplays(8, 0);
    // The old work layer is found by its data, because its row also has to lose the mark.
    TreeItem* previousRow = row->FindByData(DataOf(previous), true, true, true);
    return MarkWorkRow(row, previousRow);
}

int32_t LockAllLayers(bool lock) {
    LayerUndoStep group(lock ? 5468 : 5469);
    std::vector<uint16_t> layers;
    gLayers->CollectLayers(layers, kLayerTypeOrdinary, true, -1);
    // Found out before the change, since afterwards all the layers have the wanted state. If all
    // were locked already, locking them again refreshes nothing and returns 0.
    bool touched = false;
    for (uint16_t id : layers)
        touched = gLayers->TestLayerBit(id, kLayerLocked) != lock || touched;
    gLayers->SetLockedOnLayers(lock, kLayerTypeOrdinary, true, -1);
    if (!touched)
        return 0;
    RefreshLayerDisplays(lock ? 16 : 32, 0);
    return kTreeChangeAll;
}

// Does not test whether anything changed: the displays, the window and the whole tree are
// refreshed in each case.
int32_t ShowAll(bool shown, int types, int root, uint32_t undoName) {
    {
        LayerUndoStep group(undoName);
        gLayers->SetAllLayersVisible(shown, types, true, root);
    }
    RefreshLayerDisplays(8, 0);
    RedrawLayersWindow();
    return kTreeChangeAll;
}

int32_t ShowVisibilityMenu(TreeItem* row, int32_t x, int32_t y) {
    const uint16_t layer = LayerOf(row);
    const bool work = IsWorkRelated(layer);
    const bool visible = gLayers->IsLayerVisible(layer);
    const bool subRows = row->HasChildren();
    LayerMenu menu;
    // For the work layer and the layers above it both items are disabled and the first is ticked,
    // so the menu offers no way to hide them.
    menu.Add(1, 523, !work, visible || work);
    menu.Add(2, 522, !work, !visible && !work);
    menu.Add(3, 3465);
    menu.Separator();
    menu.Add(5, 4967, subRows);
    menu.Add(6, 4968, subRows);
    menu.Add(7, 4969, subRows);
    menu.Separator();
    menu.Add(9, 4721);
    menu.Add(10, 4722);
    const int32_t chosen = menu.Show(x, y, 0);
    switch (chosen) {
    case 1:
    case 2: {
        const bool show = chosen == 1;
        // Choosing the state the layer already has opens no undo group and redraws nothing.
        if (visible == show)
            return 0;
        {
            LayerUndoStep group(show ? 5470 : 5471);
            gLayers->SetLayerVisible(layer, show);
        }
        RefreshLayerDisplays(8, 0);
        RedrawLayersWindow();
        return RowOrAll(layer);
    }
    case 3: {
        {
            LayerUndoStep group(5472);
            IsolateLayer(layer, 20);
        }
        RefreshLayerDisplays(8, 0);
        RedrawLayersWindow();
        return kTreeChangeAll;
    }
    case 5:
    case 6:
    case 7: {
        {
            LayerUndoStep group(chosen == 5 ? 5473 : chosen == 6 ? 5474 : 5475);
            // Isolating comes first because it changes the visibility of other layers; the call
            // after it then shows the sub-layers again.
            if (chosen == 7)
                IsolateLayer(layer, 20);
            // Handles the layers below this one: choices 5 and 7 show them, 6 hides them. For 5
            // and 6 the layer itself is set separately, and 6 leaves it visible when it is the
            // work layer or lies above it.
            gLayers->SetAllLayersVisible(chosen != 6, kAllLayerTypes, true, layer);
            if (chosen == 5)
                gLayers->SetLayerVisible(layer, true);
            else if (chosen == 6)
                gLayers->SetLayerVisible(layer, work);
        }
        RefreshLayerDisplays(8, 0);
        RedrawLayersWindow();
        return kTreeChangeAll;
    }
    case 9:
    case 10:
        return ShowAll(chosen == 9, kAllLayerTypes, -1, chosen == 9 ? 5476 : 5477);
    default:
        return 0;
    }
}

int32_t ShowLockMenu(TreeItem* row, int32_t x, int32_t y) {
    const uint16_t layer = LayerOf(row);
    const bool locked = gLayers->IsLayerLocked(layer);
    LayerMenu menu;
    menu.Add(1, 4219, true, locked);
    menu.Add(2, 4220, true, !locked);
    menu.Separator();
    menu.Add(4, 4719);
    menu.Add(5, 4720);
    const int32_t chosen = menu.Show(x, y, 0);
    if (chosen == 1 || chosen == 2) {
        const bool lock = chosen == 1;
        // Taken before the change. If the layer already had the chosen state, the function returns
        // 0 below without refreshing anything.
        const bool before = gLayers->TestLayerBit(layer, kLayerLocked);
        {
            LayerUndoStep group(lock ? 5478 : 5479);
            gLayers->SetLayerLocked(layer, lock);
        }
        if (before == lock)
            return 0;
        RefreshLayerDisplays(lock ? 16 : 32, 0);
        return RowOrAll(layer);
    }
    if (chosen == 4 || chosen == 5)
        return LockAllLayers(chosen == 4);
    return 0;
}

int32_t ShowColorMenu(TreeItem* row, int32_t x, int32_t y) {
    const uint16_t layer = LayerOf(row);
    // Item 0 is a colour here, so 0 cannot mean that the menu was dismissed as it does in the
    // other menus. 999 matches no branch and leaves the code at 0.
    constexpr int32_t kNothing = 999;
    LayerMenu menu;
    // The item numbers are the colour indexes themselves, so the choice goes to SetLayerColorIndex
    // without conversion.
    for (int16_t i = 0; i <= 9; ++i)
        menu.Add(i, gNamedColors ? gNamedColors->Entry(i).name : String(u"?"));
    menu.Separator();
    menu.Add(11, 4723);
    menu.Separator();
    menu.Add(13, 2329);
    menu.Add(14, 4724);
    const int32_t chosen = menu.Show(x, y, kNothing);
    int32_t code = 0;
    if (chosen >= 0 && chosen <= 9) {
        LayerUndoStep group(5466);
        gLayers->SetLayerColorIndex(layer, chosen);
        code = 64;
    } else if (chosen == 11) {
        LayerUndoStep group(5466);
        RgbColor color{0, 0, 0};
        // The layer is looked up again because time passes while the chooser is open. If the user
        // cancels or the layer is gone, the code stays 0 and nothing is redrawn.
        if (SYS_ChooseColor(nullptr, &color, -1) && gLayers->FindLayer(layer)) {
            gLayers->SetLayerColor(layer, color);
            code = 64;
        }
    } else if (chosen == 13) {
        // Read before the override is cleared: a layer that had none gives code 0 and no refresh.
        const bool had = gLayers->TestLayerBit(layer, kLayerColorOverride);
        LayerUndoStep group(5464);
        gLayers->SetColorOverride(layer, false);
        code = had ? 128 : 0;
    } else if (chosen == 14) {
        {
            LayerUndoStep group(5465);
            gLayers->SetColorOverrideOnLayers(false, kAllLayerTypes, true, -1);
        }
        // This choice concerns all layers, so it refreshes and returns here rather than taking the
        // path below, which may update only the clicked row.
        RefreshLayerDisplays(128, 0);
        RedrawLayersWindow();
        return kTreeChangeAll;
    }
    if (code == 0)
        return 0;
    RefreshLayerDisplays(code, 0);
    RedrawLayersWindow();
    return RowOrAll(layer);
}

// Moves the layer past the neighbouring listed sibling, so that the list and the tree agree even when
// layers of other kinds lie between them.
bool MoveLayerPast(uint16_t layer, uint16_t neighbour, bool up) {
    // With siblings A, X, B and X not listed, moving A down past B takes two steps: past X, then
    // past B, where it stops. It also stops when there is no further sibling or a move is refused,
    // and returns true if at least one step was made.
    bool moved = false;
    for (;;) {
        const LayerItem* item = gLayers->GetItem(layer);
        const LayerItem* next = item ? (up ? item->prevSibling : item->nextSibling) : nullptr;
        if (!next)
            break;
        // Noted before the move, which changes the sibling links.
        const uint16_t passed = next->layerId;
        if (!(up ? gLayers->MoveLayerUp(layer) : gLayers->MoveLayerDown(layer)))
            break;
        moved = true;
        if (passed == neighbour)
            break;
    }
    return moved;
}

// Deletes the layer but not its row: the flag in `result` makes the list delete the row later, so
// the row remains valid for the caller.
void DeleteFromMenu(LayerRow* row, int32_t& result) {
    const uint16_t layer = row->Layer();
    if (layer == gLayers->GetWorkLayer())
        return;
    // Worked out while the layer still has its place among its siblings; after the deletion its
    // neighbours could not be found from it.
    const uint16_t after = FindRowAfterDelete(row, GetLayersPaneFilterMode());
    DialogBase* dialog = DialogOf(row);
    TreeView* list = row->View();
    // The dialog takes no input while the question is open and the layer is being deleted. It is
    // enabled again below whatever the outcome.
    if (dialog)
        dialog->Enable(false);
    bool deleted = false;
    {
        LayerUndoStep group(5462);
        // The order matters: the user is asked only when an undo group is open, and the layer is
        // deleted only after consent.
        deleted = group.IsOpen() && ConfirmLayerDelete(dialog, layer) && gLayers->DeleteLayer(layer, true);
    }
    if (deleted) {
        result |= kTreeChangeDelete;
        if (after != kNoLayer && after != kRootLayer && list)
            list->SelectItemByData(DataOf(after));
        RedrawLayersWindow();
    }
    if (dialog)
        dialog->Enable(true);
}

} // namespace

// Does nothing if the row's layer no longer exists. A press on the label changes nothing here, as
// only the work, visibility, lock and colour cells have a case.
int32_t LayerRow::OnLeftButton(uint32_t hitFlags, const IntPoint& point, bool, bool, const IntRect& rect) {
    if (!gLayers || !gLayers->FindLayer(Layer()))
        return 0;
    const uint16_t layer = Layer();
    int32_t changes = 0;
    switch (RowCellRects(rect).HitTest(ZoneOfHit(hitFlags), point)) {
    case RowCellRects::kWork:
        changes = MakeWorkLayer(this);
        break;
    case RowCellRects::kVisibility:
        // The work layer must stay visible, so a click on its visibility cell is ignored.
        if (layer == gLayers->GetWorkLayer())
            break;
        {
            LayerUndoStep group(5480);
            gLayers->ToggleLayerVisible(layer);
        }
        RefreshLayerDisplays(8, 0);
        changes = RowOrAll(layer);
        RedrawLayersWindow();
        break;
    case RowCellRects::kLock:
        changes = ToggleLock(layer, 5481);
        break;
    case RowCellRects::kColor: {
        int32_t code = 0;
        {
            LayerUndoStep group(5466);
            code = CycleColor(layer);
        }
        if (code != 0) {
            RefreshLayerDisplays(code, 0);
            changes = RowOrAll(layer);
            RedrawLayersWindow();
        }
        break;
    }
    default:
        break;
    }
    return changes;
}

// Applies the change code to the list itself and returns 1 to say that the double click was used,
// unlike OnLeftButton, which returns the code. Other cells than the label and the lock return 0.
int32_t LayerRow::OnDoubleClick(uint32_t hitFlags, const IntPoint& point, const IntRect& rect) {
    if (!gLayers || !gLayers->FindLayer(Layer()))
        return 0;
    int32_t changes = 0;
    switch (RowCellRects(rect).HitTest(ZoneOfHit(hitFlags), point)) {
    case RowCellRects::kLabel:
        changes = MakeWorkLayer(this);
        break;
    case RowCellRects::kLock:
        changes = ToggleLock(Layer(), 5482);
        break;
    default:
        return 0;
    }
    if (TreeView* list = View())
        list->ApplyChanges(this, changes);
    return 1;
}

int32_t LayerRow::OnRightButton(uint32_t hitFlags, const IntPoint& point, bool, bool, const IntRect& rect) {
    // Stored before the layer is checked, so that ContainsPoint judges by this press even when the
    // function returns early.
    gRightPressCell = RowCellRects(rect).HitTest(ZoneOfHit(hitFlags), point);
    if (!gLayers || !gLayers->FindLayer(Layer()))
        return 0;
    // The point arrives in the list's client coordinates, but the popup menus are placed in screen
    // coordinates.
    IntPoint screen = point;
    if (TreeView* list = View())
        list->ClientToScreen(screen);
    switch (gRightPressCell) {
    case RowCellRects::kVisibility:
        return ShowVisibilityMenu(this, screen.x, screen.y);
    case RowCellRects::kLock:
        return ShowLockMenu(this, screen.x, screen.y);
    case RowCellRects::kColor:
        return ShowColorMenu(this, screen.x, screen.y);
    default:
        return 0;
    }
}

// After a right press on the lock cell, for example, this is false wherever the point lies, so
// that cell's own menu is not followed by the row's menu.
bool LayerRow::ContainsPoint(const IntPoint& point, const IntRect& rect) {
    return gRightPressCell == RowCellRects::kLabel && TreeItem::ContainsPoint(point, rect);
}

int32_t LayerRow::OnContextMenu(uint32_t hit, int32_t x, int32_t y) {
    if (ZoneOfHit(hit) != kZoneLabel || !gLayers || !gLayers->FindLayer(Layer()))
        return 0;
    const int32_t changes = ShowContextMenu(x, y);
    if (changes == 0)
        return 0;
    // The list deletes the row itself when asked, so nothing of it may be touched afterwards.
    if (TreeView* list = View())
        list->ApplyChanges(this, changes);
    return 1;
}

int32_t LayerRow::ShowContextMenu(int32_t x, int32_t y) {
    TreeView* list = View();
    TreeItemList* siblings = OwnerList();
    if (!list || !siblings || !DialogOf(this))
        return 0;
    const uint16_t layer = Layer();
    const int32_t index = siblings->IndexOf(this);
    const int32_t count = siblings->Count();
    const bool work = IsWorkRelated(layer);
    const bool locked = gLayers->IsLayerLocked(layer);
    LayerMenu menu;
    // The first row cannot move up, nor the last one down: with three rows and index 2, only
    // moving up is enabled. This also keeps the neighbour's index below within the list.
    menu.Add(1, 4669, index > 0);
    menu.Add(2, 4670, index < count - 1);
    menu.Separator();
    menu.Add(4, 4674);
    menu.Add(5, 4739);
    // Deleting is offered neither for a locked layer nor for the work layer and the layers above
    // it.
    menu.Add(6, 4673, !work && !locked);
    menu.Separator();
    menu.Add(8, 4675);
    menu.Separator();
    menu.Add(10, 4721);
    menu.Add(11, 4722);
    menu.Separator();
    menu.Add(13, 4719);
    menu.Add(14, 4720);
    // Moving the selection needs selected entities, so without them the item is left out
    // altogether. Its text ends with the name of the layer they would go to.
    if (CountSelectedEntities(0) > 0) {
        menu.Separator();
        String text = StringRef(4771).GetString();
        text.Append(String(u" "));
        String name;
        text.Append(gLayers->GetLayerName(layer, name));
        menu.Add(16, text);
    }
    if (gLayers->IsDescendant(layer, kRootLayer, 1, nullptr)) {
        menu.Separator();
        menu.Add(18, 5435);
    }
    const int32_t chosen = menu.Show(x, y, 0);
    int32_t result = 0;
    switch (chosen) {
    case 1:
    case 2: {
        const bool up = chosen == 1;
        // Fetched before the row moves, while `index` still gives its place. The neighbour then
        // tells MoveLayerPast how far the layer has to go.
        TreeItem* neighbour = siblings->At(up ? index - 1 : index + 1);
        if (!neighbour)
            break;
        up ? siblings->MoveUp(this) : siblings->MoveDown(this);
        LayerUndoStep group(up ? 5484 : 5485);
        MoveLayerPast(layer, LayerOf(neighbour), up);
        result = kTreeChangeAll;
        break;
    }
    case 4:
    case 5:
        // Item 4 passes no row, so the new layer goes directly under the root; item 5 passes this
        // row and makes a sub-layer of its layer.
        if (CreateLayerRow(list, kRootLayer, chosen == 5 ? this : nullptr, true)) {
            result = kTreeChangeAll;
            list->LayoutScrollBars(true);
        }
        break;
    case 6:
        DeleteFromMenu(this, result);
        break;
    case 8:
        list->BeginInPlaceEdit(false);
        break;
    case 10:
    case 11:
        result = ShowAll(chosen == 10, kLayerTypeOrdinary, -1, chosen == 10 ? 5476 : 5477);
        break;
    case 13:
    case 14:
        result = LockAllLayers(chosen == 13);
        break;
    case 16:
        MoveSelectionToLayer(layer);
        break;
    case 18:
        PrintLayersCommand(layer);
        break;
    default:
        break;
    }
    return result;
}

// Sets the name without looking for duplicates; Rename makes that check before it calls this.
void LayerRow::SetName(const char16_t* text) {
    if (!gLayers || !text)
        return;
    {
        LayerUndoStep group(5483);
        gLayers->SetLayerName(Layer(), String(text));
    }
    RefreshLayerDisplays(4, 1);
}

bool LayerRow::Rename(const String& text) {
    if (!gLayers || !gLayers->FindLayer(Layer()))
        return false;
    const uint16_t layer = Layer();
    const uint16_t parent = gLayers->GetParentId(layer);
    if (parent == kNoLayer)
        return false;
    String current;
    // An unchanged name counts as success without an undo step or a refresh.
    if (gLayers->GetLayerName(layer, current).Equals(text))
        return true;
    // The search is made under the layer's own parent, so a name used elsewhere in the tree is no
    // clash. Finding the layer itself is none either.
    const uint16_t found = gLayers->FindLayerByName(text, kAllLayerTypes, false, parent);
    if (found == kNoLayer || found == layer) {
        SetName(text.Text());
        return true;
    }
    if (DialogBase* dialog = DialogOf(this))
        dialog->MessageBox(1, StringRef(2968).GetText(), StringRef(4973).GetText());
    else
        SYS_Beep();
    return false;
}

bool CreateLayerRow(TreeView* list, uint16_t parent, TreeItem* row, bool expand) {
    if (!list || !gLayers)
        return false;
    bool created = false;
    LayerUndoStep group(5463);
    if (!group.IsOpen())
        return false;
    // A given row overrides `parent`: the new layer goes under that row's layer.
    if (row)
        parent = LayerOf(row);
    // A sub-layer takes the kind of its parent, while a layer directly under the root is an
    // ordinary one.
    const int kind = parent != kRootLayer ? gLayers->GetLayerType(parent) : kLayerTypeOrdinary;
    const uint16_t layer = gLayers->CreateLayerOfType(kind, nullptr, parent, true);
    if (layer == kNoLayer)
        return false;
    if (row) {
        created = row->AddChild(new LayerRow(layer), true) != nullptr;
        if (expand)
            row->SetExpanded(true, false, nullptr);
    } else {
        created = list->AddItem(new LayerRow(layer), true) != nullptr;
        if (created)
            list->SelectItemByData(DataOf(layer));
    }
    // A layer whose row could not be added is taken out again, so that no layer is left without a
    // row in the list.
    if (!created)
        gLayers->DeleteLayer(layer, false);
    return created;
}

// Prefers the next sibling that passes the filter, then the previous one, then the parent. Among
// A, B and C, deleting B gives C, deleting C gives B, and deleting an only child gives its parent.
uint16_t FindRowAfterDelete(const LayerRow* row, uint32_t filter) {
    if (!gLayers || !row)
        return kNoLayer;
    const uint16_t layer = row->Layer();
    const uint16_t parent = gLayers->GetParentId(layer);
    const uint16_t next = gLayers->NextLayer(layer, int(filter), false, parent);
    if (next != kNoLayer)
        return next;
    uint16_t previous = kNoLayer;
    // Walks from the first sibling and keeps the last one seen before the layer; if the layer is
    // itself the first, `previous` stays kNoLayer.
    for (uint16_t id = gLayers->FirstLayer(int(filter), false, parent); id != kNoLayer && id != layer;
         id = gLayers->NextLayer(id, int(filter), false, parent))
        previous = id;
    return previous != kNoLayer ? previous : parent;
}

// An empty layer needs no question. One with entities is kept unless the user answers yes, and
// without a dialog to ask in it is always kept.
bool ConfirmLayerDelete(DialogBase* dialog, uint16_t layer) {
    if (!gLayers->LayerHasEntities(layer))
        return true;
    if (!dialog)
        return false;
    return dialog->MessageBox(4, StringRef(5346).GetText(), StringRef(3986).GetText()) == kIdYes;
}

void DeleteSelectedLayer(DialogBase* host, TreeView* list, uint32_t filter) {
    if (!gLayers || !list)
        return;
    // Null when the list has no current item or that item is not a layer row; the command then
    // does nothing.
    auto* row = dynamic_cast<LayerRow*>(list->GetCurrentItem());
    if (!row)
        return;
    const uint16_t layer = row->Layer();
    // Has to come before the deletion, while the layer still has siblings and `row` still exists.
    const uint16_t after = FindRowAfterDelete(row, filter);
    if (IsWorkRelated(layer) || gLayers->IsLayerLocked(layer)) {
        SYS_Beep();
        return;
    }
    if (host)
        host->Enable(false);
    bool deleted = false;
    {
        LayerUndoStep group(5462);
        if (group.IsOpen() && ConfirmLayerDelete(host, layer) && gLayers->DeleteLayer(layer, true)) {
            deleted = true;
            // Here the row is removed and freed directly, not through a change code as in the
            // menu's deletion. It is freed only after its list has let go of it, and must not be
            // used after this.
            if (row->OwnerList() && row->OwnerList()->Remove(row))
                delete row;
            list->Redraw(true);
            list->LayoutScrollBars(true);
            RedrawLayersWindow();
        }
    }
    if (host)
        host->Enable(true);
    // Uses the id found earlier, because the deleted row can no longer lead to its neighbour.
    // Neither kNoLayer nor the root is selected.
    if (deleted && after != kNoLayer && after != kRootLayer)
        list->SelectItemByData(DataOf(after));
}
