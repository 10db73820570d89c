// The attributes and bill-of-materials dialog.
#pragma once

#include <cstdint>

// Code 100 saves whether the dialog is open; 99 reopens it when it was.
void BomDialogCommand(int16_t code);
// Refreshes the attributes and bill-of-materials panel from the selection.
void RefreshAttBomPanel();

class DrawingEntity;
class DynArray;
// The bill-of-materials tables linked to the entity (kind 117; for a solid through its result solid)
// duplicated into the drawing and linked to the copy; each duplicate is appended to added when given.
void CopyBomRecords(DrawingEntity* source, DrawingEntity* copy, DynArray* added);
// Duplicates of the tables linked to the entity by kind 117, appended to out (not added to a drawing).
void DuplicateBomRecords(DrawingEntity* entity, DynArray* out);
// Links each pasted table to the pasted entity (or its result solid) whose source id it refers to.
void RelinkPastedBomRecords(DynArray* pasted);
