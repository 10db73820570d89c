// The profile pick that every profile command shares: a pick of curves and polygons, of a face of a solid
// or surface, or of a text becomes one profile entity, with the checks that refuse what cannot be one.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
struct SelectRequest;
struct Vec3;

// Picks a profile with the request (its kinds set here: polygons, curves, solids, surfaces, groups and,
// with allowText, texts; faces of solids and surfaces); curves selected before are taken at once. The
// profile is a new profile surface (subtype 36, owned, in the drawing), a face sheet (subtype 57) or the
// text itself; *faceId the picked face's id. False, with *profile null, when nothing fitting was picked.
bool PickProfile(SelectRequest& request, DrawingEntity** profile, int32_t* faceId, bool allowText);
// The current selection made one profile entity. Quiet: a refusal only clears the selection (no box).
bool BuildProfileFromSelection(DrawingEntity** profile, int32_t* faceId, bool quiet);
// A face sheet (subtype 57, owned, in the drawing) holding a copy of the owner's face; false for face id
// 0 or when the face cannot be copied (the sheet then unlinked and erased, *sheet null).
bool MakeFaceSheetProfile(DrawingEntity* owner, int32_t faceId, DrawingEntity** sheet);
// Drops a profile entity that the pick made: unlinked and erased (kept for undo). Nothing for none, a text
// or a container solid (subtype 237).
void DiscardProfile(DrawingEntity* profile);
// Links every selected entity to the profile (kind 77), unless the profile is a text, a face sheet or the
// entity itself, and lists them all in `out` (when given).
void LinkProfileCurves(DrawingEntity* profile, DynArray* out);
// Whether a selected, pickable curve or text is in the drawing.
bool HasSelectedPickableCurve();

// The checks, each true when it accepts.
// A draft needs a planar face: refused with message 2046 when the shared draft angle is not 0 and the
// picked face of a solid or surface is not planar.
bool CheckDraftFace(DrawingEntity* first, int32_t faceId);
// Mode 2 needs a direction of at least 0.0001 that does not lie in the profile's plane (message 4125).
bool CheckExtrudeDirection(DrawingEntity* profile, const Vec3& vector, int16_t mode);
// Every curve planar and all in one plane (message 5021 otherwise, the offenders highlighted).
bool CheckProfileCoplanar(const DynArray* curves);
// Message 1018 when two curves of the list overlap; always false.
bool CheckProfileCrossing(const DynArray* curves);
// A text whose font the program has (message 5023 otherwise).
bool CheckTextProfile(DrawingEntity* text);
