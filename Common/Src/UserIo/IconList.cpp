// The icon list and the splitter bar.
#include "UserIo/IconList.h"

#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "UserIo/DialogBase.h"
#include "UserIo/RectOps.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>

// Lays out items in a grid, paints them and passes a press, drag and release to the item that was
// pressed; a splitter bar turns vertical drags into dialog events. ItemRects is the single source
// of the layout, used for painting, hit testing and the scroll height. It works in content pixels,
// so painting subtracts the vertical scroll offset and hit testing adds it. mDragged links the
// mouse handlers: a press sets it, moves go to it, and a release or RemoveAll clears it.
IconList::IconList(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect)
    : OwnerDrawControl(parent, id, flags, nullptr, rect) {
    ScrollFlags() |= kScrollVerticalWhenNeeded | kScrollNeverHorizontal;
}

IconList::~IconList() {
    RemoveAll();
}

// The list deletes what it holds, so an item may be added only once and must come from new. Null
// is ignored.
void IconList::AddItem(IconListItem* item) {
    if (!item)
        return;
    item->mList = this;
    mItems.push_back(item);
}

void IconList::RemoveAll() {
    // The dragged item is one of those deleted below; with null here, a later move or release does
    // nothing.
    mDragged = nullptr;
    for (IconListItem* item : mItems)
        delete item;
    mItems.clear();
}

void IconList::SetSpacing(int32_t gap, int32_t margin) {
    mGap = gap;
    mMargin = margin;
}

int32_t IconList::Columns() const {
    IntRect client;
    if (mItems.empty() || !GetClientRect(&client))
        return 1;
    // The first item's width stands for all, so items are expected to share one size.
    const int32_t width = mItems.front()->Width() + mGap;
    // The last column needs no gap after it, hence the added mGap. With width 32, gap 4 and margin
    // 6, a client 188 wide gives 180 / 36 = 5 columns. The result is at least 1, so ItemRects can
    // divide by it.
    return std::max(1, (client.right - client.left - 2 * mMargin + mGap) / std::max(1, width));
}

// Edges are inclusive. With 5 columns of 32 by 32 items and default spacing, index 7 is column 2,
// row 1: the picture runs from 78, 56 to 109, 87 and the label from y 88 to 101.
bool IconList::ItemRects(int32_t index, IntRect* picture, IntRect* label) const {
    if (index < 0 || index >= Count())
        return false;
    const IconListItem* item = mItems[size_t(index)];
    const int32_t columns = Columns();
    const int32_t left = mMargin + (index % columns) * (item->Width() + mGap);
    const int32_t top = mMargin + (index / columns) * (item->Height() + kLabelHeight + mGap);
    if (picture)
        *picture = IntRect{left, top, left + item->Width() - 1, top + item->Height() - 1};
    if (label)
        *label = IntRect{left, top + item->Height(), left + item->Width() - 1,
                         top + item->Height() + kLabelHeight - 1};
    return true;
}

IconListItem* IconList::ItemAtScreen(int32_t x, int32_t y) {
    IntPoint at{x, y};
    if (!ScreenToClient(at))
        return nullptr;
    at.y += GetVerticalOffset();
    for (int32_t i = 0; i < Count(); ++i) {
        IntRect picture, label;
        ItemRects(i, &picture, &label);
        // Picture and label form one target; a point in the gaps or margins hits nothing.
        if (at.x >= picture.left && at.x <= picture.right && at.y >= picture.top && at.y <= label.bottom)
            return mItems[size_t(i)];
    }
    return nullptr;
}

bool IconList::GetContentSize(ContentSize& size) {
    IntRect last;
    // An empty list asks for index -1 and gets false. Otherwise the last label's bottom plus the
    // margin is the height, for example 101 + 6 = 107.
    if (!ItemRects(Count() - 1, nullptr, &last))
        return false;
    IntRect client;
    GetClientRect(&client);
    size.contentWidth = client.right - client.left;
    size.contentHeight = last.bottom + mMargin;
    size.verticalLineStep = 20;
    size.horizontalLineStep = 10;
    return true;
}

void IconList::OnPaint(DialogBase*, vekEvent&) {
    IntRect client;
    if (!GetClientRect(&client))
        return;
    // The client's right and bottom lie one past the last pixel, while the rectangle filled here
    // is inclusive.
    FillBackground(IntRect{client.left, client.top, client.right - 1, client.bottom - 1});
    const int32_t dy = GetVerticalOffset();
    for (int32_t i = 0; i < Count(); ++i) {
        IntRect picture, label;
        ItemRects(i, &picture, &label);
        RectOffset(picture, 0, -dy);
        RectOffset(label, 0, -dy);
        // Items scrolled wholly out of view are neither drawn nor measured.
        if (label.bottom < client.top || picture.top > client.bottom)
            continue;
        mItems[size_t(i)]->Draw(picture);
        RgbColor black{0, 0, 0};
        SYS_SetColorRGB(black);
        String text = mItems[size_t(i)]->Label();
        // A label wider than its item would run into the next one: it is cut and ends in an ellipsis.
        const int32_t room = label.right - label.left + 1;
        int32_t height = 0;
        if (SYS_GetTextExtent(text, &height) > room) {
            String cut = text;
            // Drops one character at a time and measures with the ellipsis: "Window" is tried as
            // "Windo…", then "Wind…". If even one character with the ellipsis is too wide, the
            // first character is drawn alone.
            while (cut.Length() > 1) {
                cut = cut.Mid(0, cut.Length() - 1);
                String shown = cut;
                shown += u"\u2026";
                if (SYS_GetTextExtent(shown, &height) <= room) {
                    cut = shown;
                    break;
                }
            }
            text = cut;
        }
        SYS_DrawText((label.left + label.right) / 2, label.bottom - 2, text, 1);
    }
}

void IconList::OnMouseButton(DialogBase*, vekEvent& event) {
    event.handled = 1;
    if (event.state & kStatePrimaryPress) {
        mDragged = ItemAtScreen(event.x, event.y);
        if (mDragged) {
            mDragged->OnLeftPress(event);
            mDragged->OnHighlight();
        }
    } else if ((event.state & kStatePrimaryRelease) && mDragged) {
        IconListItem* item = mDragged;
        // The drag ends before the item is told, wherever the pointer is released. OnMouse must
        // not delete the item, because OnUnhighlight is still called on it.
        mDragged = nullptr;
        item->OnMouse(event);
        item->OnUnhighlight();
    }
}

void IconList::OnMouseMove(DialogBase*, vekEvent& event) {
    event.handled = 1;
    if (mDragged)
        mDragged->OnDrag(event);
}

const char16_t* IconList::TipTextAt(int32_t x, int32_t y) {
    IconListItem* item = ItemAtScreen(x, y);
    // The text belongs to the item's label, so the pointer must not be used after the item is
    // deleted.
    return item && !item->Label().IsEmpty() ? item->Label().Text() : nullptr;
}

SplitterEvent::SplitterEvent(int16_t reason, DialogControl* control, int32_t move)
    : vekEvent(reason, kGroupOwnerDraw, control), dy(move) {}

Splitter::Splitter(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect)
    : OwnerDrawControl(parent, id, flags, nullptr, rect) {}

void Splitter::OnPaint(DialogBase*, vekEvent&) {
    IntRect client;
    if (GetClientRect(&client))
        DrawBevelFrame(IntRect{client.left, client.top, client.right - 1, client.bottom - 1}, kBevelFilled);
}

void Splitter::OnMouseButton(DialogBase*, vekEvent& event) {
    event.handled = 1;
    // A mDragY of -1 means no drag; otherwise it is the pointer height up to which movement has
    // been handled.
    if (event.state & kStatePrimaryPress)
        mDragY = event.y;
    else if (event.state & kStatePrimaryRelease)
        mDragY = -1;
}

void Splitter::OnMouseMove(DialogBase* dialog, vekEvent& event) {
    event.handled = 1;
    if (mDragY < 0 || !dialog || event.y == mDragY)
        return;
    const int32_t dy = event.y - mDragY;
    SplitterEvent query(kEventSplitterQuery, this, dy);
    dialog->OnEvent(Id(), query);
    // A refused step is not lost: pressed at 100, a refused move to 108 leaves mDragY at 100, so a
    // move to 110 asks for 10. Since `allowed` starts at 0, a dialog that ignores the query also
    // refuses.
    if (!query.allowed)
        return;
    mDragY = event.y;
    SplitterEvent move(kEventSplitterMove, this, dy);
    dialog->OnEvent(Id(), move);
}
