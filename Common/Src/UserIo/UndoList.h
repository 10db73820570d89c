// The drawing's undo list: groups of recorded changes on an undo side and a redo side, the record
// operations that fill the newest group, and the passes that replay a group backwards and forwards.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Transform.h"

#include <cstdint>

class DrawingEntity;
struct EntityAttributes;
struct EntityLink;
struct Vec3f;

// A change that records itself (item type 14): the item owns it. Each replay answers non-zero when the
// window's view must be redrawn.
class UndoObject {
public:
    explicit UndoObject(const char16_t* text = nullptr) : description(text ? text : u"<desc>") {}
    virtual int16_t Undo() = 0;
    virtual int16_t Redo() = 0;
    virtual ~UndoObject() = default;

    String description;
};

// Writes a saved data block back into its entity.
using UndoRestoreData = void (*)(DrawingEntity* entity, const void* data, int32_t length);
// The entity's current data block, of the same length as the saved one.
using UndoCaptureData = const void* (*)(DrawingEntity* entity);
// The entity's current data block and its length, for blocks whose length follows the entity's data
// (a mesh's arrays, a spline's knots): an edit may have changed it since the saved block was taken.
using UndoCaptureSizedData = const void* (*)(DrawingEntity* entity, int32_t* length);

// Item types.
enum UndoItemType : int16_t {
    kUndoWholeEntity = 1,
    kUndoPoints = 2,
    kUndoAttributes = 3,
    kUndoCreation = 4,
    kUndoTransformed = 5,
    kUndoStateChange = 6,
    kUndoData = 7,
    kUndoLinks = 9,
    kUndoGroupMember = 10,
    kUndoPair = 11,
    kUndoConstraintTransfer = 13,
    kUndoObjectItem = 14,
    kUndoViewKind = 15,
    kUndoLinkList = 16,
    kUndoErasedDependent = 17
};

// One recorded change of one entity, view or custom object; what each field holds depends on `type`.
// Everything saved is owned by the item; `entity` and (except for type 1) `second` are not.
struct UndoItem {
    int32_t count = 0; // points saved (2), creation flags (4), state sub-action (6)
    int32_t value = 0; // mesh vertices saved (2), old value (6), standard-view number (15)
    int16_t type = 0;
    Vec3* savedPoints = nullptr;
    Vec3f* savedMeshVertices = nullptr;
    EntityAttributes* savedAttributes = nullptr;
    String* savedName = nullptr; // with the attributes (3): the entity's own name, null for none
    DrawingEntity* entity = nullptr;
    void* second = nullptr; // a second entity, or the window's view (15)
    UndoItem* next = nullptr;
    EntityLink* savedLinks = nullptr;
    uint8_t* data = nullptr;
    int32_t dataLength = 0;
    UndoRestoreData restoreData = nullptr;
    UndoCaptureData captureData = nullptr;
    UndoCaptureSizedData captureSizedData = nullptr;
    UndoObject* object = nullptr;

    DrawingEntity* SecondEntity() const { return static_cast<DrawingEntity*>(second); }
};

// One user-level change: the items one command recorded, in recording order.
struct UndoGroup {
    String name;
    int16_t keepForRedo = 1; // clear: an undone group is dropped instead of kept for redo
    Transform transform;     // the inverse of the transform the command applied (type-5 items)
    UndoItem* firstItem = nullptr;
    UndoItem* lastItem = nullptr;
    uint16_t number = 0; // 0 while the group is open
    UndoGroup* next = nullptr;
};

class UndoList {
public:
    UndoList() = default;
    // Frees every group. Freeing a data item asks its entity to release the block, so the list goes
    // before its drawing's entities do.
    ~UndoList() { ClearAll(); }
    UndoList(const UndoList&) = delete;
    UndoList& operator=(const UndoList&) = delete;

    // Opens a new group named `name` ("UNDO" when null) at the undo tail; 0 when out of memory.
    int16_t InitList(const char16_t* name);
    // 1 closed, 0 already closed (logged), -1 the group was empty and is discarded; 1 without a group.
    int16_t CloseList();
    bool IsGroupOpen() const;
    // Appends an empty item to the group (the newest when null); emptying the redo side unless a redo
    // is running. 0 without a group or memory.
    int16_t AddItem(UndoGroup* group);
    int32_t CountGroups() const;
    // The n-th group from the newest (1 = newest); null for 0 or beyond the count.
    UndoGroup* GroupFromEnd(int32_t n) const;

    // Replays the n-th newest group backwards; options bit 1 keeps the points of linked entities, bit 2
    // drops the group instead of keeping it for redo (a command that failed after recording).
    void Undo(int16_t n, int options);
    // Replays the newest redo group forwards and moves it back to the undo side.
    void Redo(int16_t ignored, int options);

    // The Edit menu's texts, with their shortcut; plain: the text without a group name.
    String UndoMenuText(bool plain) const;
    String RedoMenuText(bool plain) const;
    void UpdateUndoMenuText(bool plain);
    void UpdateRedoMenuText(bool plain);

    void DiscardLastGroup();
    void ClearUndo();
    void ClearRedo();
    void ClearAll();
    void PushUndoGroup(UndoGroup* group);
    void AppendRedoGroup(UndoGroup* group);
    int16_t UnlinkUndoGroup(UndoGroup* group);
    int16_t UnlinkRedoGroup(UndoGroup* group);

    // Record operations: each appends one item to the newest group (0 when that fails, else 1).
    int16_t RecordWholeEntity(DrawingEntity* entity);
    int16_t RecordPoints(DrawingEntity* entity);
    int16_t RecordAttributes(DrawingEntity* entity);
    int16_t RecordCreation(DrawingEntity* entity, int32_t flags);
    int16_t RecordTransformed(DrawingEntity* entity);
    // Stores in the newest group the inverse of the transform the command applies; records no item.
    void RecordGroupTransform(const Transform& transform);
    int16_t RecordStateChange(DrawingEntity* entity, int32_t sub);
    // The items every entity records alike: 1 whole entity, 2 points, 3 attributes, 4 creation and
    // 6 state change (both with `mode`). False for any other kind, which the entity records itself.
    bool RecordCommonItem(DrawingEntity* entity, int itemKind, intptr_t mode);
    int16_t RecordData(DrawingEntity* entity, const void* data, int32_t length, UndoRestoreData restore,
                       UndoCaptureData capture);
    int16_t RecordData(DrawingEntity* entity, const void* data, int32_t length, UndoRestoreData restore,
                       UndoCaptureSizedData capture);
    // Once per entity and group.
    int16_t RecordLinks(DrawingEntity* entity);
    int16_t RecordLinkList(DrawingEntity* entity);
    int16_t RecordGroupMember(DrawingEntity* group, DrawingEntity* member);
    int16_t RecordPair(DrawingEntity* entity, DrawingEntity* replacement);
    int16_t RecordConstraintTransfer(DrawingEntity* newSolid, DrawingEntity* oldSolid);
    // Takes ownership of the object.
    int16_t RecordObject(UndoObject* object);
    int16_t RecordViewKind();

    // The group's transform becomes its own inverse, by the rules of RecordGroupTransform.
    static void InvertGroupTransform(UndoGroup* group);
    // Undoes one item; viewChanged is set when the window's view must be redrawn.
    void ReplayItem(UndoGroup* group, UndoItem* item, int options, int16_t& viewChanged);
    // Redoes one item.
    void RedoItem(UndoGroup* group, UndoItem* item, int options, int16_t& viewChanged);

    UndoGroup* undoHead = nullptr;
    UndoGroup* undoTail = nullptr;
    UndoGroup* redoHead = nullptr;
    UndoGroup* redoTail = nullptr;

private:
    void ReplayGroup(UndoGroup* group, int options, int16_t& viewChanged);
    void Replay(UndoGroup* group, UndoItem* item, int options, int16_t& viewChanged, bool undo);
    void MarkLinkedDirty(UndoGroup* group);
    // Adds an item of that type to the group (the newest when null); null when that fails.
    UndoItem* AddEntityItem(int16_t type, DrawingEntity* entity, UndoGroup* group = nullptr);
    static EntityLink* CopyLinkChain(const EntityLink* chain);
    static void FreeLinkChain(EntityLink* chain);
    void EraseCreated(UndoGroup* group, UndoItem* item);
    void RestoreLinks(UndoGroup* group, UndoItem* item);
    static void FreeGroup(UndoGroup* group);
    static void FreeSide(UndoGroup*& head, UndoGroup*& tail);
    static void FreeGroupItems(UndoGroup* group);
};

// The current drawing's undo list; null while no drawing is open.
extern UndoList* gUndoList;
// The undo items every entity kind records alike: 1 whole copy, 2 points, 3 attributes, 4 creation,
// 6 state change. False for other item kinds (and without an undo list), which the kind handles itself.
bool RecordCommonUndoItem(DrawingEntity* entity, int itemKind, intptr_t mode);
// Group numbers: 1 at start-up, shared by every drawing, never 0 (0 marks an open group).
extern uint16_t gUndoGroupCounter;
// Set while a redo runs: recording then keeps the redo side.
extern int16_t gRedoInProgress;

void SetRedoInProgress(int16_t flag);
// InitList on gUndoList when it exists.
// Undo group names are cut to this length.
constexpr int kUndoNameLength = 17;

void BeginUndo(const char16_t* name);
// CloseList on gUndoList when a group is open; 0 when nothing was open.
int16_t EndUndo();
bool IsUndoOpen();
// The undo group name of reading a file: the action's text, a blank and the file's name, cut to 17
// characters, after "Undo " unless the action's text starts with it, and a blank for the menu's count.
String FileUndoName(uint32_t action, const String& fileName);
// Opens the undo group of a file's import, named "Open" and the file's name (`FileUndoName`), unless a
// group is open already; true when it opened one, which the caller then ends.
bool BeginImportUndo(const String& fileName);
// Recomputes the application state's drawing box.
void RefreshAfterUndoGroup();
