// The command bar: an owner-drawn control holding small owner-drawn items that flow into rows within its
// width; it tracks the item under the pointer and the one holding the mouse, and reports a press and
// release on the same item as a click to the dialog.
#pragma once

#include "Foundation/String.h"
#include "UserIo/OwnerDrawCC.h"
#include "UserIo/ToolkitEvents.h"

#include <cstdint>
#include <vector>

class CommandBar;
class CommandBarItem;
struct SysBitmap;

constexpr int16_t kEventCommandBarClick = 3840;
constexpr int32_t kCommandBarAppend = 32000;

// Group 15: an item was clicked.
class CommandBarEvent : public vekEvent {
public:
    CommandBarEvent(DialogControl* control, int32_t commandId, CommandBarItem* item);
    int32_t commandId = 0;
    CommandBarItem* item = nullptr;
};

class CommandBarItem {
public:
    CommandBarItem(const char16_t* name, int32_t commandId, int32_t width, int32_t height,
                   const char16_t* tipText, int32_t userValue, int16_t reserved);
    virtual ~CommandBarItem() = default;
    CommandBarItem(const CommandBarItem&) = delete;
    CommandBarItem& operator=(const CommandBarItem&) = delete;

    virtual void Paint(vekEvent& event) = 0;
    virtual void GetTypeName(String& text) = 0;
    virtual void AfterPaint(vekEvent&) {}
    virtual void OnMouseButton(vekEvent&) {}
    virtual void OnPrimaryDoubleClick(vekEvent&) {}
    virtual void OnSecondaryDoubleClick(vekEvent&) {}
    virtual void OnMiddleDoubleClick(vekEvent&) {}
    virtual void OnMouseMove(vekEvent&) {}
    virtual void SetCursor(vekEvent& event);
    virtual void OnEnter(vekEvent&) {}
    virtual void OnLeave(vekEvent&) {}
    virtual void OnOpen(vekEvent&) {}
    virtual void ItemHook(int32_t) {}
    virtual void OnClick() {}
    virtual void OnCaptured() {}
    virtual void OnReleased() {}
    virtual int32_t GetWidth() const { return rect.right - rect.left; }
    virtual int32_t GetHeight() const { return rect.bottom - rect.top; }
    virtual const char16_t* GetTipText() const { return tipText.IsEmpty() ? nullptr : tipText.Text(); }

    // Moves the rectangle, keeping its size; redraws when it moved.
    void SetPosition(int32_t x, int32_t y);
    // Inclusive; a screen point is converted through the bar's window.
    bool Contains(const IntPoint& point, bool pointInScreen) const;
    void Invalidate(bool erase) const;

    int32_t nameKey = 0;
    CommandBar* bar = nullptr;
    int16_t reserved = 0;
    int16_t captured = 0;
    IntRect rect;
    int32_t commandId = 0;
    int32_t userValue = 0;
    String tipText;
};

class CommandBarButton : public CommandBarItem {
public:
    CommandBarButton(const char16_t* name, int32_t commandId, SysBitmap* icon, const char16_t* tipText,
                     int32_t userValue, int32_t width, int32_t height, int16_t reserved);

    void Paint(vekEvent& event) override;
    void GetTypeName(String& text) override { text = String(u"Button"); }
    void OnEnter(vekEvent& event) override;
    void OnLeave(vekEvent& event) override;
    void OnOpen(vekEvent& event) override;
    void OnClick() override;
    // 0 lets the click go on.
    virtual int32_t BeforeClick() { return 0; }
    virtual void OnEnterHook() {}
    virtual void OnLeaveHook() {}
    virtual void OnOpenHook() {}
    virtual SysBitmap* GetIcon() { return icon; }
    virtual void GetFrameStyle(int32_t& style);

    void SetPressedStyle(int32_t style) { pressedStyle = style; }
    void SetHotPressedStyle(int32_t style) { hotPressedStyle = style; }
    void SetNormalStyle(int32_t style) { normalStyle = style; }
    void SetHotStyle(int32_t style) { hotStyle = style; }
    // Each returns the previous value and redraws when the look changed.
    bool SetPressed(bool on);
    bool SetHot(bool on);
    SysBitmap* SetIcon(SysBitmap* newIcon);

    int32_t pressedStyle = 524;
    int32_t hotPressedStyle = 0;
    int32_t normalStyle = 1;
    int32_t hotStyle = 0;
    int16_t hot = 0;
    int16_t pressed = 0;
    SysBitmap* icon = nullptr;
    int32_t currentStyle = 1;

protected:
    void UpdateLook(SysBitmap* oldIcon);
};

// A button whose presses show as pressed.
class CommandBarPushButton : public CommandBarButton {
public:
    CommandBarPushButton(int32_t commandId, SysBitmap* icon, const char16_t* tipText, int32_t userValue,
                         int32_t width, int32_t height, int16_t reserved);
    void GetTypeName(String& text) override { text = String(u"PushButton"); }
    void OnMouseButton(vekEvent& event) override;
    void OnMouseMove(vekEvent& event) override;
    void OnLeaveHook() override { SetPressed(false); }
};

class CommandBar : public OwnerDrawControl {
public:
    CommandBar(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect);
    // Deletes the items, last to first.
    ~CommandBar() override;

    const char16_t* TipTextAt(int32_t x, int32_t y) override;
    void OnPaint(DialogBase* dialog, vekEvent& event) override;
    void OnMouseMove(DialogBase* dialog, vekEvent& event) override;
    void OnMouseButton(DialogBase* dialog, vekEvent& event) override;
    void OnOpen(DialogBase* dialog, vekEvent& event) override;
    void OnRectChangedExt(const IntRect& rect, int16_t mode, int16_t flags) override;
    void OnSizeChangedExt(int32_t width, int32_t height) override;
    // Double-click hooks of the bar; its own mouse handling does not call them.
    virtual void OnPrimaryDoubleClick(DialogBase*, vekEvent&) {}
    virtual void OnSecondaryDoubleClick(DialogBase*, vekEvent&) {}
    virtual void OnMiddleDoubleClick(DialogBase*, vekEvent&) {}

    // An index beyond the end appends; indexOut is the 1-based position.
    bool InsertItem(CommandBarItem* item, int32_t index, int32_t* indexOut);
    bool AddItem(CommandBarItem* item, int32_t* indexOut = nullptr) {
        return InsertItem(item, kCommandBarAppend, indexOut);
    }
    // Deletes the item.
    bool RemoveItem(CommandBarItem* item);
    void RemoveAll();
    CommandBarItem* FindById(int32_t commandId) const;
    // Negative values become 0.
    void SetSpacing(int32_t rowGap, int32_t columnGap, int32_t leftMargin, int32_t topMargin,
                    int32_t rightMargin, int32_t bottomMargin);
    void SetSpacing(int32_t gap, int32_t margin) { SetSpacing(gap, gap, margin, margin, margin, margin); }
    // Places the items in rows within the width.
    void Layout(int32_t width);
    // The size Layout would need at that width.
    void Measure(int32_t width, int32_t* widthOut, int32_t* heightOut) const;
    // The first item containing the point (scroll offsets added); indexOut is 1-based.
    CommandBarItem* HitTest(const IntPoint& point, bool pointInScreen, int32_t* indexOut = nullptr);
    void SetCapturedItem(CommandBarItem* item);
    CommandBarItem* CapturedItem() const { return mCaptured; }
    CommandBarItem* HotItem() const { return mHot; }
    int32_t Count() const { return static_cast<int32_t>(mItems.size()); }
    CommandBarItem* At(int32_t index) const { return mItems.at(index); }

    int32_t rowGap = 0;
    int32_t columnGap = 0;
    int32_t topMargin = 0;
    int32_t leftMargin = 0;
    int32_t bottomMargin = 0;
    int32_t rightMargin = 0;
    int32_t widest = 0;
    int32_t tallest = 0;
    int32_t narrowest = 9999;
    int32_t lowest = 9999;
    int32_t totalWidth = 0;
    int32_t totalHeight = 0;

private:
    void UpdateStatistics();
    void ReleaseCapture();

    std::vector<CommandBarItem*> mItems;
    CommandBarItem* mCaptured = nullptr;
    CommandBarItem* mHot = nullptr;
};
