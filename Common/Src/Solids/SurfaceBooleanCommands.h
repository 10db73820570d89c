// The commands of the "Surface Utils2 Popup": the surface booleans, the join of surfaces into one sheet
// and the split of a surface by other entities. Their results are surfaces linked to their inputs, which
// they use up, so that they rebuild when the inputs change.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SurfaceEntity;

// One pass of a boolean's two picks (0 unite, 1 subtract, 2 intersect); the palette's loop repeats it.
void SurfBooleanCommand(int16_t operation);
void SurfUniteCommand();
void SurfSubtractCommand();
void SurfIntersectCommand();
// The join and the split run until the command ends.
void SurfJoinCommand();
void SurfSplitCommand();

// The settings the join starts from every time, changed in "Stitching Options" on Ctrl.
struct JoinOptions {
    double gapTolerance = 0.5;
    double secondTolerance = 0.5;
    int16_t optionWord = 0;
    int16_t optionFlag = 1;
};
extern JoinOptions gJoinOptions;
// The join's Ctrl-key hook: a release of Ctrl alone opens "Stitching Options" on the settings. 1.
int JoinOptionsHook(int flag);

// The boolean of the two entities as a new surface (subtype 33, 34 or 35) in one undo group, the inputs
// used up; null, with nothing left and no group, for the same entity twice or when it cannot be made.
SurfaceEntity* BuildSurfaceBoolean(DrawingEntity* first, DrawingEntity* second, int16_t operation);
// The surfaces sewn into one (subtype 66) with the join settings, in one undo group: 1 joined, 2 joined
// into a closed body (both say so in a box), 0 with a box and nothing left when they cannot be joined.
// The joined surface in *out when given.
int16_t JoinSurfaces(DynArray* surfaces, SurfaceEntity** out);
// The surface split by the tools into pieces (subtype 225) under an owned subtype-55 surface, in one undo
// group, the surface used up. The pieces made; 0 and no group without tools or pieces.
int32_t SplitSurface(SurfaceEntity* surface, DynArray* tools);
