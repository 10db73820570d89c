// The distance inquiry: the distance between two points and its three signed components in the
// drawing's unit, either handed in by the caller or measured by picking two points while it is open;
// and the OK handler that the inquiry dialogs share.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class DistancePickStep;

// The four values of a distance in the drawing's unit: second point minus first point.
struct DistanceDeltas {
    double distance = 0.0;
    double deltaX = 0.0;
    double deltaY = 0.0;
    double deltaZ = 0.0;
};

namespace VerifyDialog {
// OK of the inquiry dialogs: a click ends the modal run with 1 and is marked handled; any other event
// (a mouse button on the button among them) is left to the toolkit.
void OnOk(DialogBase* dialog, int32_t id, vekEvent& event);
} // namespace VerifyDialog

class DistanceDeltasDialog : public DialogBase {
public:
    // Client word 1: the caller fills the values before the run; 0: a distance pick step measures them.
    // A null title shows text 4322.
    DistanceDeltasDialog(const char16_t* title, int32_t clientWord, ControlFlags style);
    ~DistanceDeltasDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    DistanceDeltasDialog(const DistanceDeltasDialog&) = delete;
    DistanceDeltasDialog& operator=(const DistanceDeltasDialog&) = delete;

    // The values shown when a caller-filled dialog opens.
    DistanceDeltas values;
    // Null when the caller supplies the values.
    DistancePickStep* PickStep() const { return mPickStep; }

private:
    DistancePickStep* mPickStep = nullptr;
};

// Shows the distance and deltas (already in the drawing's unit) until OK; the modal run's result
// (1 after OK). A null record shows nothing and answers 0.
int16_t ShowDistanceDeltas(const DistanceDeltas* values);
