// The dimension tools' palette, their defaults and their start-up and tear-down: the "Dimension Popup"
// palette, the style and texts that new dimensions are made from, and the tool that runs its current cell.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

class DimensionEntity;
class PopupPalette;

// The palette's number (and window number) and the tool bar's cell that opens it.
constexpr int16_t kDimensionPalette = 8;
constexpr int16_t kDimensionToolBarCell = 14;

// Texts of new dimensions; "#" stands for the measured value.
extern String gLinearDimText;
extern String gAngularDimText;
extern String gRadiusDimText;
extern String gDiameterDimText;
extern String gOrdinateDimText;
extern String gBalloonText1;
extern String gBalloonText2;
extern String gDatumTargetText1;
extern String gDatumTargetText2;
// Sizes of new balloons and center marks, in inches.
extern double gBalloonSize;
extern double gBalloonLeader;
extern double gCenterMarkSize;
// The decimals and tolerance decimals of new angular dimensions; the tolerance form the menus show for them.
extern int16_t gAngularDecimals;
extern int16_t gAngularTolDecimals;
extern int16_t gDefaultTolType;
// The layer of new dimensions.
extern uint16_t gDimensionLayer;
// The dimension the running tool made last; null before the first.
extern DimensionEntity* gLastDimension;
extern PopupPalette* gDimensionPalette;

// Creates the dimension style table, builds and registers the dimension palette (8) and loads the
// defaults.
void InitDimensionTools();
// Deletes the dimension style table.
void DeleteDimensionStyleTable();
// The tool bar's dimension cell: runs the command of the palette's current cell until another is chosen.
void RunDimensionTool();
// The default style, texts, sizes and layer from the standards table and section "DefaultDim" of the
// shipped and the user's preferences, adapted to the drawing's unit.
void LoadDimensionDefaults();

// The preferences files that hold section "DefaultDim": the shipped one and the user's.
String DimensionDefaultsPath(bool user);
