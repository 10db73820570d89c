// The commands of the "Surface Local Popup": matching a surface or a solid's face to its neighbours,
// rebuilding, untrimming, raising the degree and inserting knots. The spline edits replace the picked
// surface by a new plain one (the old one deleted, kept for undo); matches and rebuilds of solids make a
// new entity that its inputs feed.
#pragma once

#include <cstdint>

class DrawingEntity;
class String;
class SurfaceEntity;
struct Vec3;

// The commands; each runs until gCommandState is set.
void SurfMatchCommand();
void SurfRebuildCommand();
void SurfUntrimCommand();
void SurfElevateCommand();
void SurfInsertKnotCommand();

// The knot count of the uniform knot insertion (6 at start).
extern int16_t gSurfaceKnotCount;

// Whether to go on with an edit that replaces the entity: 1 at once without links; with links the user
// is asked (the message texts joined under the common warning) and 1 means yes.
int16_t ConfirmBreakLinks(DrawingEntity* entity, uint32_t message, uint32_t caption);
// The result (given subtype 225 and rebuilt) takes the source's place: added and drawn with the source's
// display properties, the source deleted (kept for undo), both in one group of the text unless a group
// is open already.
void ReplaceSurfaceByEdit(SurfaceEntity* source, SurfaceEntity* result, uint32_t undoText);

// The edits of one picked surface: true when the surface was replaced.
bool ElevateSurface(SurfaceEntity* surface);
bool UntrimSurface(SurfaceEntity* surface);
// The knot lines through the surface's point: beeps once for each existing knot pair within 0.001 of the
// point's parameters and changes nothing then.
bool InsertKnotAtPoint(SurfaceEntity* surface, const Vec3& point);
// The count - 1 evenly spaced knot lines each way.
bool InsertUniformKnots(SurfaceEntity* surface, int16_t count);
// The rebuild of every selected surface and solid in one undo group; the number of entities rebuilt.
int32_t RebuildSelected();
// A match of the entity (a solid: its face or edge of the id; a surface: to the other surface) in the
// mode; the new entity, or null when it did not build.
DrawingEntity* MatchSolidFace(DrawingEntity* solid, int32_t id, bool edge, int16_t mode);
SurfaceEntity* MatchSurfaces(SurfaceEntity* first, SurfaceEntity* second, int32_t id, int16_t mode);

// The knot-count field's callback.
void KnotCountCallback(const String* texts, const uint8_t* types, uint8_t edited, int16_t mode);
