// The Object Info pages of the parametric primitives: sphere, block, cylinder, cone, torus, pyramid and
// prism. Each shows the sizes its solids share (diameters where the solid keeps radii) and writes the
// changed ones through the primitive's value setter, which also moves its defining points.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>
#include <vector>

class EditBox;
class SolidEntity;

// Type codes of the pages.
constexpr int32_t kSpherePageCode = 25;
constexpr int32_t kBlockPageCode = 27;
constexpr int32_t kCylinderPageCode = 28;
constexpr int32_t kConePageCode = 29;
constexpr int32_t kTorusPageCode = 30;
constexpr int32_t kPyramidPageCode = 31;
constexpr int32_t kPrismPageCode = 32;

// What the page does for all seven: a row per size, an optional centre and an optional side count.
class SolidPrimitiveEditPage : public SolidEditPage {
public:
    // How a size is shown: a length in the drawing's unit, twice a radius in that unit, or a plain ratio.
    enum class SizeKind { Length, Diameter, Ratio };
    static constexpr int kMaxSizes = 4;

    SolidPrimitiveEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                           int firstSubtype);

    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

protected:
    // The solid's sizes in the order of the page's rows (radii as radii, inches), its centre and sides.
    virtual void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                           int16_t& sides) const = 0;
    // Writes the sizes back through the primitive's setter; `changed` tells which rows the user changed.
    virtual void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                            const Vec3& centre, bool sidesChanged, int16_t sides) const = 0;

    void AddSizeRow(int32_t id, uint32_t label, const IntRect& labelRect, const IntRect& editRect,
                    SizeKind kind);
    void AddCentreRows(const int32_t ids[3], const IntRect labels[3], const IntRect edits[3]);
    void AddSidesRow(int32_t id, const IntRect& labelRect, const IntRect& editRect);

private:
    struct Size {
        EditBox* edit;
        SizeKind kind;
        int16_t differs;
        double value;
    };
    int mFirstSubtype;
    std::vector<Size> mSizes;
    bool mHasCentre = false;
    PointFieldGroup mCentre;
    EditBox* mSidesEdit = nullptr;
    int16_t mSidesDiffers = 0;
    int16_t mSides = 0;
};

class SolidSphereEditPage : public SolidPrimitiveEditPage {
public:
    SolidSphereEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                   int16_t& sides) const override;
    void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                    const Vec3& centre, bool sidesChanged, int16_t sides) const override;
};

class SolidBlockEditPage : public SolidPrimitiveEditPage {
public:
    SolidBlockEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                   int16_t& sides) const override;
    void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                    const Vec3& centre, bool sidesChanged, int16_t sides) const override;
};

class SolidCylinderEditPage : public SolidPrimitiveEditPage {
public:
    SolidCylinderEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                   int16_t& sides) const override;
    void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                    const Vec3& centre, bool sidesChanged, int16_t sides) const override;
};

class SolidConeEditPage : public SolidPrimitiveEditPage {
public:
    SolidConeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                   int16_t& sides) const override;
    void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                    const Vec3& centre, bool sidesChanged, int16_t sides) const override;
};

class SolidTorusEditPage : public SolidPrimitiveEditPage {
public:
    SolidTorusEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                   int16_t& sides) const override;
    void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                    const Vec3& centre, bool sidesChanged, int16_t sides) const override;
};

class SolidPyramidEditPage : public SolidPrimitiveEditPage {
public:
    SolidPyramidEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                   int16_t& sides) const override;
    void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                    const Vec3& centre, bool sidesChanged, int16_t sides) const override;
};

class SolidPrismEditPage : public SolidPrimitiveEditPage {
public:
    SolidPrismEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    void ReadSizes(const SolidEntity* solid, double sizes[kMaxSizes], Vec3& centre,
                   int16_t& sides) const override;
    void WriteSizes(SolidEntity* solid, double sizes[kMaxSizes], const bool changed[kMaxSizes],
                    const Vec3& centre, bool sidesChanged, int16_t sides) const override;
};
