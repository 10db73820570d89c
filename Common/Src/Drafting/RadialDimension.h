// Radial and diametric dimensions (dimension subtypes 92-95): a leader from a point on a circle, arc,
// ellipse or circular view edge to its text, with the radius or the whole diameter drawn for the inside
// forms. DimensionEntity calls the family by subtype, so a dimension read from a file behaves the same.
#pragma once

#include "Drafting/DimensionEntity.h"

class RadialDimension : public DimensionEntity {
public:
    // Subtype 92 with the default style (the drawing importer sets its own subtype and points).
    RadialDimension();
    // Subtype 92 with a copy of the style, associative when the style says so.
    explicit RadialDimension(const DimensionStyle& source);

    // UpdateFromCircle: with update the points follow the curve first; then the texts are built and
    // placed. 0 when the curve's geometry cannot be obtained (nothing changed), else 1.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int update);
    // The leader as display points.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // Appends the leader's lines, the terminated ones with their terminators; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    // The radius, or twice it for the diametric subtypes; an ellipse answers the nearer of its radii.
    static double FamilyMeasurement(DimensionEntity& dimension);

    // The curve that links to the dimension with kind 11; null when none does.
    static DrawingEntity* MeasuredCurve(const DimensionEntity& dimension);
    // Centre and radius of a circle, arc, ellipse or circular view edge; for an ellipse the point moves
    // onto the curve along its direction from the centre. Non-zero on success.
    static int GetCircleGeometry(DrawingEntity* curve, Vec3& centre, Vec3& point, double& radius);
    // Centre, curve point and text point from the one or two points a dimension was made with.
    static void LayOutPoints(DimensionEntity& dimension);
    // An outside leader whose curve point has left a shortened arc goes back to the arc's middle.
    static void KeepOnArc(DimensionEntity& dimension, DrawingEntity* curve);
    static Vec3 GetElbow(const DimensionEntity& dimension);
    // Mode 2 lets an Over or Under text's near corner decide the leader end.
    static Vec3 GetLeaderEnd(const DimensionEntity& dimension, int mode);
    static void PlaceValueText(DimensionEntity& dimension);
    // The whole text layout after the texts are built: the main text and what hangs off it.
    static void LayoutTexts(DimensionEntity& dimension);
    // Moves point i by the offset and re-lays what depends on it; a dragged text point sets the style's
    // FirstOffset and NextOffset to the leader's new lengths.
    static void MoveHandle(DimensionEntity& dimension, int index, const Vec3& offset);
};
