// The linear and polar duplicates of the transform palette: many copies of the selection at once, in
// columns and rows of the work plane or around a centre, with their dialogs.
#pragma once

#include "Foundation/Vec3.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <vector>

class AnglePickStep;
class DistancePickStep;
class DynArray;
class PointPickStep;

// The linear duplicate's parameters, kept between runs (lengths in inches).
struct LinearDuplicateParams {
    uint32_t columns = 5;
    Vec3 columnStep{2, 0, 0};
    uint32_t rows = 3;
    Vec3 rowStep{0, 2, 0};
    int16_t instanceCopies = 0;
};

// The offsets of every copy (the source's own place excluded), row by row: rows lie in the work plane
// (normal workZ) at right angles to the columns, on the side the row step points to.
std::vector<Vec3> LinearDuplicateOffsets(const LinearDuplicateParams& params, const Vec3& workZ);
// Copies the targets at the offsets in one undo group; the first copy clears the selection.
void ApplyLinearDuplicate(DynArray* targets, const LinearDuplicateParams& params, const Vec3& workZ);

// The angle between neighbouring items: a total over the items, where a full circle does not end on the
// source, or the angle itself.
double PolarStepAngle(uint32_t count, double angle, bool angleAsTotal);
// An angle limited to -360 ... 360.
double LimitPolarAngle(double angle);

struct PolarDuplicateParams {
    uint32_t count = 10;
    Vec3 centre{0, 0, 0};
    int16_t rotateCopies = 1;
    Vec3 reference{0, 0, 1};
    double angle = 360.0;
    int16_t angleAsTotal = 1;
    int16_t instanceCopies = 0;
};

// The copies around the centre about the axis in one undo group; false (and nothing left) when a step
// failed.
bool ApplyPolarDuplicate(const PolarDuplicateParams& params, const Vec3& axis);

// The column offset and the rows' spacing and direction are typed or picked in the drawing: the total
// radios make the column pick or the row pick the current one.
class LinearDuplicateDialog : public DialogBase {
public:
    explicit LinearDuplicateDialog(LinearDuplicateParams& params);
    ~LinearDuplicateDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    // Whether the fields hold a usable array.
    bool InputValid();

    DistancePickStep* columnStep = nullptr; // fills the column offset
    DistancePickStep* rowStep = nullptr;    // fills the row spacing and the (hidden) row direction

private:
    void UpdateEnabling();
    bool Accept();

    LinearDuplicateParams& params_;
};

// The centre, the reference point and the angle are typed or picked in the drawing; the reference pick
// is on only while copies keep their orientation.
class PolarDuplicateDialog : public DialogBase {
public:
    PolarDuplicateDialog();
    ~PolarDuplicateDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    bool InputValid();
    double GetStepAngle() const;

    PolarDuplicateParams params;
    PointPickStep* centreStep = nullptr;
    PointPickStep* referenceStep = nullptr;
    AnglePickStep* angleStep = nullptr;

private:
    void UpdateReferenceControls();
    void Accept();
};

void LinearDuplicateTool();
void PolarDuplicateTool();
