// The three-point angle inquiry: while it is open the user picks a first point, a vertex and a third
// point, and it shows the angle at the vertex in both senses of turning about the work plane's Z axis.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class ThreePointAnglePickStep;

class Verify3PtAngleDialog : public DialogBase {
public:
    Verify3PtAngleDialog(int32_t clientWord, ControlFlags style);
    ~Verify3PtAngleDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;

    Verify3PtAngleDialog(const Verify3PtAngleDialog&) = delete;
    Verify3PtAngleDialog& operator=(const Verify3PtAngleDialog&) = delete;

    ThreePointAnglePickStep* PickStep() const { return mPickStep; }

private:
    ThreePointAnglePickStep* mPickStep = nullptr;
};
