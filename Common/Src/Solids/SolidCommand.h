// The skeleton that the interactive solid commands share: the command function that names the command on
// the prompt bar, offers its input modes as sub-tools and runs the chosen mode until another command is
// chosen; the finish of a solid built from picked points; and the change or creation of a solid from
// typed field values, each in one undo group.
#pragma once

#include <cstdint>
#include <new>

class SolidEntity;

// The solid whose feature values are on the prompt bar; null when none.
extern SolidEntity* gEditedSolid;

// One input mode of a command: its sub-tool bitmap and the number of its tip text.
struct SolidCommandMode {
    const char16_t* bitmap;
    int16_t tipText;
};

// What the command function of the skeleton needs to know of a command.
struct SolidCommandSpec {
    const char16_t* name; // the prompt bar's command name, also its section in "prompt.ini"
    const SolidCommandMode* modes;
    int16_t modeCount;
    int16_t defaultMode; // the sub-tool added as the default, before "prompt.ini" has its say
    int32_t helpId;      // the command's help id, kept for its whole run
    // The popup cell and the main-palette cell that show the current sub-tool's image.
    int16_t palette;
    int16_t paletteCell;
    int16_t mainCell;
    void (*runMode)(int16_t mode); // the mode function: runs until gCommandState is set
};

// The command function from the command name on: sub-tools, help scope, the loop over the mode function
// (a sub-tool change restarts it in the new mode) and the end of the command on the prompt bar. Without
// a prompt bar it runs mode 0 until a command is chosen.
void RunSolidCommand(const SolidCommandSpec& spec);

// Whether the preferred length unit is millimetre or centimetre.
bool PreferredUnitIsMetric();
// A command's metric default in inches: factor millimetres with the preferred unit millimetre, factor
// tenths of a centimetre with centimetre; the inch value for every other unit.
double PreferredUnitDefault(double factor, double inches);

// A solid made from picked points that has a body: added to the drawing and drawn.
void AddPickedSolid(SolidEntity* solid);
// Then attached to the prompt bar and its creation recorded in one undo group with the text's name.
void RecordSolidCreation(SolidEntity* solid, int16_t undoText);

// Typed values: the solid to change is `edited`, else the prompt bar's attached entity when it is still
// valid and a solid of the subtype; its values are recorded in one undo group (changeText). Without one a
// default solid from `makeDefault` is added and its creation recorded (createText), placed on the current
// work plane, and *created set when given. Null when no default solid could be made.
SolidEntity* BeginTypedSolidChange(SolidEntity* edited, int subtype, int16_t changeText, int16_t createText,
                                   SolidEntity* (*makeDefault)(), bool* created = nullptr);
// The `makeDefault` of a primitive: a new solid of the class and subtype with its default values.
template <class Solid, int Subtype>
SolidEntity* MakeDefaultSolid() {
    return new (std::nothrow) Solid(Subtype);
}
// Rebuilds the changed solid: drawn on success (the whole drawing regenerated when the solid is owned by
// another), the undo group just recorded taken back on failure. True on success.
bool FinishTypedSolidChange(SolidEntity* solid);

// The solid a command keeps on the prompt bar for editing, while it is still a solid of the subtypes in the
// current drawing. Once it has been purged, or its drawing closed or another drawing made current, the
// pointer is cleared and null comes back, so that no command works on an entity that is gone.
SolidEntity* LiveEditedSolid(SolidEntity*& edited, int firstSubtype, int lastSubtype);

// Puts a selected solid's values on the prompt bar for editing, by the solid's subtype. A picked face
// that belongs to a solid linked from it edits that solid instead.
void EditSolidOnQuickBar(SolidEntity* solid);

// A remove-faces feature solid (subtype 233) made from the selection's picked faces of the source: linked
// from the source, its reference face the first face picked, one feature item per face (every face of a
// single pick record, else the first face of each record). Not added to the drawing and not rebuilt; null
// when it could not be made.
SolidEntity* MakeRemoveFacesSolid(SolidEntity* source);
