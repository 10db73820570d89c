// The View Info dialog: the name and camera of a view, given as three points, as a viewing direction
// by two angles or as turns about the three axes, with its perspective switch, distance and angle.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class ComboBox;
class CheckBox;
class DialogPickStep;
class NumberEdit;
class ViewRecord;

// Creation methods: the combo's item index + 2.
constexpr int16_t kViewByPoints = 2;
constexpr int16_t kViewByDirection = 3;
constexpr int16_t kViewByRotation = 4;

class ViewInfoDialog : public DialogBase {
public:
    // Mode 1 proposes a new name; 0 edits the view under its own name. A null view edits the window's
    // view, whose camera then becomes a new saved view on the first apply.
    ViewInfoDialog(int16_t mode, ViewRecord* view);
    ~ViewInfoDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    ViewInfoDialog(const ViewInfoDialog&) = delete;
    ViewInfoDialog& operator=(const ViewInfoDialog&) = delete;

    // Stores the values of the method shown, then shows the method of the combo's selection.
    void SwitchMethod();
    // Checks the name and gives the view (or a new saved view) the camera of the chosen method; false
    // when the name was refused, after telling the user.
    bool ApplyViewInfo();

    // Azimuth and elevation (degrees) of the direction from the origin to p.
    static void AzimuthElevation(Vec3 p, double* azimuth, double* elevation);
    // The unit direction of an azimuth and elevation.
    static Vec3 DirectionOf(double azimuth, double elevation);
    // The name itself trimmed, counted on from a trailing "-n": the first "base-k", k > n, that no view
    // of the drawing bears.
    static String UniqueViewName(const String& name);

    ViewRecord* view = nullptr;
    String name;
    Vec3 eye{0, 0, 0};
    Vec3 target{0, 0, 0};
    Vec3 up{0, 0, 1};
    double azimuth = 0.0;
    double elevation = 0.0;
    Vec3 rotation{0, 0, 0}; // degrees about X, Y and Z
    double viewAngle = 0.0; // degrees
    int16_t method = 0;     // 0 until a method is shown
    int16_t perspective = 0;
    double distance = 100.0;

private:
    bool IsNew() const { return mUserValue == 1 || !view; }
    bool Opened();
    void StoreMethodValues();
    void ShowMethodValues();
    // Writes a number into an edit as the program's, so that the coupling does not answer it.
    void SetEdit(int32_t id, double value);
    bool ReadEdit(int32_t id, double* value);
    void CoupleAngleAndDistance(int32_t id);
    void ComputeCamera(const ViewRecord& from, Vec3& newEye, Vec3& newTarget, Vec3& newUp) const;
    void WriteCreateBy();

    ComboBox* mCombo = nullptr;
    CheckBox* mPerspectiveBox = nullptr;
    NumberEdit* mAngleEdit = nullptr;
    NumberEdit* mDistanceEdit = nullptr;
    DialogPickStep* mEyeStep = nullptr;
    DialogPickStep* mTargetStep = nullptr;
    DialogPickStep* mUpStep = nullptr;
    DialogPickStep* mEmptyStep = nullptr;
    int16_t mProgramSets = 0;
};

// Runs View Info over the view (null: the window's view) and answers its result, 1 after OK. After OK
// the current view's window becomes its home view and the window is redrawn.
int16_t ShowViewInfo(int16_t mode, ViewRecord* view);
