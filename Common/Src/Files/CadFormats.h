// The IGES and DWG/DXF formats: their objects are also the option records that the CAD translators read,
// so their fields and constructor values hold whether or not a dialog made them.
#pragma once

#include "Files/FormatPanels.h"

#include <cstdint>

class CheckBox;
class ComboBox;
class DialogControl;
class RadioButton;

class IgesFormat : public PanelFormat {
public:
    // Without an owner the translator's defaults hold and no panel is ever built.
    explicit IgesFormat(FileTypeTable* owner);
    int16_t Import() override;
    int16_t Export(DrawingFileName& file) override;
    void SaveOptions() override;
    void LoadOptions() override;

    uint32_t exportTarget = 0; // 0 generic, 1 AutoCAD, 2 SolidWorks, 3 Pro/E, 4 Alias
    int16_t writeMsbo = 1;
    int16_t write2dCurves = 1;
    int16_t writeSilhouette = 0;
    int16_t writeTrimmedAsNurbs = 0;
    int16_t exportUnits = 0;   // index of the five unit items
    uint32_t importSource = 0; // 0 generic, 1 AutoCAD, 2 SolidWorks
    int16_t autoHeal = 1;
    int16_t reserved = 0;
    int32_t trimCurveOption = -1; // 0, 2 or 3; -1 none chosen

protected:
    bool HasPanel(int16_t) const override { return true; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;
    void OnPanelChange(int32_t id, vekEvent& event) override;

private:
    // The MSBO box, the Pro/E rule and the 2D-curves group for an export target.
    void ShowTargetControls(uint32_t target);

    ComboBox* mSource = nullptr;  // 601, import sources or export targets
    CheckBox* mHeal = nullptr;    // 602, auto heal or write MSBO
    CheckBox* mTrimmed = nullptr; // 603, import only: stays hidden
    ComboBox* mTrimCurves = nullptr;
    DialogControl* mCurvesGroup = nullptr;
    RadioButton* mCurves2d = nullptr;   // 605
    RadioButton* mNoCurves2d = nullptr; // 606
    ComboBox* mUnits = nullptr;         // 607
};

class DwgDxfFormat : public PanelFormat {
public:
    explicit DwgDxfFormat(FileTypeTable* owner);
    int16_t Import() override;
    int16_t Export(DrawingFileName& file) override;
    void SaveOptions() override;
    void LoadOptions() override;
    // OK with DWG chosen for an export is refused, as no DWG writer is built: the panel says so and
    // chooses DXF, which the next OK exports.
    void OnPanelEvent(int32_t id, vekEvent& event) override;

    int32_t exportKind = 0;     // 0 DWG, 1 DXF
    int16_t exportVersion = 16; // the drawing kit's version code
    int16_t includeLayouts = 1;
    int16_t units = 0; // index of the five unit items

protected:
    bool HasPanel(int16_t) const override { return true; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;
    void OnPanelChange(int32_t id, vekEvent& event) override;

private:
    ComboBox* mUnits = nullptr;    // 6803
    CheckBox* mLayouts = nullptr;  // 6804
    RadioButton* mDwg = nullptr;   // 6801
    RadioButton* mDxf = nullptr;   // 6800
    ComboBox* mVersions = nullptr; // 6802
};

// The unit item (0 to 4) of a drawing length unit code: feet 1, millimetres 2, centimetres 3, metres 4,
// anything else inches 0.
int16_t UnitItemOf(int16_t unitCode);
