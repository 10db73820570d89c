// The Object Info pages of the simplest curves: points, lines and polylines, circles, arcs and
// ellipses, each showing the geometry its entities share and writing back what the user changed.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class ComboBox;
class EditBox;

// Type codes of the pages.
constexpr int32_t kPointPageCode = 11;
constexpr int32_t kLinePageCode = 12;
constexpr int32_t kCirclePageCode = 13;
constexpr int32_t kArcPageCode = 14;
constexpr int32_t kEllipsePageCode = 15;

// Plain points (kind 8, subtype 0): the position and the marker style.
class PointEditPage : public EditPage {
public:
    PointEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    PointFieldGroup mPoint;
    int16_t mStyleDiffers = 0;
    uint8_t mStyle = 0;
    ComboBox* mStyleCombo = nullptr;
};

// Lines and polylines (kind 9): the length, the angle of the first segment and its two points. One Apply
// writes one of the three, in that order of precedence.
class LineEditPage : public EditPage {
public:
    LineEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mLengthDiffers = 0;
    double mLength = 0;
    int16_t mAngleDiffers = 0;
    double mAngle = 0;
    // The first line's direction in the work plane, and the plane's axes.
    Vec3 mDirection;
    Vec3 mPlaneX;
    Vec3 mPlaneZ;
    PointFieldGroup mStart;
    PointFieldGroup mEnd;
    EditBox* mLengthEdit = nullptr;
    EditBox* mAngleEdit = nullptr;
};

// Full circles (kind 10, subtypes 1, 2, 3 and 7): the diameter and the centre.
class CircleEditPage : public EditPage {
public:
    CircleEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mDiameterDiffers = 0;
    double mDiameter = 0;
    PointFieldGroup mCenter;
    EditBox* mDiameterEdit = nullptr;
};

// Arcs (kind 10, subtypes 4, 5, 6, 8, 9 and 10): the radius, both angles and both end points.
class ArcEditPage : public EditPage {
public:
    ArcEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mRadiusDiffers = 0;
    double mRadius = 0;
    int16_t mStartAngleDiffers = 0;
    double mStartAngle = 0;
    PointFieldGroup mStart;
    int16_t mEndAngleDiffers = 0;
    double mEndAngle = 0;
    PointFieldGroup mEnd;
    EditBox* mRadiusEdit = nullptr;
    EditBox* mStartAngleEdit = nullptr;
    EditBox* mEndAngleEdit = nullptr;
};

// Ellipses (kind 13): both diameters, both angles and the centre.
class EllipseEditPage : public EditPage {
public:
    EllipseEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mMajorDiffers = 0;
    double mMajorDiameter = 0;
    int16_t mMinorDiffers = 0;
    double mMinorDiameter = 0;
    int16_t mStartAngleDiffers = 0;
    double mStartAngle = 0;
    int16_t mEndAngleDiffers = 0;
    double mEndAngle = 0;
    PointFieldGroup mCenter;
    EditBox* mMajorEdit = nullptr;
    EditBox* mMinorEdit = nullptr;
    EditBox* mStartAngleEdit = nullptr;
    EditBox* mEndAngleEdit = nullptr;
};
