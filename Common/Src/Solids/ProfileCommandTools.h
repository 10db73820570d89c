// What the profile commands share in their steps: undo groups by text number, the two-point direction
// input, the solids kept on the prompt bar, and the end of a solid that could not be built.
#pragma once

#include <cstdint>

class DrawingEntity;
class SolidEntity;
class String;
struct Vec3;

// Opens and closes one undo group named by the numbered text.
void OpenProfileUndo(uint32_t text);
void CloseProfileUndo();
// Before a typed change of a solid: erased from the screen, its values recorded in one undo group.
void RecordProfileChange(SolidEntity* solid, uint32_t text);
// Asks two points with the prompt; false when fewer came or a command was chosen.
bool AskProfileTwoPoints(uint32_t prompt, Vec3 points[2]);
// The solid when it is still a live solid of the subtype in the current drawing (else the pointer is
// cleared): a solid kept across picks may have been purged, or its drawing closed, meanwhile.
SolidEntity* LiveProfileSolid(SolidEntity*& solid, int subtype);
// The prompt bar's attached entity when it is a solid of the subtype; else null.
SolidEntity* PromptProfileSolid(int subtype);
// Whether the solid's regeneration gave it a body.
bool BuildProfileSolid(SolidEntity* solid);
// A new solid that got no body: unlinked and erased (kept for undo, as a purge takes it).
void DropProfileSolid(SolidEntity* solid);
// A typed change of a solid: rebuilt (the whole drawing when it is owned by another) and drawn, or the
// undo group just recorded taken back. True when it was built.
bool FinishProfileChange(SolidEntity* solid, int displayMode);
// After a field callback built a solid (command state kProfileSolidFromFields): the drawing's last entity
// when it is a solid, the command state cleared. Null otherwise, the state left alone.
SolidEntity* AdoptSolidFromFields();
// The end of a turn of an extrusion or thin-wall mode: the picks deselected, and a solid that committed
// fields built from the selection taken as the last one. False when the command is to end.
bool NextProfileTurn(SolidEntity*& last);
// Deselects everything (batched).
void DeselectProfilePicks();
// The labels of prompt-bar fields from text numbers, and the fields defined with them.
void DefineProfileFields(int count, const uint32_t* labels, const double* values, const uint8_t* types);
