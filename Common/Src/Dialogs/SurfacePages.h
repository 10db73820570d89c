// The Object Info pages of surfaces and the infinite plane: the construction values a sheet body was
// built from (a revolve angle, a sweep, a pipe diameter, tangent factors, a draft, a blend, an offset)
// and whether a surface's construction entity stands on its own.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>

class EditBox;
class MultiValueCheckBox;
class NumberEdit;
class SurfaceEntity;

constexpr int32_t kSurfacePlnPageCode = 20;
constexpr int32_t kSurfaceRevPageCode = 21;
constexpr int32_t kSurfaceSwpPageCode = 22;
constexpr int32_t kSurfacePipePageCode = 23;
constexpr int32_t kSurfaceDraftPageCode = 53;
constexpr int32_t kSurfacePolycPageCode = 54;
constexpr int32_t kSurfaceTangentPageCode = 62;
constexpr int32_t kSurfaceBlendPageCode = 66;
constexpr int32_t kSurfaceOffsetPageCode = 78;
constexpr int32_t kTangentFactorsPageCode = 90;

// The refusal of a plane normal that has no direction.
constexpr uint32_t kPlaneNormalRefused = 5980;

// Infinite planes (kind 2, subtype 10): origin and normal.
class SurfacePlnEditPage : public EditPage {
public:
    SurfacePlnEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    PointFieldGroup mOrigin;
    PointFieldGroup mNormal;
};

// Revolved surfaces (12 and 24): the angle, and the axis of subtype 12.
class SurfaceRevEditPage : public EditPage {
public:
    SurfaceRevEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;
    void Show(bool show, bool focus) override;

private:
    int8_t mAxisShown = 0;
    int16_t mAngleDiffers = 0;
    double mAngle = 0;
    PointFieldGroup mAxisStart;
    PointFieldGroup mAxisEnd;
    EditBox* mAngleEdit = nullptr;
};

// Swept surfaces (28): the length and direction of the sweep.
class SurfaceSwpEditPage : public EditPage {
public:
    SurfaceSwpEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mLength = nullptr;
    PointFieldGroup mDirection;
};

// Pipe surfaces (20 and 32): the diameter, kept as a radius.
class SurfacePipeEditPage : public EditPage {
public:
    SurfacePipeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mDiameterDiffers = 0;
    double mDiameter = 0;
    EditBox* mEdit = nullptr;
};

// Tangent surfaces (25): two tangent factors, two tangency switches and two build options.
class SurfaceTangentEditPage : public EditPage {
public:
    SurfaceTangentEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mFactors[2] = {};
    MultiValueCheckBox* mBoxes[4] = {};
};

// Surfaces of subtype 64: the tangent factors of the edge and of the circular section.
class TangentFactorsEditPage : public EditPage {
public:
    TangentFactorsEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mFactors[2] = {};
};

// Draft surfaces (27): the draft angle and length.
class SurfaceDraftEditPage : public EditPage {
public:
    SurfaceDraftEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mAngle = nullptr;
    NumberEdit* mLength = nullptr;
};

// Surfaces made from a construction entity (15, 26, 56, 59, 65): whether that entity is free.
class SurfacePolycEditPage : public EditPage {
public:
    SurfacePolycEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;
    // The entity the surface was constructed from, or null.
    static DrawingEntity* ConstructionEntity(const SurfaceEntity* surface);

private:
    MultiValueCheckBox* mFree = nullptr;
};

// The blend (30) and offset (223) surfaces: one length in P1.
class SurfaceLengthEditPage : public EditPage {
public:
    bool ShowValues() override;
    bool AddEntity(DrawingEntity* entity) override;

protected:
    SurfaceLengthEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                          int subtype, uint32_t label, int32_t editId);
    // Writes the length in inches into every surface of the page, each in its undo record.
    void WriteLength(double inches);

    int mSubtype = 0;
    NumberEdit* mEdit = nullptr;
};

class SurfaceBlendEditPage : public SurfaceLengthEditPage {
public:
    SurfaceBlendEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Apply() override;
};

class SurfaceOffsetEditPage : public SurfaceLengthEditPage {
public:
    SurfaceOffsetEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void Apply() override;
};
