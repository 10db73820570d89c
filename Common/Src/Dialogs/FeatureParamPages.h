// The Object Info pages of the feature solids that a few numbers define: fillet radii, a boss's sizes, a
// parting's, loft's, lathe's and sweep's two values, a pipe's diameters and wall, a thickened sheet; the
// extrusion, cut, add and face-move pages with their direction; and the hole page.
#pragma once

#include "Dialogs/EditPage.h"

#include <cstdint>
#include <vector>

class ComboBox;
class NumberEdit;
class SolidEntity;

constexpr int32_t kHolePageCode = 36;
constexpr int32_t kBossPageCode = 37;
constexpr int32_t kPartingPageCode = 39;
constexpr int32_t kCutoutPageCode = 40;
constexpr int32_t kAddonPageCode = 41;
constexpr int32_t kLathePageCode = 42;
constexpr int32_t kExtrudePageCode = 43;
constexpr int32_t kSweepPageCode = 44;
constexpr int32_t kPipePageCode = 45;
constexpr int32_t kLinearFilletPageCode = 57;
constexpr int32_t kRonlyFilletPageCode = 58;
constexpr int32_t kFaceMovePageCode = 67;
constexpr int32_t kThickenPageCode = 68;
constexpr int32_t kLoftPageCode = 80;

// A page of one feature kind whose rows each show one parameter of the solid (scaled, for diameters).
class FeatureParamEditPage : public SolidEditPage {
public:
    enum class RowKind { Length, Angle, Number };
    // How Apply writes: always, or only values that differ from the solid's; and whether a solid is then
    // marked always or only when something was written.
    enum class WriteRule { Always, WhenDiffering };

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

protected:
    struct Row {
        NumberEdit* edit;
        RowKind kind;
        int param;    // 0-based index into the parameter doubles
        double scale; // shown = scale x stored (2 for a diameter kept as a radius)
    };
    FeatureParamEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                         WriteRule rule);
    // The label (id -1 for none) and then its edit.
    NumberEdit* AddRow(int32_t labelId, uint32_t label, const IntRect& labelRect, int32_t editId,
                       const IntRect& editRect, RowKind kind, int param, double scale = 1);
    // Whether the page takes the solid.
    virtual bool Takes(const SolidEntity* solid) const = 0;
    // The row's value of the solid in the row's terms (inches or degrees, scaled).
    virtual double RowValue(SolidEntity* solid, const Row& row) const;

    std::vector<Row> mRows;
    WriteRule mRule;
};

class SolidLinearFilletEditPage : public FeatureParamEditPage {
public:
    SolidLinearFilletEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

protected:
    bool Takes(const SolidEntity* solid) const override;
    double RowValue(SolidEntity* solid, const Row& row) const override;
};

class SolidRonlyFilletEditPage : public FeatureParamEditPage {
public:
    SolidRonlyFilletEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    bool Takes(const SolidEntity* solid) const override;
};

class SolidBossEditPage : public FeatureParamEditPage {
public:
    SolidBossEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    bool Takes(const SolidEntity* solid) const override;
};

class SolidPartingEditPage : public FeatureParamEditPage {
public:
    SolidPartingEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    bool Takes(const SolidEntity* solid) const override;
};

class SolidLoftEditPage : public FeatureParamEditPage {
public:
    SolidLoftEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    bool Takes(const SolidEntity* solid) const override;
};

class SolidLatheEditPage : public FeatureParamEditPage {
public:
    SolidLatheEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    bool Takes(const SolidEntity* solid) const override;
};

class SolidSweepEditPage : public FeatureParamEditPage {
public:
    SolidSweepEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    bool Takes(const SolidEntity* solid) const override;
};

class SolidPipeEditPage : public FeatureParamEditPage {
public:
    SolidPipeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
    void OnCommand(int32_t id, vekEvent& event) override;
    void Apply() override;

protected:
    bool Takes(const SolidEntity* solid) const override;
    double RowValue(SolidEntity* solid, const Row& row) const override;
};

class SolidThickenEditPage : public FeatureParamEditPage {
public:
    SolidThickenEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    bool Takes(const SolidEntity* solid) const override;
};

// Extruded solids (subtypes 4 and 241): length, angle, direction, and a second length with a side option.
class SolidExtrudeEditPage : public SolidEditPage {
public:
    SolidExtrudeEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mLength = nullptr;
    NumberEdit* mAngle = nullptr;
    PointFieldGroup mDirection;
    NumberEdit* mSecondLength = nullptr;
    ComboBox* mOption = nullptr;
    int32_t mMergedOption = 9999;
};

// One drafted extrusion (218, the cut page) or extrusion to a face (219, the add page).
class SolidCutAddEditPage : public SolidEditPage {
public:
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

protected:
    SolidCutAddEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                        int32_t firstId, int subtype);

private:
    bool IsCut() const { return mSubtype == 218; }
    int mSubtype;
    NumberEdit* mEdits[5] = {};
};

class SolidCutoutEditPage : public SolidCutAddEditPage {
public:
    SolidCutoutEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
};

class SolidAddonEditPage : public SolidCutAddEditPage {
public:
    SolidAddonEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);
};

// One face move (234): the distance and direction from its start point to its end point.
class SolidFaceMoveEditPage : public SolidEditPage {
public:
    SolidFaceMoveEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mEdits[4] = {};
};

// One hole (212 plain, 213 counterbored, 214 countersunk): its kind, end type and values.
class SolidHoleEditPage : public SolidEditPage {
public:
    SolidHoleEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    void UpdateCounterGroup();
    void UpdateDepthField();

private:
    SolidEntity* Hole() const;

    int32_t mHoleKind = 0;
    int32_t mHoleEnd = 0;
    ComboBox* mKind = nullptr;
    ComboBox* mEnd = nullptr;
    NumberEdit* mDepth = nullptr;
    NumberEdit* mDiameter = nullptr;
    NumberEdit* mPointAngle = nullptr;
    NumberEdit* mCounterDiameter = nullptr;
    NumberEdit* mCounterValue = nullptr;
};
