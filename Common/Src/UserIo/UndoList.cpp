// The undo list: opening and closing groups, the undo and redo passes, the two sides' groups and the
// Edit menu's Undo and Redo texts.
#include "UserIo/UndoList.h"

#include "Dialogs/ModelExplorer.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/TextMenus.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Model/SelectTool.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysSound.h"
#include "Shell/ErrorLog.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Shell/QuickBar.h"
#include "Tools/SelectMask.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <new>
#include <string_view>
#include <vector>

UndoList* gUndoList = nullptr;
uint16_t gUndoGroupCounter = 1;
int16_t gRedoInProgress = 0;

namespace {

// The window view again in the current display mode, after a replay moved it.
void RedrawWindowView() {
    if (gWindowView)
        gWindowView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
}

constexpr int kEditMenu = 130;
constexpr int kFileMenu = 129;

void StepBackCommandCount() {
    if (gPrefsManager && gPrefsManager->fileGroup)
        gPrefsManager->fileGroup->ResetCommandCount(false);
}

void ClearDrawingBoxValid() {
    if (gAppState)
        gAppState->extentsValid = 0;
}

// What every undo and redo pass ends with.
void RefreshAfterReplay() {
    SetDocumentModified(1);
    RefreshLayerDisplays(1024, 0);
    BatchSelectionUpdate(2);
    SelectMaskNotify(7);
    RefreshAfterUndoGroup();
    RefreshLayersPaneIfChanged(0);
}

void SetReplaying(uint8_t on) {
    if (gAppState)
        gAppState->replaying = on;
}

uint16_t TakeGroupNumber() {
    uint16_t number = gUndoGroupCounter++;
    // 0 marks an open group: after 65,535 groups the count starts again at 1.
    if (gUndoGroupCounter == 0)
        gUndoGroupCounter = 1;
    return number;
}

} // namespace

void SetRedoInProgress(int16_t flag) {
    gRedoInProgress = flag;
}

void BeginUndo(const char16_t* name) {
    if (gUndoList)
        gUndoList->InitList(name ? name : u"UNDO");
}

int16_t EndUndo() {
    if (gUndoList && gUndoList->IsGroupOpen())
        return gUndoList->CloseList();
    return 0;
}

String FileUndoName(uint32_t action, const String& fileName) {
    String name = StringRef(action).GetString();
    while (!name.IsEmpty() && name.Text()[name.Length() - 1] == u' ')
        name.Truncate(name.Length() - 1);
    name += u" ";
    name += fileName;
    name.Truncate(kUndoNameLength);
    // The Edit menu reads the name with its count of changes after it, and turns "Undo" into "Redo".
    String undo = StringRef(3771).GetString();
    undo += u" ";
    if (std::u16string_view(name.Text()).compare(0, size_t(undo.Length()), undo.Text()) != 0) {
        undo += name;
        name = undo;
    }
    name += u" ";
    return name;
}

bool BeginImportUndo(const String& fileName) {
    if (IsUndoOpen())
        return false;
    BeginUndo(FileUndoName(770, fileName).Text());
    return true;
}

bool IsUndoOpen() {
    return gUndoList && gUndoList->IsGroupOpen();
}

void RefreshAfterUndoGroup() {
    if (!gAppState)
        return;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    ComputeDrawingExtents(1, x0, y0, z0, x1, y1, z1, 0);
}

bool UndoList::IsGroupOpen() const {
    return undoTail && undoTail->number == 0;
}

int16_t UndoList::InitList(const char16_t* name) {
    if (IsGroupOpen()) {
        // The open group stays without a number; the new one follows it.
        LogError(u"Illegal call to UndoList::InitList()", u"undo", 547);
    }
    UndoGroup* group = new (std::nothrow) UndoGroup;
    if (!group)
        return 0;
    group->name = name ? name : u"UNDO";
    group->transform.ResetInto(group->transform);
    PushUndoGroup(group);
    UpdateUndoMenuText(false);
    UpdateRedoMenuText(false);
    return 1;
}

int16_t UndoList::AddItem(UndoGroup* group) {
    if (!group)
        group = undoTail;
    if (!group) {
        SYS_Beep();
        ShowMessageBox(1, String(u"Error: (Undo)InitList not called before add"),
                       StringRef(2952).GetString());
        return 0;
    }
    UndoItem* item = new (std::nothrow) UndoItem;
    if (!item)
        return 0;
    if (group->lastItem)
        group->lastItem->next = item;
    else
        group->firstItem = item;
    group->lastItem = item;
    if (!gRedoInProgress)
        ClearRedo();
    return 1;
}

int16_t UndoList::CloseList() {
    UndoGroup* group = undoTail;
    if (!group)
        return 1;
    int16_t result;
    if (group->firstItem) {
        if (group->number != 0) {
            LogError(u"Illegal call to UndoList::CloseList()", u"undo", 699);
            result = 0;
        } else {
            group->number = TakeGroupNumber();
            result = 1;
        }
        SetDocumentModified(1);
        RefreshLayerDisplays(1024, 0);
        // Revert needs a stored file to go back to.
        bool noStoredFile = gPrefsManager && gPrefsManager->currentDrawing.untitled;
        if (gMainMenuBar && !noStoredFile)
            gMainMenuBar->EnableItem(kFileMenu, 7, true);
    } else {
        DiscardLastGroup();
        UpdateUndoMenuText(false);
        UpdateRedoMenuText(false);
        result = -1;
    }
    SelectMaskNotify(7);
    RefreshLayersPaneIfChanged(0);
    RefreshWindow(gAppState ? gAppState->currentWindow : -1, 0);
    ClearDrawingBoxValid();
    RefreshFontInUseFlags();
    BuildFontMenu(144, 0);
    RefreshAfterUndoGroup();
    // The prompt bar shows the selection's values again, unless a field callback made this change.
    if (gQuickBar && gQuickBar->callbackDepth == 0)
        RefreshQuickBarEntity();
    return result;
}

int32_t UndoList::CountGroups() const {
    int32_t count = 0;
    for (UndoGroup* group = undoHead; group; group = group->next)
        ++count;
    return count;
}

UndoGroup* UndoList::GroupFromEnd(int32_t n) const {
    int32_t count = CountGroups();
    if (n <= 0 || n > count)
        return nullptr;
    UndoGroup* group = undoHead;
    for (int32_t i = 1; i <= count - n; ++i)
        group = group->next;
    return group;
}

void UndoList::ReplayGroup(UndoGroup* group, int options, int16_t& viewChanged) {
    // Collected first: replaying appends items (links, erased dependents) that this pass must not replay.
    std::vector<UndoItem*> items;
    for (UndoItem* item = group->firstItem; item; item = item->next)
        items.push_back(item);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        ReplayItem(group, *it, options, viewChanged);
}

void UndoList::MarkLinkedDirty(UndoGroup* group) {
    SetReplaying(1);
    for (UndoItem* item = group->firstItem; item; item = item->next) {
        if (item->type == kUndoLinks && item->entity)
            MarkDependentsDirty(1, item->entity, 1);
    }
    SetReplaying(0);
}

void UndoList::Undo(int16_t n, int options) {
    if (n < 0)
        n = 1;
    UndoGroup* group = GroupFromEnd(n);
    if (!group)
        return;
    BatchSelectionUpdate(1);
    SetReplaying(1);
    int16_t viewChanged = 0;
    ReplayGroup(group, options, viewChanged);
    SetReplaying(0);
    MarkLinkedDirty(group);
    UnlinkUndoGroup(group);
    UpdateUndoMenuText(false);
    if ((options & 2) || !group->keepForRedo) {
        ClearRedo();
        FreeGroup(group);
    } else {
        AppendRedoGroup(group);
        UpdateRedoMenuText(false);
    }
    RegenerateDrawing(0);
    RefreshAllExtents(1);
    ClearDrawingBoxValid();
    if (viewChanged) {
        SYS_RefreshWindow(gAppState ? gAppState->currentWindow : -1);
        RedrawWindowView();
    }
    RefreshAfterReplay();
}

void UndoList::Redo(int16_t, int options) {
    SetRedoInProgress(1);
    UndoGroup* group = redoTail;
    if (!group) {
        SetRedoInProgress(0);
        return;
    }
    BatchSelectionUpdate(1);
    SetReplaying(1);
    int16_t viewChanged = 0;
    bool inverted = false;
    std::vector<UndoItem*> items;
    for (UndoItem* item = group->firstItem; item; item = item->next)
        items.push_back(item);
    for (UndoItem* item : items) {
        if (item->type == kUndoTransformed && !inverted) {
            InvertGroupTransform(group);
            inverted = true;
        }
        RedoItem(group, item, options, viewChanged);
    }
    if (inverted)
        InvertGroupTransform(group);
    SetReplaying(0);
    MarkLinkedDirty(group);
    UnlinkRedoGroup(group);
    PushUndoGroup(group);
    UpdateUndoMenuText(false);
    UpdateRedoMenuText(false);
    RegenerateDrawing(0);
    RefreshAllExtents(1);
    ClearDrawingBoxValid();
    if (viewChanged)
        RedrawWindowView();
    RefreshAfterReplay();
    SetRedoInProgress(0);
}

String UndoList::UndoMenuText(bool plain) const {
    String text;
    if (undoTail && !plain)
        text.Format(u"%s%d", undoTail->name, CountGroups());
    else
        text = StringRef(1618).GetString();
    text += u"\tCtrl+Z";
    return text;
}

String UndoList::RedoMenuText(bool plain) const {
    String text;
    if (redoTail && !plain) {
        String name;
        if (!CopyReplace(redoTail->name.Text(), &name, StringRef(3771).GetText(), StringRef(3985).GetText(),
                         0))
            name = redoTail->name;
        text.Format(u"%s%d", name, static_cast<int>(redoTail->number));
    } else {
        text = StringRef(3984).GetString();
    }
    text += u"\tCtrl+Shift+Z";
    return text;
}

void UndoList::UpdateUndoMenuText(bool plain) {
    if (gMainMenuBar)
        gMainMenuBar->SetItemText(kEditMenu, 1, UndoMenuText(plain));
}

void UndoList::UpdateRedoMenuText(bool plain) {
    if (gMainMenuBar)
        gMainMenuBar->SetItemText(kEditMenu, 2, RedoMenuText(plain));
}

void UndoList::FreeGroup(UndoGroup* group) {
    FreeGroupItems(group);
    delete group;
}

void UndoList::DiscardLastGroup() {
    UndoGroup* group = undoTail;
    if (!group)
        return;
    UnlinkUndoGroup(group);
    FreeGroup(group);
}

void UndoList::FreeSide(UndoGroup*& head, UndoGroup*& tail) {
    while (UndoGroup* group = head) {
        head = group->next;
        FreeGroup(group);
    }
    tail = nullptr;
}

void UndoList::ClearUndo() {
    FreeSide(undoHead, undoTail);
    UpdateUndoMenuText(true);
}

void UndoList::ClearRedo() {
    FreeSide(redoHead, redoTail);
    UpdateRedoMenuText(true);
}

void UndoList::ClearAll() {
    ClearUndo();
    ClearRedo();
}

void UndoList::PushUndoGroup(UndoGroup* group) {
    group->next = nullptr;
    if (undoTail)
        undoTail->next = group;
    else
        undoHead = group;
    undoTail = group;
}

void UndoList::AppendRedoGroup(UndoGroup* group) {
    // The number is the position the group takes back; beyond 65,535 groups it stays at the highest,
    // since 0 would mark it as open.
    const int32_t position = CountGroups() + 1;
    group->number = static_cast<uint16_t>(position > 0xFFFF ? 0xFFFF : position);
    group->next = nullptr;
    if (redoTail)
        redoTail->next = group;
    else
        redoHead = group;
    redoTail = group;
}

namespace {

int16_t UnlinkFrom(UndoGroup*& head, UndoGroup*& tail, UndoGroup* group) {
    UndoGroup* previous = nullptr;
    for (UndoGroup* g = head; g; previous = g, g = g->next) {
        if (g != group)
            continue;
        if (previous)
            previous->next = g->next;
        else
            head = g->next;
        if (tail == g)
            tail = previous;
        g->next = nullptr;
        StepBackCommandCount();
        return 1;
    }
    return 0;
}

} // namespace

int16_t UndoList::UnlinkUndoGroup(UndoGroup* group) {
    return UnlinkFrom(undoHead, undoTail, group);
}

int16_t UndoList::UnlinkRedoGroup(UndoGroup* group) {
    return UnlinkFrom(redoHead, redoTail, group);
}

bool RecordCommonUndoItem(DrawingEntity* entity, int itemKind, intptr_t mode) {
    if (!gUndoList)
        return false;
    switch (itemKind) {
    case 1:
        gUndoList->RecordWholeEntity(entity);
        return true;
    case 2:
        gUndoList->RecordPoints(entity);
        return true;
    case 3:
        gUndoList->RecordAttributes(entity);
        return true;
    case 4:
        gUndoList->RecordCreation(entity, int32_t(mode));
        return true;
    case 6:
        gUndoList->RecordStateChange(entity, int32_t(mode));
        return true;
    default:
        return false;
    }
}
