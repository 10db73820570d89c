// Profile chaining: whether picked or linked curves close, which of them form which closed chains, and the
// one planar sheet that covers the chains with inner loops cut out as holes; and the regeneration of the
// profile surface (subtype 36) that holds such a sheet.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SurfaceEntity;
struct Vec3;

// Lengths of the chaining, in inches.
constexpr double kLoneCurveClosed = 0.0001; // a lone curve closes when its ends are nearer than this
constexpr double kEndsJoin = 0.00005;       // two curve ends join when nearer than this
constexpr double kSelfClosed = 0.000001;    // per coordinate: a curve of a longer list closed on itself
constexpr double kCoverChaining = 0.001;    // chaining of the planar-edge cover

// The closure test of a list: true when its curves close. With markOpenEnds the free ends are marked on
// the screen (DrawOpenEndMarker).
bool CheckProfileClosed(const DynArray* entities, bool markOpenEnds);
// The closure test: a lone curve closes when its ends lie nearer than 0.0001; in a longer list every
// curve end must meet an end of another curve of the list (0.00005), or the curve close on itself; a
// group is tested by its members. Accepted entities go to `out` when given; rejected curves get chain
// mark 1. True when nothing is open (an empty list closes).
bool CollectClosedCurves(const DynArray* entities, DynArray* out, bool markOpenEnds);
// Whether a curve of the list other than `self` has an end nearer than 0.00005 to the point; entities
// that are not curves are passed over.
bool HasJoiningCurve(const Vec3& point, const DynArray* entities, const DrawingEntity* self);
// The open-end marker at a world point in the current drawing window: a filled square in the foreground
// colour with four strokes round it, a cross whose middle stays open.
void DrawOpenEndMarker(const Vec3& point);
// Fills chains[0 .. count-1] (a list of DynArray pointers; missing inner lists are made, those there are
// reused) with the closed chains of the list's curves; gapMode is always 0; startAtFirst is handed to
// ChainCurves. Whoever owns `chains` deletes the inner lists.
void SplitIntoChains(const DynArray* curves, int16_t gapMode, DynArray* chains, int16_t* count,
                     int16_t startAtFirst);
// Gives the target one body covering the closed profiles of the list (curve chains, then each polygon
// and surface as a profile of its own), inner loops cut out of the loops round them; with the target's
// option A 10 the planar edges are first covered in one kernel call. `status`, when given, becomes 0 when
// the profiles were covered and is otherwise left as the caller set it. True when the target received a
// body (its subtype then 36, unless the one-call cover made it).
bool ChainProfileCurves(const DynArray* entities, SurfaceEntity* target, int32_t* status, int16_t gapMode);
// True when the curve's ends at t = 0 and t = 1 lie within 0.0001 of each other.
bool IsCurveClosed(DrawingEntity* curve);
// The regeneration of a profile surface: its curves (kind-77 inputs) chained and covered as its body; an
// anchored surface (option A 1) first moves its curves rigidly onto the anchor face's tangent plane. True
// when the surface got a body.
bool RegenerateProfileSurface(SurfaceEntity* surface);
