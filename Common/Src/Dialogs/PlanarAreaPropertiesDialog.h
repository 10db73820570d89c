// The Planar Area Properties dialog: perimeter, area, centroid, principal moments and axes of one planar
// region, and on OK its centroid point, principal axes and a short text report.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class CheckBox;
class DrawingEntity;
class String;
struct PlanarAreaProperties;

class PlanarAreaPropertiesDialog : public DialogBase {
public:
    // The entity, the record (lengths in the drawing's unit) and the unit's name are borrowed; `a` and
    // `b` go on to the toolkit.
    PlanarAreaPropertiesDialog(DrawingEntity* entity, const PlanarAreaProperties* properties,
                               const String* unitName, int32_t a, int32_t b);

    void OnEvent(int32_t id, vekEvent& event) override;
    void OnOpen();
    // OK: the point and lines asked for in one undo group, then the report when asked; ends with 1.
    void FormatPlanarAreaReport();

private:
    const PlanarAreaProperties* mProperties;
    const String* mUnitName;
    DrawingEntity* mEntity;
    CheckBox* mCentroidPointBox = nullptr;
    CheckBox* mReportBox = nullptr;
    CheckBox* mPrincipalAxesBox = nullptr;
};
