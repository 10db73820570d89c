// The Feature Control dialog: a working copy of a frame edited on two pages, validated as a whole on
// OK, then turned into a frame dimension or copied into the caller's frame.
#include "Drafting/FeatureControlDialog.h"

#include "Drafting/DimensionStyle.h"
#include "Drafting/GdtDimension.h"
#include "Drafting/GdtFramePanes.h"
#include "Foundation/StringTable.h"
#include "Platform/SysControls.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Edits the dialog's own copy of a frame through two pages that are given the same address, so
// both work on the same values. Opening fills the boxes and pages from the copy. OK ends the
// dialog with 1 only when Validate accepts both pages, and Cancel ends it with 0. The caller's
// data changes only through CreateDimension or StoreFrame, and each of them validates again before
// it copies.
constexpr int32_t kTabs = 101;
constexpr int32_t kLeaderBox = 102;
constexpr int32_t kAllAroundBox = 103;
constexpr int32_t kOkButton = 97;
constexpr int32_t kCancelButton = 99;
constexpr int32_t kTolerancePageId = 100;
constexpr int32_t kFramePageId = 200;
constexpr ControlFlags kContainer = 0x800000;

// The font is checked at the first opening in a process, and never again.
int16_t gFontWarningPending = 1;

// Gives each control it is handed the same enabled state, so one walk can switch a whole page.
class EnableVisitor : public ControlVisitor {
public:
    explicit EnableVisitor(bool enable) : mEnable(enable) {}
    bool Begin(int32_t, void*) override { return true; }
    bool Visit(DialogControl* control, void*) override {
        control->Enable(mEnable);
        return true;
    }
    int32_t End(void*) override { return 0; }

private:
    bool mEnable;
};

} // namespace

// A page shown without a frame has its controls disabled, as they would have nothing to edit. The
// state is set anew at each showing; hiding leaves it alone.
void GdtFramePane::Show(bool show, bool focus) {
    DialogPane::Show(show, focus);
    if (!show)
        return;
    EnableVisitor visitor(mFrame != nullptr);
    ForEachControl(visitor, nullptr);
}

FeatureControlDialog::FeatureControlDialog(const GdtFrame* source, int32_t toolkitArgument,
                                           ControlFlags style)
    : DialogBase(nullptr, NumberedText(StringNo(3695)).Text(), IntRect{50, 50, 569, 209},
                 style | kDialogNoOwner, toolkitArgument, u"Feature Control") {
    // Without a window no page or control is made, which is why OnEvent and Validate test mTabs
    // first.
    if (!Window())
        return;
    FinishLayout(0x10000000, nullptr);
    if (source)
        mFrame = *source;
    mTabs = new TabControl(this, kTabs, kContainer, IntRect{2, 3, 428, 158});
    AddControl(mTabs);
    AddControl(
        new PushButton(this, kOkButton, 0, NumberedText(StringNo(2159)).Text(), IntRect{436, 11, 515, 34}));
    AddControl(new PushButton(this, kCancelButton, 0, NumberedText(StringNo(129)).Text(),
                              IntRect{436, 36, 515, 59}));
    mLeader = new CheckBox(this, kLeaderBox, kFlagTabStop, NumberedText(StringNo(3750)).Text(),
                           IntRect{436, 66, 515, 82});
    AddControl(mLeader);
    mAllAround = new CheckBox(this, kAllAroundBox, kFlagTabStop, NumberedText(StringNo(3751)).Text(),
                              IntRect{436, 84, 515, 100});
    AddControl(mAllAround);
    mTolerancePage = new ToleranceDisplayPane(this, 0);
    mTabs->AddPage(mTolerancePage);
    mTolerancePage->SetFrame(&mFrame);
    mFramePage = new GdtFrameEditorPane(this, 0);
    mTabs->AddPage(mFramePage);
    mFramePage->SetFrame(&mFrame);
}

FeatureControlDialog::~FeatureControlDialog() = default;

// Passing true makes the next opening check the font again; false skips the check.
void FeatureControlDialog::SetFontWarningPending(bool pending) {
    gFontWarningPending = pending ? 1 : 0;
}

void FeatureControlDialog::OnOpening(vekEvent& event) {
    if (gFontWarningPending && GdtFontId() == 0) {
        String text;
        text.Format(u"%s (%s)", NumberedText(StringNo(4126)), GdtFontName());
        MessageBox(1, text.Text(), nullptr);
    }
    // Cleared even when the font was found, so later openings do not look for it.
    gFontWarningPending = 0;
    mLeader->SetCheck(mFrame.showLeader ? 1 : 0);
    mAllAround->SetCheck(mFrame.showAllAround ? 1 : 0);
    mTabs->SelectPage(0);
    mTolerancePage->RefreshAll();
    // The second page is filled as well, because Validate checks it even if the user never turns
    // to it.
    mFramePage->RefreshAll();
    event.handled = 1;
}

void FeatureControlDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kOkButton) {
        // When Validate refuses, the dialog stays open and the event is not marked as handled.
        if (event.reason == kEventButtonClick && Validate()) {
            event.handled = 1;
            EndModal(1);
        }
        return;
    }
    if (id == kCancelButton) {
        if (event.reason == kEventButtonClick) {
            event.handled = 1;
            EndModal(0);
        }
        return;
    }
    if (id == kDialogId) {
        // Other reasons (the close request, a click outside) go to the default handling, which ends
        // the dialog with 0.
        if (event.reason == kEventDialogOpening && mTabs)
            OnOpening(event);
        return;
    }
    // Clicks on the two check boxes also end up here; their state is not tracked but read in
    // Validate.
    if (mTabs)
        mTabs->ForwardToPane(this, id, event);
}

// Takes the check boxes into the copy, then asks the tolerance page and, only if that accepts, the
// frame page, so one refusal is shown at a time.
bool FeatureControlDialog::Validate() {
    if (!mTabs)
        return false;
    mFrame.showLeader = mLeader->IsChecked() ? 1 : 0;
    mFrame.showAllAround = mAllAround->IsChecked() ? 1 : 0;
    int32_t refused = 0;
    GdtFramePane* refusing = nullptr;
    if (!mTolerancePage->Validate(&refused))
        refusing = mTolerancePage;
    else if (!mFramePage->Validate(&refused))
        refusing = mFramePage;
    if (!refusing)
        return true;
    // The page is selected before the focus is set, so that the refused control is on the page in
    // view.
    mTabs->SelectPage(refusing->Id());
    if (DialogControl* control = FindControl(refused))
        control->SetFocus();
    return false;
}

// A null dimension means a new one in the default style; otherwise the given one is changed in
// place. It stays untouched when validation fails or it has no frame, and the answer is then null.
DimensionEntity* FeatureControlDialog::CreateDimension(DimensionEntity* dimension) {
    if (!Validate())
        return nullptr;
    if (!dimension)
        dimension = new GdtDimension(gDefaultDimStyle);
    GdtFrame* frame = GdtDimension::FrameOf(*dimension);
    if (!frame)
        return nullptr;
    *frame = mFrame;
    // The frame dimension's regeneration takes the form back from the style.
    dimension->SetToleranceType(mFrame.toleranceType);
    return dimension;
}

// On false the target keeps its old values.
bool FeatureControlDialog::StoreFrame(GdtFrame* target) {
    if (!target || !Validate())
        return false;
    *target = mFrame;
    return true;
}
