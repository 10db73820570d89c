// The measure and inquire commands of the Measure menu.
#pragma once

#include <vector>

class DrawingEntity;
class String;
struct Vec3;

// Sets the enabled and checked states of the measure menu's items from the selection.
void UpdateMeasureMenu();
// Runs the measure or inquire command of the Measure menu's item.
void RunMeasureCommand(int item);
// Shows an area (square inches) under the label in three units: square inches, feet and yards in a
// drawing of inch-based units, square millimetres, centimetres and metres in a metric one.
void ShowAreaInUnits(const String& label, double area);

// The closest points of two entities (model space, first on A): points, a point and a curve, pairs with
// an infinite plane, or the kernel's answer for anything else. Planes that meet give one point of their
// line of intersection twice. False when the pair cannot be measured.
bool MinimumDistancePoints(DrawingEntity* a, DrawingEntity* b, Vec3* first, Vec3* second);
// The area (square inches, unsigned as the shape gives it) of a plane, mesh, solid, surface, polygon,
// polyline or planar closed curve; 0 for anything else.
double EntityArea(DrawingEntity* entity);
// Intersects every pair of the solids: each overlap becomes a new solid of the drawing (creation
// recorded for undo) and a report line; solids that only touch give a line of their own. `added` tells
// whether any solid was added.
std::vector<String> CheckInterference(const std::vector<DrawingEntity*>& solids, bool* added);
