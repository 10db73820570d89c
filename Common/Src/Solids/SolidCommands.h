// The solid commands that the solid tool palettes start, and the edit entries through which a selected
// solid's values come onto the prompt bar. Each runs until gCommandState is set.
#pragma once

#include <cstdint>

class SolidEntity;
class String;

// Solid Primitives.
void SphereCommand();
void BlockCommand();
void CylinderCommand();
void TorusCommand();
void PrismCommand();
void PyramidCommand();
void EllipsoidCommand();
// Solid Profiles: the profile tools by tool number, and the skin command.
void ExtrudeProfiles(int16_t tool);
void SkinCommand();
// Solid Features.
void FilletCommand();
void ChamferCommand();
void HoleCommand();
void BossCommand();
void ShellCommand();
void BendCommand();
// Solid Utils.
void UniteCommand();
void SubtractCommand();
void IntersectCommand();
void SolidTrimCommand();
void SplitCommand();
void SolidFromFacesCommand();
// Local Face.
void DraftFacesCommand();
void MatchFacesCommand();
void MoveFacesCommand();
void OffsetFacesCommand();
void RemoveFacesCommand();
void ReplaceFacesCommand();
void PartingLineCommand();
void DeformFaceCommand();
void PatternCommand();

// The metric defaults of the profile commands, set once when the palettes are built.
void InitProfileCommandDefaults();

// Edit entries by solid subtype.
void FillProfileSolidFields(SolidEntity* solid);
void PatternCommand_Edit(SolidEntity* solid);
void SphereCommand_Edit(SolidEntity* solid);
void BlockCommand_Edit(SolidEntity* solid);
void PyramidCommand_Edit(SolidEntity* solid);
void PrismCommand_Edit(SolidEntity* solid);
void CylinderCommand_Edit(SolidEntity* solid);
void TorusCommand_Edit(SolidEntity* solid);
void EllipsoidCommand_Edit(SolidEntity* solid);

// The feature solids' fields on the prompt bar, and the field callbacks that change the solid.
void DefineChamferAngleFields(SolidEntity* solid);
void DefineChamferSecondFields(SolidEntity* solid);
void DefineRadiusPairFields(SolidEntity* solid);
void DefineSimpleHoleFields(SolidEntity* solid);
void DefineCounterboreFields(SolidEntity* solid);
void DefineCountersinkFields(SolidEntity* solid);
void DefineBossFields(SolidEntity* solid);
void ChamferAngleFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void ChamferSecondFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void RadiusPairFieldsChanged(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void SimpleHoleFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void CounterboreFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void CountersinkFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
void BossFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
