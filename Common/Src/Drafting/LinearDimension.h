// Linear dimensions (horizontal, vertical, aligned and smart) (dimension subtypes 76-79): the family's
// geometry, drawing, explode, transform and measurement, which DimensionEntity calls by subtype, and the
// layout and fitting of their texts.
#pragma once

#include "Drafting/DimensionEntity.h"

class LinearDimension : public DimensionEntity {
public:
    // Both set the associativity from the style's flags; the second takes the style as a whole record.
    LinearDimension();
    explicit LinearDimension(const DimensionStyle& source);

    // The whole rebuild: with update the measured points follow the associated objects first; then the
    // lines, the value texts, their layout and the fitting. 1.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int update);
    // The rebuild without following the associated objects.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // Appends the lines and terminators as plain entities; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    // The distance between the two ends of the dimension line, in the text plane.
    static double FamilyMeasurement(DimensionEntity& dimension);
    // The offset direction of the measuring axes; false for a subtype without axes.
    static bool FamilyOffsetDirection(DimensionEntity& dimension, Vec3& direction);
    // Adds the family's line points to an extents box.
    static void FamilyExtents(DimensionEntity& dimension, int mode, Vec3& minimum, Vec3& maximum);

    // --- The lines ---
    // The measuring direction m and the offset direction n (not yet turned towards the dimension line);
    // false for a subtype without axes.
    static bool GetMeasureAxes(const DimensionEntity& dimension, Vec3& m, Vec3& n);
    // FirstOffset from the placement point of a three-point dimension, signed by its side.
    static void UpdateFirstOffset(DimensionEntity& dimension);
    // The extension and dimension lines from the picked points; a two-point dimension becomes a
    // three-point one.
    static void ComputeLines(DimensionEntity& dimension);
    // Recomputes the lines; the parameter of the placement point's foot from D0 (0) to D1 (1).
    static double LocationParameter(DimensionEntity& dimension);
    // The measured points from the associated objects.
    static void UpdateFromLinks(DimensionEntity& dimension);

    // --- The texts ---
    static int16_t LayoutTexts(DimensionEntity& dimension);
    // The main text's anchor for a text w wide and h high about L; each also sets the texts' angle.
    static Vec3 PlaceTextHorizontal(DimensionEntity& dimension, const Vec3& at, double w, double h);
    static Vec3 PlaceTextVertical(DimensionEntity& dimension, const Vec3& at, double w, double h);
    static Vec3 PlaceTextAligned(DimensionEntity& dimension, const Vec3& at, double w, double h);

    // --- The fitting of line and texts ---
    static int16_t FitTextToLine(DimensionEntity& dimension);
    // The crossings of the segment s0-s1 with the edges of the box (corners projected in place onto the
    // plane through s0 with the normal), at most four, appended to out; their number.
    static int LineBoxCrossings(const Vec3& normal, Vec3 box[5], const Vec3& s0, Vec3 s1, Vec3 out[4]);
};
