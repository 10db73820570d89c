// Length dimensions (dimension subtype 105): the length of a curve between two points on it, drawn as a
// dimension line that follows the curve at FirstOffset. DimensionEntity calls the family by subtype, so a
// dimension read from a file behaves the same.
#pragma once

#include "Drafting/DimensionEntity.h"

class CurveEntity;

class LengthDimension : public DimensionEntity {
public:
    // Subtype 105 with a copy of the style; associativity is the link to its curve, not a style flag.
    explicit LengthDimension(const DimensionStyle& source);

    // The texts built and placed when the curve is there; always 1.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int update);
    // The dimension line and both extension lines as display points, each pair one segment.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // Appends every segment, then the two terminated end segments; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    // The curve length between the two ends; once the curve is gone, the last length measured.
    static double FamilyMeasurement(DimensionEntity& dimension);
    // Stores the level, then rebuilds the dimension line with the level's segment count.
    static void FamilySetResolutionLevel(DimensionEntity& dimension, int level);

    // The curve that links to the dimension with kind 78. When it is gone, the drawn geometry becomes
    // the picked points once, so that the dimension keeps showing it; null then.
    static CurveEntity* GetMeasuredCurve(DimensionEntity& dimension);
    // The end parameters: a vertex code follows its vertex, else the stored parameter.
    static double GetStartParam(DimensionEntity& dimension, CurveEntity* curve);
    static double GetEndParam(DimensionEntity& dimension, CurveEntity* curve);
    // The unit direction from the curve to the dimension line at t ((0, 0, 1) without a curve), and the
    // curve point there when asked.
    static Vec3 OffsetDirectionAt(DimensionEntity& dimension, double t, Vec3* curvePoint);
    // Segments of the dimension line at the dimension's resolution level.
    static int SegmentCount(const DimensionEntity& dimension);
    static void PlaceValueText(DimensionEntity& dimension);
    // The main text's start-bottom corner about P for a text w long and h high; sets the texts' angle.
    static Vec3 TextInsertionPoint(DimensionEntity& dimension, const Vec3& p, const Vec3& tangent,
                                   const Vec3& direction, double w, double h);
    // The steps of a dragged handle.
    static void ProjectTextPointToPlane(DimensionEntity& dimension);
    static void UpdateTextOffset(DimensionEntity& dimension);
    static void UpdateTextSide(DimensionEntity& dimension);
    static void SlideEndAlongCurve(DimensionEntity& dimension, int index, const Vec3& offset);
};
