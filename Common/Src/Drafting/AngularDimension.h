// Angular dimensions (dimension subtypes 83): the angle between two straight lines, drawn as an arc about
// their intersection through the location point, with terminators at its ends, extension lines out to it
// and the value in degrees at the location.
#pragma once

#include "Drafting/DimensionEntity.h"

class AngularDimension : public DimensionEntity {
public:
    // The base's default style (the importer's constructor).
    AngularDimension();
    // The style copied; associative as the style's flags say.
    explicit AngularDimension(const DimensionStyle& source);

    // The intersection of the two measured lines taken as unbounded; false for parallel lines.
    static bool GetVertex(const DimensionEntity& dimension, Vec3& vertex);
    // The measured angle in degrees, 0 to 180; 0 with fewer than four points or no vertex. With out
    // (room for every picked point), the picked points and then p0, ray A, p2 and ray B in its first four.
    static double GetAngle(const DimensionEntity& dimension, Vec3* out = nullptr);
    // The normal the angle and the arc turn about.
    static Vec3 GetMeasureNormal(const DimensionEntity& dimension);
    // Orients the four line points in points so that the angle holding the pick is measured, reading the
    // linked lines first when there are links; with record the orientation flags are written. False when
    // a line is missing or not a two-point line, or the lines are parallel.
    static bool FromTwoLines(DimensionEntity& dimension, DrawingEntity* line1, DrawingEntity* line2,
                             const Vec3& pick, Vec3* points, bool record);
    // The linked lines' end points into points 0-3; true when there are no links to read.
    static bool ReadLinkedLines(const DimensionEntity& dimension, Vec3* points);
    // Gives a four-point dimension its location and inside point on the bisector of the angle.
    static void PlaceDefaultLocation(DimensionEntity& dimension);
    // The text angle, the tolerance, trailing and leading texts, and the group placed at the location.
    static void LayoutTexts(DimensionEntity& dimension);
    // After the first regeneration the inside point becomes a point of the measured arc.
    static void StoreInsidePoint(DimensionEntity& dimension);
    // The index of the first arc segment at which the length walked from the start exceeds length; 1
    // when the whole arc is not longer.
    static int ArrowBaseIndex(const Vec3f* points, int n, double length);

    // With fromLinks the lines are read again and re-oriented by the inside point; then the texts. 1.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int fromLinks);
    // The main arc, the extension arc when the location lies outside the angle, and the extension lines.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // The arc, the two arrowed arc ends, the extension lines shown and the extension arc; the number
    // appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    // A drag without marked vertices moves the location.
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    static double FamilyMeasurement(DimensionEntity& dimension);
};
