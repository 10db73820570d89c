// The skinned surface through picked section curves, alone or guided by picked guide curves; the section
// collector that the ruled surface and the branch command share; and the Ctrl hooks that edit the skin
// options in the Advanced Skin Options dialog.
#pragma once

#include "Solids/BlendOptionDialogs.h"

#include <cstdint>

class DynArray;
class SurfaceEntity;
struct SelectRequest;

// The skin options of both modes, kept while the program runs: the first four go into parameters 1-4 (the
// arc-length one also into the body index), closed (cleared before every pick) into option B, the
// perpendicular one (the fifth skin option) into the construction value.
using SurfaceSkinOptions = SkinOptionValues;
extern SurfaceSkinOptions gSurfaceSkinOptions;

// Mode 0 sections only, mode 1 with guides: one skin per turn until the command ends.
void SkinSectionsMethod(int16_t mode);
// Appends the current selection's entities to the list, a picked surface edge as a new edge curve (also
// appended to madeCurves when given). 1 when the sections may be used; mode 10 skips the minimum of two
// and the plane check. A refusal with a message shows it in one warning box.
int16_t CollectPickedCurves(DynArray* list, int16_t mode, DynArray* madeCurves = nullptr);
// Mode 1 asks for the guides in the same request and appends them; 0 when that pick was cancelled.
int16_t PickSurfSkinGuides(SelectRequest& request, int16_t mode, DynArray* guides);
// 0, after a warning, when the angles are on and the first and last selected entity are polylines.
int16_t CheckSkinAngleEnds();
// The Ctrl hooks of modes 0 and 1: a Ctrl tap opens the options dialog. Always 1.
int SkinOptionsHook(int flag);
int SkinGuideOptionsHook(int flag);
// Builds the skin of one turn from the options: linked, rebuilt, and on success added to the drawing with
// the made edge curves in one undo group and drawn. Null, with nothing left behind, when it failed.
SurfaceEntity* BuildSectionSkin(DynArray* sections, DynArray* guides, DynArray* madeCurves, int16_t mode);
