// What the entity model asks of solids and surfaces: bodies, result solids, histories, display values.
#pragma once

#include <cstdint>

class DrawingEntity;
struct Vec3;

// Whether a solid or surface holds a kernel body.
bool SolidHasBody(const DrawingEntity* entity);
// Releases the body of a solid that becomes plain.
void ReleaseSolidBody(DrawingEntity* solid);
// The solid that carries the entity's result body, made when create is set.
DrawingEntity* GetResultSolid(DrawingEntity* entity, bool create);
// Regenerates the marked or bodiless solids of the entity's history in order (with progress when asked),
// then its result solid; each solid regenerated is marked through linkCount. A reference that cannot be
// found again or a failed regeneration shows one message naming the solid, its result solid and layer,
// marks the rest of the marked chain failed and gives 0.
int16_t RegenerateSolidHistory(DrawingEntity* solid, int flags);
// Between two solids or two surfaces: the shading byte and the two display values.
void CopySolidDisplayProperties(const DrawingEntity* source, DrawingEntity* target);
// Copies the common and the solid-specific attributes.
void CopyEntityAttributes(const DrawingEntity* source, DrawingEntity* target);
// Rebuilds the shaded representation of a solid or surface.
void RefreshShadedBody(DrawingEntity* entity);
// A surface whose points were replaced rebuilds its own geometry from them.
void UpdateSurfaceFromPoints(DrawingEntity* surface);
// The flag byte of an infinite plane of subtype 10; null for any other entity.
uint8_t* InfinitePlaneFlag(DrawingEntity* entity);
// Whether a solid keeps its definition without the entities it was made from: a primitive rebuilds from
// its own values, a result solid (53) and a container (237) carry their own result body.
bool HasConstructionHistory(const DrawingEntity* solid);
// The solid flag byte (a transformed copy clears bits 0 and 2) and the 16-bit copy mode of solids and
// surfaces.
void ClearSolidFlagBits(DrawingEntity* solid, uint8_t bits);
void SetCopyMode(DrawingEntity* entity, int16_t copyMode);
// The three layer ids that a solid of subtype 237 stores; null for any other entity.
int16_t* SolidStoredLayerIds(DrawingEntity* solid);

// A new solid (subtype 233) standing for the solid without the faces picked in the selection's first
// record; null when none can be made.
DrawingEntity* BuildSolidWithoutFaces(DrawingEntity* solid);

class DynArray;
class Transform;

// The result solid of the solid's construction chain followed to its top solid; *combined is set when
// that top is a combined solid (subtype 220). Null when the chain has no result solid yet.
DrawingEntity* SolidLinkedResult(DrawingEntity* solid, bool* combined);
// Copies (appended to the pointer list) of the solids the solid's construction chain was made from,
// linked as their sources are, all but the last owned (DuplicateHistory); false when nothing was copied.
bool SolidChainCopies(DrawingEntity* solid, DynArray* copies);
// A free copy of a solid's result solid (made when missing), or of a surface, moved by the transform
// when one is given; false, with *copy null, for other kinds or when no copy could be made.
bool CopyEntityBody(DrawingEntity* entity, DrawingEntity** copy, const Transform* transform);
// The face of the entity's body at the point: its id (in: the face to prefer, unused here), the face point
// found and its (u, v); true when found.
bool PickFaceAtPoint(DrawingEntity* entity, const Vec3& point, int32_t* faceId, Vec3* found, double* u,
                     double* v);

// The point and unit normal (model space) of the entity's face nearest the position: the face picked
// there, evaluated at the point found. 0 when nothing was picked.
int16_t PickPointNormal(DrawingEntity* entity, const Vec3& position, Vec3* point, Vec3* normal);
