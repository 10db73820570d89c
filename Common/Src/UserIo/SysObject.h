// The toolkit's base objects: SysObject wraps a native window (kind, id, style, text and number
// access, geometry with change hooks); DialogControl is one that lives in a dialog; ValueControl
// keeps a list of items with optional data words and two bound variables.
#pragma once

#include "Foundation/String.h"
#include "Platform/SysControls.h"

#include <cstdint>
#include <vector>

class DialogBase;
class vekEvent;

// Style bits the toolkit reads on controls.
constexpr ControlFlags kStyleItemData = 0x4;             // value control: a data word per item
constexpr ControlFlags kStyleHoverTracking = 0x00400000; // the hover word follows the mouse
constexpr ControlFlags kStyleContainer = 0x00800000;
constexpr ControlFlags kStyleHosted = 0x01000000;
constexpr ControlFlags kStyleNumberEdit = 0x80000000;

// A precision, width or unit of SetDouble that asks for the control's own (the default where it has none).
constexpr int16_t kDefaultFormat = -99;

struct IntPoint {
    int32_t x = 0;
    int32_t y = 0;
};

class SysObject {
public:
    // The native window is made by the derived class through the platform layer and handed over here;
    // the object owns it.
    SysObject(SysObject* owner, int16_t kind, int32_t id, ControlFlags style, SysWindow* window);
    SysObject(const SysObject&) = delete;
    SysObject& operator=(const SysObject&) = delete;

    // Hooks of the geometry and visibility operations; the defaults change nothing and return 0.
    virtual int16_t OnGetRect(IntRect& rect, int16_t mode);
    virtual int16_t OnRectChanging(IntRect& rect, int16_t mode, int16_t flags);
    virtual void OnRectChanged(const IntRect& rect, int16_t mode, int16_t flags);
    virtual int16_t OnSizeChanging(int32_t& width, int32_t& height);
    virtual void OnSizeChanged(int32_t width, int32_t height);
    virtual int16_t OnMoving(IntPoint& point, int16_t mode);
    virtual void OnMoved(const IntPoint& point, int16_t mode);
    virtual void OnShow(bool show);
    virtual void OnEnable(bool enable);
    // Destroys the native window.
    virtual ~SysObject();
    virtual bool GetAngleFloat(float* value, int16_t a, int16_t b, int16_t c);
    // The text as degrees, minutes and seconds (or an expression).
    virtual bool GetAngle(double* value, int16_t a, int16_t b, int16_t c);
    // Resizes only for a positive size; both hooks run in any case.
    virtual bool SetSize(int32_t width, int32_t height);
    // -99 in precision, width or unit keeps the default (precision 0, width 16, unit 0).
    virtual bool SetFloat(float value, int16_t precision, int16_t width, int16_t unit);
    // With a unit, the value in that unit as a length; else a plain real without trailing zeros.
    virtual bool SetDouble(double value, int16_t precision, int16_t width, int16_t unit);
    virtual bool SetAngleFloat(float value, int16_t flags);
    virtual bool SetAngle(double value, int16_t flags);
    virtual bool GetFloat(float* value);
    // The text evaluated as an expression; false when it does not evaluate.
    virtual bool GetDouble(double* value);

    SysObject* Owner() const { return mOwner; }
    SysObject* Parent() const { return mParent; }
    int16_t Kind() const { return mKind; }
    int32_t Id() const { return mId; }
    ControlFlags Style() const { return mStyle; }
    SysWindow* Window() const { return mWindow; }

    // Sets the parent when it differs and both have native windows; the old parent, or null.
    SysObject* SetParent(SysObject* parent);
    ControlFlags HasFlag(ControlFlags mask) const { return mStyle & mask; }

    // Copies the old text into `old` (when given), then SetTextMarked.
    bool SetText(const char16_t* text, char16_t* old = nullptr, int32_t oldSize = 0);
    // Marks the text as set by the program (when marking is on), then sets it; a failure clears the mark.
    bool SetTextMarked(const char16_t* text);
    bool SetTextLong(int32_t value);
    bool SetTextULong(uint32_t value);
    bool SetTextShort(int16_t value);
    bool SetTextUShort(uint16_t value);
    // The text's length, or -1 without a window.
    int32_t GetText(String& text) const;
    int16_t SetMarkProgramText(int16_t on);
    int16_t GetTextChangedFlag() const { return mTextSetByProgram; }
    void ClearTextChangedFlag() { mTextSetByProgram = 0; }

    bool GetLong(int32_t* value);
    // A negative value fails unless allowed; then its magnitude is returned and `negative` set.
    bool GetULong(uint32_t* value, bool allowNegative = false, bool* negative = nullptr);
    bool GetByte(uint8_t* value);
    bool GetShort(int16_t* value);
    bool GetUShort(uint16_t* value);
    bool IsValidNumber(bool allowEmpty);

    bool Show(bool show);
    bool Enable(bool enable);
    bool Disable() { return Enable(false); }
    bool IsVisible() const;
    bool SetFocus();
    bool Redraw(bool erase);
    bool SetRedraw(bool on);
    bool MoveTo(const IntPoint& point, int16_t mode);
    bool MoveBy(int32_t dx, int32_t dy);
    bool SetRect(const IntRect& rect, int16_t mode, int16_t flags);
    // Mode 1 in the dialog's coordinates, 0 on the screen.
    bool GetRect(IntRect* rect, int16_t mode);

    bool InvalidateRect(const IntRect& rect, bool erase);
    bool ScreenToClient(IntPoint& point);
    bool ClientToScreen(IntPoint& point);
    bool RectToClient(IntRect& rect);
    bool RectToScreen(IntRect& rect);
    // 0 top, 1 bottom.
    bool SetZOrder(int16_t where);
    // The new font replaces the owned one, which is deleted when it differs; false for none.
    bool SetFont(SysFont* font);
    bool SetFontByName(const char16_t* face, int32_t height, int16_t style);
    // The face of font-list entry `index` at `height` pixels with the style bits of SetFontByName.
    bool SetFontByMetrics(int32_t index, int32_t height, int16_t style);

    void SetHoverState(int16_t on) { mHover = on; }
    int16_t GetHoverState() const { return mHover; }

protected:
    SysObject* mOwner = nullptr;
    SysObject* mParent = nullptr;
    int16_t mKind = 0;
    int32_t mId = -1;
    ControlFlags mStyle = 0;
    SysWindow* mWindow = nullptr;
    int16_t mMarkProgramText = 1;
    int16_t mTextSetByProgram = 0;
    int16_t mHover = 0;
    SysFont* mFont = nullptr;
};

// The owner's native window, null without an owner.
inline SysWindow* OwnerWindow(SysObject* owner) {
    return owner ? owner->Window() : nullptr;
}

class DialogControl : public SysObject {
public:
    DialogControl(SysObject* owner, int16_t kind, int32_t id, ControlFlags style, SysWindow* window);
    // A control created inside a host object: adds the hosted style.
    struct Hosted {};
    DialogControl(Hosted, SysObject* host, int16_t kind, int32_t id, ControlFlags style, SysWindow* window);
    ~DialogControl() override = default;

    // The control's own share of an event, before the dialog's handling.
    virtual void OnControlEvent(DialogBase* dialog, vekEvent& event);
    // Stores a copy of the text and the key; an empty text clears both.
    virtual void SetTipText(const char16_t* text, int32_t key);
    virtual const char16_t* TipTextAt(int32_t x, int32_t y);
    virtual void TipOffset(int32_t* dx, int32_t* dy);
    virtual void Refresh() {}
    virtual void SetVisible(bool show) { Show(show); }
    virtual void Reset() {}
    // The host of a hosted control, else null.
    virtual SysObject* GetHost();

    // The dialog that dispatches this control's events: the owner of the outermost host.
    DialogBase* GetParentDlg();
    // The text of TipTextAt, or the stored text; copied into `buffer` when one is given.
    const char16_t* GetTipText(int32_t x, int32_t y, char16_t* buffer, int32_t size);
    void GetTipOffset(int32_t* dx, int32_t* dy);
    int32_t TipKey() const { return mTipKey; }
    const String& StoredTipText() const { return mTipText; }

protected:
    int32_t mTipKey = 0;
    String mTipText;
};

// Sends an event for the control to its dialog, with the control's window as sender; false without one.
bool SendControlEvent(DialogControl* control, vekEvent& event);

class ValueControl : public DialogControl {
public:
    using DialogControl::DialogControl;

    // The native list; the base has none and answers 0.
    virtual bool NativeAddItem(const char16_t* text);
    virtual bool NativeInsertItem(int32_t index, const char16_t* text);
    virtual bool NativeSelectText(const char16_t* text);
    virtual bool NativeSelectIndex(int32_t index);
    virtual bool NativeGetSelectedText(String& text);
    virtual bool NativeGetSelection(int32_t* index, String* text);
    virtual bool NativeRemoveItem(int32_t index);
    virtual bool NativeRemoveAll();

    // With the data style the data list stays parallel to the items.
    bool InsertItem(int32_t index, const char16_t* text, int32_t data);
    bool AddItem(const char16_t* text, int32_t data) { return InsertItem(-1, text, data); }
    bool RemoveItem(int32_t index);
    bool RemoveAll();
    int32_t* BindIndex(int32_t* variable);
    int32_t* BindData(int32_t* variable);
    bool GetItemData(int32_t index, int32_t* data) const;
    // The first index after `start` whose data equals `data`; -1 when none.
    int32_t FindItemData(int32_t data, int32_t start = -1) const;
    bool SelectByData(int32_t data);
    bool GetSelectedData(int32_t* data);
    // Selects the bound value when the dialog opens; follows selection changes into the variables.
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

protected:
    std::vector<int32_t> mItemData;
    int32_t* mBoundIndex = nullptr;
    int32_t* mBoundData = nullptr;
};
