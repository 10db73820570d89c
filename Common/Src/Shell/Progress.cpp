// Progress feedback of long operations: the progress window and the animated wait cursor.
#include "Shell/Progress.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "Shell/QuickBar.h"
#include "UserIo/Buttons.h"
#include "UserIo/PointInput.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>

const int32_t gWaitCursorIds[13] = {421, 422, 423, 424, 425, 426, 427, 428, 429, 430, 431, 432, 0};
uint8_t gWaitCursorFrame = 0;
uint32_t gWaitCursorTime = 0;

namespace {

constexpr int32_t kLabel1 = 101;
constexpr int32_t kBar1 = 102;
constexpr int32_t kLabel2 = 103;
constexpr int32_t kBar2 = 104;

// The window's height: the full layout, less the second row and the button row when they are missing.
int32_t WindowBottom(int32_t flags, int32_t extraHeight) {
    int32_t bottom = 213 + extraHeight;
    if (!(flags & 1) && !(flags & 4))
        bottom -= 55;
    if (!(flags & 2))
        bottom -= 33;
    return bottom;
}

} // namespace

ProgressDialog::ProgressDialog(int32_t flags, int32_t extra, ControlFlags style)
    : DialogBase(nullptr, StringRef(4385).GetString().Text(),
                 IntRect{50, 50, 331, WindowBottom(flags, extra)}, style | kDialogNoOwner, 0, u"Progress"),
      options(flags), extraHeight(extra) {
    Build();
}

ProgressDialog::ProgressDialog(SysObject* owner)
    : DialogBase(owner, StringRef(4385).GetString().Text(), IntRect{50, 50, 331, WindowBottom(0, 0)},
                 owner ? 0 : kDialogNoOwner, 0, u"Progress") {
    Build();
}

void ProgressDialog::Build() {
    auto label = [this](int32_t id, const IntRect& rect, const char16_t* text) {
        AddControl(new DialogControl(this, kKindLabel, id, 0, SYS_CreateStatic(Window(), id, rect, text, 0)));
    };
    auto bar = [this](int32_t id, const IntRect& rect) {
        auto* control = new ProgressBar(this, id, 0, rect);
        AddControl(control);
        return control;
    };
    label(kLabel1, IntRect{10, 10, 271, 23}, u"Label1");
    bar1 = bar(kBar1, IntRect{10, 33, 271, 55});
    if (options & (1 | 4))
        label(kLabel2, IntRect{10, 65, 271, 78}, u"Label2");
    if (options & 1)
        bar2 = bar(kBar2, IntRect{10, 88, 271, 110});
    if (options & 2)
        AddControl(new PushButton(this, kIdCancel, 0, StringRef(129).GetString().Text(),
                                  IntRect{196, 130 + extraHeight, 271, 153 + extraHeight}));
}

void ProgressDialog::OnEvent(int32_t id, vekEvent& event) {
    switch (event.reason) {
    case kEventDialogOpening:
        label1.Clear();
        label2.Clear();
        SetControlText(kLabel1, u"");
        SetControlText(kLabel2, u"");
        Redraw(true);
        break;
    case kEventDialogClosed:
        Redraw(true);
        break;
    case kEventButtonClick:
        if (id == kIdCancel)
            cancelled = 1;
        break;
    default:
        return;
    }
    event.handled = 1;
}

void ProgressDialog::SetBar(ProgressBar* bar, double fraction) {
    if (!bar)
        return;
    int32_t old = -1;
    bar->GetPosition(&old);
    // Long loops report every step, and most steps do not move the bar.
    const auto position = static_cast<int32_t>(std::lround(fraction * 100.0));
    if (position == old)
        return;
    bar->SetPosition(position);
    int32_t now = -1;
    bar->GetPosition(&now);
    // The window updates during long loops that run no event loop.
    if (now != old)
        PumpPaintMessages();
}

int32_t ProgressDialog::Position1() const {
    int32_t position = -1;
    if (bar1)
        bar1->GetPosition(&position);
    return position;
}

void ProgressDialog::SetFraction(double fraction) {
    SetBar(bar1, fraction);
}

void ProgressDialog::SetFraction2(double fraction) {
    SetBar(bar2, fraction);
}

// Long loops report their label with every step: one the label already shows costs a comparison only.
void ProgressDialog::SetLabel(int32_t id, String& stored, const char16_t* text, int16_t force) {
    if (!force && stored.EqualsWide(text ? text : u""))
        return;
    stored = String(text ? text : u"");
    if (DialogControl* label = FindControl(id))
        label->SetText(stored.Text());
    PumpPaintMessages();
}

void ProgressDialog::SetLabel1(const char16_t* text, int16_t force) {
    SetLabel(kLabel1, label1, text, force);
}

void ProgressDialog::SetLabel2(const char16_t* text, int16_t force) {
    SetLabel(kLabel2, label2, text, force);
}

void ShowProgress(const String& text, int32_t total, int32_t count) {
    QuickBar* bar = gQuickBar;
    if (!gAppState || !bar || !gAppState->busyFeedback || gAppState->printing || total < 5)
        return;
    if (!bar->progress)
        bar->progress = new ProgressDialog(bar);
    ProgressDialog* dialog = bar->progress;
    // Opening clears the labels, so the window opens before the text is set.
    if (!dialog->IsOpen())
        dialog->RunModal();
    if (!text.IsEmpty())
        dialog->SetLabel1(text.Text(), 0);
    dialog->SetFraction(static_cast<double>(count) / static_cast<double>(total));
}

void EndProgress(int force) {
    QuickBar* bar = gQuickBar;
    if (!bar || !bar->progress || (gAppState && gAppState->printing))
        return;
    bar->progress->Close();
    if (force || !bar->IsVisible()) {
        delete bar->progress;
        bar->progress = nullptr;
    }
}

void SpinWaitCursor() {
    if (gAppState && !gAppState->busyFeedback)
        return;
    const uint32_t now = SYS_GetTicks(nullptr);
    if (now - gWaitCursorTime < 3)
        return;
    if (gWaitCursorIds[gWaitCursorFrame] == 0)
        gWaitCursorFrame = 0;
    // Shown, not remembered as the tool's cursor: the next pointer event over the window brings the
    // tool's own cursor back once the work is done.
    SetCursorMode(1, gWaitCursorIds[gWaitCursorFrame++], -1);
    gWaitCursorTime = now;
}
