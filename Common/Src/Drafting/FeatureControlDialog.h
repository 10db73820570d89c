// The Feature Control dialog, in which the user composes a feature control frame on two tab pages (the
// feature dimension above the frame, and the frame's rows), and the base class of those two pages.
#pragma once

#include "Drafting/GdtFrame.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogPane.h"

#include <cstdint>

class CheckBox;
class DimensionEntity;
class GdtFrameEditorPane;
class TabControl;
class ToleranceDisplayPane;

// A page of the Feature Control dialog, bound to the dialog's working frame.
class GdtFramePane : public DialogPane {
public:
    GdtFramePane(DialogBase* dialog, int32_t id, const char16_t* title) : DialogPane(dialog, id, title, 0) {}

    virtual void SetFrame(GdtFrame* frame) { mFrame = frame; }
    // Stores the page's controls into the frame; false with the id of the first control whose input is
    // refused (the fields before it are already stored).
    virtual bool Validate(int32_t* refused) = 0;
    // Shown, every control is enabled while a frame is bound and disabled while none is.
    void Show(bool show, bool focus) override;

protected:
    GdtFrame* mFrame = nullptr;
};

class FeatureControlDialog : public DialogBase {
public:
    // The working frame starts as a copy of the source, when one is given; the source is read only here.
    FeatureControlDialog(const GdtFrame* source, int32_t toolkitArgument, ControlFlags style);
    ~FeatureControlDialog() override;

    void OnEvent(int32_t id, vekEvent& event) override;
    // Gathers both pages into the working frame; on a refusal brings the page forward, focuses the
    // refused control and answers false.
    bool Validate();
    // After a successful validation, the working frame in the given frame dimension, or in a new one
    // made from the default style; null when validation fails or no frame dimension can be had. Adding,
    // placing and undo are the caller's.
    DimensionEntity* CreateDimension(DimensionEntity* dimension);
    // After a successful validation, copies the working frame into the target; nothing otherwise.
    bool StoreFrame(GdtFrame* target);
    const GdtFrame& WorkingFrame() const { return mFrame; }

    // The missing-font warning is given once a process, at the first opening. For tests: whether the
    // next opening still checks the font.
    static void SetFontWarningPending(bool pending);

private:
    void OnOpening(vekEvent& event);

    TabControl* mTabs = nullptr;
    CheckBox* mLeader = nullptr;
    CheckBox* mAllAround = nullptr;
    ToleranceDisplayPane* mTolerancePage = nullptr;
    GdtFrameEditorPane* mFramePage = nullptr;
    GdtFrame mFrame;
};
