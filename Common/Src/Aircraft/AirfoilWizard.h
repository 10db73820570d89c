// The Airfoil Wizard: the modal dialog in which the user chooses an airfoil section, from a file of the
// airfoil library or from a NACA equation, with a live preview. Its settings are kept between uses.
#pragma once

#include "Aircraft/AirfoilData.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogPane.h"

#include <cstdint>

class AirfoilWizardDialog;
class TabControl;

// Page codes.
constexpr int32_t kAirfoilFilePage = 300;
constexpr int32_t kAirfoilEquationPage = 400;

// The page of the library's files.
class AirfoilFilePage : public DialogPane {
public:
    AirfoilFilePage(AirfoilWizardDialog* wizard, const IntRect& area);

    // Showing the page previews the chosen file.
    void Show(bool show, bool focus) override;
    void Hook6() override; // reads the remembered file name
    void Hook7() override; // writes it
    void Hook8() override; // fills the list and selects the remembered file, else the first
    void OnEvent(int32_t id, vekEvent& event) override;

    String fileName;

private:
    void LoadSection();

    AirfoilWizardDialog* mWizard;
};

// The page of the NACA equations.
class AirfoilEquationPage : public DialogPane {
public:
    AirfoilEquationPage(AirfoilWizardDialog* wizard, const IntRect& area);

    // Showing the page generates the section.
    void Show(bool show, bool focus) override;
    void Hook6() override;
    void Hook7() override;
    void Hook8() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    int16_t series = 1;
    int16_t spacing = 1;
    int32_t pointCount = 20;
    String designations[7]; // by series code 1..6

private:
    void Generate();

    AirfoilWizardDialog* mWizard;
};

class AirfoilWizardDialog : public DialogBase {
public:
    // Builds the controls and both pages and reads the settings.
    AirfoilWizardDialog();
    // Writes the settings, on OK and Cancel alike.
    ~AirfoilWizardDialog() override;

    void OnEvent(int32_t id, vekEvent& event) override;
    String ControlKey(const DialogControl* control, int32_t& counter) override;

    // The choice, read after OK: the page (300, 400, or 0 for none), its file or its equation.
    int32_t GetPageCode() const;
    String GetFileName() const;
    int16_t GetSeriesType() const;
    int16_t GetSpacing() const;
    int16_t GetPointCount() const;
    // The designation of a series; 0 the current series, a code outside 1..6 series 1.
    String GetDesignation(int16_t series) const;

    // OK enabled for a section of more than 2 points on a side, and the preview drawn again.
    void Refresh();
    // The preview: the section, or the message of why there is none.
    void PaintPreview();

    AirfoilData section;
    String inputType;
    int16_t showCrvPts = 0;

private:
    TabControl* mTabs = nullptr;
    AirfoilFilePage* mFilePage = nullptr;
    AirfoilEquationPage* mEquationPage = nullptr;
    IntRect mPreview{263, 32, 487, 211};
};
