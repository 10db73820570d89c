// The layers pane: its controls, the refill from the layer tree, the drawing and tooltips of a layer
// row, and the change counter that the rest of the program reports layer changes to.
#include "Dialogs/LayersPane.h"

#include "Dialogs/ModelExplorer.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "UserIo/Buttons.h"
#include "UserIo/RectOps.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

// Shows the layer tree as a list of rows that carry nothing but a layer number, so drawing, hit
// tests and tips ask gLayers again at the time they run. Reported changes are counted by
// RefreshLayersPaneIfChanged and turned into one Refill at idle time; a Refill that can't run yet
// counts itself in mPending, which Update and Show work off later. Refill stores the expanded
// states in the layers, rebuilds the rows from the tree, then restores selection and scroll by
// layer number. SetRect has to run once with a dialog to create the controls before the other
// methods have a list to work on.
LayersPane* gLayersPane = nullptr;

namespace {

// Two cells of 24 pixels. RowCellRects has the same widths as literals, so both must change
// together.
constexpr int32_t kLeftWidth = 48;
// Two cells of 24 pixels and 40 left for the count text.
constexpr int32_t kRightWidth = 88;
constexpr uint32_t kPlainCentred = kBitmapCentre | kBitmapAlpha;
constexpr uint32_t kWorkRowFlags = kTreeOwnFlags | kTreeLabelStyle1 | kTreeWideHighlight;
// The set that MarkWorkRow clears before it styles a row. It has to contain every flag of
// kWorkRowFlags, or a row that stops being the work layer would keep part of the style.
constexpr uint32_t kRowStyleFlags =
    kTreeOwnFlags | kTreeTopLeafIgnoresExpander | kTreeLabelStyle1 | kTreeLabelStyle2 | kTreeWideHighlight;

// Layer changes reported since the last idle refill.
uint32_t gUnreportedChanges = 0;

// Takes the rectangle by value, so the caller's cell stays unchanged and can be inset again.
IntRect Inset(IntRect rect, int32_t by) {
    RectInset(rect, by, by, false);
    return rect;
}

// A null name means that the cell stays empty, which lets the bitmap functions below pass their
// result straight in.
void DrawIconInto(const char* name, const IntRect& rect) {
    if (!name)
        return;
    if (SysBitmap* bitmap = gToolIcons.GetIcon(name, 0))
        DrawBitmapInRect(bitmap, rect, kPlainCentred);
}

void UseSystemColor(int32_t code) {
    RgbColor color;
    SYS_GetSystemColor(code, &color);
    SYS_SetColorRGB(color);
}

struct Counts {
    int32_t ownFree = 0, totalFree = 0, ownOwned = 0, totalOwned = 0;
};

// Asks the layer tree afresh on each call; nothing is cached, so a row's count is current whenever
// it is drawn or its tip is shown.
Counts CountsOf(uint16_t layer) {
    Counts c;
    gLayers->CountLayerEntities(layer, &c.ownFree, &c.totalFree, &c.ownOwned, &c.totalOwned, false);
    return c;
}

// Adds the listed sub-layers of the row's layer, depth first, and expands the rows remembered open.
void AddSubLayerRows(TreeItem* row, uint16_t layer, int filter) {
    for (uint16_t id = gLayers->FirstLayer(filter, false, layer); id != kNoLayer;
         id = gLayers->NextLayer(id, filter, false, layer)) {
        TreeItem* child = row->AddChild(new LayerRow(id), true);
        // Without a row there is nothing to hang the sub-layers on, so the whole branch is left
        // out and the next sibling follows.
        if (!child)
            continue;
        if (gLayers->TestLayerBit(id, kLayerWork))
            MarkWorkRow(child, nullptr);
        AddSubLayerRows(child, id, filter);
    }
    // Comes after the loop because the row has no children to expand before it. The bit is the one
    // SaveExpandedStates wrote just before the list was cleared.
    if (row->HasChildren() && gLayers->TestLayerBit(layer, kLayerExpanded))
        row->SetExpanded(true, false, nullptr);
}

// Writes every row's expanded state into its layer. It is view state: saved with the drawing, but no
// undo step, so that a refill inside an open group adds nothing to it.
void SaveExpandedStates(TreeView& list) {
    struct Saver : TreeItemVisitor {
        bool Visit(TreeItem* item, TreeView*) override {
            gLayers->SetLayerBit(LayerOf(item), item->IsExpanded() ? 1 : 0, kLayerExpanded);
            return true;
        }
    } saver;
    list.Root().Visit(saver, &list, true, true);
}

} // namespace

// The data word is the number itself, not an address. Layer 0 is therefore stored as a null
// pointer, and a missing layer is recognised by the null row, not by null data.
uint16_t LayerOf(const TreeItem* row) {
    return row ? static_cast<uint16_t>(reinterpret_cast<uintptr_t>(row->Data())) : kNoLayer;
}

void* DataOf(uint16_t layer) {
    return reinterpret_cast<void*>(uintptr_t(layer));
}

const char* WorkLayerBitmap(uint16_t layer, bool expanded) {
    bool isWork = false, isAncestor = false;
    gLayers->IsWorkOrAncestorOfWork(layer, &isWork, &isAncestor);
    if (isWork)
        return "LAYER_WORK.bmp";
    // An expanded row shows no dimmed mark, since the mark then appears further down, on the work
    // layer's row or on a collapsed row above it.
    return isAncestor && !expanded ? "LAYER_WORK_DIMMED.bmp" : nullptr;
}

const char* VisibilityBitmap(uint16_t layer) {
    // The layer's own bit decides first: switched off, the cell is empty. Switched on, the picture
    // tells whether the layer can really be seen, as an ancestor may still hide it.
    if (!gLayers->TestLayerBit(layer, kLayerVisible))
        return nullptr;
    return gLayers->IsLayerVisible(layer) ? "LAYER_SHOWN.bmp" : "LAYER_HIDDEN.bmp";
}

const char* LockBitmap(uint16_t layer) {
    bool own = false, byAncestor = false;
    gLayers->IsLayerLocked(layer, &own, &byAncestor);
    // The layer's own lock wins over an inherited one, so a layer locked both ways gets the full
    // picture.
    if (own)
        return "LAYER_LOCKED.bmp";
    return byAncestor ? "LAYER_LOCKED_DIMMED.bmp" : nullptr;
}

String LayerCountText(const TreeItem& row) {
    // "*": only owned entities are there; "+": sub-layers add to a collapsed row's number.
    const Counts c = CountsOf(LayerOf(&row));
    String out;
    int32_t number = c.totalFree;
    const char16_t* suffix = c.totalOwned ? u"*" : u"";
    if (row.HasChildren()) {
        if (row.IsExpanded()) {
            number = c.ownFree;
            suffix = c.ownOwned ? u"*" : u"";
        } else if (c.totalFree != 0) {
            // Collapsed, the row speaks for its whole branch: 3 free entities of its own and 2 in
            // sub-layers give "5+", while 5 of its own and none below give "5". Expanded, the
            // first of these rows shows 3, because the sub-layers have rows with their own
            // numbers.
            suffix = c.totalFree == c.ownFree ? u"" : u"+";
        } else {
            number = 0;
        }
    }
    out.Format(u"%ld%s", number, suffix);
    return out;
}

RowCellRects::RowCellRects(const IntRect& zone) {
    // With right below left and bottom below top, no point passes the inclusive test in HitTest,
    // so an unusable zone yields kNone.
    const IntRect empty{0, 0, -1, -1};
    if (zone.right < zone.left || zone.bottom < zone.top) {
        work = visibility = label = lock = color = count = empty;
        return;
    }
    const int32_t l = zone.left, t = zone.top, b = zone.bottom;
    work = IntRect{l, t, l + 23, b};
    visibility = IntRect{l + 24, t, l + 47, b};
    label = zone;
    // Lock and colour get the same rectangles as work and visibility, because each zone is
    // measured from its own left edge. The cells are thus meaningful only together with the zone
    // kind. For a right zone from x = 100 to 187, lock is 100 to 123, colour 124 to 147 and count
    // 148 to 187.
    lock = IntRect{l, t, l + 23, b};
    color = IntRect{l + 24, t, l + 47, b};
    count = IntRect{l + 48, t, zone.right, b};
}

int32_t RowCellRects::HitTest(int32_t zone, const IntPoint& p) const {
    auto in = [&](const IntRect& r) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    };
    // The zone kind has to pick the candidates first: the same point lies in both the work and the
    // lock rectangle, and in the label too.
    switch (zone) {
    case kZoneLeft:
        return in(work) ? kWork : in(visibility) ? kVisibility : kNone;
    case kZoneLabel:
        return in(label) ? kLabel : kNone;
    case kZoneRight:
        return in(lock) ? kLock : in(color) ? kColor : in(count) ? kCount : kNone;
    default:
        return kNone;
    }
}

int32_t ZoneOfHit(uint32_t hitFlags) {
    // The flags are tested in this order, so margin wins over label and label over right margin if
    // several are set.
    if (hitFlags & kTreeHitMargin)
        return kZoneLeft;
    if (hitFlags & kTreeHitLabel)
        return kZoneLabel;
    if (hitFlags & kTreeHitRightMargin)
        return kZoneRight;
    return 0;
}

LayerRow::LayerRow(uint16_t layer) : TreeItem(nullptr, DataOf(layer), nullptr, nullptr) {}

int32_t LayerRow::RowHook(int16_t phase, const IntRect&) {
    return phase == -1 ? 2 : 1;
}

int32_t LayerRow::DrawMargin(int16_t phase, const IntRect& rect) {
    if (phase != -1 || !gLayers)
        return 1;
    const uint16_t layer = Layer();
    // The row may outlast its layer until the next Refill, so the number is looked up before
    // anything is drawn from it.
    if (!gLayers->FindLayer(layer))
        return 2;
    DrawBevelFrame(rect, kBevelFilled | kBevelThin);
    const RowCellRects cells(rect);
    const IntRect work = Inset(cells.work, 2), visibility = Inset(cells.visibility, 2);
    DrawBevelFrame(work, kBevelSunken | kBevelThin);
    DrawBevelFrame(visibility, kBevelSunken | kBevelThin);
    DrawIconInto(WorkLayerBitmap(layer, IsExpanded()), work);
    DrawIconInto(VisibilityBitmap(layer), visibility);
    return 2;
}

int32_t LayerRow::DrawRight(int16_t phase, const IntRect& rect) {
    if (phase != -1 || !gLayers)
        return 1;
    const uint16_t layer = Layer();
    if (!gLayers->FindLayer(layer))
        return 1;
    DrawBevelFrame(rect, kBevelFilled | kBevelThin);
    const RowCellRects cells(rect);
    IntRect lock = Inset(cells.lock, 2);
    DrawBevelFrame(lock, kBevelSunken | kBevelThin);
    // Moves the picture by one pixel but not the frame, which is already drawn.
    RectOffset(lock, 1, 1);
    DrawIconInto(LockBitmap(layer), lock);

    IntRect color = Inset(cells.color, 2);
    DrawBevelFrame(color, kBevelSunken | kBevelThin);
    bool own = false, inherited = false;
    if (gLayers->UsesLayerColor(layer, &own, &inherited)) {
        // Leaves a border between frame and colour. With the cell at 24 to 47, the frame lies at
        // 26 to 45 and the fill at 28 to 43.
        const IntRect fill = Inset(color, 2);
        RgbColor shown, ownColor;
        gLayers->GetLayerColor(layer, shown, &ownColor, nullptr);
        SYS_SetColorRGB(shown);
        SYS_FillRect(2, fill.left, fill.top, fill.right + 1, fill.bottom + 1, 0);
        // Both colours exist, so the cell is filled with the one in effect and a 4 by 4 pixel
        // corner at the bottom right shows the layer's own. The two lines at right - 4 and bottom
        // - 4 divide the corner from the rest.
        if (inherited && own) {
            // The layer's own colour, which shows again once the parent's override goes.
            SYS_SetColorRGB(ownColor);
            SYS_FillRect(2, fill.right - 3, fill.bottom - 3, fill.right + 1, fill.bottom + 1, 0);
            UseSystemColor(5);
            SYS_DrawLine(fill.right - 4, fill.bottom - 4, fill.right, fill.bottom - 4);
            SYS_DrawLine(fill.right - 4, fill.bottom - 4, fill.right - 4, fill.bottom);
        }
    } else {
        RectOffset(color, 1, 1);
        DrawIconInto("LAYER_COLOR_NONE.bmp", color);
    }

    UseSystemColor(3);
    SYS_DrawText(cells.count.left + 3, cells.count.bottom - 6, LayerCountText(*this), 0);
    return 1;
}

bool LayerRow::AcceptsClick(uint32_t hitFlags) {
    return ZoneOfHit(hitFlags) == kZoneLabel;
}

const String* LayerRow::GetName() const {
    // One buffer serves all rows: the returned pointer shows another row's name after the next
    // call, so callers that keep a name must copy it.
    static String name;
    if (!gLayers || !gLayers->FindLayer(Layer()))
        return nullptr;
    gLayers->GetLayerName(Layer(), name);
    return &name;
}

const char16_t* LayerRow::GetTipText(uint32_t hitFlags, const IntRect& rect, const IntPoint& point) {
    // Shared by all rows like the name buffer; the text holds until the next call.
    static String tip;
    if (!gLayers || !gLayers->FindLayer(Layer()))
        return nullptr;
    const uint16_t layer = Layer();
    const RowCellRects cells(rect);
    const int32_t zone = ZoneOfHit(hitFlags);
    bool isWork = false;
    gLayers->IsWorkOrAncestorOfWork(layer, &isWork, nullptr);
    auto text = [](uint32_t number) -> const String& { return StringRef(number).GetString(); };
    tip = String();
    switch (cells.HitTest(zone, point)) {
    case RowCellRects::kWork:
        tip = text(isWork ? 3187 : 3188);
        break;
    case RowCellRects::kVisibility:
        tip = text(gLayers->TestLayerBit(layer, kLayerVisible) ? 3180 : 3181);
        break;
    case RowCellRects::kLabel:
        if (!isWork)
            tip = text(3217);
        // Joins the parts that apply with " / ". A selected row that isn't the work layer gets
        // 3217, 3218 and 3219; an unselected work layer gets 3219 alone, without a separator.
        for (uint32_t number : {3218u, 3219u}) {
            if (number == 3218 && !IsSelected())
                continue;
            if (!tip.IsEmpty())
                tip.Append(String(u" / "));
            tip.Append(text(number));
        }
        break;
    case RowCellRects::kLock:
        tip = text(gLayers->TestLayerBit(layer, kLayerLocked) ? 3182 : 3183);
        break;
    case RowCellRects::kColor:
        tip = text(3189);
        break;
    case RowCellRects::kCount: {
        // Gives the numbers that the cell itself leaves out. With 3 free entities of its own and 2
        // below, a collapsed row shows "5+" and the tip splits it into 3 and 2; an expanded row
        // shows 3 and the tip gives the total 5 and the 2 below.
        const Counts c = CountsOf(layer);
        if (!HasChildren())
            tip.Format(u"%s: %ld", text(3190).Text(), c.totalFree);
        else if (IsExpanded())
            tip.Format(u"%s: %ld / %s: %ld", text(3191).Text(), c.totalFree, text(3192).Text(),
                       c.totalFree - c.ownFree);
        else
            tip.Format(u"%s: %ld / %s: %ld", text(3190).Text(), c.ownFree, text(3192).Text(),
                       c.totalFree - c.ownFree);
        break;
    }
    default:
        return nullptr;
    }
    return tip.Text();
}

int32_t MarkWorkRow(TreeItem* row, TreeItem* previous) {
    if (row) {
        // Cleared first so that the row ends up with exactly the work style, whatever style flags
        // it had before.
        row->ClearFlags(kRowStyleFlags);
        row->SetFlags(kWorkRowFlags);
    }
    // When both are the same row, clearing it here would remove the style just set.
    if (previous && previous != row)
        previous->ClearFlags(kRowStyleFlags);
    return kTreeChangeAll;
}

LayersPane::LayersPane(DialogBase* dialog, const IntRect& rect, int32_t)
    : ExplorerPane(dialog, kLayersPaneId, StringRef(3216).GetText()) {
    // Set before SetRect, so the pane can already be found while its controls are being created.
    gLayersPane = this;
    SetRect(rect);
}

LayersPane::~LayersPane() {
    // Leaves the pointer alone if another pane has registered itself in the meantime.
    if (gLayersPane == this)
        gLayersPane = nullptr;
}

void LayersPane::Show(bool show, bool focus) {
    // The base call goes first because Refill(false) checks IsShown and would otherwise just count
    // the change as pending.
    DialogPane::Show(show, focus);
    if (show)
        Refill(false);
}

bool LayersPane::Update() {
    // mPending starts at 1, so the first update of a shown pane fills the list even if no change
    // was reported.
    if (IsShown() && mPending != 0)
        Refill(false);
    return true;
}

void LayersPane::SetRect(const IntRect& rect) {
    // Keeps a strip of 27 pixels below the list for the buttons, which are placed from the right
    // edge. For right = 200 and bottom = 300 the list ends at 273, and delete spans 178 to 200,
    // new sub-layer 146 to 168 and new layer 119 to 141, all from 278 to 300.
    const IntRect listRect{rect.left, rect.top, rect.right, rect.bottom - 27};
    const IntRect deleteRect{rect.right - 22, rect.bottom - 22, rect.right, rect.bottom};
    const IntRect subRect{deleteRect.left - 32, deleteRect.top, deleteRect.right - 32, deleteRect.bottom};
    const IntRect newRect{subRect.left - 27, subRect.top, subRect.right - 27, subRect.bottom};
    // The list doubles as the mark that the controls exist: the first call with a dialog creates
    // them, later calls just move them.
    if (mList) {
        mDialog->SetControlRect(kLayerListId, listRect);
        mDialog->SetControlRect(kNewLayerButtonId, newRect);
        mDialog->SetControlRect(kNewSubLayerButtonId, subRect);
        mDialog->SetControlRect(kDeleteLayerButtonId, deleteRect);
        return;
    }
    if (!mDialog)
        return;
    mList = new TreeView(mDialog, kLayerListId, 0, listRect);
    AddControl(mList, IsShown());
    mList->SetRootFlags(kTreeWideHighlight);
    mList->SetLeftMargin(kLeftWidth);
    mList->SetRightMargin(kRightWidth);
    struct Button {
        // A reference to the pane's member, so the assignment in the loop stores the new button in
        // the pane itself.
        IconButton*& field;
        const char* icon;
        int32_t id;
        IntRect rect;
        uint32_t tip;
    };
    for (const Button& b :
         {Button{mNewButton, "LAYER_NEW.bmp", kNewLayerButtonId, newRect, 3184},
          Button{mNewSubButton, "LAYER_NEWSUB.bmp", kNewSubLayerButtonId, subRect, 3185},
          Button{mDeleteButton, "LAYER_DELETE.bmp", kDeleteLayerButtonId, deleteRect, 3186}}) {
        b.field = new IconButton(mDialog, b.id, b.icon, 0, b.rect, 0);
        if (AddControl(b.field, IsShown()))
            b.field->SetTipText(StringRef(b.tip).GetText(), 0);
    }
}

void LayersPane::Refill(bool force) {
    if (!mList)
        return;
    // mPending is left as it is here, so a refill that was due stays due until there is a layer
    // tree.
    if (!gLayers) {
        mList->Clear();
        return;
    }
    // force overrides the hidden pane but not the explorer's answer; with any result other than 1
    // the refill is postponed even when forced.
    if (ModelExplorerCommand(-3, 0) != 1 || (!IsShown() && !force)) {
        ++mPending;
        return;
    }
    const uint16_t firstTop = gLayers->FirstLayer(filterTypes, false, parentLayer);
    // Selection and top row are remembered as layer numbers, because the row objects are replaced
    // below. All of this has to be read before Clear.
    const uint16_t selected = LayerOf(mList->GetCurrentItem());
    const uint16_t firstVisible = LayerOf(mList->FirstVisible());
    const int32_t vertical = mList->GetVerticalOffset();
    const int32_t horizontal = mList->GetHorizontalOffset();

    // Must come before Clear, as the expanded states are read from the old rows; AddSubLayerRows
    // then reads them back from the layers.
    SaveExpandedStates(*mList);
    mList->Clear();
    for (uint16_t id = firstTop; id != kNoLayer;
         id = gLayers->NextLayer(id, filterTypes, false, parentLayer)) {
        TreeItem* row = mList->AddItem(new LayerRow(id), true);
        if (!row)
            continue;
        if (gLayers->TestLayerBit(id, kLayerWork))
            MarkWorkRow(row, nullptr);
        AddSubLayerRows(row, id, filterTypes);
    }
    // Falls back to the first top-level layer when nothing was selected or the selected layer has
    // no row any more, for instance after it was deleted.
    if (selected == kNoLayer || !mList->SelectItemByData(DataOf(selected)))
        mList->SelectItemByData(DataOf(firstTop));
    mList->LayoutScrollBars(true);
    const int32_t replaced = mList->ScrollVertical(vertical);
    // A result of 0 leads to the second choice: bring the layer that was at the top back there,
    // and if it has no row now, the current row.
    if (replaced == 0) {
        if (firstVisible == kNoLayer || !mList->ScrollItemByDataToTop(DataOf(firstVisible)))
            if (TreeItem* current = mList->GetCurrentItem())
                mList->ScrollItemToTop(current);
    }
    mList->ScrollHorizontal(horizontal);
    mList->LayoutScrollBars(true);
    mList->Redraw(true);
    mPending = 0;
}

void LayersPane::UpdateDeleteButton(TreeItem* row) {
    if (!mDeleteButton)
        return;
    const uint16_t layer = LayerOf(row);
    bool enable = false;
    // The button stays disabled without a row, for the work layer and its ancestors, and for a
    // layer locked by itself or from above.
    if (gLayers && row)
        enable = !gLayers->IsWorkOrAncestorOfWork(layer) && !gLayers->IsLayerLocked(layer);
    mDeleteButton->Enable(enable);
}

void LayersPane::OnEvent(int32_t id, vekEvent& event) {
    switch (id) {
    case kLayerListId:
        if (event.reason == kEventMouseButton && (event.state & 3))
            event.handled = 1;
        else if (event.reason == kEventTreeSelect)
            if (auto* tree = dynamic_cast<TreeEvent*>(&event))
                UpdateDeleteButton(tree->item);
        break;
    case kNewLayerButtonId:
        if (event.reason == kEventButtonClick) {
            // The null row places the layer directly under the pane's parent layer, whatever is
            // selected; the sub-layer button passes the current row instead.
            if (CreateLayerRow(mList, GetParentLayer(), nullptr, true))
                mList->LayoutScrollBars(true);
            event.handled = 1;
        }
        break;
    case kNewSubLayerButtonId:
        if (event.reason == kEventButtonClick) {
            if (CreateLayerRow(mList, GetParentLayer(), mList->GetCurrentItem(), true)) {
                mList->Redraw(true);
                mList->LayoutScrollBars(true);
            }
            // Marked as handled even when no row could be made, so the click goes no further
            // either way.
            event.handled = 1;
        }
        break;
    case kDeleteLayerButtonId:
        if (event.reason == kEventButtonClick) {
            DeleteSelectedLayer(mDialog, mList, GetFilterMode());
            event.handled = 1;
        }
        break;
    default:
        break;
    }
}

uint32_t GetLayersPaneFilterMode() {
    return gLayersPane ? gLayersPane->GetFilterMode() : 0;
}

int RefreshLayersPaneIfChanged(int idle) {
    // The same function takes reports and works them off: 0 adds a change, any other value is the
    // idle call. Many reports between two idle calls therefore cost one refill.
    if (idle == 0) {
        ++gUnreportedChanges;
        return idle;
    }
    // The counter is kept while there is no pane or no current window, so those changes are picked
    // up by a later idle call.
    if (gUnreportedChanges == 0 || !gLayersPane || !gAppState || gAppState->currentWindow < 0)
        return idle;
    // Can be reset before the refill, because a Refill that has to be postponed records that in
    // mPending.
    gUnreportedChanges = 0;
    gLayersPane->Refill(true);
    return RefreshWindow(gAppState->currentWindow, 0);
}
