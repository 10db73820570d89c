// The kernel bodies a hidden-line computation works on: the bodies of solids and surfaces (given, or every
// displayed one), wire bodies of solids' iso-curves, and one triangle body per polygon of a given mesh,
// turned away from the view; and the keeping of their render colours across a run.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class DynArray;
class ENTITY;
class ENTITY_LIST;
class ViewRecord;
struct Vec3f;

// Collects the bodies of the entities (null: every displayed solid and surface, whose entities are then
// appended to `programEntities`), then those of the solid and surface members of given groups. Bodies
// made here (mesh triangles, iso-curve wires) are also listed in `temporary`; the caller deletes them
// after the computation.
void AcisCollectHiddenLineBodies(ViewRecord* view, DynArray* entities, ENTITY_LIST& bodies,
                                 ENTITY_LIST& temporary, DynArray* programEntities);
// The bodies of the entities themselves, each once, coloured with their entities' render colours; a solid
// of subtype 53 stands for the top-level solid linked to it as its result; a given mesh gives a triangle
// body per polygon.
void AcisCollectEntityBodies(ViewRecord* view, DynArray* entities, ENTITY_LIST& bodies,
                             ENTITY_LIST& temporary, DynArray* programEntities);
// The solid and surface members of each given group (nothing without given entities).
void AcisCollectGroupBodies(ViewRecord* view, DynArray* entities, ENTITY_LIST& bodies, ENTITY_LIST& temporary,
                            DynArray* programEntities);
// Every displayed, not erased, unowned solid and surface on a visible layer, in drawing order.
void CollectDisplayedSolidsAndSurfaces(DynArray* out);
// The bodies of the array's solids (made current first) and surfaces; a solid also gives a wire body per
// iso-curve, listed in `temporary` as well.
void AcisCollectBodiesOfEntities(DynArray* entities, ENTITY_LIST& bodies, ENTITY_LIST* temporary = nullptr);
// A two-sided triangle body whose face normal does not point along the view normal, added to both lists.
// Nothing when it cannot be made.
void AcisAddViewFacingTriangle(ViewRecord* view, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2,
                               ENTITY_LIST& bodies, ENTITY_LIST& temporary);
// Always 0: a switch that is off.
int16_t AcisReturnFalse();

// For the length of a hidden-line run: remembers the render colours of the drawing's bodies, their faces
// and their edges before the run colours them, and puts them back (removing the ones the run added) when
// it goes out of scope, so that a run leaves the bodies as it found them.
class RenderColourKeeper {
public:
    RenderColourKeeper();
    ~RenderColourKeeper();
    RenderColourKeeper(const RenderColourKeeper&) = delete;
    RenderColourKeeper& operator=(const RenderColourKeeper&) = delete;

private:
    friend void KeepRenderColours(ENTITY* body);
    struct Saved;
    RenderColourKeeper* outer_;
    std::vector<ENTITY*> bodies_;
    std::vector<Saved> saved_;
};
// Called before a body owned by a drawing entity is coloured: the running keeper remembers its colours.
void KeepRenderColours(ENTITY* body);
