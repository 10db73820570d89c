// The solid skin command: a skin solid through picked profiles (closed curves, polygons, groups and
// chains of open curves), in the second sub-tool also along picked guide curves.
#pragma once

#include "Solids/BlendOptionDialogs.h"

#include <cstdint>

class DynArray;
class SkinSolid;

// The skin settings, kept for the whole run of the program; the Advanced Skin Options dialog edits them.
// Perpendicular and the angles are off again at every start of a turn loop.
using SkinSettings = SkinOptionValues;
extern SkinSettings gSkinSettings;

// The turn loop of one sub-tool (0 profiles, 1 profiles and guides), until gCommandState is set.
void SkinMode(int16_t mode);
// The Ctrl hooks of the two sub-tools: a Ctrl tap opens the full or short options dialog. Always 1.
int SkinProfilesCtrlHook(int argument);
int SkinGuidesCtrlHook(int argument);
// The profiles of a pick in selection order: 0 for fewer than 2 (quietly) or more than 50 (with a warning).
int16_t CollectSkinProfiles(DynArray* profiles);
// The profile list made the sections: closed curves, polygons and groups as they are; from an open curve
// on, the first closed chain of the rest becomes a new owned group in the drawing, appended to madeGroups.
void PrepareSkinSections(DynArray* profiles, DynArray* sections, DynArray* madeGroups);
// A skin solid from the settings, linked to the sections (kind 64) and guides (kind 109) in order, value
// 2 1.0; not rebuilt and not in the drawing. Null when memory is short.
SkinSolid* MakeSkinSolid(DynArray* sections, DynArray* guides);
// The skin through the profiles (and guides) from the settings: rebuilt, and on success added to the
// drawing and its creation recorded in one undo group. Null when it failed: then neither the skin nor a
// group made for it is left behind. A rebuild without a body leaves the skin erased and unlinked.
SkinSolid* BuildSkinSolid(DynArray* profiles, DynArray* guides);
