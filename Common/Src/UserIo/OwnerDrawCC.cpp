// The owner-drawn control base: its scroll bars, paint and input hooks, and the in-place editor.
#include "UserIo/OwnerDrawCC.h"

#include "Foundation/StringTable.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Platform/SysSound.h"
#include "Shell/ErrorLog.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/ToolkitEvents.h"

namespace {

constexpr char16_t kSourceName[] = u"OwnerDrawCC";
constexpr int32_t kBarWidth = 16;
constexpr ControlFlags kSliderScrollBar = 0x1;
constexpr ControlFlags kSliderVertical = 0x2;
// A single-line editor with a plain border that may live inside an owner-drawn window.
constexpr ControlFlags kEditorFlags = 0x4 | kFlagInOwnerDraw;
constexpr int16_t kKeyEnter = 7;
constexpr int16_t kKeyEscape = 5;
constexpr int16_t kCharEnter = 13;
constexpr int16_t kCharEscape = 27;

bool IsSet(uint32_t flags, uint32_t bit) {
    return (flags & bit) != 0;
}

} // namespace

// --- OwnerDrawScrollBar ---

OwnerDrawScrollBar::OwnerDrawScrollBar(OwnerDrawControl* owner, DialogBase* dialog, int32_t id,
                                       ControlFlags flags, const IntRect& rect)
    : SliderControl(dialog, id, flags, rect), mScrollOwner(owner) {}

void OwnerDrawScrollBar::OnControlEvent(DialogBase*, vekEvent& event) {
    if (event.group == kGroupSlider && event.reason >= kEventSliderValChange &&
        event.reason <= kEventSliderPageRightDown) {
        const int32_t position = static_cast<uint16_t>(static_cast<vekEventSlider&>(event).position);
        if (HasFlag(kSliderVertical))
            mScrollOwner->ScrollVertical(position);
        else
            mScrollOwner->ScrollHorizontal(position);
    }
    event.handled = 1;
}

SysObject* OwnerDrawScrollBar::GetHost() {
    return mScrollOwner;
}

// --- InPlaceEditBox ---

InPlaceEditBox::InPlaceEditBox(OwnerDrawControl* owner, int32_t id, const IntRect& rect)
    : EditBox(owner, id, kEditorFlags, u"", rect, 0), mEditOwner(owner) {}

void InPlaceEditBox::OnControlEvent(DialogBase* dialog, vekEvent& event) {
    switch (event.reason) {
    case kEventMouseButton:
        HideHoverTip();
        event.handled = 1;
        break;
    case kEventKeyDown:
        HideHoverTip();
        if (event.detail == kKeyEscape || event.detail == kCharEscape) {
            mEditOwner->EndInPlaceEdit(false);
            event.handled = 1;
        } else if (event.detail == kKeyEnter || event.detail == kCharEnter) {
            mEditOwner->EndInPlaceEdit(true);
            event.handled = 1;
        }
        break;
    case kEventDialogOpening:
        event.handled = 1;
        HideHoverTip();
        break;
    case kEventTextChange:
        HideHoverTip();
        mEditOwner->OnControlEvent(dialog, event);
        break;
    case kEventEditSetFocus:
        event.handled = 1;
        break;
    case kEventEditKillFocus:
        mEditOwner->EndInPlaceEdit(true);
        event.handled = 1;
        break;
    default:
        break;
    }
}

// --- InPlaceEditTimer ---

InPlaceEditTimer::InPlaceEditTimer() : Timer(nullptr, 0) {}

void InPlaceEditTimer::Start(OwnerDrawControl* owner) {
    mEditOwner = owner;
    SetActive(true);
}

int32_t InPlaceEditTimer::Notify(int32_t code) {
    if (code != kTimerFired)
        return Timer::Notify(code);
    // Fires once: a delayed edit opens a single time.
    SetActive(false);
    if (mEditOwner)
        mEditOwner->BeginInPlaceEdit(false);
    return 0;
}

// --- OwnerDrawControl ---

OwnerDrawControl::OwnerDrawControl(SysObject* parent, int32_t id, ControlFlags flags, const char16_t* text,
                                   const IntRect& rect)
    : DialogControl(parent, kKindOwnerDraw, id, flags,
                    SYS_CreateOwnerDrawWindow(parent ? parent->Window() : nullptr, id, rect, flags)),
      mWidth(rect.right - rect.left), mHeight(rect.bottom - rect.top) {
    if (!mWindow)
        return;
    if (text)
        SYS_SetWindowText(mWindow, text);
    SYS_GetSystemColor(1, &mBackgroundColor);
    SetViewSize(mWidth, mHeight);
}

OwnerDrawControl::~OwnerDrawControl() {
    EndInPlaceEdit(false);
    delete mEditTimer;
}

int16_t OwnerDrawControl::OnGetRect(IntRect& rect, int16_t) {
    rect.right = rect.left + mWidth - 1;
    rect.bottom = rect.top + mHeight - 1;
    return 1;
}

int16_t OwnerDrawControl::OnRectChanging(IntRect& rect, int16_t, int16_t) {
    SetViewSize(rect.right - rect.left, rect.bottom - rect.top);
    bool shortened = false;
    if (IsSet(mScrollFlags, kScrollVerticalShown)) {
        rect.right -= kBarWidth;
        shortened = true;
    }
    if (IsSet(mScrollFlags, kScrollHorizontalShown)) {
        rect.bottom -= kBarWidth;
        shortened = true;
    }
    return shortened ? 1 : 0;
}

void OwnerDrawControl::OnRectChanged(const IntRect& rect, int16_t mode, int16_t flags) {
    EndInPlaceEdit(true);
    LayoutScrollBars(false);
    OnRectChangedExt(rect, mode, flags);
}

int16_t OwnerDrawControl::OnSizeChanging(int32_t& width, int32_t& height) {
    IntRect rect{0, 0, width, height};
    const int16_t shortened = OnRectChanging(rect, 0, 0);
    width = rect.right;
    height = rect.bottom;
    return shortened;
}

void OwnerDrawControl::OnSizeChanged(int32_t width, int32_t height) {
    EndInPlaceEdit(true);
    LayoutScrollBars(false);
    OnSizeChangedExt(width, height);
}

void OwnerDrawControl::OnMoved(const IntPoint& point, int16_t mode) {
    OnMovedExt(point, mode);
}

void OwnerDrawControl::OnShow(bool show) {
    const struct {
        OwnerDrawScrollBar* bar;
        uint32_t shownBit;
        int32_t offset;
    } bars[] = {{mVerticalBar, kScrollVerticalShown, mVerticalOffset},
                {mHorizontalBar, kScrollHorizontalShown, mHorizontalOffset}};
    for (const auto& each : bars) {
        if (!each.bar)
            continue;
        const bool shown = IsSet(mScrollFlags, each.shownBit);
        if (show && shown && !each.bar->IsVisible())
            each.bar->SetPosition(static_cast<uint16_t>(each.offset));
        each.bar->Show(show && shown);
    }
    if (mEditor)
        mEditor->Show(show && mEditing);
    EndInPlaceEdit(true);
    OnShowExt(show);
}

void OwnerDrawControl::OnEnable(bool enable) {
    const struct {
        OwnerDrawScrollBar* bar;
        uint32_t neededBit;
        int32_t offset;
    } bars[] = {{mVerticalBar, kScrollVerticalNeeded, mVerticalOffset},
                {mHorizontalBar, kScrollHorizontalNeeded, mHorizontalOffset}};
    for (const auto& each : bars) {
        if (!each.bar)
            continue;
        if (each.bar->IsVisible())
            each.bar->SetPosition(static_cast<uint16_t>(each.offset));
        each.bar->Enable(enable && IsSet(mScrollFlags, each.neededBit));
    }
    if (mEditor)
        mEditor->Enable(enable && mEditing);
    EndInPlaceEdit(true);
    OnEnableExt(enable);
}

void OwnerDrawControl::OnControlEvent(DialogBase* dialog, vekEvent& event) {
    switch (event.reason) {
    case kEventMouseMove:
        OnMouseMove(dialog, event);
        break;
    case kEventMouseButton:
        OnMouseButton(dialog, event);
        break;
    case kEventKeyDown:
        OnKey(dialog, event);
        // Arrows never move the dialog's focus away from the control.
        if (!event.handled && event.detail >= 128 && event.detail <= 131)
            event.handled = 1;
        break;
    case kEventDialogOpening:
        OnOpen(dialog, event);
        break;
    case kEventInitialise:
        EndInPlaceEdit(false);
        break;
    case kEventOwnerDraw: {
        auto* paint = dynamic_cast<OwnerDrawEvent*>(&event);
        if (paint && paint->erase) {
            IntRect area = paint->paintRect;
            if (area.IsEmpty())
                GetClientRect(&area);
            FillBackground(area);
        }
        if (IsVisible()) {
            if (mVerticalBar && IsSet(mScrollFlags, kScrollVerticalShown) && !mVerticalBar->IsVisible())
                mVerticalBar->Show(true);
            if (mHorizontalBar && IsSet(mScrollFlags, kScrollHorizontalShown) && !mHorizontalBar->IsVisible())
                mHorizontalBar->Show(true);
        }
        OnPaintBegin(dialog);
        OnPaint(dialog, event);
        OnPaintEnd(dialog);
        break;
    }
    default:
        OnOtherEvent(dialog, event);
        break;
    }
}

void OwnerDrawControl::OnPaintBegin(DialogBase*) {}

void OwnerDrawControl::OnPaint(DialogBase*, vekEvent& event) {
    event.handled = 1;
}

void OwnerDrawControl::FillBackground(const IntRect& rect) {
    const RgbColor previous = SYS_SetBackColor(mBackgroundColor);
    SYS_FillRect(1, rect.left, rect.top, rect.right + 1, rect.bottom + 1, 0);
    SYS_SetBackColor(previous);
}

int32_t OwnerDrawControl::OnPaintEnd(DialogBase*) {
    return 0;
}

void OwnerDrawControl::OnMouseMove(DialogBase*, vekEvent& event) {
    event.handled = 1;
}

void OwnerDrawControl::OnMouseButton(DialogBase*, vekEvent& event) {
    event.handled = 1;
}

void OwnerDrawControl::OnKey(DialogBase*, vekEvent& event) {
    event.handled = 1;
}

void OwnerDrawControl::OnOpen(DialogBase*, vekEvent& event) {
    event.handled = 1;
}

void OwnerDrawControl::OnOtherEvent(DialogBase*, vekEvent&) {}

bool OwnerDrawControl::GetEditRect(IntRect&) {
    return false;
}

int32_t OwnerDrawControl::GetEditMaxLength() {
    return 256;
}

bool OwnerDrawControl::GetEditText(String& text) {
    text = String();
    return true;
}

void OwnerDrawControl::OnEditBegin() {}

int16_t OwnerDrawControl::CommitEditText(const String&) {
    SYS_Beep();
    return 0;
}

void OwnerDrawControl::OnEditEnd() {}
void OwnerDrawControl::OnRectChangedExt(const IntRect&, int16_t, int16_t) {}
void OwnerDrawControl::OnSizeChangedExt(int32_t, int32_t) {}
void OwnerDrawControl::OnMovedExt(const IntPoint&, int16_t) {}
void OwnerDrawControl::OnShowExt(bool) {}
void OwnerDrawControl::OnEnableExt(bool) {}

bool OwnerDrawControl::GetContentSize(ContentSize&) {
    return false;
}

bool OwnerDrawControl::SetViewSize(int32_t width, int32_t height) {
    if (width > 0 && height > 0) {
        mWidth = width;
        mHeight = height;
        UpdateScrollNeeds();
    }
    return true;
}

bool OwnerDrawControl::UpdateScrollNeeds() {
    ContentSize content;
    if (!GetContentSize(content))
        return false;
    mScrollFlags &=
        ~(kScrollVerticalShown | kScrollVerticalNeeded | kScrollHorizontalShown | kScrollHorizontalNeeded);
    int32_t width = mWidth;
    int32_t height = mHeight;
    if (content.contentHeight > height) {
        mScrollFlags |= kScrollVerticalNeeded;
        width -= kBarWidth;
    }
    if (content.contentWidth > width) {
        mScrollFlags |= kScrollHorizontalNeeded;
        height -= kBarWidth;
        // A horizontal bar can make a vertical one necessary; the reverse was covered above.
        if (!IsSet(mScrollFlags, kScrollVerticalNeeded) && content.contentHeight > height)
            mScrollFlags |= kScrollVerticalNeeded;
    }
    if (IsSet(mScrollFlags, kScrollNeverVertical))
        mScrollFlags &= ~(kScrollVerticalNeeded | kScrollVerticalShown);
    else if (IsSet(mScrollFlags, kScrollVerticalNeeded) || !IsSet(mScrollFlags, kScrollVerticalWhenNeeded))
        mScrollFlags |= kScrollVerticalShown;
    if (IsSet(mScrollFlags, kScrollNeverHorizontal))
        mScrollFlags &= ~(kScrollHorizontalNeeded | kScrollHorizontalShown);
    else if (IsSet(mScrollFlags, kScrollHorizontalNeeded) ||
             !IsSet(mScrollFlags, kScrollHorizontalWhenNeeded))
        mScrollFlags |= kScrollHorizontalShown;
    return true;
}

OwnerDrawScrollBar* OwnerDrawControl::MakeBar(DialogBase* dialog, int32_t start, ControlFlags flags) {
    const int32_t id = FindFreeControlId(dialog, static_cast<uint32_t>(mId) >> 16, start, 10);
    auto* bar = new OwnerDrawScrollBar(this, dialog, id, flags, IntRect{-100, -100, -90, -90});
    if (!bar->Window() || !dialog->AddControl(bar)) {
        delete bar;
        return nullptr;
    }
    SYS_BringToTop(bar->Window());
    bar->Show(false);
    if (mParent)
        bar->SetParent(mParent);
    return bar;
}

void OwnerDrawControl::LayoutBar(OwnerDrawScrollBar* bar, bool shown, bool needed, bool controlVisible,
                                 const IntRect& place, int32_t extent, int32_t page, int32_t lineStep,
                                 int32_t& offset) {
    if (!bar)
        return;
    bar->Enable(needed);
    bar->Show(shown && controlVisible);
    if (!shown) {
        offset = 0;
        bar->SetPosition(0);
        return;
    }
    bar->SetRect(place, 1, 0);
    const uint16_t maximum = static_cast<uint16_t>(extent + 3);
    bar->SetRange(0, maximum, static_cast<uint16_t>(page));
    bar->SetLineStep(static_cast<uint16_t>(lineStep));
    bar->SetPageStep(static_cast<uint16_t>(page));
    // Content that shrank pulls a scrolled view back to the new end.
    if (offset > maximum) {
        offset = maximum;
        bar->SetPosition(maximum);
    }
}

bool OwnerDrawControl::LayoutScrollBars(bool recompute) {
    if (recompute && !UpdateScrollNeeds())
        return false;
    ContentSize content;
    IntRect rect;
    if (!GetContentSize(content) || !GetRect(&rect, 1))
        return false;
    const bool verticalWasVisible = mVerticalBar && mVerticalBar->IsVisible();
    const bool horizontalWasVisible = mHorizontalBar && mHorizontalBar->IsVisible();
    const bool visible = IsVisible();
    const bool verticalShown = IsSet(mScrollFlags, kScrollVerticalShown);
    const bool horizontalShown = IsSet(mScrollFlags, kScrollHorizontalShown);
    DialogBase* dialog = GetParentDlg();
    if (!mVerticalBar && dialog && verticalShown)
        mVerticalBar = MakeBar(dialog, 1000, kSliderScrollBar | kSliderVertical);
    if (!mHorizontalBar && dialog && horizontalShown)
        mHorizontalBar = MakeBar(dialog, 1001, kSliderScrollBar);
    if (verticalShown)
        rect.right -= kBarWidth;
    if (horizontalShown)
        rect.bottom -= kBarWidth;
    // The rectangle is inclusive; the native windows take the pixel after each edge.
    LayoutBar(mVerticalBar, verticalShown, IsSet(mScrollFlags, kScrollVerticalNeeded), visible,
              IntRect{rect.right + 1, rect.top, rect.right + 1 + kBarWidth, rect.bottom + 1},
              content.contentHeight, rect.bottom - rect.top, content.verticalLineStep, mVerticalOffset);
    LayoutBar(mHorizontalBar, horizontalShown, IsSet(mScrollFlags, kScrollHorizontalNeeded), visible,
              IntRect{rect.left, rect.bottom + 1, rect.right + 1, rect.bottom + 1 + kBarWidth},
              content.contentWidth, rect.right - rect.left, content.horizontalLineStep, mHorizontalOffset);
    const bool horizontalNowVisible = mHorizontalBar && mHorizontalBar->IsVisible();
    const bool verticalNowVisible = mVerticalBar && mVerticalBar->IsVisible();
    if (horizontalNowVisible != horizontalWasVisible || verticalNowVisible != verticalWasVisible)
        SYS_SetWindowRect(mWindow, IntRect{rect.left, rect.top, rect.right + 1, rect.bottom + 1});
    return mVerticalBar || mHorizontalBar;
}

int32_t OwnerDrawControl::Scroll(OwnerDrawScrollBar* bar, int32_t position, int32_t& offset) {
    const int32_t old = offset;
    if (bar && bar->IsVisible()) {
        uint16_t minimum = 0, maximum = 0;
        if (bar->GetRange(&minimum, &maximum)) {
            const int32_t highest = maximum - bar->GetPageSize() + 1;
            if (position > highest)
                position = highest;
            if (position < minimum)
                position = minimum;
            offset = position;
            bar->SetPosition(static_cast<uint16_t>(offset));
        }
    }
    EndInPlaceEdit(true);
    if (offset != old)
        Redraw(true);
    return old;
}

int32_t OwnerDrawControl::ScrollVertical(int32_t position) {
    return Scroll(mVerticalBar, position, mVerticalOffset);
}

int32_t OwnerDrawControl::ScrollHorizontal(int32_t position) {
    return Scroll(mHorizontalBar, position, mHorizontalOffset);
}

RgbColor OwnerDrawControl::SetBackgroundColor(const RgbColor& color) {
    const RgbColor old = mBackgroundColor;
    mBackgroundColor = color;
    return old;
}

bool OwnerDrawControl::GetClientRect(IntRect* rect) const {
    return SYS_GetClientRect(mWindow, rect);
}

bool OwnerDrawControl::IsEditPending() const {
    return mEditTimer && mEditTimer->IsActive();
}

int16_t OwnerDrawControl::BeginInPlaceEdit(bool delayed) {
    DialogBase* dialog = GetParentDlg();
    if (!mEditor && dialog) {
        const int32_t id = FindFreeControlId(dialog, static_cast<uint32_t>(mId) >> 16, 1002, 10);
        auto* editor = new InPlaceEditBox(this, id, IntRect{500, 100, 520, 120});
        if (editor->Window() && dialog->AddControl(editor)) {
            mEditor = editor;
            mEditor->SetTipText(StringRef(4761).GetString().Text(), 0);
            mEditor->Show(false);
        } else {
            delete editor;
        }
    }
    if (!mEditor)
        return 0;
    if (delayed && editDelay != 0) {
        if (!mEditTimer)
            mEditTimer = new InPlaceEditTimer();
        mEditTimer->SetIntervalTenths(editDelay);
        mEditTimer->Start(this);
        return 1;
    }
    if (mEditing) {
        LogWarning(String(u"DUPLICATE BeginInPlaceEdit()"), kSourceName, 999);
        mEditing = 1;
        return 0;
    }
    int32_t maxLength = GetEditMaxLength();
    if (maxLength < 1)
        maxLength = 64;
    IntRect rect;
    if (!GetEditRect(rect))
        return 0;
    String text;
    if (!GetEditText(text))
        return 0;
    mEditing = 1;
    mEditor->Show(true);
    mEditor->SetRect(rect, 0, 0);
    SYS_BringToTop(mEditor->Window());
    mEditor->SetTextLimit(maxLength);
    mEditor->SetText(text.Text());
    mEditor->SetFocus();
    mEditor->SelectAll();
    if (dialog) {
        mSaveDlgAllowCollapse = dialog->GetAllowCollapse();
        dialog->SetAllowCollapse(0);
        LogInfo(String(u"SetAllowCollapse (FALSE)"), kSourceName, -1);
    }
    OnEditBegin();
    return 1;
}

int16_t OwnerDrawControl::EndInPlaceEdit(bool commit) {
    if (mEditTimer && mEditTimer->IsActive())
        mEditTimer->Stop();
    if (!mEditing)
        return 0;
    mEditing = 0;
    DialogBase* dialog = GetParentDlg();
    if (mSaveDlgAllowCollapse == -1) {
        LogWarning(String(u"-1 == _SaveDlgAllowCollapse in EndInPlaceEdit()"), kSourceName, 1074);
    } else if (dialog) {
        dialog->SetAllowCollapse(mSaveDlgAllowCollapse);
        mSaveDlgAllowCollapse = -1;
        LogInfo(String(u"SetAllowCollapse (_SaveDlgAllowCollapse)"), kSourceName, -1);
    } else {
        LogWarning(String(u"NIL == GetParentDlg()"), kSourceName, 1084);
    }
    int16_t result = 0;
    if (mEditor && dialog && dialog->IndexOfControl(mEditor) > 0) {
        String text;
        if (commit && mEditor->GetText(text) >= 0) {
            result = CommitEditText(text);
            LayoutScrollBars(true);
        }
        mEditor->Show(false);
        OnEditEnd();
        Redraw(true);
    }
    return result;
}

int32_t FindFreeControlId(DialogBase* dialog, int32_t groupWord, int32_t start, int32_t step) {
    const int32_t base = static_cast<int32_t>(static_cast<uint32_t>(groupWord) << 16);
    int32_t n = start;
    while (dialog && dialog->FindControl(base + n))
        n += step;
    return base + n;
}
