// The Object Info pages of conics (rho and both end points), polygons (outline and fill, then by their
// kind: the size and side count of regular polygons, the sizes of rectangles or the vertices of one
// arbitrary polygon) and helices (diameter, pitch, axis length, taper and handedness).
#pragma once

#include "Dialogs/EditPage.h"
#include "Dialogs/SplinePages.h"

#include <cstdint>

class CheckBox;
class ColorLabel;
class ComboBox;
class EditBox;
class NumberEdit;

constexpr int32_t kPolygonPageCode = 17;
constexpr int32_t kConicPageCode = 48;
constexpr int32_t kHelixPageCode = 59;

// Conics (kind 11), any number.
class ConicEditPage : public EditPage {
public:
    ConicEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    int16_t mRhoDiffers = 0;
    double mRho = 0;
    PointFieldGroup mStart;
    PointFieldGroup mEnd;
    EditBox* mRhoEdit = nullptr;
};

// Polygons (kind 7), any number.
class PolygonEditPage : public EditPage {
public:
    PolygonEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    // The point group box lies over the regular-polygon and rectangle controls: it adopts only the point
    // controls, and the others are nested among themselves.
    bool Adopt(SysObject* owner) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    uint8_t Subtype() const { return mSubtype; }
    const PointRowList& Points() const { return mPoints; }

private:
    int32_t Total() const;
    // The typed side count, refused with a box below 3 or above the most an outline may have.
    bool ReadSides(bool* changed);

    uint8_t mSubtype = 0;
    int16_t mOutlineDiffers = 0;
    int16_t mOutline = 0;
    int16_t mFillDiffers = 0;
    int16_t mFill = 0;
    int16_t mDiameterDiffers = 0;
    double mDiameter = 0;
    int16_t mSidesDiffers = 0;
    int16_t mSides = 0;
    int16_t mWidthDiffers = 0;
    double mWidth = 0;
    int16_t mHeightDiffers = 0;
    double mHeight = 0;
    PointRowList mPoints;
    ComboBox* mOutlineCombo = nullptr;
    ComboBox* mFillCombo = nullptr;
    ComboBox* mFitCombo = nullptr;
    EditBox* mDiameterEdit = nullptr;
    EditBox* mSidesEdit = nullptr;
    EditBox* mWidthEdit = nullptr;
    EditBox* mHeightEdit = nullptr;
};

// Helices (kind 16, subtype 10), any number.
class HelixEditPage : public EditPage {
public:
    HelixEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    int16_t HelixKind() const { return mHelixKind; }

private:
    NumberEdit* mDiameterEdit = nullptr;
    NumberEdit* mPitchEdit = nullptr;
    NumberEdit* mLengthEdit = nullptr;
    NumberEdit* mTaperEdit = nullptr;
    CheckBox* mHandBox = nullptr;
    ColorLabel* mLengthLabel = nullptr;
    ColorLabel* mTaperLabel = nullptr;
    int16_t mHandDiffers = 0;
    int16_t mHand = 0;
    int16_t mHandShown = 0;
    int16_t mHelixKind = 0;
};
