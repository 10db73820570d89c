// The Set Text Size dialog: a size either in screen units (points or pixels) or in drawing units.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

// The value's sign carries the mode: 0 or more a screen size, negative a drawing size of that many
// inches. OK without typing leaves the value as it was.
class TextSizeDialog : public DialogBase {
public:
    TextSizeDialog(const char16_t* title, double* value, const char16_t* unitsLabel, double factor,
                   int16_t unit);
    void OnEvent(int32_t id, vekEvent& event) override;

    int16_t Mode() const { return mMode; }

private:
    bool FactorIsOne() const;
    String TextForMode() const;
    void ShowMode();
    void OnModeChange();
    void OnOk();
    double TypedNumber();
    bool TypedChanged();

    double* mValue;
    int16_t mUnit;
    double mFactor;
    int16_t mMode = 1;
    double mScreenSize = 0;
    double mDrawingSize = 0; // inches
    String mShown;           // the edit box's text as last shown
};

// Runs the dialog: 1 for OK (the value changed as typed), 0 for Cancel (the value left).
int16_t RunTextSizeDialog(const char16_t* title, double* value, const char16_t* unitsLabel, double factor,
                          int16_t unit);
// Points (factor 72), for the text size menu and the font chooser.
int16_t AskTextSizeInPoints(const char16_t* title, double* value, int16_t unit);
// Pixels (factor 1); unit -1 is millimetres in a metric drawing, else inches; on OK the float takes the
// result.
int16_t AskSizeInPixels(float* value, const char16_t* title, int16_t unit);
