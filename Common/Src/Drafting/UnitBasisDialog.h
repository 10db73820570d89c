// The Unit Basis dialog: whether a frame row's tolerance applies per unit length or per unit area, and
// that length and width, shown in the drawing's unit.
#pragma once

#include "Drafting/GdtFrame.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class UnitBasisDialog : public DialogBase {
public:
    // `tolerance` is the row's tolerance as typed (in the drawing's unit), shown before the slash;
    // `basis` changes only through OK.
    UnitBasisDialog(SysObject* owner, double tolerance, GdtUnitBasis* basis, int32_t toolkitArgument,
                    ControlFlags style);

    void OnEvent(int32_t id, vekEvent& event) override;
    void ShowKind();
    void UpdateOk();

private:
    double mTolerance = 0;
    GdtUnitBasis* mTarget = nullptr;
    GdtUnitBasis mWorking;
};
