// Section lines (dimension subtypes 99-101): the family's geometry, drawing, explode, transform and
// measurement, which DimensionEntity calls by subtype.
#pragma once

#include "Drafting/DimensionEntity.h"

class SectionLineDimension : public DimensionEntity {
public:
    // Subtype 100 with a copy of the style record, not reversed, on the dimension layer.
    explicit SectionLineDimension(const DimensionStyle& source);

    // The legs, arrows and letters stand on the other side of the cutting line; kept in the place of
    // the tolerance type.
    static bool IsReversed(const DimensionEntity& dimension) {
        return dimension.style.textToleranceType != 0;
    }
    static void SetReversed(DimensionEntity& dimension, bool on) {
        dimension.style.textToleranceType = on ? 1 : 0;
    }
    // The leg vector from a display end back to its defining point; false for a subtype without legs.
    static bool LegVector(const DimensionEntity& dimension, Vec3& leg);
    // Places the two letters beyond the legs' tips.
    static void PlaceLetters(DimensionEntity& dimension);
    // The caption letter a regeneration gives the section view this line defines (linked with kind 95,
    // stored in *view): the label, when it has at most three characters; null when there is no view, no
    // label or a longer one, and the view's caption is left as it is.
    static const char16_t* CaptionLetter(const DimensionEntity& dimension, DrawingEntity** view);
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
};
