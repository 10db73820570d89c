// The Mass Properties dialog: the properties of the selected solids and of their group in a chosen unit,
// a density or material per solid, and on OK the write-back, centroid points, principal axes and report.
#pragma once

#include "Dialogs/MassPropItem.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

class CheckBox;
class ComboBox;
class DialogControl;

class MassPropertiesDialog : public DialogBase {
public:
    // One item per solid of the list (pointers to solid entities), after a group item over all of them
    // when there are two or more; the material table is loaded now. `a` and `b` go on to the toolkit.
    MassPropertiesDialog(DynArray* solids, int32_t a, int32_t b);
    ~MassPropertiesDialog() override;

    void OnEvent(int32_t id, vekEvent& event) override;

    void OnOpen();
    void ShowItem(bool withLabels);
    void RefreshValues(bool withLabels);
    void OnItemSelected();
    void OnMaterialSelected();
    void ApplyMaterial();
    void OnUnitsSelected();
    void OnGramsOuncesToggled();
    void OnDensityEdited();
    void OnOK();
    void OnCancel();
    // Asks for a log file and writes every item's block into it; nothing without a file.
    void WriteReport();
    // One item's block of the report into an open file (type 26); nothing when either is missing.
    void FormatMassPropertiesReport(std::FILE* file, MassPropItem* item);
    // The longest of the report's nine row labels, in characters.
    int32_t GetReportLabelWidth() const;

    // 1 without the grams/ounces flag; 1000 (kilograms to grams) for the metric units, 16 (pounds to
    // ounces) for the others.
    double GetMassFactor() const;
    String GetVolumeUnitText() const;
    String GetMassUnitText() const;
    String GetDensityUnitText() const;
    String GetInertiaUnitText() const;

    int32_t GetItemCount() const { return mItems.GetCount(); }
    MassPropItem* GetItem(int32_t index) const { return static_cast<MassPropItem*>(mItems.At(index)); }
    MassPropItem* GetCurrentItem() const { return mCurrentItem; }
    MaterialTable& GetMaterialTable() { return *mMaterials; }
    int16_t GetUnit() const { return mUnit; }
    bool GetGramsOunces() const { return mGramsOunces != 0; }

private:
    void SetValue(int32_t id, double value, int16_t unit);
    // Each control whose text names a unit, with its text for the unit and grams/ounces flag shown now.
    std::vector<std::pair<int32_t, String>> UnitLabelTexts() const;
    void WriteItemsBack(bool points, bool axes);

    MaterialTable* mMaterials = nullptr;
    DynArray mItems;
    MassPropItem* mCurrentItem = nullptr;
    MassPropItem* mShownItem = nullptr;
    MaterialEntry* mCurrentMaterial = nullptr;
    ComboBox* mItemList = nullptr;
    ComboBox* mMaterialList = nullptr;
    ComboBox* mUnitsList = nullptr;
    CheckBox* mGramsOuncesBox = nullptr;
    DialogControl* mDensityField = nullptr;
    CheckBox* mCentroidPointsBox = nullptr;
    CheckBox* mReportBox = nullptr;
    CheckBox* mPrincipalAxesBox = nullptr;
    int16_t mUnit = 1;
    int16_t mGramsOunces = 0;
};

// Runs the dialog modally on the solids and destroys it; the dialog's result.
int16_t ShowMassProperties(DynArray* solids);
