// The Datum Reference dialog: the primary, secondary and tertiary datum of one frame row, edited one at
// a time; OK stays disabled until every datum in use has valid datum letters.
#pragma once

#include "Drafting/GdtFrame.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class DatumReferenceDialog : public DialogBase {
public:
    // `datums` are the row's three; they change only through OK.
    DatumReferenceDialog(SysObject* owner, GdtDatumRef* datums, int32_t toolkitArgument, ControlFlags style);

    void OnEvent(int32_t id, vekEvent& event) override;
    void ShowKind();
    void ShowDatum();
    void UpdateOk();

private:
    GdtDatumRef* mTarget = nullptr;
    GdtDatumRef mWorking[3];
    int16_t mCurrent = 0;
};
