// The command bar and its items.
#include "UserIo/CommandBar.h"

#include "Foundation/Crc16.h"
#include "Foundation/Memory.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysImages.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/DialogBase.h"

#include <algorithm>

namespace {

// CRC-16 over the UTF-8 bytes of the name in upper case (high word) and in lower case (low word).
int32_t NameKey(const char16_t* name) {
    if (!name || !*name)
        return 0;
    auto hash = [name](int upper) {
        String text(name);
        text.SetCase(upper);
        char* bytes = text.ToUtf8(nullptr, -1);
        uint16_t reg = 0xFFFF;
        Crc16AddText(&reg, bytes, 1);
        MemFree(bytes);
        return reg;
    };
    return static_cast<int32_t>((static_cast<uint32_t>(hash(1)) << 16) | hash(0));
}

} // namespace

CommandBarEvent::CommandBarEvent(DialogControl* control_, int32_t commandId_, CommandBarItem* item_)
    : vekEvent(kEventCommandBarClick, kGroupCommandBar, control_), commandId(commandId_), item(item_) {}

// --- CommandBarItem ---

CommandBarItem::CommandBarItem(const char16_t* name, int32_t commandId_, int32_t width, int32_t height,
                               const char16_t* tipText_, int32_t userValue_, int16_t reserved_)
    : nameKey(NameKey(name)), reserved(reserved_), rect{0, 0, width, height}, commandId(commandId_),
      userValue(userValue_), tipText(tipText_ ? tipText_ : u"") {}

void CommandBarItem::SetCursor(vekEvent&) {
    SYS_SetCursorById(0);
}

void CommandBarItem::SetPosition(int32_t x, int32_t y) {
    if (x == rect.left && y == rect.top)
        return;
    Invalidate(true);
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    rect = IntRect{x, y, x + width, y + height};
    Invalidate(true);
}

bool CommandBarItem::Contains(const IntPoint& point, bool pointInScreen) const {
    IntPoint at = point;
    if (pointInScreen && (!bar || !bar->ScreenToClient(at)))
        return false;
    return at.x >= rect.left && at.x <= rect.right && at.y >= rect.top && at.y <= rect.bottom;
}

void CommandBarItem::Invalidate(bool erase) const {
    if (!bar)
        return;
    const int32_t dx = bar->GetHorizontalOffset();
    const int32_t dy = bar->GetVerticalOffset();
    bar->InvalidateRect(IntRect{rect.left - dx, rect.top - dy, rect.right - dx + 1, rect.bottom - dy + 1},
                        erase);
}

// --- CommandBarButton ---

CommandBarButton::CommandBarButton(const char16_t* name, int32_t commandId_, SysBitmap* icon_,
                                   const char16_t* tipText_, int32_t userValue_, int32_t width,
                                   int32_t height, int16_t reserved_)
    : CommandBarItem(name, commandId_, width, height, tipText_, userValue_, reserved_), icon(icon_) {}

void CommandBarButton::GetFrameStyle(int32_t& style) {
    if (pressed && hot)
        style = hotPressedStyle ? hotPressedStyle : pressedStyle;
    else if (pressed)
        style = pressedStyle;
    else if (hot)
        style = hotStyle ? hotStyle : normalStyle;
    else
        style = normalStyle;
}

void CommandBarButton::UpdateLook(SysBitmap* oldIcon) {
    const int32_t oldStyle = currentStyle;
    GetFrameStyle(currentStyle);
    if (oldStyle != currentStyle || oldIcon != icon)
        Invalidate(true);
}

bool CommandBarButton::SetPressed(bool on) {
    const bool old = pressed != 0;
    if (old != on) {
        pressed = on ? 1 : 0;
        UpdateLook(icon);
    }
    return old;
}

bool CommandBarButton::SetHot(bool on) {
    const bool old = hot != 0;
    if (old != on) {
        hot = on ? 1 : 0;
        UpdateLook(icon);
    }
    return old;
}

SysBitmap* CommandBarButton::SetIcon(SysBitmap* newIcon) {
    SysBitmap* old = icon;
    icon = newIcon;
    if (old != icon)
        Invalidate(true);
    return old;
}

void CommandBarButton::Paint(vekEvent&) {
    if (!bar)
        return;
    const int32_t dx = bar->GetHorizontalOffset();
    const int32_t dy = bar->GetVerticalOffset();
    IntRect inset{rect.left - dx + 3, rect.top - dy + 3, rect.right - dx - 3, rect.bottom - dy - 3};
    int32_t x = inset.left;
    int32_t y = inset.top;
    if (currentStyle != 0) {
        const uint32_t style = static_cast<uint32_t>(currentStyle);
        DrawControlFrame(inset, style, nullptr);
        // The sunken look moves the picture with the face.
        if (style & 0x8) {
            ++x;
            ++y;
        }
    }
    if (icon)
        SYS_DrawBitmapAlpha(icon, x, y);
}

void CommandBarButton::OnEnter(vekEvent&) {
    SetHot(true);
    OnEnterHook();
}

void CommandBarButton::OnLeave(vekEvent&) {
    SetHot(false);
    OnLeaveHook();
}

void CommandBarButton::OnOpen(vekEvent&) {
    icon = GetIcon();
    Invalidate(true);
    OnOpenHook();
}

void CommandBarButton::OnClick() {
    if (BeforeClick() != 0 || !bar)
        return;
    DialogBase* dialog = bar->GetParentDlg();
    if (!dialog)
        return;
    CommandBarEvent click(bar, commandId, this);
    click.sender = bar->Window();
    dialog->DispatchEvent(bar->Id(), click);
}

// --- CommandBarPushButton ---

CommandBarPushButton::CommandBarPushButton(int32_t commandId_, SysBitmap* icon_, const char16_t* tipText_,
                                           int32_t userValue_, int32_t width, int32_t height,
                                           int16_t reserved_)
    : CommandBarButton(u"vekCmdBarPushBtn", commandId_, icon_, tipText_, userValue_, width, height,
                       reserved_) {}

void CommandBarPushButton::OnMouseButton(vekEvent& event) {
    if (event.state & kInputPrimaryDown)
        SetPressed(true);
    else if (event.state & kInputPrimaryUp)
        SetPressed(false);
}

void CommandBarPushButton::OnMouseMove(vekEvent& event) {
    // Back over the pressed item before the release: it shows pressed again.
    if (captured && !pressed && Contains(IntPoint{event.x, event.y}, true))
        SetPressed(true);
}

// --- CommandBar ---

CommandBar::CommandBar(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect)
    : OwnerDrawControl(parent, id, flags, nullptr, rect) {
    RgbColor face;
    SYS_GetSystemColor(8, &face);
    SetBackgroundColor(face);
}

CommandBar::~CommandBar() {
    RemoveAll();
}

void CommandBar::UpdateStatistics() {
    widest = tallest = totalWidth = totalHeight = 0;
    narrowest = lowest = 9999;
    for (CommandBarItem* item : mItems) {
        const int32_t width = item->GetWidth();
        const int32_t height = item->GetHeight();
        widest = std::max(widest, width);
        tallest = std::max(tallest, height);
        narrowest = std::min(narrowest, width);
        lowest = std::min(lowest, height);
        totalWidth += width;
        totalHeight += height;
    }
}

bool CommandBar::InsertItem(CommandBarItem* item, int32_t index, int32_t* indexOut) {
    if (!item)
        return false;
    const int32_t at = index < 0 || index > Count() ? Count() : index;
    mItems.insert(mItems.begin() + at, item);
    item->bar = this;
    if (indexOut)
        *indexOut = at + 1;
    UpdateStatistics();
    return true;
}

bool CommandBar::RemoveItem(CommandBarItem* item) {
    const auto it = std::find(mItems.begin(), mItems.end(), item);
    if (it == mItems.end())
        return false;
    mItems.erase(it);
    if (mHot == item)
        mHot = nullptr;
    if (mCaptured == item)
        mCaptured = nullptr;
    delete item;
    UpdateStatistics();
    return true;
}

void CommandBar::RemoveAll() {
    mHot = nullptr;
    mCaptured = nullptr;
    while (!mItems.empty()) {
        CommandBarItem* last = mItems.back();
        mItems.pop_back();
        delete last;
    }
    UpdateStatistics();
}

CommandBarItem* CommandBar::FindById(int32_t commandId) const {
    for (CommandBarItem* item : mItems)
        if (item->commandId == commandId)
            return item;
    return nullptr;
}

void CommandBar::SetSpacing(int32_t newRowGap, int32_t newColumnGap, int32_t newLeftMargin,
                            int32_t newTopMargin, int32_t newRightMargin, int32_t newBottomMargin) {
    int32_t* const fields[] = {&rowGap, &columnGap, &leftMargin, &topMargin, &rightMargin, &bottomMargin};
    const int32_t values[] = {newRowGap,    newColumnGap,   newLeftMargin,
                              newTopMargin, newRightMargin, newBottomMargin};
    bool changed = false;
    for (int i = 0; i < 6; ++i) {
        const int32_t value = std::max(0, values[i]);
        changed = changed || *fields[i] != value;
        *fields[i] = value;
    }
    if (changed)
        Redraw(true);
}

void CommandBar::Layout(int32_t width) {
    IntRect client{0, 0, 0, 0};
    GetClientRect(&client);
    int32_t x = leftMargin + client.left;
    int32_t y = topMargin + client.top;
    int32_t rowHeight = 0;
    for (CommandBarItem* item : mItems) {
        const int32_t itemWidth = item->GetWidth();
        // The test applies to the first item too, which then starts one row gap lower.
        if (x + itemWidth > width) {
            x = leftMargin + client.left;
            y += rowHeight + rowGap;
            rowHeight = 0;
        }
        item->SetPosition(x, y);
        x += itemWidth + columnGap;
        rowHeight = std::max(rowHeight, item->GetHeight());
    }
}

void CommandBar::Measure(int32_t width, int32_t* widthOut, int32_t* heightOut) const {
    int32_t available = width - leftMargin - rightMargin;
    int16_t widestItem = 0;
    for (const CommandBarItem* item : mItems)
        widestItem = std::max<int16_t>(widestItem, static_cast<int16_t>(item->GetWidth()));
    if (widestItem > available)
        available = widestItem;
    int32_t measuredWidth = 0, measuredHeight = 0;
    int32_t rowWidth = 0, gap = 0, rowHeight = 0;
    for (const CommandBarItem* item : mItems) {
        const int16_t w = static_cast<int16_t>(item->GetWidth());
        const int16_t h = static_cast<int16_t>(item->GetHeight());
        if (available < rowWidth + gap + w + 1) {
            measuredHeight += rowGap;
            rowWidth = gap = rowHeight = 0;
        }
        if (h > rowHeight) {
            measuredHeight += h - rowHeight;
            rowHeight = h;
        }
        // Each item counts one pixel wider than it is.
        rowWidth += gap + w + 1;
        measuredWidth = std::max(measuredWidth, rowWidth);
        gap = columnGap;
    }
    if (widthOut)
        *widthOut = measuredWidth + leftMargin + rightMargin;
    if (heightOut)
        *heightOut = measuredHeight + topMargin + bottomMargin;
}

CommandBarItem* CommandBar::HitTest(const IntPoint& point, bool pointInScreen, int32_t* indexOut) {
    IntPoint at = point;
    if (pointInScreen && !ScreenToClient(at))
        return nullptr;
    at.x += GetHorizontalOffset();
    at.y += GetVerticalOffset();
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i]->Contains(at, false)) {
            if (indexOut)
                *indexOut = static_cast<int32_t>(i) + 1;
            return mItems[i];
        }
    }
    return nullptr;
}

void CommandBar::SetCapturedItem(CommandBarItem* item) {
    if (mCaptured == item)
        return;
    if (mCaptured)
        ReleaseCapture();
    mCaptured = item;
    if (item) {
        item->captured = 1;
        item->OnCaptured();
    }
}

void CommandBar::ReleaseCapture() {
    CommandBarItem* item = mCaptured;
    mCaptured = nullptr;
    if (item) {
        item->captured = 0;
        item->OnReleased();
    }
}

const char16_t* CommandBar::TipTextAt(int32_t x, int32_t y) {
    if (mCaptured)
        return nullptr;
    CommandBarItem* item = HitTest(IntPoint{x, y}, true);
    return item ? item->GetTipText() : nullptr;
}

void CommandBar::OnPaint(DialogBase*, vekEvent& event) {
    event.handled = 1;
    auto* paint = dynamic_cast<OwnerDrawEvent*>(&event);
    IntRect area;
    if (paint && !paint->paintRect.IsEmpty())
        area = paint->paintRect;
    else if (!GetClientRect(&area))
        return;
    area.left += GetHorizontalOffset();
    area.right += GetHorizontalOffset();
    area.top += GetVerticalOffset();
    area.bottom += GetVerticalOffset();
    for (CommandBarItem* item : mItems) {
        const IntRect& r = item->rect;
        if (r.right < area.left || r.left > area.right || r.bottom < area.top || r.top > area.bottom)
            continue;
        item->Paint(event);
        item->AfterPaint(event);
    }
}

void CommandBar::OnMouseMove(DialogBase*, vekEvent& event) {
    event.handled = 1;
    CommandBarItem* under = HitTest(IntPoint{event.x, event.y}, true);
    if (under != mHot) {
        CommandBarItem* old = mHot;
        mHot = under;
        if (old)
            old->OnLeave(event);
        if (under)
            under->OnEnter(event);
    }
    CommandBarItem* target = mCaptured ? mCaptured : under;
    if (!target) {
        SYS_SetCursorById(0);
        return;
    }
    if (event.state & kStateCursorQuery)
        target->SetCursor(event);
    target->OnMouseMove(event);
}

void CommandBar::OnMouseButton(DialogBase*, vekEvent& event) {
    event.handled = 1;
    CommandBarItem* under = HitTest(IntPoint{event.x, event.y}, true);
    CommandBarItem* receiver = under;
    bool click = false;
    if (mCaptured) {
        if (event.state & kInputPrimaryUp) {
            receiver = mCaptured;
            // Released over the pressed item: a click; anywhere else the click is cancelled.
            click = under == mCaptured;
            ReleaseCapture();
        }
    } else {
        if (!under)
            return;
        if ((event.state & kStatePrimaryPress) && !(event.state & kInputSecondaryDown)) {
            SetCapturedItem(under);
        }
    }
    if (!receiver)
        return;
    receiver->OnMouseButton(event);
    if (event.state & kStatePrimaryDouble)
        receiver->OnPrimaryDoubleClick(event);
    else if (event.state & kStateSecondaryDouble)
        receiver->OnSecondaryDoubleClick(event);
    else if (event.state & kStateMiddleDouble)
        receiver->OnMiddleDoubleClick(event);
    if (click)
        receiver->OnClick();
}

void CommandBar::OnOpen(DialogBase*, vekEvent& event) {
    for (CommandBarItem* item : mItems)
        item->OnOpen(event);
}

void CommandBar::OnRectChangedExt(const IntRect& rect, int16_t, int16_t) {
    Layout(rect.right - rect.left);
    Redraw(true);
}

void CommandBar::OnSizeChangedExt(int32_t width, int32_t) {
    Layout(width);
    Redraw(true);
}
