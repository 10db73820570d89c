// The slab command: a closed outline of picked points becomes a slab solid of the default thickness; its
// thickness and draft angle are prompt-bar fields that change the slab on the bar.
#pragma once

#include <cstdint>

class SolidEntity;
class String;

// The slab whose values are on the prompt bar; null when none.
extern SolidEntity* gEditedSlab;

// The defaults the next slab takes, lengths in inches.
struct SlabDefaults {
    double thickness = 1.0;
    double secondValue = 0.0; // the draft angle in degrees
    bool firstUse = true;     // the metric thickness is still to be taken
};
extern SlabDefaults gSlabDefaults;

// The command; cell 8 of the Solid Primitives palette.
void SlabCommand();
// The two fields, from the slab or (null) from the defaults.
void SlabCommand_SetFields(SolidEntity* slab);
// Typed values: stored as the defaults; on a commit (flag 0) they change the slab on the bar. They never
// make a slab.
void SlabFieldsCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
// Puts a slab (subtype 110) on the prompt bar for editing.
void SlabCommand_Edit(SolidEntity* solid);
