// A solid's history: the chain of solids from a base solid through its features to the top solid, linked
// by history links (flags 4) from each predecessor to its successor; the result solid that carries the
// top body for the whole history; and the facet settings of solids and surfaces.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class MeshEntity;
class String;
class SolidEntity;
struct FacetSettings;
struct Vec3;

// The subtype of the solid that contains the parts of a solid made of several.
constexpr int kContainerSubtype = 237;
// The flags of a history link.
constexpr int kHistoryFlags = 4;

// first <= subtype <= last.
inline bool SubtypeInRange(int subtype, int first, int last) {
    return subtype >= first && subtype <= last;
}

// The entity as a solid entity (kind 4), else null.
SolidEntity* AsSolid(DrawingEntity* entity);

// The n-th (from 1) entity that is not erased at the predecessor end of the entity's history links.
DrawingEntity* FindHistoryPredecessor(const DrawingEntity* entity, int n);
// The solid this one was made from (its first history predecessor) when that is a solid, or null.
SolidEntity* FindHistoryPredecessor(const SolidEntity* solid);
// The n-th successor that is not erased; with followSplits, through a split node to its n-th piece.
DrawingEntity* FindHistorySuccessor(const DrawingEntity* entity, int n, bool followSplits);
// The first solid predecessor followed back to a solid without one; other entities are their own base.
DrawingEntity* FindBaseSolid(DrawingEntity* entity);
// The end of the solid's history forward (owned successors passed over unless passOwned); the entity
// itself when it is null or not a solid.
DrawingEntity* FindTopSolid(DrawingEntity* entity, bool passOwned);
SolidEntity* FindTopSolid(SolidEntity* solid);
// The solid's history forward from it: each first successor in turn appended to the list (a pointer
// array), the solid and each solid appended recording their reference geometry when they have none.
// True when the list is not empty.
bool CollectSolidChain(SolidEntity* solid, DynArray* list);
// Copies of the entity's whole history (with the source's history in front when the base is a transformed
// copy), linked as the members are, regenerated (a failure beeps and goes on), appended to the pointer
// list with a boolean's tool copies before it, all but the last owned. Not in the drawing. False, with
// nothing made, when the entity is no solid or a member cannot be duplicated.
bool DuplicateHistory(DrawingEntity* entity, DynArray* list);
// The items (kind 36, pickable by themselves) that the history's solids link to by kind 99: they move to
// a new result solid. Always null.
DrawingEntity* CollectResultItems(DrawingEntity* entity, DynArray* list);
// Whether the solid's face-id list (type 1) or edge-id list (type 2) holds the id.
bool ListContainsId(int32_t id, int type, const SolidEntity* solid);
// The solid of the history whose face (type 1) or edge (type 2) ids hold the id; null when none.
SolidEntity* FindHistorySolidWithId(SolidEntity* solid, int32_t id, int type);
// The facet tolerances of a solid or surface by its resolution level and size; 1. The override flag is
// set for a solid or surface whose display style carries the override mark, the only ones that facet with
// a maximum edge length.
int16_t GetFacetSettings(DrawingEntity* entity, FacetSettings& settings, int16_t* overrideFlag);

// The label (mask 1), mass category (2) and density (4) of the source's result solid given to the
// target's, made when missing; nothing for containers (subtype 237).
void CopyResultSolidProperties(DrawingEntity* source, DrawingEntity* target, const int32_t* mask);
void CopyEntityAttributesOnly(const DrawingEntity* source, DrawingEntity* target);
// The solid that holds the face or edge a feature refers to, by the feature's subtype; null when none.
SolidEntity* FindFeatureSourceSolid(SolidEntity* feature);
// Thin ways to the kernel layer: the face, else the edge, with the id highlighted; the entity faceted with
// the settings, the mode and the grid switch.
void HighlightSubEntity(DrawingEntity* entity, int32_t id);
// The entity's kernel body drawn as edges in the current window; 1.
int16_t DrawBodyWireframe(DrawingEntity* entity);
int32_t FacetEntityWithSettings(DrawingEntity* entity, const FacetSettings& settings, int16_t mode,
                                int16_t grid);
// The face of the entity's body nearest to the point, as AcisPickEntity gives it.
int16_t PickEntityFace(DrawingEntity* entity, const Vec3& point, Vec3& out, double* u, double* v,
                       int32_t* faceId);
// A hole (212-214) whose first point is within 1e-6 of the point in each coordinate.
bool IsHoleAtPoint(const SolidEntity* solid, double x, double y, double z);
// The hole placed at the point: the entity itself or one found through its links, recursively.
SolidEntity* FindHoleAtPoint(DrawingEntity* entity, const Vec3& point);
// Moves a hole to a point (mode 2: by an offset) on its parent solid: onto the parent's face nearest to
// it, whose id and (u, v) the hole takes. 1 when moved; 0 without a parent or a face.
int16_t MoveHole(SolidEntity* hole, int mode, const Vec3& point);
// Sets (mode 1) or offsets (mode 2) a placement point, or moves the hole sitting on it, and rebuilds; 1.
int16_t MoveSolidPoint(SolidEntity* solid, int mode, int index, const Vec3& point);
// Whether two faces of the shell (its face-id list, passing over flagged faces and thicknesses of 0; a
// face without a table having the solid's value 0) carry different thicknesses.
bool ShellHasVaryingThickness(SolidEntity* solid);
// A new mesh entity (not in the drawing; in out for the caller) holding the facets of a solid's or
// surface's face list: 1, or 0 with out null when there are none.
int16_t MakeMeshFromFacets(DrawingEntity* entity, MeshEntity** out);
// Facets a solid's or surface's body into its face list with the given settings instead of its own: the
// aspect ratio, surface tolerance, normal tolerance (degrees), longest edge (inches) and the triangulate
// setting kept as a real, in that order. 1 when facets were made.
int16_t FacetEntityWithParameters(DrawingEntity* entity, const double parameters[5]);
// A warning box with the text under the caption of the kind (1, 2, or any other).
void ShowHistoryMessage(const String& text, int kind);
// Every solid of the list still marked for regeneration loses the mark and gets the failed flag.
void MarkChainFailed(const DynArray* list);
// Each solid of the list matched and regenerated in order; the first failure is shown and gives 0. Then,
// with the AutoRegen preference, the whole drawing regenerates.
int16_t RegenerateSolidList(const DynArray* list);
// The same without stopping at a failure (reported once per solid that had not failed before); 0 when any
// failed.
int16_t RegenerateSolidListChecked(const DynArray* list);
// Which of the two the history of a's base solid reaches first: a when a is its own base; null when the
// chain ends first.
DrawingEntity* IsInHistoryChain(DrawingEntity* a, DrawingEntity* b);
// A solid without a body takes a copy of its top solid's body, else of its result solid's: 1 when it has
// one afterwards.
int16_t TakeBodyFromTop(SolidEntity* solid);
// A new plain solid (subtype 16, in out for the caller) with a copy of the entity's body: its
// regeneration's result, 0 when the body could not be copied.
int16_t MakePlainSolidCopy(DrawingEntity* entity, SolidEntity** out);
