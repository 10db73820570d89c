// The "View Rotation Options" dialog of the trackball: rotation about the model's or the screen's axes,
// the step angle, and the origin the view turns about (a fixed point, picked or typed, or the centre of
// the drawing).
#pragma once

#include "Foundation/Vec3.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <memory>

class DialogPickStep;

class ViewRotationOptionsDialog : public DialogBase {
public:
    // The values to show; the origin in the current length unit. Interface mode 1 (the ball is dragged)
    // offers no rotation type or step, 2 (zones) both. Style 1 runs the dialog with its pick steps.
    ViewRotationOptionsDialog(int16_t rotationType, int16_t originMode, const Vec3* origin, double stepAngle,
                              int16_t interfaceMode, ControlFlags style);
    ~ViewRotationOptionsDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    // The values after an accepting run.
    int16_t RotationType() const { return mRotationType; }
    int16_t OriginMode() const { return mOriginMode; }
    const Vec3& Origin() const { return mOrigin; }
    double StepAngle() const { return mStepAngle; }

private:
    void OnOpen();
    // The labels, the fields and the current pick step follow the checked origin button.
    void UpdateOrigin();
    void OnOk();

    int16_t mRotationType;
    int16_t mOriginMode;
    Vec3 mOrigin{0, 0, 0};
    double mStepAngle;
    std::unique_ptr<DialogPickStep> mPointStep;
    std::unique_ptr<DialogPickStep> mInertStep;
};
