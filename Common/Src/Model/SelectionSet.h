// The current selection: pick records, the filter of a selection (kind and colour masks with the
// options of a selection request), adding and removing picks, select-all, batched refreshes of the
// displays that follow the selection, and the grip markers of selected entities.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class DynArray;

constexpr int kKindFlags = 42;
constexpr int kColorFlags = 513;
constexpr int kColorNotInTable = 512;
constexpr int kPickHitPoints = 10;
constexpr int kPickCandidates = 10;
constexpr int32_t kSelectionStartCapacity = 1000;
// Growth beyond this many records is refused: no drawing holds that many entities.
constexpr int32_t kSelectionMaxCapacity = 50000000;

// Entity state bit: selected by the last pick.
constexpr uint32_t kStateLastPick = 0x40000000u;
// Display-flags bit of a selected group of subtype 2 or 3.
constexpr uint8_t kDisplaySelectedGroup = 8;

// pickKind values.
constexpr uint8_t kPickVertex = 1;
constexpr uint8_t kPickSegment = 2;
constexpr uint8_t kPickWhole = 3;
constexpr uint8_t kPickEdge = 5;
constexpr uint8_t kPickFace = 6;

// One picked entity with up to ten hits on it.
struct PickRecord {
    PickRecord();

    DrawingEntity* entity = nullptr; // not owned
    std::vector<int32_t> hitItems;   // vertex, segment, face or edge numbers; -1 in unused slots
    Vec3 hitPoints[kPickHitPoints];  // world point of each hit, in hit order
    double hitParams[2] = {0, 0};
    int32_t hitCount = 0;
    uint8_t pickKind = 0;
    uint8_t redrawOnAdd = 1; // the entity is redrawn in its selected look when added
    uint8_t testFlag = 0;
    DrawingEntity* substitute = nullptr; // the group member that a group's hit test reports

    int32_t HitCapacity() const { return static_cast<int32_t>(hitItems.size()); }
    int32_t FirstItem() const { return hitItems.empty() ? -1 : hitItems[0]; }
};

// Clears the record for a new pick; the item array keeps its size, filled with -1.
void ResetPickRecord(PickRecord& record);
// Copies the pick into target, growing target's item array to the source's capacity first.
void CopyPickRecord(PickRecord& target, const PickRecord& source);

// One flag per entity kind 0 to 41: nonzero means the kind may be picked.
struct KindMask {
    uint8_t flags[kKindFlags];

    // 0 clears all, 1 sets the kind, 2 clears it, 3 clears all and sets it. Kind 1 stands for every
    // curve kind (1, 8-13, 16, 17).
    static void Change(KindMask& mask, int kind, int operation);
    bool Allows(int kind) const { return kind >= 0 && kind < kKindFlags && flags[kind] != 0; }
};

// One flag per named-colour table entry 0-511; entry 512 for every colour the table does not hold.
struct ColorMask {
    uint8_t flags[kColorFlags];
};

// The filter and options of one selection, copied and passed as a whole. The carried bytes are copied
// with the request and read by the hit tests of other kinds and tools.
struct SelectRequest {
    SelectRequest();

    KindMask kindMask;
    ColorMask colorMask;
    uint8_t carried1 = 0;
    uint8_t markedOnly = 0; // only entities whose pick mark is set
    uint8_t allHits = 0;    // hit tests record every hit
    uint8_t carried2 = 0;
    uint8_t deselectAtEnd = 0;     // the selection loop deselects everything when it ends
    uint8_t takeCurrent = 0;       // the loop first takes the entities already flagged selected
    uint8_t includeAuxFlagged = 0; // entities with the auxiliary-state flag may be picked
    uint8_t carried3 = 0;
    uint8_t selectMode = 1;   // 1 replace, 2 add, 4 preview, other values add
    uint8_t subtypeOnly = 0;  // nonzero: only this subtype of the allowed kinds
    int32_t partFlags = 32;   // bit value 2 edges, 4 faces of solids and surfaces
    uint8_t noToggle = 0;     // picking a selected whole entity keeps it selected
    int16_t picksWanted = 1;  // the loop ends after this many additions
    int16_t maxPicks = 32000; // above 1, a held Shift keeps the loop running
    uint8_t vertexPass = 0;   // hit tests test the vertices; window selection adds a vertex pass
    uint8_t segmentHits = 1;  // hit tests test the outline segments
    uint8_t carried4 = 0;
    uint8_t carried5 = 0;
    uint8_t multiPickKey = 1;
    uint8_t toolCursor = 1;  // show cursorId while picking
    uint8_t nearestOnly = 0; // of several candidates keep the nearest to the eye
    uint8_t carried6 = 1;
    uint8_t stopWithoutKey = 0; // the loop ends when Shift is not held
    uint8_t carried7 = 0;
    uint8_t carried8 = 1;          // the snap manager's entity point search clears it for its run
    uint8_t linkedSolids = 0;      // curve candidates also offer a linked solid
    uint8_t groupMembers = 0;      // members of groups may be picked instead of the group
    uint8_t controlPointsOnly = 0; // only entities whose control points are shown
    uint8_t carried9 = 0;
    uint16_t cursorId = 0;
};

// The one selection of the current drawing.
class SelectionSet {
public:
    // The records start with `capacity` slots and may grow up to `maxCapacity`.
    explicit SelectionSet(int32_t capacity = kSelectionStartCapacity,
                          int32_t maxCapacity = kSelectionMaxCapacity);
    ~SelectionSet();
    SelectionSet(const SelectionSet&) = delete;
    SelectionSet& operator=(const SelectionSet&) = delete;

    // Optionally deselects everything first, then adds the entity with that selected value; a null
    // entity only deselects. Inside one batch when asked.
    void SelectEntity(DrawingEntity* entity, bool deselectFirst, int selectedValue, bool batch);
    // Takes the entity out of the selection: nothing for a null entity, without a current window, or
    // for an entity neither selected nor marked unless forced (1; 2 also treats it as visible). With
    // removeRecord its record goes too.
    void DeselectEntity(DrawingEntity* entity, int force, bool removeRecord, bool batch);
    // Empties the set and deselects every entity of the drawing; the records keep their memory.
    void DeselectAll(bool batch);
    // One interactive pick with the request (its prompt already shown): loops over the point input until
    // the wanted number of new entities is selected, a command is chosen (Escape among them) or the window
    // changes. True when something was picked; the picks are the set's records, in pick order.
    bool SelectCandidates(SelectRequest& request, int flag);
    // One pick of a screen rectangle (left, top, right, bottom) with the request: a point pick or a
    // window; a rectangle whose right lies left of its left takes what it crosses. Mode 4 is a preview
    // outside a batch. Whether no command is pending afterwards.
    bool SelectInRect(SelectRequest& request, const int32_t rect[4], bool pointPick, int mode);
    // Picks the entities whose images meet the window box (left, top, right, bottom) into the candidates;
    // mode 4 only marks them (selected byte 5 for a selected candidate, 4 for another) and leaves the
    // selection as it was. False when a command was chosen during the pick.
    bool PickInBox(SelectRequest& request, const int32_t box[4], int pickFlag, int mode);
    // Picks with the last request while Shift is held; a later Shift press runs it again from here.
    void RepeatBoxSelect();
    // Waits for one click and selects every eligible curve, nearest to the click first.
    bool SelectCurvesByDistance(SelectRequest& request);
    // The records become every eligible curve ordered by the view-plane distance of its nearest point
    // from the click (the entity and that point only); the number of records.
    int32_t FillCurvesByDistance(const SelectRequest& request, const Vec3& click);
    // Point input until a click; then the curves near the clicked place become the records, as
    // CollectCurvesAtPoint gives them. True when at least one was picked and no command intervened.
    bool PickCurvesAtPoint(SelectRequest& request);
    // The records become the eligible curves that pass within the snap aperture of the click in the view,
    // nearest first, at most the request's wanted number, each with its point nearest the click; the
    // number of records.
    int32_t CollectCurvesAtPoint(const SelectRequest& request, const Vec3& click);
    // Removes the first record of the entity, shifting the later records down.
    void RemoveEntity(DrawingEntity* entity, bool batch);
    // Adds a copy of the record with the entity selected by `selectedValue`. Answers 1 when the record
    // was added, 0 for a duplicate (same entity and first item) or when the set is full and cannot grow.
    int16_t AddPick(const PickRecord& record, int selectedValue, bool skipDuplicateCheck);
    // With item -1 removes the entity's first record; otherwise the item from the first record holding
    // it, and the record when no hit is left. Answers whether a record was removed.
    bool RemovePick(DrawingEntity* entity, int32_t item);
    // Selects every pickable entity that the last request's filter allows (family 0: any family);
    // mode 2 first makes the default request the last one.
    void SelectAll(int mode, int family);
    // For every selected curve, adds the pickable curves of the active auxiliary view that touch it end
    // to end, until no chain grows; the selection's count.
    int32_t SelectConnectedCurves();
    // With takeCurrent, rebuilds the records from the entities flagged selected; the new count.
    int32_t TakeFlaggedSelection(const SelectRequest& request);
    void SetVertexMode(bool on) { vertexMode = on ? 1 : 0; }
    bool GetVertexMode() const { return vertexMode != 0; }
    void SetPickCursor(uint16_t id) { defaultRequest.cursorId = id; }

    int32_t Capacity() const { return static_cast<int32_t>(records.size()); }
    PickRecord& Record(int32_t index) { return records[static_cast<size_t>(index)]; }

    int32_t recordCount = 0;
    int16_t selectAllowed = 1;
    SelectRequest defaultRequest;
    std::vector<PickRecord> records;
    PickRecord candidates[kPickCandidates];
    int16_t candidateCount = 0;
    int16_t popupShown = 0;
    int16_t deepSelect = 0;
    int16_t vertexMode = 1;
    int16_t PickOption = 1;    // shown and toggled by Edit item 12
    int16_t selectionMode = 0; // the pick loop's selection mode; 0 normal

private:
    // Triples the records; false (nothing changed) when memory or the limit refuses.
    bool Grow();
    int32_t maxCapacity_;
};

// Made at start-up, deleted at tear-down; null outside.
extern SelectionSet* gSelection;
// The candidates of the last point pick (the set's own ten records); null without a set.
extern PickRecord* gPickCandidates;
// The last request used by a selection.
extern SelectRequest gLastSelectRequest;

// Whether the entity may be picked under the request (and the set's own default masks).
bool EntityPassesFilter(DrawingEntity* entity, const SelectRequest& request, bool allowLocked);
// Empties the set and adds every pickable entity that is selected or marked, in list order.
void RebuildSelectionFromFlags();
// From the set, the entity of every record whose entity is not erased; otherwise every pickable
// entity that is selected or marked, in list order.
void CollectSelectedEntities(bool fromSet, DynArray* out);
// With all = 1, the number of selected or vertex-marked entities that show; with 0 it stops at the
// first.
int32_t CountSelectedEntities(int all);
// Appends every pickable selected curve (and text when asked); whether the last one met qualified.
bool CollectSelectedCurves(bool withText, DynArray* out);
// 1 begins a batch of selection changes, 2 ends it (the displays that follow the selection refresh
// when the outermost batch ends), 3 resets the counter. Answers the counter, or 0 while refreshing.
int BatchSelectionUpdate(int operation);
// How many refreshes the batch has made so far (for tests and diagnostics).
int32_t SelectionRefreshCount();
// With the request's toolCursor, shows its cursor (the plain one when tool cursors are off).
void ApplyPickCursor(const SelectRequest& request);
// Sets the cursor id of the default request.
void SetPickCursor(uint16_t id);
// Sets the selection mode of the set's pick loop (0 normal); commands set it back to 0 when they end.
void SetSelectionMode(int16_t mode);
void SetLastSelectRequest(const SelectRequest& request);
// Per item: adds its vertex mark, or removes a mark already there (and its selection record). With
// redraw the entity is drawn again. Answers whether a mark was added.
bool ToggleVertexMarks(DrawingEntity* entity, int32_t count, const int32_t* items, bool redraw);
// Replaces the picks of entities of that kind by picks of their parts: a group's (22) by its curve
// members.
void ExpandSubPicks(int kind);
// Appends one record for every further item of a record with several items.
void SplitMultiHitPicks();
// The start and end grips of an entity: 0 erase with the background, 1 solid, 2, -2, 10, -10 invert.
void DrawEntityGrips(DrawingEntity* entity, int gripKind);
