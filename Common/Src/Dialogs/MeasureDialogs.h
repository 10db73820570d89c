// The result dialogs of the measure and inquire commands: distances, angles, coordinates, areas, mass
// and area properties, object counts and the interference report.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class DynArray;
class String;
struct PlanarAreaProperties;

// The mass properties of the solids of the list (pointers to drawing entities).
void MassPropertiesDialog(DynArray* solids);
// The area properties of a planar entity, already converted to the drawing's unit named `unitName`.
void PlanarAreaPropertiesDialog(DrawingEntity* entity, const PlanarAreaProperties& converted,
                                const String& unitName);
// The counts of the drawing's entities by kind within a chosen scope, in a modal dialog.
void ObjectCountsCommand();
// The interference report, one row a pair of solids: 1 when the user ticked the box that keeps the new
// solids and pressed OK, else 0. Without rows it only says that nothing interferes.
int16_t ShowInterferenceResults(const std::vector<String>& rows);
