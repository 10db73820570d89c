// The Object Info pages of the feature solids defined by one to five stored values: ellipsoids, offset
// faces, bends, stitched solids, swept walls, sketches, trims, stretches and assembly offsets.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class EditBox;
class MultiValueCheckBox;
class NumberEdit;

constexpr int32_t kAssemblyPageCode = 74;
constexpr int32_t kEllipsoidPageCode = 81;
constexpr int32_t kOffsetFacePageCode = 82;
constexpr int32_t kBendPageCode = 85;
constexpr int32_t kSketchPageCode = 91;
constexpr int32_t kTwistPageCode = 95;
constexpr int32_t kSweptWallPageCode = 92;
constexpr int32_t kTrimPageCode = 94;
constexpr int32_t kStretchPageCode = 96;
constexpr int32_t kStitchPageCode = 97;

// A page of one length per entity (in inches, shown in the drawing's unit) in one number edit.
class SingleLengthEditPage : public SolidEditPage {
public:
    bool AddEntity(DrawingEntity* entity) override;

protected:
    SingleLengthEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                         int32_t labelId, uint32_t label, const IntRect& labelRect, int32_t editId,
                         const IntRect& editRect);
    // The entity's length, or null for an entity the page does not take.
    virtual double* LengthOf(DrawingEntity* entity) const = 0;
    // The length the user typed, in inches, taken as the edit's own; false when it was not changed.
    bool ReadTypedInches(double* inches);

    NumberEdit* mEdit = nullptr;
};

// Ellipsoids (163-165): the centre and the three axis lengths (twice the semi-axes).
class SolidEllipsoidEditPage : public SolidEditPage {
public:
    SolidEllipsoidEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mDiffers[3] = {0, 0, 0};
    double mLengths[3] = {0, 0, 0};
    PointFieldGroup mCentre;
    EditBox* mAxisEdits[3] = {};
};

// Offset faces (239): one offset for the solid and each of its faces.
class SolidOffsetFaceEditPage : public SingleLengthEditPage {
public:
    SolidOffsetFaceEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Apply() override;

protected:
    double* LengthOf(DrawingEntity* entity) const override;
};

// Bends (50): the radius and angle.
class SolidBendEditPage : public SolidEditPage {
public:
    SolidBendEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mRadiusDiffers = 0;
    double mRadius = 0;
    int16_t mAngleDiffers = 0;
    double mAngle = 0;
    EditBox* mRadiusEdit = nullptr;
    EditBox* mAngleEdit = nullptr;
};

// Solids stitched from surfaces (223): the two stitch tolerances.
class SolidStitchEditPage : public SolidEditPage {
public:
    SolidStitchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mTolerances[2] = {};
};

// Swept walls (227): the wall thickness, angle and sweep direction.
class SweptWallEditPage : public SolidEditPage {
public:
    SweptWallEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mEdits[5] = {};
};

// Sketch solids (237): one distance.
class SolidSketchEditPage : public SingleLengthEditPage {
public:
    SolidSketchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Apply() override;

protected:
    double* LengthOf(DrawingEntity* entity) const override;
};

// Trimmed solids (228): which side of the tool is kept.
class SolidTrimEditPage : public SolidEditPage {
public:
    SolidTrimEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    MultiValueCheckBox* mReversed = nullptr;
};

// Stretched solids (52) and surfaces (75): the stretch distance.
class StretchEditPage : public SingleLengthEditPage {
public:
    StretchEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Apply() override;

protected:
    double* LengthOf(DrawingEntity* entity) const override;
};

// Twisted solids (51) and surfaces (74): the start and end twist angles.
class TwistEditPage : public SolidEditPage {
public:
    TwistEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;
    // The entity's twist angles (start, end), or null for an entity that is not a twist.
    static double* AnglesOf(DrawingEntity* entity);

private:
    NumberEdit* mAngles[2] = {};
};

// Assembly constraints (45, any kind but 5): the offset.
class AssemblyEditPage : public SingleLengthEditPage {
public:
    AssemblyEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Apply() override;

protected:
    double* LengthOf(DrawingEntity* entity) const override;
};
