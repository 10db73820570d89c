// Center marks (dimension subtypes 82): a small cross at a circle's centre and four centre-line arms that
// reach past the circle, following the circle they are linked to.
#pragma once

#include "Drafting/DimensionEntity.h"

class CenterMarkDimension : public DimensionEntity {
public:
    // Subtype 82 with the style copied and an extension of 1.
    explicit CenterMarkDimension(const DimensionStyle& source);

    // The length by which the arms reach beyond the circle; a sheet length unless raw, kept positive.
    static void SetExtension(DimensionEntity& dimension, double value, bool raw);
    // Re-reads the centre, radius and axes from the linked circle (the origin for any other linked
    // object); a mark without a link keeps its point. 1.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int fromRegenerate);
    // The 13 display points: the centre, the cross, the inner ends of the arms and their outer ends.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // Six lines, the cross first and then the four arms; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    // A mark linked to a circle follows the circle and is not transformed on its own.
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    static double FamilyMeasurement(DimensionEntity& dimension);
    // Whether the box crosses one of the six drawn lines (pick kind 2, the point on the line): the display
    // points are not one line from each to the next, which would join the arms' ends across the circle.
    static int16_t PickDrawnLines(DimensionEntity& dimension, SelectRequest* request, PickBox* box,
                                  PickRecord* record);
};
