// The commands of the "Surface Popup": infinite planes, nets, skins, covers, revolves, the vector, path
// and two-curve sweeps and the tube. Each collects its inputs, links them into a new surface or plane and
// lets the entity's regeneration build the body; their prompt-bar fields change the surfaces made.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class String;
class SurfaceEntity;
struct Vec3;

// The commands; each runs until gCommandState is set.
void InfinitePlaneCommand();
void SurfNetCommand();
void SurfSkinCommand();
void SurfCoverCommand();
void SurfRevolveCommand();
void SurfSweepPointsCommand();
void SurfSweepPathCommand();
void SurfSweepCurvesCommand();
void SurfTubeCommand();

// The values the commands keep for the program's run.
extern double gRevolveAngle;      // degrees
extern int16_t gPlaneCount;       // planes along a curve, 1 to 255
extern int16_t gSweepRailsOption; // 1 while Ctrl was held during the two-curve sweep's picks

// The prompt-bar fields of a surface of the owning subtype (the command's own values without one).
void DefineSurfRevolveFields(SurfaceEntity* surface);
void DefineTubeField(SurfaceEntity* surface);
void DefineSweepVectorFields(SurfaceEntity* surface);
void DefinePlaneCountField();

// The field callbacks: mode 1 only keeps the typed values, 0 also changes the surfaces or planes.
void RevolveAngleCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void SweepVectorCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void TubeDiameterCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void PlaneCountCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
void PlanePointCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);

// A new surface that regenerates: added to the drawing and drawn, its creation recorded in one undo group
// with the text, together with the edge curves made for its picks (added then). Null when it does not
// build: it is unlinked and deleted, the made curves with it, and no undo group stays.
SurfaceEntity* CommitNewSurface(SurfaceEntity* surface, uint32_t undoText, DynArray* madeCurves);
// Whether a kept entity is still worth using: in the current drawing (a kept pointer may name one purged
// since, or one of another drawing) and not erased.
bool IsLiveInDrawing(DrawingEntity* entity);
// Edge curves made for picks that built nothing: unlinked from their owners and deleted.
void DropMadeEdgeCurves(DynArray* madeCurves);
// The entity of the selection's record, or for a surface the curve of its picked edge (made now and
// appended to madeCurves); null when none can be had.
DrawingEntity* PickedInput(int32_t record, DynArray* madeCurves);

// One revolve surface (subtype 12) per selected profile about the axis through the two points, all in
// one undo group; those made become gLastSurfaces. The number made.
int32_t BuildRevolveSurfaces(const Vec3 axis[2]);
// The selection's curves, polygons and picked surface edges chained into a closed boundary; a refusal
// (overlapping curves, an open boundary) shows its box and deletes the edge curves made.
bool ChainCoverBoundary(DynArray* chain, DynArray* madeCurves);
// A cover (subtype 14) of the boundary curves, shaped by the guides when given; null when it did not build.
SurfaceEntity* BuildCoverSurface(DynArray* boundary, DynArray* guides, DynArray* madeCurves);
// The vector sweep (subtype 28) of the selection from p0 to p1 in its own undo group; null when it did
// not build.
SurfaceEntity* BuildVectorSweep(const Vec3& p0, const Vec3& p1);
// The tube (subtype 20 along a planar path, else 32) of the current radius; null when it did not build.
SurfaceEntity* BuildTube(DrawingEntity* path, DynArray* madeCurves);
// A net (subtype 251) through two families of curves; null, after box 1510, when a curve is in both.
SurfaceEntity* BuildNetSurface(DynArray* first, DynArray* second, DynArray* madeCurves);
// gPlaneCount planes along the curve, in the open undo group: at both ends and evenly between on an
// open curve, at 0, 1/n ... (n-1)/n of the length on a closed one. They become the planes a changed count
// replaces. The number made.
int32_t MakePlanesAlongCurve(DrawingEntity* curve);
// The planes the last run made erased and gPlaneCount new ones made along the curve, in one undo group.
// The number made.
int32_t ReplaceLastPlanes(DrawingEntity* curve);
// The sweep along a path in its mode (c: 1 profile moved to the path, 2 profile in place, 3 rigid) and
// option (k: 1 whole path, 2 up to a body, 3 between two points), until gCommandState is set.
void SweepAlongPath(int16_t c, int16_t k);
// One pass of the sweep-path command's choices: false, with the option menu put back to its first
// entry, for a rigid profile between two points, which is not offered.
bool SweepPathChoicesAllowed();
