// The bill-of-materials table drawn from one template's records as lines and texts, the tab-separated
// report and the item balloons.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class BomTableEntity;
class DrawingEntity;
class DynArray;
class String;

// The placement entries a table keeps behind its columns.
constexpr int kBomPlacementEntries = 8;

// The layout the BOM Settings dialog gives a table.
struct BomTableLayout {
    double textHeight = 0.2;
    int16_t corner = 1; // 1 top left, 2 top right, 3 bottom right, 4 bottom left
    bool firstItemOnTop = true;
};

// Runs the BOM Settings dialog and builds the table of the template's records at the point: the table
// (added to the drawing) and its lines and texts in `generated` (for the caller to add), or null.
BomTableEntity* CreateBomTable(BomTableEntity* templ, const Vec3& point, DynArray* generated);
// The table's layout given, without asking: what CreateBomTable does after the dialog.
BomTableEntity* BuildBomTable(BomTableEntity* templ, const Vec3& point, const BomTableLayout& layout,
                              DynArray* generated);
// Rebuilds a table from the records of the entities it lists, at the corner it was placed by.
void RebuildBomTable(BomTableEntity* table);

// The column widths of the records for a text height: 0.7 h for every character of the longest cell or
// key, the count raised to the next multiple of 5.
void ComputeBomColumnWidths(const DynArray* records, double textHeight, double* widths, int* columns);
// The lower left corner of the grid for a placement corner at p.
Vec3 PlaceBomTable(int corner, const Vec3& p, int rows, double rowHeight, double width);

// Writes the report of the records: false when the file cannot be written.
bool WriteBomReport(const String& path, const BomTableEntity& templ, const DynArray* records);
// Asks for a file with the save dialog and writes the report, saying so when it cannot be written.
void ExportBomReport(BomTableEntity* templ);
// Places a numbered balloon at every entity carrying a record of the template, as one undo step.
void AddBomBalloons(BomTableEntity* templ);
// Where an entity's balloon points.
Vec3 BomBalloonAnchor(DrawingEntity* entity);
// The item number of the entity's first record of the title, or empty.
void BomBalloonText(DrawingEntity* entity, const String& title, String& out);
