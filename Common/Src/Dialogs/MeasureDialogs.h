// The result dialogs of the measure and inquire commands: distances, angles, coordinates, areas, mass
// and area properties, object counts and the interference report.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class DynArray;
class String;
struct PlanarAreaProperties;
struct Vec3;

// The three-point angle dialog, modal.
void Verify3PtAngleDlg();
// The distance dialog titled by text 2972 with the distance, its deltas and both points (all in the
// drawing's unit); without values (null points) it asks for two points itself.
void ShowDistanceResult(double distance, double dx, double dy, double dz, const Vec3* first,
                        const Vec3* second);
// Shows the point under the label and lets the user change it: 1 when the point was changed (then
// `point` holds the new one), 0 when it was kept, -1 when the dialog was cancelled.
int16_t VerifyXYZDialog(Vec3* point, const String& label, int16_t unused, int16_t editable);
// Shows an area under the label in three units, each value followed by its unit label.
void VerifyAreaDialog(const String& label, const char16_t* const units[3], const double values[3]);
// The Mass Properties dialog on the solids of the list (pointers to drawing entities), run modally;
// its result.
int16_t ShowMassProperties(DynArray* solids);
// The Planar Area Properties dialog on a planar entity whose values are already converted to the
// drawing's unit named `unitName`, run modally.
void RunPlanarAreaPropertiesDialog(DrawingEntity* entity, const PlanarAreaProperties& converted,
                                   const String& unitName);
// The counts of the drawing's entities by kind.
void ObjectCountsDialog();
// The interference report, one line a pair of solids: 1 when the user accepted it, 0 when cancelled.
int16_t ShowInterferenceResults(const std::vector<String>& lines);
