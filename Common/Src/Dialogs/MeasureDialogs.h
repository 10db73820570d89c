// The result dialogs of the measure and inquire commands: distances, angles, coordinates, areas, mass
// and area properties, object counts and the interference report.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class DynArray;
class String;
struct PlanarAreaProperties;

// The Mass Properties dialog on the solids of the list (pointers to drawing entities), run modally;
// its result.
int16_t ShowMassProperties(DynArray* solids);
// The Planar Area Properties dialog on a planar entity whose values are already converted to the
// drawing's unit named `unitName`, run modally.
void RunPlanarAreaPropertiesDialog(DrawingEntity* entity, const PlanarAreaProperties& converted,
                                   const String& unitName);
// The counts of the drawing's entities by kind within a chosen scope, in a modal dialog.
void ObjectCountsCommand();
// The interference report, one row a pair of solids: 1 when the user ticked the box that keeps the new
// solids and pressed OK, else 0. Without rows it only says that nothing interferes.
int16_t ShowInterferenceResults(const std::vector<String>& rows);
