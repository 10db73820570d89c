// The cone command "coneuio" and the cylinder command "cylinderuio": a solid from one point, from two points
// (base and top centre) or from a placement box, and typed values on the prompt bar that build a new solid
// or change the one on the bar.
#pragma once

#include <cstdint>

class SolidEntity;
class String;

// The cone whose values are on the prompt bar's fields; null when none.
extern SolidEntity* gEditedCone;

// The command function; cell 3 of the Solid Primitives palette.
void ConeCommand();
// The mode function: 0 one point, 1 two points, 2 placement box; any other mode returns at once.
void ConeCommand_Run(int16_t mode);
// The fields of the mode from the cone (null: the work plane's origin and the defaults), the last one
// focused.
void ConeCommand_SetFields(int16_t mode, SolidEntity* cone);
// Puts a cone (subtypes 160-162) on the prompt bar for editing; any other solid is left alone.
void ConeCommand_Edit(SolidEntity* cone);
// The field callbacks of the three modes (mode 0 commit, 1 a field lost focus).
void ConeFieldsOnePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void ConeFieldsTwoPoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void ConeFieldsThreePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);

// The cylinder command, cell 2 of the Solid Primitives palette, with the same modes, fields and callbacks.
extern SolidEntity* gEditedCylinder;
void CylinderCommand_Run(int16_t mode);
void CylinderCommand_SetFields(int16_t mode, SolidEntity* cylinder);
void CylinderFieldsOnePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void CylinderFieldsTwoPoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void CylinderFieldsThreePoint(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);

// The defaults that the next cone (or cylinder) starts from, in inches.
struct ConeDefaults {
    double radius = 1.0;
    double secondRadius = 1.0;
    double height = 1.0;
    bool firstUse = true; // the metric values are still to be taken
};
extern ConeDefaults gConeDefaults;
extern ConeDefaults gCylinderDefaults;
