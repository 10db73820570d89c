// The "Construction Line" dialog: each Apply adds one construction line through a point of the work
// plane at an angle, shifted sideways by an offset; angle, offset and point are typed or picked.
#pragma once

#include "Foundation/Vec3.h"
#include "UserIo/DialogBase.h"

class AnglePickStep;
class DistancePickStep;
class PointPickStep;

class ConstructionLineDialog : public DialogBase {
public:
    ConstructionLineDialog();
    ~ConstructionLineDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    // Reads the fields and adds one line at the front of the drawing, as one undo step; false (nothing
    // added) when the line cannot be made.
    bool Apply();

    double angle = 0.0;  // degrees in the work plane, from its X axis about its Z axis
    double offset = 0.0; // drawing unit; positive moves the line to the left of its direction
    Vec3 point{0, 0, 0}; // work-plane coordinates in the drawing unit

private:
    void OnOpen();

    AnglePickStep* mAngleStep = nullptr;
    DistancePickStep* mOffsetStep = nullptr;
    PointPickStep* mPointStep = nullptr;
};

// The line through the work-plane point (drawing unit) at the angle, shifted by the offset (drawing
// unit): its two defining world points in inches. The point is brought to inches before it is placed in
// the work plane, so that a plane whose origin lies away from the world's lands right in any unit.
void ConstructionLinePoints(const Vec3& planePoint, double angle, double offset, Vec3& p, Vec3& q);
// Builds the dialog, runs it and destroys it (the shortcut-only command 166, 36).
void ConstructionLineCommand();
