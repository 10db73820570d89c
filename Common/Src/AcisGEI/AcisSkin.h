// Skins through section curves: the skin surfaces (general, basic and branched), the skin solid with its
// caps and the loft between two faces of solids.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SolidEntity;
class skin_options;

// The skin of the entity's settings (first to fourth values: arc length, no twist, align, simplify; fifth
// and sixth: take-off angles stored as degrees + 360; seventh exactly 10: virtual guides; face id:
// perpendicular; second option word: 2 closed, 4 closed solid) through the first 200 curves, following
// the guides when given, bound double-sided to the entity. 1 when bound; 0 silently when a curve makes no
// wire or a guide no edge; 0 with one report (only when `report` is set) for too few wires or a kernel
// failure. With `takeEdges` the curves are working curves freed after the call (sections): their own
// edges go into the wires (AcisTakeCurveWire) instead of new ones.
int16_t AcisSkinWires(DynArray* curves, DynArray* guides, DrawingEntity* entity, int16_t report,
                      bool takeEdges = false);
// The skin with the four basic settings and the closure of second option word 2 through the first 100
// curves. 1 when bound; 0 silently for a curve without a wire, 0 after one report otherwise.
int16_t AcisSkinWiresBasic(DynArray* curves, DrawingEntity* entity);
// The branched skin: the option word's count of section curves first, then the groups (second option word,
// at most seven) of the first to sixth values' counts of curves each, skinned and sewn. 0 silently for a
// section count outside 1 to 200 or a curve without a wire; 0 after one report for one group or fewer, for
// counts that ask for more curves than the list holds, or a kernel failure.
int16_t AcisSkinBranches(DynArray* curves, DrawingEntity* entity);

// The skin solid through the profiles (at most 100), following the guides (ordered by
// AcisOrderGuideCurves) when given; when the kernel gives only a sheet, or its first call failed and the
// retry with the corner options off made it, the sheet is capped over its first and last profiles and
// healed into one solid. 1 when bound; 0, reported naming the feature only when its second value is above
// 0.1.
int16_t AcisSkinToSolid(DynArray* profiles, DynArray* guides, SolidEntity* feature);
// The loft between the first solid's face of the feature's face id and the second's face of its second
// face id, with the first and second values as tangent magnitudes. 1 when bound; 0 silently for a missing
// body or face, 0 after one report naming the feature when the kernel fails.
int16_t AcisLoftFaces(DrawingEntity* first, DrawingEntity* second, DynArray* guides, SolidEntity* feature);
// 1 for a profile that can be capped: a container solid, a polygon, a group, or a curve whose ends meet
// within 0.001.
int16_t AcisIsClosedProfile(DrawingEntity* entity);
// The guides with the one that starts a profile (within 0.005 of a profile's start; the last such match)
// first, the others after it in their order; all in their order when none does.
void AcisOrderGuideCurves(DynArray* profiles, DynArray* guides, DynArray* ordered);

// What each skin passes to the kernel, for a test that watches the calls: which form, its settings (null
// for the forms that take none), the counts and the take-off angles (radians) and magnitudes.
enum class AcisSkinForm { Normals, Plain, TakeOff, Guided, GuidedTakeOff, Basic, Branches, Options, Retry };
struct AcisSkinCall {
    AcisSkinForm form;
    const skin_options* options;
    int wires;
    int guides;
    double angles[2];
    double magnitudes[2];
};
using AcisSkinWatcher = void (*)(const AcisSkinCall& call);
// Sets the watcher called just before each skin call (null: none).
void AcisSetSkinWatcher(AcisSkinWatcher watcher);
