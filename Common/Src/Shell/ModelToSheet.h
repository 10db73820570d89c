// Model to sheet: the selected parts laid out in the drawing views of a sheet template, on a new set of
// sheet layers, with the template's title block filled in; and the drag of the shown sheet's origin.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
struct ModelToSheetSettings;

// The settings every run starts from: the preferences' company and user name, today's date.
ModelToSheetSettings FreshModelToSheetSettings();
// The settings of the last successful run, kept for the rest of the program's run.
ModelToSheetSettings& RememberedModelToSheetSettings();

// Mode 10 starts from the remembered settings, mode 2 takes every selected entity; any other mode needs
// a selection. Runs the "Model To Sheet" dialog and, on OK, makes the sheets in one undo group. 1 when the
// dialog ended with OK; *flattened is 1 when the views were turned into plain geometry.
int16_t ModelToSheetCommand(int16_t mode, int16_t* flattened);
// The selected, displayed, unerased model entities on visible layers (groups opened): mode 1 solids,
// surfaces, meshes and curves; 2 solids; 3 surfaces, meshes and curves; 4 surfaces and meshes.
void CollectSheetEntities(int16_t mode, DynArray& out);
// One sheet of the entities: new sheet layers, the template inserted after `last` and its title block
// filled, its drawing views set up on the entities. False when a view could not be generated.
bool CreateSheet(DrawingEntity* last, ModelToSheetSettings& settings, DynArray& entities);
// The first n for which no layer is named by text 3740, a blank and n.
int32_t NextSheetNumber();
// A fitted scale rounded down to a tenth (1 and above) or to the next of 0.5, 0.25, 0.2, 0.1, 0.05, 0.01
// and 0.005 (below 1); a scale on a bound, or of 0.005 and less, stays.
double RoundDownSheetScale(double scale);
// The test manager's fixed run on everything in the drawing: the test set-up's sheet template, hidden
// lines, automatic scale, one sheet.
void RunModelToSheetTest();
// A press less than 4 pixels from the shown sheet's origin in x and in y drags the origin until the
// release; 1 when it did.
int16_t DragSheetOrigin(int32_t x, int32_t y);
