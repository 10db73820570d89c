// The icon list: fixed-size items flowed left to right and top to bottom, each drawn by the item over
// a label, scrolled vertically, and dragged out by the pointer with the item answering the drag.
#pragma once

#include "Foundation/String.h"
#include "UserIo/OwnerDrawCC.h"
#include "UserIo/ToolkitEvents.h"

#include <cstdint>
#include <vector>

class IconList;

class IconListItem {
public:
    IconListItem(int32_t width, int32_t height, const char16_t* label)
        : mWidth(width), mHeight(height), mLabel(label) {}
    virtual ~IconListItem() = default;
    IconListItem(const IconListItem&) = delete;
    IconListItem& operator=(const IconListItem&) = delete;

    // Draws the picture into the rectangle (control pixels); the list draws the label under it.
    virtual void Draw(const IntRect&) {}
    // The pointer was released at the event's screen point after a drag (state kStatePrimaryRelease).
    virtual void OnMouse(vekEvent&) {}
    virtual void OnLeftPress(vekEvent& event) { event.handled = 1; }
    // The pointer moved to the event's screen point while the item is dragged.
    virtual void OnDrag(vekEvent&) {}
    // The drag starts and ends.
    virtual void OnHighlight() {}
    virtual void OnUnhighlight() {}

    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }
    const String& Label() const { return mLabel; }
    IconList* List() const { return mList; }

private:
    friend class IconList;
    int32_t mWidth, mHeight;
    String mLabel;
    IconList* mList = nullptr;
};

class IconList : public OwnerDrawControl {
public:
    IconList(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect);
    ~IconList() override;

    // Takes the item.
    void AddItem(IconListItem* item);
    void RemoveAll();
    int32_t Count() const { return static_cast<int32_t>(mItems.size()); }
    IconListItem* At(int32_t index) const { return mItems[size_t(index)]; }
    void SetSpacing(int32_t gap, int32_t margin);
    // The item's picture and label rectangles in content pixels (before scrolling); false out of range.
    bool ItemRects(int32_t index, IntRect* picture, IntRect* label) const;
    // The item under a screen point, or null.
    IconListItem* ItemAtScreen(int32_t x, int32_t y);

    void OnPaint(DialogBase* dialog, vekEvent& event) override;
    void OnMouseMove(DialogBase* dialog, vekEvent& event) override;
    void OnMouseButton(DialogBase* dialog, vekEvent& event) override;
    bool GetContentSize(ContentSize& size) override;
    const char16_t* TipTextAt(int32_t x, int32_t y) override;

private:
    static constexpr int32_t kLabelHeight = 14;
    int32_t Columns() const;

    std::vector<IconListItem*> mItems;
    int32_t mGap = 4;
    int32_t mMargin = 6;
    IconListItem* mDragged = nullptr;
};

// The splitter bar between two controls above and below it. A drag asks its dialog first (event 3840
// with the vertical move; the dialog refuses by leaving `allowed` 0) and then moves it (3841).
class SplitterEvent : public vekEvent {
public:
    SplitterEvent(int16_t reason, DialogControl* control, int32_t dy);
    int32_t dy = 0;
    int16_t allowed = 0;
};
constexpr int16_t kEventSplitterQuery = 3840;
constexpr int16_t kEventSplitterMove = 3841;

class Splitter : public OwnerDrawControl {
public:
    Splitter(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect);
    void OnPaint(DialogBase* dialog, vekEvent& event) override;
    void OnMouseMove(DialogBase* dialog, vekEvent& event) override;
    void OnMouseButton(DialogBase* dialog, vekEvent& event) override;

private:
    int32_t mDragY = -1;
};
