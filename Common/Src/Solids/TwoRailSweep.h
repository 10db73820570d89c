// The two-rail constructions: a profile carried between two rails, for surfaces of subtype 23 and for the
// two-rail solid.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class EntityLink;
class SolidEntity;
class SurfaceEntity;

// The subtype-23 rebuild (option A 1: sections of one profile along the rails; 3: the sweep along two
// rails): true when the surface received a body.
bool RegenerateTwoRails(SurfaceEntity* surface);

// Sweeps copies of the profile curves along rail 1 and rail 2 and binds the result to the target, a
// surface (a sheet) or a solid (the sheet closed by covers over its ends, or on its own when both rails
// are closed, and healed). Scaling mode 0 scales the profiles uniformly with the rail-to-rail distance,
// any other mode only along the rail-to-rail direction. A result that does not follow rail 2 within
// 0.001 is built again once through five stations. 1 when the target received a body; 0 when it keeps
// what it had (a kernel failure is reported once; a solid whose sheets cannot be closed shows 4694).
int16_t SweepAlongTwoRails(DrawingEntity* target, DrawingEntity* rail1, DrawingEntity* rail2,
                           DynArray* profiles, int16_t scalingMode);

// The body of a two-rail solid (subtype 245): the sweep along its two rails with the option word as the
// scaling mode. Non-zero on success.
int16_t RegenerateSubtype245(SolidEntity* solid, DrawingEntity* rail1, DrawingEntity* rail2,
                             DynArray* profiles, int16_t optionWord);

// The profile inputs of a two-rail construction: the entities linked with the kind from ordinal 3 on, in
// order, a group giving its members in its place.
void CollectTwoRailProfiles(const EntityLink* links, int kind, DynArray* out);

// The sections the sweep skins, one per station of rail 1 (at most 100, ascending; the last one left out
// when both rails are closed): a group of copies of the profiles placed between the rails, or a point
// where the rails meet. Appends them to `sections` (delete them with DeleteTwoRailSections) and their rail-1
// parameters to `parameters` (room for 100); `closedRails` tells whether both rails are closed. The
// number of sections; 0 when the rails and profiles give no frame (nothing appended).
int BuildTwoRailSections(DrawingEntity* rail1, DrawingEntity* rail2, DynArray* profiles, int16_t scalingMode,
                         DynArray* sections, double* parameters, bool* closedRails);
// Deletes the sections (groups with their member curves, and points) and empties the list.
void DeleteTwoRailSections(DynArray* sections);
