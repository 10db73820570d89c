// The commands of the "Surface Utils Popup": plane sections, body/body and curve/body intersections,
// projections of curves onto bodies and onto a plane, silhouettes and curves taken off surfaces. Most
// keep their results under an owner surface that their inputs link to, so that the results follow the
// inputs when those change.
#pragma once

#include <cstdint>
#include <initializer_list>

class DrawingEntity;
class DynArray;
class InfinitePlaneEntity;
class SurfaceEntity;
struct SelectRequest;
struct Vec3;

// The picks of the surface utility and boolean commands: the selection set's default request for only the
// kinds, with the cursor and the selection start (1 a new selection, 2 keeping the one before); a pick
// with its prompt, true when something was picked and the command goes on; whether the running command
// has ended (its prompt bar's interrupt, or the command state without one).
SelectRequest SurfaceCommandRequest(std::initializer_list<int> kinds, uint16_t cursor, uint8_t start);
bool SurfaceCommandPick(SelectRequest& request, uint32_t prompt);
bool SurfaceCommandEnded();

// The commands; each runs until the command ends.
void PlaneSurfIntersectCommand();
void SurfSurfIntersectCommand();
void CurveSurfIntersectCommand();
void CurveSurfProjectCommand();
void SilhouetteCommand();
void SurfProjectCommand();
void ExtractSurfaceCurvesCommand();

// The Ctrl-key hooks: the per-plane layers of the sections, the linked projection, the copy of the plane
// projection. Each answers what the application state expects of its hook.
int PlaneLayersHook(int flag);
int ProjectLinkedHook(int flag);
int ProjectCopyHook(int flag);
// The modes the hooks switch: on while Ctrl is held.
extern int16_t gPlaneLayerOption;
extern int16_t gProjectLinkedMode;
extern int16_t gProjectCopyMode;

// Every plane (subtype 10) of the list cuts every target, in drawing order, in one undo group: curves
// give points under an owned point, meshes polylines and solids and surfaces curves under an owned
// subtype-52 surface. With planeLayers each plane's results land on a layer of its own under one new
// layer for the planes, which takes the planes; the work layer is put back after. The results made.
int32_t SectionWithPlanes(DynArray* planes, DynArray* targets, bool planeLayers);
// A new layer under the parent named after the plane's position ("X = 2.5 in") and made the work layer;
// with move the plane goes onto the parent layer. The layer, or -1 when the parent does not exist.
int32_t MakePlaneLayer(InfinitePlaneEntity* plane, uint16_t parent, bool move);
// The curves where the two bodies meet, under an owned subtype-51 surface, in one undo group; none and no
// group when they do not meet. The curves made.
int32_t IntersectBodies(DrawingEntity* first, DrawingEntity* second);
// The points where each curve meets each solid or surface, under an owned subtype-53 surface per pair
// that meets, in one undo group. The points made.
int32_t IntersectCurvesWithBodies(DynArray* curves, DynArray* targets);
// Each curve projected onto the target along from -> to, its projections under an owned subtype-50
// surface holding the two points and turned to run the way the curve does, in one undo group. The
// curves made.
int32_t ProjectCurvesOntoBody(DynArray* curves, DrawingEntity* target, const Vec3& from, const Vec3& to);
// One entity that keeps the curves projected onto the target (a subtype-46 solid for a solid, a
// subtype-60 surface for a surface) and follows them, in one undo group; null when it does not build,
// when it is left unlinked and erased and nothing is recorded.
DrawingEntity* ProjectCurvesLinked(DynArray* curves, DrawingEntity* target, const Vec3& from, const Vec3& to);
// The silhouettes of the entities seen from `from` towards `to`, added, selected and drawn in one undo
// group. The curves made.
int32_t MakeSilhouettes(DynArray* entities, const Vec3& from, const Vec3& to);
// The curves, points, group members and polygons of the list projected onto the plane through the point
// with the normal, in one undo group: with copy the sources stay, without it the projections take their
// places (links and all) and the sources are used up. `planeEntity` is the picked plane or null. The
// entities made or changed.
int32_t ProjectOntoPlane(DynArray* entities, const Vec3& normal, const Vec3& point,
                         InfinitePlaneEntity* planeEntity, bool copy);
// New curves for the selection's picked edges, each following its edge, and for a picked face of a solid
// the iso-curve through a point the user gives on it, in one undo group, then selected. The curves made.
int32_t ExtractPickedCurves();
