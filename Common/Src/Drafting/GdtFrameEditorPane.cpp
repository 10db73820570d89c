// The frame page of the Feature Control dialog: the frame kind with its painted pictures, and for each
// of the two rows the characteristic, diameter, tolerance with its unit basis, modifiers, projected zone
// and datums; the unit basis and the datums are edited in their own small dialogs.
#include "Drafting/GdtFramePanes.h"

#include "Drafting/DatumReferenceDialog.h"
#include "Drafting/UnitBasisDialog.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysControls.h"
#include "Platform/SysCursors.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFonts.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Builds and runs the page that edits one feature control frame held in mFrame. RefreshAll loads
// the controls from the frame, and Validate stores the combos and numbers of the rows in use back
// into it. The frame kind, the projected zone, the unit basis and the datums go into the frame at
// once, while the user works. After a change of kind LayoutRows must run, and after a change of
// projected zone EnableProjectedHeights, since both take their answer from the frame and not from
// the controls.
constexpr int32_t kPaneId = 200;
constexpr int32_t kNoFrame = 304;
constexpr int32_t kOneRow = 305;
constexpr int32_t kOneRowPicture = 306;
constexpr int32_t kTwoRows = 307;
constexpr int32_t kTwoRowsPicture = 308;
constexpr int32_t kComposite = 309;
constexpr int32_t kCompositePicture = 310;
// From here on an id belongs to the first row and id + 1 to the second, which is why the bases are
// two apart: 311 and 312 are the two characteristic combos. A new control per row needs a free
// pair, because the code finds its row by adding or subtracting 0 or 1.
constexpr int32_t kCharacteristic = 311;
constexpr int32_t kDiameter = 313;
constexpr int32_t kTolerance = 315;
constexpr int32_t kUnitBasis = 317;
constexpr int32_t kMaterial = 319;
constexpr int32_t kZone = 321;
constexpr int32_t kProjected = 323;
constexpr int32_t kHeight = 325;
constexpr int32_t kDatums = 327;
constexpr ControlFlags kToolWindow = 0x4000001;
constexpr ControlFlags kToolWindowWithClose = 0xc000001;
constexpr int32_t kPopupCursor = 123;
constexpr int32_t kComboDepth = 300;
constexpr int32_t kSymbolFontSize = 18;
const uint32_t kBlack = SysColorValue(0, 0, 0);

// The pointer on the screen, where the small dialogs open.
IntPoint Pointer() {
    int16_t x = 0, y = 0;
    SYS_GetCursorPos(&x, &y, nullptr, nullptr);
    return IntPoint{x, y};
}

// Marks whatever event it gets as handled, and sets the popup cursor when a mouse move asks for
// one. OnEvent passes it the events of the unit basis and datum buttons that are neither a draw
// nor a click.
void PointerCursorQuery(vekEvent& event) {
    if (event.reason == kEventMouseMove && (event.state & kStateCursorQuery)) {
        SYS_SetCursor(nullptr);
        SYS_SetCursorById(kPopupCursor);
    }
    event.handled = 1;
}

} // namespace

// --- Combos ---

GdtSymbolCombo::GdtSymbolCombo(SysObject* owner, int32_t id, const IntRect& rect,
                               std::initializer_list<int> symbols)
    : ComboBox(owner, id, 0, rect, GdtFontName().Text(), kSymbolFontSize, 1) {
    AddItem(u"", -1);
    // Codes are positions in the list, not symbol numbers: with the symbols 20 to 33, symbol 20
    // gets code 1 and symbol 33 gets code 14. The frame stores these codes, so reordering or
    // inserting symbols changes what a stored code selects.
    int32_t code = 1;
    for (int symbol : symbols)
        AddItem(GdtSymbolText(symbol).Text(), code++);
    SelectByData(-1);
}

int16_t GdtSymbolCombo::GetCode() {
    int32_t code = -1;
    if (!GetSelectedData(&code))
        return -1;
    return int16_t(code);
}

void GdtSymbolCombo::SelectCode(int16_t code) {
    // Codes below 1 skip the search, and a code with no item fails it; both end on the empty item.
    // The combo therefore doesn't keep the selection of a frame shown earlier.
    if (code < 1 || !SelectByData(code))
        SelectByData(-1);
}

MaterialModifierCombo::MaterialModifierCombo(SysObject* owner, int32_t id, const IntRect& rect)
    : GdtSymbolCombo(owner, id, rect, {kGdtModMaxMC, kGdtModLeastMC, kGdtRegardlessFS}) {}

// --- Frame-kind pictures ---

FrameKindButton::FrameKindButton(SysObject* owner, int32_t id, const IntRect& rect, int32_t radioId)
    : OwnerDrawButton(owner, id, 0, rect), mRadioId(radioId) {}

// Paints on a draw event and swallows other events except the click. A click moves the radio marks
// here and then goes on unhandled to the page's OnEvent, which stores the kind and lays out the
// rows. Marking it handled would change the radio without changing the frame.
void FrameKindButton::OnControlEvent(DialogBase* dialog, vekEvent& event) {
    if (event.group == kGroupButton && event.reason == kEventButtonDraw) {
        Paint(static_cast<ButtonEvent&>(event).itemRect);
        event.handled = 1;
        return;
    }
    if (event.reason == kEventButtonClick) {
        // Left unhandled: the page sets the frame kind.
        if (!dialog)
            return;
        // A picture click isn't a click on the radio itself, so the four radios are set by hand:
        // the one with this picture's mRadioId is checked and the other three are cleared.
        for (int32_t id : {kNoFrame, kOneRow, kTwoRows, kComposite})
            if (auto* radio = static_cast<RadioButton*>(dialog->FindControl(id)))
                radio->SetCheck(id == mRadioId);
        return;
    }
    event.handled = 1;
}

void FrameKindButton::Paint(const IntRect& item) {
    IntRect r{item.left, item.top + 2, item.right - 1, item.bottom - 1 - 2};
    SYS_SelectFont(GdtFontId(), 14, 1, 0.0);
    SYS_ApplyPen(1, 1, kBlack);
    const String& symbol = GdtSymbolText(kGdtDiameter);
    int32_t height = 0;
    const int32_t w = SYS_GetTextExtent(symbol, &height);
    int32_t ascent = 0, descent = 0;
    SYS_GetTextMetrics(&ascent, &descent);
    // The picture is measured in quarters of its height. An item 37 high gives H = 32, so a
    // quarter q is 8, the symbol cell m is 24 wide and the row step t is 16. One row is then a box
    // 16 high, and two rows fill the 32.
    const int32_t H = r.bottom - r.top;
    const int32_t q = H / 4;
    const int32_t m = 3 * H / 4;
    // Puts the baseline so that the symbol is centred a quarter of the height above the bottom
    // edge. With q = 8 and an ascent of 14, o is 2, and the middle of the symbol lies about 8
    // above the edge.
    const int32_t o = q - ascent / 2 + 1;
    const int32_t t = H / 2;
    const int32_t x = r.left + (m - w) / 2;
    if (mRadioId == kOneRow) {
        // Shrinking the box by a quarter at both ends leaves one row in the middle of the picture.
        // The outline and the torn edge below use the changed r, so they follow the smaller box.
        r.top += q;
        r.bottom -= q;
        SYS_DrawText(x, r.bottom - o, symbol, 0);
        SYS_DrawLine(r.left + m, r.top, r.left + m, r.bottom);
    } else if (mRadioId == kTwoRows) {
        SYS_DrawText(x, r.bottom - o, symbol, 0);
        SYS_DrawText(x, r.bottom - o - t, symbol, 0);
        SYS_DrawLine(r.left + m, r.top, r.left + m, r.bottom);
        SYS_DrawLine(r.left, r.top + t, r.right - 3, r.top + t);
    } else {
        // The composite picture has one symbol centred over both rows, and its dividing line
        // starts at the right of the symbol cell. In the two-row picture the line starts at the
        // left edge and the symbol is drawn twice.
        SYS_DrawText(x, r.bottom - t / 2 - o, symbol, 0);
        SYS_DrawLine(r.left + m, r.top, r.left + m, r.bottom);
        SYS_DrawLine(r.left + m, r.top + t, r.right - 3, r.top + t);
    }
    // The outline runs along the top, down the left side and back along the bottom. The right side
    // stays open for the jagged line that follows.
    SYS_MoveTo(r.right - 3, r.top);
    SYS_LineTo(r.left, r.top);
    SYS_LineTo(r.left, r.bottom);
    SYS_LineTo(r.right - 3, r.bottom);
    r.top -= 2;
    r.bottom += 2;
    // The torn edge reaches 2 beyond the box at top and bottom, and its points are tenths of that
    // larger height. For a box 32 high D is 36, so the third point lies 7 below the top, as 2 * 36
    // / 10 rounds down.
    const int32_t D = r.bottom - r.top;
    const int32_t torn[][2] = {{r.right - 6, r.top},
                               {r.right - 3, r.top + 2},
                               {r.right, r.top + 2 * D / 10},
                               {r.right, r.top + 3 * D / 10},
                               {r.right - 1, r.top + 4 * D / 10},
                               {r.right - 4, r.bottom - 4 * D / 10},
                               {r.right - 6, r.bottom - 3 * D / 10},
                               {r.right - 6, r.bottom - 2 * D / 10},
                               {r.right - 3, r.bottom - 2},
                               {r.right + 1, r.bottom + 1}};
    SYS_MoveTo(torn[0][0], torn[0][1]);
    for (const auto& p : torn)
        SYS_LineTo(p[0], p[1]);
}

// --- The page ---

GdtFrameEditorPane::GdtFrameEditorPane(DialogBase* dialog, int32_t)
    : GdtFramePane(dialog, kPaneId, NumberedText(StringNo(3695)).Text()) {
    auto add = [this](DialogControl* control) { AddControl(control, false); };
    add(new GroupBox(dialog, -1, kGroupFlags, IntRect{2, 3, 415, 56}, NumberedText(StringNo(3696)).Text()));
    add(new RadioButton(dialog, kNoFrame, 0, NumberedText(StringNo(3691)).Text(), IntRect{16, 27, 71, 40}));
    add(new RadioButton(dialog, kOneRow, 0, u"", IntRect{86, 27, 103, 40}));
    add(new FrameKindButton(dialog, kOneRowPicture, IntRect{103, 15, 178, 52}, kOneRow));
    add(new RadioButton(dialog, kTwoRows, 0, u"", IntRect{191, 27, 208, 40}));
    add(new FrameKindButton(dialog, kTwoRowsPicture, IntRect{208, 15, 283, 52}, kTwoRows));
    add(new RadioButton(dialog, kComposite, 0, u"", IntRect{296, 27, 313, 40}));
    add(new FrameKindButton(dialog, kCompositePicture, IntRect{313, 15, 388, 52}, kComposite));
    for (int r = 0; r < 2; ++r) {
        // The rows start at 68 and 100. LayoutRows halves the measured distance between them to
        // place the composite characteristic, so this step can change without a change there.
        const int32_t y = 68 + 32 * r;
        add(new GdtSymbolCombo(dialog, kCharacteristic + r, IntRect{2, y, 49, y + kComboDepth},
                               {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}));
        add(new GdtSymbolCombo(dialog, kDiameter + r, IntRect{49, y, 91, y + kComboDepth}, {kGdtDiameter}));
        add(new EditBox(dialog, kTolerance + r, 0, u"", IntRect{93, y, 135, y + 22}, -1));
        add(new OwnerDrawButton(dialog, kUnitBasis + r, 0, IntRect{137, y - 2, 180, y + 24}));
        add(new MaterialModifierCombo(dialog, kMaterial + r, IntRect{182, y, 224, y + kComboDepth}));
        add(new GdtSymbolCombo(dialog, kZone + r, IntRect{224, y, 274, y + kComboDepth},
                               {kGdtModFreeState, kGdtStatTol, kGdtTangentPln}));
        add(new GdtSymbolCombo(dialog, kProjected + r, IntRect{274, y, 316, y + kComboDepth},
                               {kGdtProjTolZone}));
        add(new EditBox(dialog, kHeight + r, 0, u"", IntRect{318, y, 360, y + 22}, -1));
        add(new OwnerDrawButton(dialog, kDatums + r, 0, IntRect{362, y - 2, 416, y + 24}));
    }
}

void GdtFrameEditorPane::Show(bool show, bool focus) {
    GdtFramePane::Show(show, focus);
    if (show && mFrame) {
        // Showing the page may bring up controls that the frame kind doesn't use, so the layout
        // and the enabling are applied after the base call and not before it.
        LayoutRows();
        EnableProjectedHeights();
    }
}

void GdtFrameEditorPane::RefreshAll() {
    if (!mFrame || !mDialog)
        return;
    DialogBase& d = *mDialog;
    const std::pair<int32_t, int16_t> kinds[] = {
        {kNoFrame, -1}, {kOneRow, 1}, {kTwoRows, 2}, {kComposite, 3}};
    // Kind -1 stands for no frame. A kind outside these four leaves the radios unchecked.
    for (const auto& [id, kind] : kinds)
        if (auto* radio = static_cast<RadioButton*>(d.FindControl(id)))
            radio->SetCheck(mFrame->frameKind == kind);
    // The lookup is used without a null check, so the combos of both rows must be on the dialog
    // before a refresh; the constructor adds them.
    auto combo = [&](int32_t id) { return static_cast<GdtSymbolCombo*>(d.FindControl(id)); };
    for (int r = 0; r < 2; ++r) {
        const GdtCompartment& row = mFrame->rows[r];
        combo(kCharacteristic + r)->SelectCode(row.characteristic);
        combo(kDiameter + r)->SelectCode(row.diameterZone);
        combo(kMaterial + r)->SelectCode(row.materialModifier);
        combo(kZone + r)->SelectCode(row.zoneModifier);
        combo(kProjected + r)->SelectCode(row.projectedZone);
        // The frame holds lengths in inches and the edits show the current unit. Validate makes
        // the opposite conversion with the same second argument, and the two must stay matched or
        // a value would change by being opened and stored.
        d.SetControlDouble(kTolerance + r, InchesToUnit(row.tolerance, -1), kDefaultFormat, kDefaultFormat,
                           kDefaultFormat);
        d.SetControlDouble(kHeight + r, InchesToUnit(row.projectedHeight, -1), kDefaultFormat, kDefaultFormat,
                           kDefaultFormat);
    }
}

void GdtFrameEditorPane::OnEvent(int32_t id, vekEvent& event) {
    if (!mFrame || !mDialog)
        return;
    if (id >= kNoFrame && id <= kCompositePicture) {
        // Indexed by the distance from kNoFrame, so a radio and its picture give the same kind: id
        // 307 and its picture 308 are entries 3 and 4, both kind 2. The ids 304 to 310 must stay
        // consecutive and in this order.
        static const int16_t kKinds[] = {-1, 1, 1, 2, 2, 3, 3};
        const bool radio = id == kNoFrame || id == kOneRow || id == kTwoRows || id == kComposite;
        // A radio answers to its radio click and a picture to its button click. Other events from
        // these ids are left unhandled.
        if ((radio && event.reason == kEventRadioClick) || (!radio && event.reason == kEventButtonClick)) {
            mFrame->frameKind = kKinds[id - kNoFrame];
            LayoutRows();
            event.handled = 1;
        }
        return;
    }
    if (id == kProjected || id == kProjected + 1) {
        if (event.reason == kEventListSelChange) {
            const int r = id - kProjected;
            const int16_t code = static_cast<GdtSymbolCombo*>(mDialog->FindControl(id))->GetCode();
            // The combo has one symbol, so code 1 means a projected zone and the empty item means
            // none. The frame is written before EnableProjectedHeights, which reads it there.
            mFrame->rows[r].projectedZone = code == 1 ? 1 : -1;
            EnableProjectedHeights();
            event.handled = 1;
        }
        return;
    }
    const bool unitBasis = id == kUnitBasis || id == kUnitBasis + 1;
    const bool datums = id == kDatums || id == kDatums + 1;
    if (!unitBasis && !datums)
        return;
    const int r = unitBasis ? id - kUnitBasis : id - kDatums;
    // Both owner-drawn buttons share one path: draw, click, then the rest for the cursor. The row
    // is 0 or 1 from the id and goes to the paint and edit methods as the index into mFrame->rows.
    if (event.group == kGroupButton && event.reason == kEventButtonDraw) {
        const IntRect& item = static_cast<ButtonEvent&>(event).itemRect;
        if (unitBasis)
            PaintUnitBasis(r, item);
        else
            PaintDatums(r, item);
        event.handled = 1;
    } else if (event.reason == kEventButtonClick) {
        if (unitBasis)
            EditUnitBasis(r);
        else
            EditDatums(r);
        event.handled = 1;
    } else {
        PointerCursorQuery(event);
    }
}

void GdtFrameEditorPane::PaintUnitBasis(int row, const IntRect& item) {
    SYS_SelectFont(SYS_GetDefaultFontIndex(), 12, 1, 0.0);
    SYS_ApplyPen(1, 1, kBlack);
    int32_t ascent = 0, descent = 0;
    SYS_GetTextMetrics(&ascent, &descent);
    // Kind -1 shows asterisks and kinds 1 and 2 their words; another kind leaves the text empty
    // and the button blank.
    const int16_t kind = mFrame->rows[row].unitBasis.kind;
    String text;
    if (kind == -1)
        text = u"****";
    else if (kind == 1)
        text = NumberedText(StringNo(3697));
    else if (kind == 2)
        text = NumberedText(StringNo(3698));
    // Centres the text by its ascent: in an item 26 high with an ascent of 10, the baseline is 8
    // above the bottom.
    if (!text.IsEmpty())
        SYS_DrawText(item.left, item.bottom - (item.bottom - item.top - ascent) / 2, text, 0);
}

void GdtFrameEditorPane::PaintDatums(int row, const IntRect& item) {
    const IntRect r{item.left, item.top + 2, item.right, item.bottom - 2};
    SYS_ApplyPen(1, 1, kBlack);
    SYS_DrawRectOutline(r.left, r.top, r.right - 1, r.bottom);
    SYS_SelectFont(SYS_GetDefaultFontIndex(), 13, 1, 0.0);
    int32_t ascent = 0, descent = 0;
    SYS_GetTextMetrics(&ascent, &descent);
    // Three equal cells, one per datum. A box 54 wide gives cells of 18, with dividers at 18 and
    // 36; a remainder of the division widens the last cell.
    const int32_t c = (r.right - r.left) / 3;
    SYS_DrawLine(r.left + c, r.top, r.left + c, r.bottom);
    SYS_DrawLine(r.left + 2 * c, r.top, r.left + 2 * c, r.bottom);
    const GdtDatumRef* datums = mFrame->rows[row].datums;
    // The first datum of kind -1 ends the list, so a datum after it isn't drawn. An empty letter
    // leaves its own cell blank and the later datums stay in their places.
    for (int i = 0; i < 3 && datums[i].kind != -1; ++i) {
        if (datums[i].letter.IsEmpty())
            continue;
        String first;
        // A cell has room for one character, so a longer letter text shows its first one. With c =
        // 18 and a width of 8, the third letter starts at 36 + 5 = 41 from the left.
        first.AppendChar(datums[i].letter[0]);
        int32_t height = 0;
        const int32_t width = SYS_GetTextExtent(first, &height);
        SYS_DrawText(r.left + i * c + (c - width) / 2, r.bottom - (r.bottom - r.top - ascent) / 2, first, 0);
    }
}

void GdtFrameEditorPane::EditUnitBasis(int row) {
    double tolerance = 0;
    // The dialog works from the tolerance as it now stands in the edit, not from the frame, which
    // gets it in Validate. When the number can't be read the dialog doesn't open.
    if (!mDialog->GetControlDouble(kTolerance + row, &tolerance))
        return;
    // The dialog is given the address of the row's unit basis in the frame, so Validate has
    // nothing to fetch for it. The button is redrawn whatever RunModal returns.
    UnitBasisDialog basis(mDialog, tolerance, &mFrame->rows[row].unitBasis, 0, kToolWindow);
    basis.MoveTo(Pointer(), 1);
    basis.RunModal();
    if (DialogControl* button = mDialog->FindControl(kUnitBasis + row))
        button->Redraw(false);
}

void GdtFrameEditorPane::EditDatums(int row) {
    DialogControl* button = mDialog->FindControl(kDatums + row);
    // The dialog edits the row's datum array in place. A zero result from RunModal leaves the
    // button as painted.
    DatumReferenceDialog datums(mDialog, mFrame->rows[row].datums, 0, kToolWindowWithClose);
    datums.MoveTo(Pointer(), 1);
    if (datums.RunModal() != 0 && button)
        button->Redraw(false);
}

void GdtFrameEditorPane::LayoutRows() {
    if (!mFrame || !mDialog)
        return;
    DialogBase& d = *mDialog;
    // A right edge left of the left edge marks the rectangle as not yet taken. It is measured
    // once, before the combo is first moved; measuring again after a composite layout would add
    // the half row twice.
    if (mSavedSymbolRect.right < mSavedSymbolRect.left) {
        IntRect second;
        d.GetControlRect(kCharacteristic, &mSavedSymbolRect);
        d.GetControlRect(kCharacteristic + 1, &second);
        mHalfRow = int16_t((second.top - mSavedSymbolRect.top) / 2);
        // The combo's rectangle must include the depth of its drop-down list, as it does in the
        // constructor, because SetControlRect below is given this rectangle.
        mSavedSymbolRect.bottom += kComboDepth;
    }
    const int16_t kind = mFrame->frameKind;
    const bool first = kind == 1 || kind == 2 || kind == 3;
    const bool second = kind == 2 || kind == 3;
    // Starting from the saved rectangle makes the move repeatable: changing from composite to
    // another kind puts the combo back on the first row. With rows 32 apart, a composite moves it
    // down by 16.
    IntRect symbol = mSavedSymbolRect;
    if (kind == 3) {
        symbol.top += mHalfRow;
        symbol.bottom += mHalfRow;
    }
    d.SetControlRect(kCharacteristic, symbol);
    d.ShowControl(kCharacteristic, first);
    // The second characteristic shows for two separate rows alone, while the rest of the second
    // row also shows for a composite. Kind -1 hides both rows.
    d.ShowControl(kCharacteristic + 1, kind == 2);
    for (int32_t id : {kDiameter, kTolerance, kUnitBasis, kMaterial, kZone, kProjected, kHeight, kDatums}) {
        d.ShowControl(id, first);
        d.ShowControl(id + 1, second);
    }
}

void GdtFrameEditorPane::EnableProjectedHeights() {
    if (!mFrame || !mDialog)
        return;
    mDialog->EnableControl(kHeight, mFrame->rows[0].projectedZone == 1);
    mDialog->EnableControl(kHeight + 1, mFrame->rows[1].projectedZone == 1);
}

bool GdtFrameEditorPane::Validate(int32_t* refused) {
    if (!mFrame || !mDialog)
        return true;
    DialogBase& d = *mDialog;
    const int16_t kind = mFrame->frameKind;
    // With no frame the count is 0: nothing is read, the rows keep their values and the page is
    // accepted.
    const int rows = kind == 1 ? 1 : (kind == 2 || kind == 3) ? 2 : 0;
    auto combo = [&](int32_t id) { return static_cast<GdtSymbolCombo*>(d.FindControl(id))->GetCode(); };
    for (int r = 0; r < rows; ++r) {
        // Values go into the frame as they are read. A refusal at the tolerance therefore comes
        // after the characteristic and diameter of that row, and the whole first row if the second
        // is refused, are already stored.
        GdtCompartment& row = mFrame->rows[r];
        row.characteristic = combo(kCharacteristic + r);
        row.diameterZone = combo(kDiameter + r);
        double tolerance = 0;
        if (!d.GetControlDouble(kTolerance + r, &tolerance)) {
            if (refused)
                *refused = kTolerance + r;
            return false;
        }
        row.tolerance = UnitToInches(tolerance, -1);
        row.materialModifier = combo(kMaterial + r);
        row.zoneModifier = combo(kZone + r);
        row.projectedZone = combo(kProjected + r);
        // The height is read when a projected zone is chosen. Otherwise its edit is disabled, so
        // its text can't refuse the page, and the frame keeps the height it had.
        if (row.projectedZone == 1) {
            double height = 0;
            if (!d.GetControlDouble(kHeight + r, &height)) {
                if (refused)
                    *refused = kHeight + r;
                return false;
            }
            row.projectedHeight = UnitToInches(height, -1);
        }
    }
    return true;
}
