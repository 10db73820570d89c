// The base of every control the program paints itself: scroll bars of its own sized from the content the
// derived class reports, the paint event split into hooks, input routed to per-kind hooks, and an edit
// box that opens in place over one item and hands its text back.
#pragma once

#include "Foundation/Timer.h"
#include "Model/RgbColor.h"
#include "UserIo/EditControls.h"
#include "UserIo/SliderControl.h"

#include <cstdint>

class OwnerDrawControl;

// Bits of the scroll style word. The first four are the control's choice, the rest are recomputed.
constexpr uint32_t kScrollVerticalWhenNeeded = 0x1;
constexpr uint32_t kScrollHorizontalWhenNeeded = 0x2;
constexpr uint32_t kScrollNeverVertical = 0x800000;
constexpr uint32_t kScrollNeverHorizontal = 0x20000000;
constexpr uint32_t kScrollVerticalShown = 0x1000000;
constexpr uint32_t kScrollVerticalNeeded = 0x2000000;
constexpr uint32_t kScrollHorizontalShown = 0x40000000;
constexpr uint32_t kScrollHorizontalNeeded = 0x80000000;

// The size of what the control shows, and the pixels one arrow click scrolls.
struct ContentSize {
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    int32_t verticalLineStep = 0;
    int32_t horizontalLineStep = 0;
};

// A scroll bar of an owner-drawn control: it counts as hosted by the control, and its moves scroll it.
class OwnerDrawScrollBar : public SliderControl {
public:
    OwnerDrawScrollBar(OwnerDrawControl* owner, DialogBase* dialog, int32_t id, ControlFlags flags,
                       const IntRect& rect);
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;
    SysObject* GetHost() override;

private:
    OwnerDrawControl* mScrollOwner;
};

// The in-place editor: Enter and loss of focus commit, Escape cancels.
class InPlaceEditBox : public EditBox {
public:
    InPlaceEditBox(OwnerDrawControl* owner, int32_t id, const IntRect& rect);
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

private:
    OwnerDrawControl* mEditOwner;
};

// The delay of a delayed in-place edit; its expiry opens the editor once.
class InPlaceEditTimer : public Timer {
public:
    InPlaceEditTimer();
    void Start(OwnerDrawControl* owner);
    int32_t Notify(int32_t code) override;

private:
    OwnerDrawControl* mEditOwner = nullptr;
};

class OwnerDrawControl : public DialogControl {
public:
    // Flags 0x1 a sunken edge, else 0x2 a plain border.
    OwnerDrawControl(SysObject* parent, int32_t id, ControlFlags flags, const char16_t* text,
                     const IntRect& rect);
    ~OwnerDrawControl() override;

    int16_t OnGetRect(IntRect& rect, int16_t mode) override;
    int16_t OnRectChanging(IntRect& rect, int16_t mode, int16_t flags) override;
    void OnRectChanged(const IntRect& rect, int16_t mode, int16_t flags) override;
    int16_t OnSizeChanging(int32_t& width, int32_t& height) override;
    void OnSizeChanged(int32_t width, int32_t height) override;
    void OnMoved(const IntPoint& point, int16_t mode) override;
    void OnShow(bool show) override;
    void OnEnable(bool enable) override;
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

    // Paint hooks, in the order a paint runs them; drawing goes to the control's canvas.
    virtual void OnPaintBegin(DialogBase* dialog);
    virtual void OnPaint(DialogBase* dialog, vekEvent& event);
    // Fills the inclusive rectangle with the background colour.
    virtual void FillBackground(const IntRect& rect);
    virtual int32_t OnPaintEnd(DialogBase* dialog);
    // Input hooks; the base marks the event handled.
    virtual void OnMouseMove(DialogBase* dialog, vekEvent& event);
    virtual void OnMouseButton(DialogBase* dialog, vekEvent& event);
    virtual void OnKey(DialogBase* dialog, vekEvent& event);
    virtual void OnOpen(DialogBase* dialog, vekEvent& event);
    virtual void OnOtherEvent(DialogBase* dialog, vekEvent& event);
    // In-place editing: where, how long, what text; the base never edits.
    virtual bool GetEditRect(IntRect& rect);
    virtual int32_t GetEditMaxLength();
    virtual bool GetEditText(String& text);
    virtual void OnEditBegin();
    // The edited text; the base refuses it with a beep.
    virtual int16_t CommitEditText(const String& text);
    virtual void OnEditEnd();
    virtual void OnRectChangedExt(const IntRect& rect, int16_t mode, int16_t flags);
    virtual void OnSizeChangedExt(int32_t width, int32_t height);
    virtual void OnMovedExt(const IntPoint& point, int16_t mode);
    virtual void OnShowExt(bool show);
    virtual void OnEnableExt(bool enable);
    // False: no content, so no scroll bars.
    virtual bool GetContentSize(ContentSize& size);

    // Only for a positive size; always true.
    bool SetViewSize(int32_t width, int32_t height);
    bool UpdateScrollNeeds();
    // Derived classes call this with true whenever their content changed size.
    bool LayoutScrollBars(bool recompute);
    // Both return the previous offset.
    int32_t ScrollVertical(int32_t position);
    int32_t ScrollHorizontal(int32_t position);
    int32_t GetHorizontalOffset() const { return mHorizontalOffset; }
    int32_t GetVerticalOffset() const { return mVerticalOffset; }
    RgbColor SetBackgroundColor(const RgbColor& color);
    const RgbColor& BackgroundColor() const { return mBackgroundColor; }
    bool GetClientRect(IntRect* rect) const;
    uint32_t& ScrollFlags() { return mScrollFlags; }

    // 1 when the editor opened or the delay started.
    int16_t BeginInPlaceEdit(bool delayed);
    // The commit's result when the text was committed, else 0.
    int16_t EndInPlaceEdit(bool commit);
    bool IsEditing() const { return mEditing != 0; }
    bool IsEditPending() const;
    InPlaceEditBox* Editor() const { return mEditor; }
    OwnerDrawScrollBar* VerticalBar() const { return mVerticalBar; }
    OwnerDrawScrollBar* HorizontalBar() const { return mHorizontalBar; }

    // Tenths of a second before a delayed edit opens; 0 makes every delayed start immediate.
    int32_t editDelay = 8;

private:
    int32_t Scroll(OwnerDrawScrollBar* bar, int32_t position, int32_t& offset);
    void LayoutBar(OwnerDrawScrollBar* bar, bool shown, bool needed, bool controlVisible,
                   const IntRect& place, int32_t extent, int32_t page, int32_t lineStep, int32_t& offset);
    OwnerDrawScrollBar* MakeBar(DialogBase* dialog, int32_t start, ControlFlags flags);

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mVerticalOffset = 0;
    OwnerDrawScrollBar* mVerticalBar = nullptr;
    int32_t mHorizontalOffset = 0;
    OwnerDrawScrollBar* mHorizontalBar = nullptr;
    InPlaceEditTimer* mEditTimer = nullptr;
    uint32_t mScrollFlags = 0;
    InPlaceEditBox* mEditor = nullptr;
    int16_t mEditing = 0;
    int16_t mSaveDlgAllowCollapse = -1;
    RgbColor mBackgroundColor;
};

// groupWord x 65536 + n for the first n = start, start + step, ... that no control of the dialog has.
int32_t FindFreeControlId(DialogBase* dialog, int32_t groupWord, int32_t start, int32_t step);
