// The local face commands: draft, match, move, offset, remove, replace and parting line. Each builds a
// feature solid linked to the picked solid that changes only the picked faces.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class LineEntity;
class SolidEntity;
class String;

// The common creation step of a picked feature: the source drawn off, the feature added and regenerated.
// Made: recorded in one undo group of the text with the source's body before the change. Failed: the
// feature unlinked and erased (kept for undo), nothing recorded, false.
bool CommitLocalFaceFeature(SolidEntity* source, SolidEntity* feature, uint32_t undoText);

// The features of the selection's face entries on the source (every face given an entry of its own
// first), made and committed; null when nothing picked or the regeneration failed.
SolidEntity* BuildOffsetFaces(SolidEntity* source);
SolidEntity* BuildMoveFaces(SolidEntity* source, const Vec3& from, const Vec3& to);
SolidEntity* BuildDraftFaces(SolidEntity* source, const Vec3& direction, const Vec3& base);
// The replace and match features of a face of the source and a face of `other`.
SolidEntity* BuildReplaceFaces(SolidEntity* source, int32_t face, DrawingEntity* other, int32_t otherFace);
SolidEntity* BuildMatchFaces(SolidEntity* source, int32_t face, DrawingEntity* other, int32_t otherFace);

// The second pick of the match and replace commands: a face of a surface or solid.
bool PickFaceOfEntity(DrawingEntity** entity, int32_t* faceId, uint32_t text, uint16_t cursor);
// The draft direction from a picked edge or face (the coordinate system's Z axis without one), shown as a
// new arrowed line returned through `line`; the unit direction.
Vec3 PickDraftDirection(Vec3* direction, LineEntity** line);

// The prompt-bar callbacks: a non-zero flag only remembers the values.
void DraftAngleFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void MoveFacesFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void OffsetFacesFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void PartingLineFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);

// The remembered draft angle (shared with the parting line's first angle) and second parting angle.
extern double gDraftAngle;
extern double gPartingAngle2;
