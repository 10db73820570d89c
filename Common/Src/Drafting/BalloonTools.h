// The balloon and GD&T commands of the dimension palette: balloons of nine shapes, datum feature and
// datum target symbols, and feature control frames, each placed by a leader's two points.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class DimensionEntity;

// One sub-tool of the balloon or GD&T command: its picture on the sub-tool bar, its tip, and the help and
// cursor id its method shows (1, the plain cursor, for a sub-tool without one).
struct DimensionSubTool {
    const char16_t* bitmap;
    uint32_t tip;
    int32_t cursor;
};
// Balloon types 0-8 (the balloon command's sub-tools; above 8 counts as 8) and GD&T sub-tools 0-2.
const DimensionSubTool& BalloonSubTool(int type);
const DimensionSubTool& GdtSubTool(int subTool);

// The subtypes balloon types make; above 8 counts as 8.
uint8_t BalloonSubtypeOf(int type);
// The prompt-bar fields of a balloon type: the texts into the default texts, the size (when the type has
// one) and the leader into the default size and leader. False, keeping the numbers, when the size is not
// a positive number or the leader not a number of zero or more.
bool ParseBalloonFields(const String* values, int type);

// Each makes its symbol from the defaults through the two points (where the leader starts, where the
// symbol sits), adds it to the drawing as one undo step, shows it and makes it the prompt bar's entity.
// Null when it cannot be made.
DimensionEntity* CreateBalloon(int type, const Vec3 points[2]);
DimensionEntity* CreateDatumFeature(const Vec3 points[2]);
DimensionEntity* CreateDatumTarget(const Vec3 points[2]);
// Places a frame dimension the Feature Control dialog made, the same way.
DimensionEntity* PlaceFeatureControlFrame(DimensionEntity* frame, const Vec3 points[2]);

// The prompt-bar callbacks of the balloon, datum feature and datum target fields.
void OnBalloonFields(const String* values, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void OnDatumFeatureField(const String* values, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void OnDatumTargetFields(const String* values, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// The balloon type whose fields are on the prompt bar.
extern int gBalloonType;
