// Face and edge ids: the program's own attribute on kernel faces and edges that names them for longer
// than one kernel call, and the functions that number, carry over, separate, look up and collect ids.
#pragma once

#include "Kernel/Attrib.h"

#include <cstdint>

class DrawingEntity;
class DynArray;

// Ids: -1 none; plain ids come from gNextEntityId or from files; a repeat of id a becomes a + k x 100000
// (a derived id), which loose lookups match by its base id.
constexpr int32_t kNoId = -1;
constexpr int32_t kDerivedIdStep = 100000;

// List kinds of the id functions.
constexpr int kIdFaces = 1;
constexpr int kIdEdges = 2;

// The id that the next fresh id takes; raised past the ids of bodies read back, never lowered.
extern int32_t gNextEntityId;
// The attribute's type number, given when the class is registered with the kernel.
extern int gIdAttributeType;

// The id of a face, an edge, or a body that has neither. Saved and restored with its owner; a split owner
// gives both pieces the id, a merged-away owner hands it to a survivor that has none.
class IdAttribute : public ATTRIB_TSL {
public:
    IdAttribute(ENTITY* owner, int32_t id);
    int identity(int level = 0) const override;
    const char* type_name() const override { return "id"; }
    ATTRIB* make_copy() const override;
    void split_owner(ENTITY* piece) override;
    void merge_owner(ENTITY* other, logical deleteOwner) override;
    void save() const override;

    int32_t SetId(int32_t newId) { return id = newId; }

    int32_t id;
};

// Gives the entity an id: -1 keeps an id it has, or gives it a fresh one. Answers the id it holds now;
// -1 for a null entity.
int32_t AcisSetId(ENTITY* entity, int32_t id);
// The entity's id; -1 for none or null.
int32_t AcisGetId(const ENTITY* entity);
// Numbers the faces, then the edges (a body with neither: the body itself); renumber 1 gives fresh ids
// to all, 0 only where there is none. 1; 0 for a null body.
int16_t AcisNumberBody(ENTITY* body, int16_t renumber);
// The first face (edge) in the kernel's order whose id matches; a failed query is reported, null.
ENTITY* AcisFindFaceById(ENTITY* body, int32_t id, int16_t loose);
ENTITY* AcisFindEdgeById(ENTITY* body, int32_t id, int16_t loose);
// Gives the repeats of an id (a face or edge split in two) derived ids, edges first, then faces.
void AcisMakeIdsUnique(ENTITY* body);
// When id a occurs at least twice in the array: the position of its second occurrence and the first
// unused candidate a + k x 100000 (then further steps); 1. Else 0.
int16_t AcisNewDuplicateId(int32_t a, int32_t k, const int32_t* ids, int32_t count, int32_t* newId,
                           int32_t* index);
int16_t AcisIdUnused(int32_t value, const int32_t* ids, int32_t count);
// Carries ids from an old body to the new one by position, edges then faces: mode 3 overwrites, any
// other mode fills only the new body's missing ids.
void AcisTransferIds(ENTITY* oldBody, ENTITY* newBody, int16_t mode);
void AcisTransferIdsByOrder(ENTITY* oldBody, ENTITY* newBody, int kind);
void AcisOverwriteIdsByOrder(ENTITY* oldBody, ENTITY* newBody, int kind);
// 1 when the counts are equal or the old id is not among the new ids.
int16_t AcisOldIdUsable(int32_t oldId, int32_t oldCount, const int32_t* newIds, int32_t newCount);
// Appends the ids (other than -1) of the entity's faces or edges.
void AcisCollectBodyIds(ENTITY* entity, int kind, DynArray* ids);
// Appends the ids of the edges that meet at body vertices lying at the model-space point; 0 without a
// kernel entity, else 1.
int16_t AcisCollectEdgeIdsAtPoint(DrawingEntity* entity, const double point[3], DynArray* ids);
// Gives face (edge) i the id at position i, for i below both counts; -1 keeps an existing id.
void AcisApplyIds(ENTITY* entity, int kind, const DynArray* ids);
// Removes every id from the faces and edges of a body (a body's own id stays).
void AcisRemoveIds(ENTITY* entity);
// Equal ids match; with loose set, ids of which one is derived match when their base ids do.
int16_t AcisIdsMatch(int32_t a, int32_t b, int16_t loose);
// An id below 100000 is its own base; k x 100000 + b (k 1 to 99, b > 0) has base b; others have none (-1).
int32_t AcisBaseId(int32_t id);

// Raises gNextEntityId past every face and edge id of the entity's body; answers the counter.
int32_t AcisSyncNextId(DrawingEntity* entity);
void AcisTransferEntityIds(DrawingEntity* oldEntity, DrawingEntity* newEntity, int16_t mode);
// Empties the array and collects the ids of the entity's faces or edges.
void AcisCollectIds(DrawingEntity* entity, int kind, DynArray* ids);
void AcisApplyEntityIds(DrawingEntity* entity, int kind, const DynArray* ids);
// Refreshes the ids kept in a solid's or surface's edge items when there is one item per body edge; 1.
int16_t AcisRefreshEdgeItemIds(DrawingEntity* entity);
// 1 when a face (which 1), an edge (2) or either (3) of the entity's body matches the id; 0 for a
// negative id.
int16_t AcisEntityHasId(int32_t id, DrawingEntity* entity, int which, int16_t loose);
