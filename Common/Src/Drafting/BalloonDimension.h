// Balloons, datum feature and datum target symbols and leader notes (dimension subtypes 84-91 and 103): the
// family's geometry, drawing, explode, transform and measurement, which DimensionEntity calls by subtype.
#pragma once

#include "Drafting/DimensionEntity.h"

class BalloonDimension : public DimensionEntity {
public:
    // Recomputes the picked points and geometry from the associated objects (fromRegenerate 1 when
    // Regenerate calls it, 0 as the first stage of RegenGeometry); 0 on failure.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int fromRegenerate);
    // Rebuilds texts and display points.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // Appends the lines and terminators as plain entities; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    static double FamilyMeasurement(DimensionEntity& dimension);
    // Follows the object the leader points at.
    static int16_t FamilyUpdateFromLink(DimensionEntity& dimension);
    // Where the frame goes: answers V, the end of the leader's last segment, and gives the box corners
    // (smaller X and larger Y, then the opposite one) and the cosine between the leader and the text's X
    // axis.
    static Vec3 ComputeLeader(const DimensionEntity& dimension, double* cosine, Vec3* topLeft,
                              Vec3* bottomRight);
    // Places the texts in the frame and regenerates them.
    static void LayoutText(DimensionEntity& dimension);
    // The frame's outline as closed polylines (an obround gives one loop of its sides and ends); the
    // number of points written, at most 64; 0 for a note, which has no frame.
    static int FrameOutline(const DimensionEntity& dimension, Vec3 out[64]);
    // Adds the vector to one picked point; nothing without that point.
    static void OffsetPoint(DimensionEntity& dimension, int index, const Vec3& vector);
    // The balloon's size (its box's side or its circle's diameter), kept as the first offset as stored,
    // without the view scale.
    static double GetBalloonSize(const DimensionEntity& dimension) { return dimension.style.firstOffset; }
    static void SetBalloonSize(DimensionEntity& dimension, double size) {
        dimension.style.firstOffset = size;
    }
};
