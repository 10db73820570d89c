// The text parts beside the value of radial and length dimensions: the value in the other unit beside or
// under the value, tolerances, stacked fractions, suffix and prefix. A radial dimension keeps the group
// attached to its leader end; a length dimension keeps it centred on its text point.
#pragma once

class DimensionEntity;
class String;
class TextEntity;

// Whether the text holds a line break ("\\P").
bool HasLineBreak(const TextEntity* text);

// The height of a fraction's numbers, in text heights: not quite two thirds, the size the fraction texts
// have always had.
constexpr double kFractionHeight = 0.6666;

// The measured value in the other unit family (inches beside a metric unit, millimetres beside any
// other), after the radius or diameter sign of a radial dimension; no brackets.
String DualUnitValue(DimensionEntity& dimension);

// Each step does nothing unless the dimension's style asks for it and the slots it needs hold texts.
void AppendDualSideText(DimensionEntity& dimension);
void PlaceDualStackedText(DimensionEntity& dimension);
void PlaceToleranceTexts(DimensionEntity& dimension);
// Linear dimensions place their stacked fraction as length dimensions do, centred on the value.
void PlaceStackedFraction(DimensionEntity& dimension);
void PlaceSuffixText(DimensionEntity& dimension);
void PlacePrefixText(DimensionEntity& dimension);
