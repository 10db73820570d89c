// The Object Info pages that list a feature's faces: the draft page (one draft angle per face) and the
// shell page (one wall thickness per face, several faces edited at once).
#pragma once

#include "Dialogs/EditPage.h"
#include "Dialogs/PageFields.h"

#include <cstdint>
#include <vector>

class GroupBox;
class ListBox;
class NumberEdit;
class PushButton;
class SolidEntity;

constexpr int32_t kShellPageCode = 33;
constexpr int32_t kDraftPageCode = 38;

struct DraftFaceRow {
    int32_t itemId = 0; // the face's feature item, also the face id
    double initial = 0; // degrees
    double edited = 0;
};

class SolidDraftEditPage : public SolidEditPage {
public:
    SolidDraftEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    void SelectRow();
    const std::vector<DraftFaceRow>& Rows() const { return mRows; }
    int32_t CurrentRow() const { return mCurrentRow; }

private:
    SolidEntity* Solid() const;
    bool CollectRows();
    void FillList();
    bool PullEdit();
    void MarkRow(int32_t row, bool on);

    std::vector<DraftFaceRow> mRows;
    int32_t mCurrentRow = -1;
    ListBox* mList = nullptr;
    NumberEdit* mAngleEdit = nullptr;
    GroupBox* mGroup = nullptr;
    PageFaceMarks mMarks;
};

struct ShellFaceRow {
    int32_t faceId = 0;
    int16_t usesDefault = 0; // 1: the face has no item and takes the shell's default thickness
    double shown = 0;        // drawing unit
    double edited = 0;
    int16_t option = 0; // the item's parameter 10, carried to the setter
    int16_t selected = 0;
};

class SolidShellEditPage : public SolidEditPage {
public:
    SolidShellEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    void ShowSelection();
    void PressSelectButton();
    const std::vector<ShellFaceRow>& Rows() const { return mRows; }
    int32_t ButtonMode() const { return mButtonMode; }

private:
    SolidEntity* Shell() const;
    bool CollectRows();
    void FillList();
    bool StoreEdit();
    void SetButtonMode(int32_t mode);

    std::vector<ShellFaceRow> mRows;
    int32_t mButtonMode = 0;
    ListBox* mList = nullptr;
    NumberEdit* mThicknessEdit = nullptr;
    GroupBox* mGroup = nullptr;
    PushButton* mButton = nullptr;
    PageFaceMarks mMarks;
};
