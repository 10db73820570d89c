// The Object Info page of the blend features (fillets, chamfers and the like): one row per treated edge or
// face of the feature with up to four values, the feature's overall value, and the row's edge or face
// drawn in the window while it is selected.
#pragma once

#include "Dialogs/EditPage.h"
#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class GroupBox;
class ListBox;
class NumberEdit;
class SolidEntity;

constexpr int32_t kFilletPageCode = 34;

// One row of the page, collected from a feature item and edited in place; lengths in the drawing's
// unit, angles in degrees, fractions along an edge as plain numbers.
struct FeatureHistoryRow {
    double initial[4] = {0, 0, 0, 0};
    double edited[4] = {0, 0, 0, 0};
    // The id in the row's text: the edge or face the item treats.
    int32_t itemNumber = 0;
};

// The row read from the solid's item at `index` of its table list, by the feature's code; false when the
// code has no reader or the item is missing.
bool ReadFeatureHistoryRow(SolidEntity* solid, int32_t code, int index, FeatureHistoryRow* row);
// The row's text in the list, by the feature's code.
String FormatFeatureHistoryRow(int32_t code, const FeatureHistoryRow& row);
// Writes the row's changed values into its item (undo kind 7 first, unless `written` is set already);
// `written` becomes true when the item was written.
void WriteFeatureHistoryRow(SolidEntity* solid, int32_t code, int index, const FeatureHistoryRow& row,
                            bool* written);
// The points marked on the row's edge for an edge-position code: the initial fraction's point, and the
// edited one when it lies elsewhere (by 1e-6 or more). Empty for other codes or an edge not found.
std::vector<Vec3> FeatureRowDiamonds(DrawingEntity* body, int32_t code, const FeatureHistoryRow& row);

class SolidFilletEditPage : public SolidEditPage {
public:
    SolidFilletEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    // Handles the list's selection: pulls the edits into the old row, shows the new one.
    void SelectRow();
    const std::vector<FeatureHistoryRow>& Rows() const { return mRows; }
    int32_t CurrentRow() const { return mCurrentRow; }

private:
    SolidEntity* Solid() const;
    int32_t Code() const;
    void CollectRows();
    void FillList();
    void RefreshList();
    bool PullEdits();
    void HighlightRow(int32_t row, bool on);

    std::vector<FeatureHistoryRow> mRows;
    int32_t mCurrentRow = -1;
    int16_t mValueShown[4] = {0, 0, 0, 0};
    IntRect mListRect{0, 0, -1, -1};
    IntRect mGroupRect{0, 0, -1, -1};
    NumberEdit* mValueEdits[4] = {nullptr, nullptr, nullptr, nullptr};
    NumberEdit* mOverallEdit = nullptr;
    ListBox* mList = nullptr;
    GroupBox* mGroup = nullptr;
};
