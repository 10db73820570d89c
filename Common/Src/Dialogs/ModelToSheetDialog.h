// The Model To Sheet dialog: template, layout method, drawing scale, edge styles and three switches for
// laying the selected parts out on drawing sheets; the choices persist in the dialogs settings file.
#pragma once

#include "Dialogs/ScaleList.h"
#include "Files/FolderFileList.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

struct ModelToSheetSettings;
class ValueControl;

class ModelToSheetDialog : public DialogBase {
public:
    // Builds the dialog on the record and reads the remembered choices into it.
    explicit ModelToSheetDialog(ModelToSheetSettings* settings);
    void OnEvent(int32_t id, vekEvent& event) override;

    double Scale() const { return mScale; }
    int32_t Method() const { return mMethod; }
    const ScaleList& Scales() const { return mScales; }

private:
    void ReadSettings();
    void WriteSettings() const;
    void SelectListScale();
    void ShowEditScale();
    bool ListHasScale(double scale) const;
    void StoreRecord();

    ModelToSheetSettings* mSettings;
    FolderFileList mTemplates;
    ScaleList mScales;
    int32_t mTemplateIndex = 0;
    double mScale = 1.0;
    int32_t mMethod = 7;
    int32_t mStyles[5] = {0, 0, 0, 0, 0};
    ValueControl* mTemplateList = nullptr;
    ValueControl* mMethodList = nullptr;
    ValueControl* mScaleList = nullptr;
    ValueControl* mStyleLists[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    DialogControl* mScaleEdit = nullptr;
};
