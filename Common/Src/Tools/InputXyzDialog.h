// The "Input XYZ" dialog: three coordinates typed as expressions in the drawing's unit, for a point
// typed instead of picked.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

class InputXyzDialog : public DialogBase {
public:
    // The three values are shown when the dialog opens and receive what was typed when OK ends it.
    InputXyzDialog(const String& message, double* x, double* y, double* z);
    void OnEvent(int32_t id, vekEvent& event) override;
    // Reads the three fields into the values; false, with a message and nothing changed, when one of
    // them does not evaluate.
    bool Accept();

private:
    String mMessage;
    double* mValues[3];
};

// 1 after OK (the values then hold what was typed, in the drawing's unit), 0 after Cancel or closing.
int16_t RunInputXyzDialog(const String& message, double* x, double* y, double* z);
// The point input's typed point: the dialog with the unit's name in its message, from the origin; 1 and
// the point in inches after OK.
int16_t InputTypedPoint(double* x, double* y, double* z);
