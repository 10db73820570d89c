// The toolkit's base objects over their native windows.
#include "UserIo/SysObject.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/NumberText.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "Tools/Calculator.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>
#include <cstring>

namespace {

// Whether angles show as plain decimal degrees ("DisplayDecimalAngles", on before the preferences exist).
bool DecimalAngles() {
    return !gPrefsManager || !gPrefsManager->unitsGroup || gPrefsManager->unitsGroup->decimalAngles != 0;
}

} // namespace

// The owner is stored whatever it is, but the parent is set only when SetParent accepts it. An
// object whose owner has no native window therefore has an Owner() and a null Parent(). The window
// is stored in the initializer list because SetParent tests it.
SysObject::SysObject(SysObject* owner, int16_t kind, int32_t id, ControlFlags style, SysWindow* window)
    : mOwner(owner), mKind(kind), mId(id), mStyle(style), mWindow(window) {
    mMarkProgramText = 1;
    SetParent(owner);
}

SysObject::~SysObject() {
    SYS_DeleteFont(mFont);
    // Dialog windows and controls are torn down by different platform calls, and the kind given at
    // construction picks between them.
    if (mKind == kKindDialog)
        SYS_DestroyDialogWindow(mWindow);
    else
        SYS_DestroyControl(mWindow);
}

// The callers here ignore what the changing hooks return. An override influences an operation by
// editing the argument it gets by reference.
int16_t SysObject::OnGetRect(IntRect&, int16_t) {
    return 0;
}
int16_t SysObject::OnRectChanging(IntRect&, int16_t, int16_t) {
    return 0;
}
void SysObject::OnRectChanged(const IntRect&, int16_t, int16_t) {}
int16_t SysObject::OnSizeChanging(int32_t&, int32_t&) {
    return 0;
}
void SysObject::OnSizeChanged(int32_t, int32_t) {}
int16_t SysObject::OnMoving(IntPoint&, int16_t) {
    return 0;
}
void SysObject::OnMoved(const IntPoint&, int16_t) {}
void SysObject::OnShow(bool) {}
void SysObject::OnEnable(bool) {}

SysObject* SysObject::SetParent(SysObject* parent) {
    // A null parent is refused, so a parent can be replaced but not removed. A null result can
    // mean either a refusal or that there was no parent before.
    if (!parent || parent == mParent || !parent->mWindow || !mWindow)
        return nullptr;
    SysObject* old = mParent;
    mParent = parent;
    return old;
}

bool SysObject::SetText(const char16_t* text, char16_t* old, int32_t oldSize) {
    if (!mWindow)
        return false;
    // The old text has to be read before SetTextMarked overwrites it.
    if (old && oldSize > 0)
        SYS_GetWindowText(mWindow, old, oldSize);
    return SetTextMarked(text);
}

bool SysObject::SetTextMarked(const char16_t* text) {
    if (!mWindow)
        return false;
    // The same text again brings no change notification to take the mark off, and the user's first edit
    // would then be taken for the program's.
    String shown;
    // A null text counts as empty, and a text that cannot be read counts as different. The mark
    // goes up before the window is changed, so that a notification arriving during the call
    // already finds it.
    if (GetText(shown) < 0 || !(shown == (text ? text : u"")))
        mTextSetByProgram = mMarkProgramText;
    if (!SYS_SetWindowText(mWindow, text ? text : u"")) {
        // A failed call changes no text, so a mark left standing would be spent on the user's next
        // edit.
        mTextSetByProgram = 0;
        return false;
    }
    return true;
}

bool SysObject::SetTextLong(int32_t value) {
    String text;
    text.Format(u"%ld", value);
    return SetTextMarked(text.Text());
}

bool SysObject::SetTextULong(uint32_t value) {
    String text;
    text.Format(u"%lu", value);
    return SetTextMarked(text.Text());
}

bool SysObject::SetTextShort(int16_t value) {
    return SetTextLong(value);
}

bool SysObject::SetTextUShort(uint16_t value) {
    return SetTextULong(value);
}

// An empty text gives 0, so callers test for a negative result to recognise failure.
int32_t SysObject::GetText(String& text) const {
    if (!mWindow || !SYS_GetWindowString(mWindow, text))
        return -1;
    return text.Length();
}

// Returns the previous setting so that a caller can restore it. While marking is off,
// SetTextMarked writes 0 into the mark for a differing text, which also clears an earlier mark.
int16_t SysObject::SetMarkProgramText(int16_t on) {
    int16_t old = mMarkProgramText;
    mMarkProgramText = on;
    return old;
}

bool SysObject::GetFloat(float* value) {
    double real = 0;
    if (!value || !GetDouble(&real))
        return false;
    *value = static_cast<float>(real);
    return true;
}

// GetFloat, GetLong and GetULong read through this virtual method, and the byte and short readers
// through the latter two. An override here changes what all of them return.
bool SysObject::GetDouble(double* value) {
    String text;
    if (!value || GetText(text) < 0)
        return false;
    return EvaluateExpression(text.Text(), value, -1);
}

// The three extra arguments are only passed on; the base GetAngle ignores them, but an override
// may use them.
bool SysObject::GetAngleFloat(float* value, int16_t a, int16_t b, int16_t c) {
    double real = 0;
    if (!value || !GetAngle(&real, a, b, c))
        return false;
    *value = static_cast<float>(real);
    return true;
}

bool SysObject::GetAngle(double* value, int16_t, int16_t, int16_t) {
    String text;
    if (!value || GetText(text) < 0)
        return false;
    // The null pointers stand for the separate parts of the angle, which are not wanted here; only
    // the combined value is.
    return ParseAngleDMS(text, value, nullptr, nullptr, nullptr) != 0;
}

// The -99 marker is resolved here, so an override of SetDouble gets 0, 16 and 0 from this path
// instead of the marker.
bool SysObject::SetFloat(float value, int16_t precision, int16_t width, int16_t unit) {
    return SetDouble(value, precision == kDefaultFormat ? 0 : precision, width == kDefaultFormat ? 16 : width,
                     unit == kDefaultFormat ? 0 : unit);
}

// The base ignores the width. A non-zero unit selects length formatting, and unit 0 a plain real.
bool SysObject::SetDouble(double value, int16_t precision, int16_t, int16_t unit) {
    if (!mWindow)
        return false;
    if (precision == kDefaultFormat)
        precision = 0;
    if (unit == kDefaultFormat)
        unit = 0;
    String text;
    // FormatLength takes inches, so the value is first converted from its unit and then written
    // out in that same unit.
    if (unit != 0) {
        // The length formatter's own default precision is -1, not 0 decimals.
        FormatLength(UnitToInches(value, unit), unit, 0, 0, precision == 0 ? -1 : precision, text, true);
        text.Trim();
    } else {
        FormatReal(value, &text, 1, precision);
        // Trailing zeros go, and a point left alone with them; in "2.12e-20" they belong to the exponent.
        if (text.Find(u'.') >= 0 && text.Find(u'e') < 0 && text.Find(u'E') < 0) {
            // "12.500" becomes "12.5", while "3.000" becomes "3." and then "3", which is why the
            // zeros go before the point. The test for a point keeps "100" from shrinking to "1".
            text.TrimRightChars(u"0");
            text.TrimRightChars(u".");
        }
    }
    return SetTextMarked(text.Text());
}

bool SysObject::SetAngleFloat(float value, int16_t flags) {
    return SetAngle(value, flags);
}

bool SysObject::SetAngle(double value, int16_t flags) {
    if (!mWindow)
        return false;
    String text;
    // The preference is read on each call, so a change shows the next time an angle is set. In
    // decimal form only bit 0x4 of the flags counts, and it asks for trailing zeros to be dropped;
    // the other form hands all the flags to its formatter.
    if (DecimalAngles()) {
        FormatReal(value, &text, 1, 0);
        if ((flags & 0x4) && text.Find(u'.') >= 0) {
            text.TrimRightChars(u"0");
            text.TrimRightChars(u".");
        }
    } else {
        FormatAngleDMS(value, &text, flags);
    }
    return SetTextMarked(text.Text());
}

// The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2. On failure the caller's
// variable keeps its value.
bool SysObject::GetLong(int32_t* value) {
    double real = 0;
    if (!value || !GetDouble(&real))
        return false;
    *value = static_cast<int32_t>(std::trunc(real));
    return true;
}

bool SysObject::GetULong(uint32_t* value, bool allowNegative, bool* negative) {
    double real = 0;
    if (!value || !GetDouble(&real))
        return false;
    // The flag is written only once the text has been read, so after unreadable text it still
    // holds the caller's old value.
    if (negative)
        *negative = false;
    // With negatives allowed, "-7" stores 7 and sets the flag. Otherwise the call fails and the
    // value is left alone.
    if (real < 0) {
        if (!allowNegative)
            return false;
        real = -real;
        if (negative)
            *negative = true;
    }
    *value = static_cast<uint32_t>(real);
    return true;
}

// A negative text fails, because GetULong is called with its default of not allowing one. A larger
// number keeps its low eight bits, so 300 is returned as 44.
bool SysObject::GetByte(uint8_t* value) {
    uint32_t number = 0;
    if (!value || !GetULong(&number))
        return false;
    *value = static_cast<uint8_t>(number);
    return true;
}

bool SysObject::GetShort(int16_t* value) {
    int32_t number = 0;
    if (!value || !GetLong(&number))
        return false;
    *value = static_cast<int16_t>(number);
    return true;
}

bool SysObject::GetUShort(uint16_t* value) {
    uint32_t number = 0;
    if (!value || !GetULong(&number))
        return false;
    *value = static_cast<uint16_t>(number);
    return true;
}

bool SysObject::IsValidNumber(bool allowEmpty) {
    String text;
    if (GetText(text) < 0)
        return false;
    // Only a text of length zero counts as empty; one made of blanks still goes to the evaluator.
    if (allowEmpty && text.Length() == 0)
        return true;
    double value = 0;
    return EvaluateExpression(text.Text(), &value, -1);
}

// The hook runs after the native call. The result says that there was a window, not that the
// visibility changed.
bool SysObject::Show(bool show) {
    if (!mWindow)
        return false;
    SYS_ShowWindow(mWindow, show);
    OnShow(show);
    return true;
}

bool SysObject::Enable(bool enable) {
    if (!mWindow)
        return false;
    SYS_EnableWindow(mWindow, enable);
    OnEnable(enable);
    return true;
}

bool SysObject::IsVisible() const {
    return SYS_IsWindowVisible(mWindow);
}

bool SysObject::SetFocus() {
    return SYS_SetFocus(mWindow);
}

bool SysObject::Redraw(bool erase) {
    return SYS_Redraw(mWindow, erase);
}

bool SysObject::SetRedraw(bool on) {
    return SYS_SetRedraw(mWindow, on);
}

bool SysObject::MoveTo(const IntPoint& point, int16_t mode) {
    if (!mWindow)
        return false;
    // The hook edits a copy, so an override can adjust the target without touching the caller's
    // point. OnMoved then gets the adjusted point, and it runs even when the native move failed.
    IntPoint copy = point;
    OnMoving(copy, mode);
    bool moved = SYS_MoveControl(mWindow, copy.x, copy.y);
    OnMoved(copy, mode);
    return moved;
}

// Mode 1 reads the position in the dialog's coordinates. A control at left 10 moved by 5 is sent
// to 15, and the move still passes through the MoveTo hooks.
bool SysObject::MoveBy(int32_t dx, int32_t dy) {
    IntRect rect;
    if (!GetRect(&rect, 1))
        return false;
    return MoveTo(IntPoint{rect.left + dx, rect.top + dy}, 1);
}

bool SysObject::SetSize(int32_t width, int32_t height) {
    if (!mWindow)
        return false;
    // The hook comes before the size test, so it can clamp a size or turn an unusable one into a
    // positive one.
    OnSizeChanging(width, height);
    bool sized = width > 0 && height > 0 && SYS_SizeControl(mWindow, width, height);
    OnSizeChanged(width, height);
    return sized;
}

bool SysObject::SetRect(const IntRect& rect, int16_t mode, int16_t flags) {
    if (!mWindow)
        return false;
    // As in MoveTo, the hooks work on a copy, and the second one sees the rectangle that was
    // actually requested from the platform.
    IntRect copy = rect;
    OnRectChanging(copy, mode, flags);
    bool set = SYS_SetWindowRect(mWindow, copy);
    OnRectChanged(copy, mode, flags);
    return set;
}

bool SysObject::GetRect(IntRect* rect, int16_t mode) {
    if (!rect || !SYS_GetControlRect(mWindow, rect, mode == 1))
        return false;
    // The hook runs only after a successful native read and may still change what the caller
    // receives.
    OnGetRect(*rect, mode);
    return true;
}

bool SysObject::InvalidateRect(const IntRect& rect, bool erase) {
    return SYS_InvalidateRect(mWindow, rect, erase);
}

bool SysObject::ScreenToClient(IntPoint& point) {
    // A null window stands for the screen in the mapping calls; swapping the two window arguments
    // reverses the direction.
    return mWindow && SYS_MapPoint(&point.x, &point.y, nullptr, mWindow);
}

bool SysObject::ClientToScreen(IntPoint& point) {
    return mWindow && SYS_MapPoint(&point.x, &point.y, mWindow, nullptr);
}

bool SysObject::RectToClient(IntRect& rect) {
    return mWindow && SYS_MapRect(&rect, nullptr, mWindow);
}

bool SysObject::RectToScreen(IntRect& rect) {
    return mWindow && SYS_MapRect(&rect, mWindow, nullptr);
}

bool SysObject::SetZOrder(int16_t where) {
    return SYS_SetZOrder(mWindow, where == 0);
}

// On success the object takes ownership of the font. The window is switched first and the old font
// deleted afterwards, so the window is not left using a deleted font. On failure the font held so
// far stays.
bool SysObject::SetFont(SysFont* font) {
    if (!font || !SYS_SetWindowFontObject(mWindow, font))
        return false;
    // Setting the same font again must not delete it, since it is still in use.
    if (font != mFont) {
        SYS_DeleteFont(mFont);
        mFont = font;
    }
    return true;
}

// The platform call returns the font it made. SetFont turns a null one into false and otherwise
// takes ownership of it.
bool SysObject::SetFontByName(const char16_t* face, int32_t height, int16_t style) {
    return SetFont(SYS_SetWindowFont(mWindow, face, height, style));
}

bool SysObject::SetFontByMetrics(int32_t index, int32_t height, int16_t style) {
    return SetFont(SYS_SetWindowFontByIndex(mWindow, index, height, style));
}

DialogControl::DialogControl(SysObject* owner, int16_t kind, int32_t id, ControlFlags style,
                             SysWindow* window)
    : SysObject(owner, kind, id, style, window) {}

// The host is stored as the owner, and the added style bit is what lets GetHost tell it from an
// owning dialog.
DialogControl::DialogControl(Hosted, SysObject* host, int16_t kind, int32_t id, ControlFlags style,
                             SysWindow* window)
    : SysObject(host, kind, id, style | kStyleHosted, window) {}

void DialogControl::OnControlEvent(DialogBase*, vekEvent&) {}

void DialogControl::SetTipText(const char16_t* text, int32_t key) {
    // Text and key are cleared together so that no key outlives the text it came with.
    if (!text || !*text) {
        mTipText.FreeBuffer();
        mTipKey = 0;
        return;
    }
    mTipText = text;
    mTipKey = key;
}

const char16_t* DialogControl::TipTextAt(int32_t, int32_t) {
    return nullptr;
}

void DialogControl::TipOffset(int32_t*, int32_t*) {}

SysObject* DialogControl::GetHost() {
    return HasFlag(kStyleHosted) ? mOwner : nullptr;
}

// For a button hosted in a panel that a dialog owns, the walk goes from button to panel, stops
// there because the panel has no host, and returns the panel's owner. The result is null if that
// owner is no dialog.
DialogBase* DialogControl::GetParentDlg() {
    SysObject* last = this;
    // The bound ends the walk even if hosts refer to each other in a circle.
    for (int depth = 0; depth < 64; ++depth) {
        auto* control = dynamic_cast<DialogControl*>(last);
        SysObject* host = control ? control->GetHost() : nullptr;
        if (!host || host == last)
            break;
        last = host;
    }
    return dynamic_cast<DialogBase*>(last->Owner());
}

// The result points to the full text even when the buffer holds a shortened copy. Stored text
// belongs to the control, so the pointer must not be kept across a SetTipText.
const char16_t* DialogControl::GetTipText(int32_t x, int32_t y, char16_t* buffer, int32_t size) {
    const char16_t* text = TipTextAt(x, y);
    if (!text)
        text = mTipText.Length() > 0 ? mTipText.Text() : nullptr;
    if (text && buffer && size > 0) {
        int32_t n = 0;
        // One place is kept for the terminator: with size 4, "Hello" is copied as "Hel".
        for (; n + 1 < size && text[n]; ++n)
            buffer[n] = text[n];
        buffer[n] = 0;
    }
    return text;
}

void DialogControl::GetTipOffset(int32_t* dx, int32_t* dy) {
    if (dx)
        *dx = 0;
    if (dy)
        *dy = 0;
    // The offsets are zeroed first because the base TipOffset leaves them untouched.
    TipOffset(dx, dy);
}

// True means that a dialog was found and the event dispatched, not that anything handled it. The
// event is passed by reference, so the caller can see changes made to it.
bool SendControlEvent(DialogControl* control, vekEvent& event) {
    DialogBase* dialog = control ? control->GetParentDlg() : nullptr;
    if (!dialog)
        return false;
    event.sender = control->Window();
    dialog->DispatchEvent(control->Id(), event);
    return true;
}

// These defaults report failure, so InsertItem, RemoveItem and RemoveAll stop before touching the
// data words unless a derived class supplies a native list.
bool ValueControl::NativeAddItem(const char16_t*) {
    return false;
}
bool ValueControl::NativeInsertItem(int32_t, const char16_t*) {
    return false;
}
bool ValueControl::NativeSelectText(const char16_t*) {
    return false;
}
bool ValueControl::NativeSelectIndex(int32_t) {
    return false;
}
bool ValueControl::NativeGetSelectedText(String&) {
    return false;
}
bool ValueControl::NativeGetSelection(int32_t*, String*) {
    return false;
}
bool ValueControl::NativeRemoveItem(int32_t) {
    return false;
}
bool ValueControl::NativeRemoveAll() {
    return false;
}

bool ValueControl::InsertItem(int32_t index, const char16_t* text, int32_t data) {
    // The native list goes first, so a refused item leaves no stray data word.
    if (!NativeInsertItem(index, text))
        return false;
    if (HasFlag(kStyleItemData)) {
        // With three items, index 1 moves the later words up, while -1 or 3 appends. A native list
        // that placed the item elsewhere would put the two out of step.
        if (index >= 0 && index < static_cast<int32_t>(mItemData.size()))
            mItemData.insert(mItemData.begin() + index, data);
        else
            mItemData.push_back(data);
    }
    return true;
}

bool ValueControl::RemoveItem(int32_t index) {
    if (!NativeRemoveItem(index))
        return false;
    if (HasFlag(kStyleItemData) && index >= 0 && index < static_cast<int32_t>(mItemData.size()))
        mItemData.erase(mItemData.begin() + index);
    return true;
}

bool ValueControl::RemoveAll() {
    if (!NativeRemoveAll())
        return false;
    if (HasFlag(kStyleItemData))
        mItemData.clear();
    return true;
}

// Only the pointer is kept, so the variable must outlive the binding. Null unbinds, and the old
// pointer is returned so that it can be restored.
int32_t* ValueControl::BindIndex(int32_t* variable) {
    int32_t* old = mBoundIndex;
    mBoundIndex = variable;
    return old;
}

int32_t* ValueControl::BindData(int32_t* variable) {
    int32_t* old = mBoundData;
    mBoundData = variable;
    return old;
}

bool ValueControl::GetItemData(int32_t index, int32_t* data) const {
    if (!data || !HasFlag(kStyleItemData) || index < 0 || index >= static_cast<int32_t>(mItemData.size()))
        return false;
    *data = mItemData[static_cast<size_t>(index)];
    return true;
}

int32_t ValueControl::FindItemData(int32_t data, int32_t start) const {
    // The search begins after `start`: -1 begins at 0 and 2 begins at 3. Passing the last hit back
    // in finds the next duplicate.
    for (int32_t i = start < -1 ? 0 : start + 1; i < static_cast<int32_t>(mItemData.size()); ++i)
        if (mItemData[static_cast<size_t>(i)] == data)
            return i;
    return -1;
}

// When several items carry the same word, the first one is selected.
bool ValueControl::SelectByData(int32_t data) {
    int32_t index = FindItemData(data);
    return index >= 0 && NativeSelectIndex(index);
}

bool ValueControl::GetSelectedData(int32_t* data) {
    // Starting at -1 makes GetItemData fail if the native call succeeds without giving an index.
    int32_t index = -1;
    return NativeGetSelection(&index, nullptr) && GetItemData(index, data);
}

void ValueControl::OnControlEvent(DialogBase*, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        // The data binding goes first. If no item carries the bound word, the bound index is tried
        // instead.
        if (HasFlag(kStyleItemData) && mBoundData && SelectByData(*mBoundData))
            return;
        // An index the native list refuses falls back to the first item; the bound variable is not
        // rewritten here.
        if (mBoundIndex && !NativeSelectIndex(*mBoundIndex))
            NativeSelectIndex(0);
        return;
    }
    if (event.group == kGroupList && event.reason == kEventListSelChange) {
        // Group and reason do not prove the event's type, so the cast is checked before the list
        // fields are read.
        auto* list = dynamic_cast<ListEvent*>(&event);
        if (!list)
            return;
        // Each variable is written only when the event carries that value; otherwise it keeps what
        // it had.
        if (list->hasIndex && mBoundIndex)
            *mBoundIndex = list->index;
        if (list->hasData && mBoundData)
            *mBoundData = list->data;
    }
}
