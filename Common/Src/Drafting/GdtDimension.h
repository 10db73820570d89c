// Feature control frame dimensions (dimension subtype 104): a frame of one or two rows on a leader, with
// the optional feature dimension above it. The leader, landing, all-around circle and frame lines are
// drawn directly; every text is a text slot of the dimension. A dimension read from a file is a plain
// DimensionEntity, so every operation here works on one.
#pragma once

#include "Drafting/DimensionEntity.h"

struct GdtFrame;

class GdtDimension : public DimensionEntity {
public:
    // Copies the style record (without its texts), takes subtype 104 and a frame of its own: a copy of
    // the record's frame when it names one, else a new frame.
    explicit GdtDimension(const DimensionStyle& source);

    // The dimension's frame; null when it has none.
    static GdtFrame* FrameOf(const DimensionEntity& dimension);
    // The end of the landing, and on which side of the elbow the frame lies (the leader's direction
    // along the text plane's X axis; below 0 the frame lies to the left).
    static Vec3 ComputeAnchor(const DimensionEntity& dimension, double* side);
    // Places the slot's text with its capitals centred on the pen's line and moves the pen by the
    // larger of its width and the minimum; the advance (0 for an empty slot, the pen then unmoved).
    static double PlaceText(DimensionEntity& dimension, int slot, Vec3& pen, double minimumWidth,
                            double* width);
    static void ShiftText(DimensionEntity& dimension, int slot, double dx, double dy);
    // The width of a text up to and including its first decimal separator (one is supposed at its end
    // when it has none).
    static double DecimalWidth(TextEntity* text);
    // 0 for an empty slot.
    static double TextWidth(const DimensionEntity& dimension, int slot);
    // Columns: 0 characteristic, 1 tolerance compartment, 2-4 datum compartments.
    static bool HasColumn(const DimensionEntity& dimension, int column, int row);
    static double ColumnWidth(const DimensionEntity& dimension, int column, int row);
    // The parts of the style's font height above and below the baseline, from the font's metrics at the
    // height's pixel size in the current view; the two add up to the font height.
    static void FontHeightParts(const DimensionEntity& dimension, double* above, double* below);

    static int16_t FamilyUpdate(DimensionEntity& dimension, int fromRegenerate);
    // The display points: the leader's tip, the elbow and the anchor.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // The leader (with its arrowhead), the landing, the all-around circle and the frame's lines as
    // plain lines and polylines; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    static double FamilyMeasurement(DimensionEntity& dimension);

private:
    static void BuildFrameText(DimensionEntity& dimension);
    static void LayoutFrame(DimensionEntity& dimension, const Vec3& anchor, double side);
};
