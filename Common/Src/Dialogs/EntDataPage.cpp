// The entity data page: collects the common attributes of every selected entity, shows them blank
// where they differ and writes back only what the user changed.
#include "Dialogs/EntDataPage.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ObjectInfo.h"
#include "Drafting/LinePatterns.h"
#include "Drafting/PenTable.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysControls.h"
#include "Solids/SolidServices.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>

namespace {

// The kind written for no arrow. ArrowOfPosition returns it without bit 7, the bit that
// ArrowPosition requires before it reports an arrow.
constexpr int kNoArrowKind = 4;
constexpr int kPenCount = 8;
// Stored by ShowValues in place of a mixed value. Arrow positions run from 0 to 12, so whichever
// arrow the user then picks differs from 99 and counts as a change.
constexpr uint8_t kNoValue = 99;

// List position -> arrow kind; position 0 is no arrow.
constexpr uint8_t kArrowKinds[] = {4, 1, 2, 3, 12, 13, 5, 6, 7, 8, 9, 10, 11};
// Runs parallel to kArrowKinds, so a new arrow needs an entry at the same place in both. A 0 means
// there is no string to load: position 5, kind 13, gets the literal text ISO.
constexpr uint32_t kArrowTexts[] = {2344, 2345, 2346, 2347, 5399, 0,   2348,
                                    2349, 2350, 2351, 5400, 5401, 5402};
// List position -> resolution level.
constexpr int kLevelOfPosition[] = {4, 5, 3, 2, 1};

// Negative widths are lengths in inches and match within a millionth; widths of 1 and more are
// pixel counts and match by whole number. The two sorts never match each other, and a value from 0
// up to 1 matches nothing, not even itself.
bool SameWidth(float a, float b) {
    if (a < 0 && b < 0)
        return std::fabs(a - b) < 0.000001f;
    if (a >= 1 && b >= 1)
        return std::floor(a) == std::floor(b);
    return false;
}

// Does nothing before the application state exists or while no window is current (a negative
// index).
void RefreshCurrentWindow() {
    if (gAppState && gAppState->currentWindow >= 0)
        RefreshWindow(gAppState->currentWindow, 0);
}

// The selected list position, or -1 when the combo is null, the query fails or nothing is
// selected. Callers can therefore test for a choice with a single >= 0.
int32_t Selection(ComboBox* combo) {
    int32_t index = -1;
    if (!combo || !combo->NativeGetSelection(&index, nullptr))
        return -1;
    return index;
}

// How far below the top level a layer lies.
int LayerDepth(uint16_t id) {
    // The loop stops at the item that has no parent, so that root is not counted: a layer directly
    // under it has depth 0, its child depth 1. An unknown id or a missing layer tree also gives 0.
    int depth = 0;
    LayerItem* item = gLayers ? gLayers->GetItem(id) : nullptr;
    for (LayerItem* parent = item ? item->parentItem : nullptr; parent && parent->parentItem;
         parent = parent->parentItem)
        ++depth;
    return depth;
}

// With equal lengths, a match found at position 0 must cover the whole text. Two empty texts are
// accepted before the search is tried.
bool SameTextNoCase(const String& a, const String& b) {
    return a.Length() == b.Length() && (a.Length() == 0 || a.FindTextNoCase(b.Text()) == 0);
}

// A group's colour reaches its members: each live member's attributes are recorded first.
void RecordGroupMembersUndo(DrawingEntity* group) {
    // Link numbers start at 1 and the walk ends at the first number without a link. Apply calls
    // this before SetColor, while the members still have their old colours.
    DrawingEntity* member = nullptr;
    for (int n = 1; FindLinkedFrom(group->links, kLinkGroupMember, n, &member); ++n)
        if (member && !member->IsErased())
            member->RecordUndo(3, 0);
}

} // namespace

// Builds the controls once. The order in which rows are added is a contract with the rest of the
// class: positions in these lists are translated straight into attribute values by ShowValues and
// Apply.
EntDataEditPage::EntDataEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kEntDataPageCode, title, flags) {
    // Labels that are hidden together with their control have an id of their own (212 to 215, see
    // Show); the others share -1.
    auto label = [&](int32_t id, IntRect rect, uint32_t text) {
        AddControl(new ColorLabel(dialog, id, 4, rect, StringRef(text).GetText()), false);
    };
    auto combo = [&](int32_t id, IntRect rect, ControlFlags style) {
        auto* box = new ComboBox(dialog, id, style, rect);
        AddControl(box, false);
        return box;
    };
    mNameEdit = new EditBox(dialog, kEntDataName, 0, u"", IntRect{67, 1, 195, 24}, 0);
    AddControl(mNameEdit, false);
    label(-1, IntRect{4, 4, 61, 17}, 2128);
    mResolutionCombo = combo(kEntDataResolution, IntRect{67, 25, 195, 210}, 0);
    label(-1, IntRect{4, 29, 61, 42}, 2111);
    // The five texts must stay in the order of kLevelOfPosition: the first row stands for level 4,
    // the second for level 5, the last for level 1.
    for (uint32_t text = 2106; text <= 2110; ++text)
        mResolutionCombo->AddItem(StringRef(text).GetText(), 0);
    mColourCombo = combo(kEntDataColour, IntRect{67, 46, 195, 209}, 0);
    label(-1, IntRect{4, 50, 61, 63}, 2336);
    mControlPointsCombo = combo(kEntDataControlPoints, IntRect{67, 68, 195, 210}, 0);
    label(-1, IntRect{4, 71, 61, 84}, 2337);
    // Row 0 stands for a clear bit 0 of displayFlags and row 1 for a set one; ShowValues selects
    // the row by that bit's value.
    mControlPointsCombo->AddItem(StringRef(2338).GetText(), 0);
    mControlPointsCombo->AddItem(StringRef(2339).GetText(), 0);
    mLayerCombo = combo(kEntDataLayer, IntRect{67, 89, 195, 215}, kStyleItemData);
    label(-1, IntRect{4, 92, 61, 105}, 2112);
    mLineTypeCombo = combo(kEntDataLineType, IntRect{67, 110, 195, 194}, 0);
    label(212, IntRect{4, 113, 61, 126}, 2340);
    // One row per pattern in type order, so the list position is itself the line type that Apply
    // writes.
    for (int16_t type = 0; type < GetLinePatternCount(); ++type) {
        String name, description;
        GetLinePatternNames(type, name, description);
        name += u" ";
        name += description;
        mLineTypeCombo->AddItem(name.Text(), 0);
    }
    mWidthCombo = combo(kEntDataWidth, IntRect{67, 131, 195, 213}, 0);
    label(213, IntRect{4, 134, 61, 147}, 2341);
    mStartArrowCombo = combo(kEntDataStartArrow, IntRect{67, 152, 195, 247}, kStyleItemData);
    label(214, IntRect{2, 155, 61, 168}, 2342);
    mEndArrowCombo = combo(kEntDataEndArrow, IntRect{67, 173, 195, 249}, kStyleItemData);
    label(215, IntRect{4, 176, 61, 189}, 2343);
    // Both lists follow kArrowKinds, so a list position is the same number that ArrowPosition
    // returns and ArrowOfPosition accepts.
    for (size_t i = 0; i < std::size(kArrowKinds); ++i) {
        const char16_t* text = kArrowTexts[i] ? StringRef(kArrowTexts[i]).GetText() : u"ISO";
        mStartArrowCombo->AddItem(text, kArrowKinds[i]);
        mEndArrowCombo->AddItem(text, kArrowKinds[i]);
    }
    mPickGuardBox =
        new CheckBox(dialog, kEntDataPickGuard, 0x1, StringRef(2352).GetText(), IntRect{19, 199, 91, 212});
    AddControl(mPickGuardBox, false);
    mViewScaleBox =
        new CheckBox(dialog, kEntDataViewScale, 0x1, StringRef(2353).GetText(), IntRect{95, 199, 195, 212});
    AddControl(mViewScaleBox, false);
    FillLayers();
}

// Turns a stored arrow code into a list position. Bit 7 says that there is an arrow and the low
// seven bits give its kind: 0x8C is kind 12, position 4. A code without bit 7, or with a kind not
// in the table, shows as no arrow.
int32_t EntDataEditPage::ArrowPosition(uint8_t arrow) {
    if (!(arrow & 0x80))
        return 0;
    for (size_t i = 0; i < std::size(kArrowKinds); ++i)
        if (kArrowKinds[i] == (arrow & 0x7F))
            return static_cast<int32_t>(i);
    return 0;
}

// The way back: position 4 gives kind 12 and, with bit 7 added, 0x8C. Position 0 and positions out
// of range give the plain no-arrow kind, without bit 7.
uint8_t EntDataEditPage::ArrowOfPosition(int32_t position) {
    const uint8_t kind = position >= 0 && position < static_cast<int32_t>(std::size(kArrowKinds))
                             ? kArrowKinds[position]
                             : kNoArrowKind;
    return kind == kNoArrowKind ? kind : static_cast<uint8_t>(kind | 0x80);
}

// Level 3 is found at position 2. A level outside the table gives -1, which leaves the combo
// blank.
int32_t EntDataEditPage::ResolutionPosition(int level) {
    for (int32_t i = 0; i < 5; ++i)
        if (kLevelOfPosition[i] == level)
            return i;
    return -1;
}

// Returns 0 for no selection. No entry of the table is 0, so Apply can use it as the sign that no
// level was chosen.
int EntDataEditPage::ResolutionOfPosition(int32_t position) {
    return position >= 0 && position < 5 ? kLevelOfPosition[position] : 0;
}

// The base call comes first because it deals with the page's controls as a whole; the ones that do
// not suit the selection are hidden again afterwards. The two flags it depends on are set by
// AddEntity, so the entities must have been collected by then.
void EntDataEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (!show || !mDialog)
        return;
    if (!mHasLineAttributes)
        for (int32_t id : {208, 209, 210, 211, 212, 213, 214, 215})
            mDialog->HideControl(id);
    if (!mHasViewScale)
        mDialog->HideControl(kEntDataViewScale);
}

// Clears the flags that AddEntity only ever raises; one left over would show the next selection as
// mixed. Most stored values need no reset, because the first entity, or the first curve for the
// line attributes, overwrites them. The layer list is filled again to pick up changes in the layer
// tree.
void EntDataEditPage::Reset() {
    EditPage::Reset();
    FillLayers();
    mHasLineAttributes = mHasViewScale = 0;
    mNameDiffers = mResolutionDiffers = mControlPointsDiffers = mLineTypeDiffers = 0;
    mStartArrowDiffers = mEndArrowDiffers = mColourDiffers = mWidthDiffers = mLayerDiffers = 0;
    mPickGuardDiffers = mViewScaleDiffers = 0;
    mPickGuard = mViewScaled = 0;
}

// Rebuilds the layer list and keeps the user's choice by layer id, not by position, since
// positions shift when layers come or go. Called from the constructor and from each Reset.
void EntDataEditPage::FillLayers() {
    if (!mLayerCombo)
        return;
    int32_t selected = -1;
    // Both tests are needed: the item data means something only while a row is really selected.
    const bool hadSelection = mLayerCombo->GetSelectedData(&selected) && Selection(mLayerCombo) >= 0;
    mLayerCombo->RemoveAll();
    if (gLayers) {
        std::vector<uint16_t> ids;
        gLayers->CollectLayers(ids, kAllLayerTypes, true, -1);
        for (uint16_t id : ids) {
            String name;
            gLayers->GetLayerName(id, name);
            String text;
            // Indents by one blank per level, three at most: a layer at depth 5 gets the same
            // indent as one at depth 3.
            for (int blank = std::min(LayerDepth(id), 3); blank > 0; --blank)
                text += u" ";
            text += name;
            mLayerCombo->AddItem(text.Text(), id);
        }
    }
    // Without an earlier choice, or when that layer is gone from the list, the combo is left
    // blank.
    if (!hadSelection || !mLayerCombo->SelectByData(selected))
        mLayerCombo->NativeSelectIndex(-1);
}

// Adds a width to the choices unless an equal one is there. Values around zero and below one pixel
// are neither a length nor a pixel count and are dropped. The first of two equal widths stays with
// its number of decimals, so a pen's entry (3 decimals) wins over the same width found on an
// entity (6).
void EntDataEditPage::AddWidth(float width, int16_t decimals) {
    if (!(width < -0.000001f || width >= 1))
        return;
    for (const WidthChoice& choice : mWidths)
        if (SameWidth(choice.width, width))
            return;
    mWidths.push_back(WidthChoice{decimals, width});
}

// Adds a colour once. Without the colour table the nine seed colours of AddEntity are all black
// and shrink to one row.
void EntDataEditPage::AddColour(const RgbColor& colour) {
    for (const ColourChoice& choice : mColours)
        if (choice.colour.Equals(colour))
            return;
    const int32_t index = gNamedColors ? gNamedColors->FindRGB(colour, -1, 0) : -1;
    mColours.push_back(ColourChoice{colour, index});
}

// The first entity supplies the common values; each later one is compared with them and can only
// raise the differs flags. Line attributes and the view-scale state have a first entity of their
// own, told by mHasLineAttributes and mHasViewScale, because the first entity taken may have
// neither. Apart from null, no entity is refused.
bool EntDataEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return false;
    // A solid's result solid is looked up when it is written, never made here: showing a selection must
    // not change the drawing.
    EntityAttributes& a = entity->attributes;
    String name;
    entity->GetLabel(name);
    RgbColor colour{0, 0, 0};
    entity->GetColor(colour);
    // Every non-zero state counts as 1, so entities with different non-zero states do not show as
    // mixed.
    const int16_t pickGuard = a.auxState != 0 ? 1 : 0;
    const int16_t controlPoints = a.displayFlags & 1;
    if (mEntities.empty()) {
        mName = name;
        mResolution = a.resolutionLevel;
        mControlPoints = controlPoints;
        mColour = mEditedColour = colour;
        mLayer = a.layer;
        mPickGuard = pickGuard;
        // The colour list starts anew with each selection: named colours 0 to 8 first, then the
        // colours met on the entities.
        mColours.clear();
        for (int32_t index = 0; index <= 8; ++index) {
            RgbColor named{0, 0, 0};
            if (gNamedColors)
                gNamedColors->GetRGB(named, index, nullptr);
            AddColour(named);
        }
    } else {
        if (!mNameDiffers && !SameTextNoCase(mName, name))
            mNameDiffers = 1;
        if (!mResolutionDiffers && mResolution != a.resolutionLevel)
            mResolutionDiffers = 1;
        if (!mControlPointsDiffers && mControlPoints != controlPoints)
            mControlPointsDiffers = 1;
        if (!mColourDiffers && mColour.Differs(colour))
            mColourDiffers = 1;
        if (!mLayerDiffers && mLayer != a.layer)
            mLayerDiffers = 1;
        if (!mPickGuardDiffers && mPickGuard != pickGuard)
            mPickGuardDiffers = 1;
    }
    // The check box follows the state bit directly: checked means that kStateUnscaled is set.
    // Entities outside an auxiliary view have no say in it.
    const bool unscaled = a.TestStateBits(kStateUnscaled, false);
    if (IsViewScalable(entity) && a.auxViewId != 0) {
        const int16_t v = unscaled ? 1 : 0;
        if (!mHasViewScale) {
            mHasViewScale = 1;
            mViewScaled = v;
        } else if (mViewScaled != v) {
            mViewScaleDiffers = 1;
        }
    }
    if (IsCurveLike(entity)) {
        const LineAttributes& line = a.lineAttributes;
        float w = line.lineWidth;
        // A length width of a scaled entity is compared and shown multiplied by its view's scale:
        // a stored -0.02 at scale 0.5 appears as 0.01. Pixel widths are left as they are. Apply
        // divides by the same scale when it writes.
        if (!unscaled && w < 0)
            w = static_cast<float>(w * GetAuxViewScale(a.auxViewId));
        if (!mHasLineAttributes) {
            mHasLineAttributes = 1;
            mLineType = line.lineType;
            // Arrows are kept as list positions, not codes, so two codes that show the same row do
            // not count as different.
            mStartArrow = static_cast<uint8_t>(ArrowPosition(line.startArrow));
            mEndArrow = static_cast<uint8_t>(ArrowPosition(line.endArrow));
            mLineWidth = w;
            mWidths.clear();
            // Pen widths are entered negated, as lengths; the loop ends at the first pen without a
            // label.
            for (int pen = 1; pen <= kPenCount && GetPenLabel(pen, nullptr, 0); ++pen)
                AddWidth(static_cast<float>(-GetPenWidth(pen)), 3);
            for (float pixels : {1.0f, 2.0f, 3.0f, 4.0f})
                AddWidth(pixels, 3);
        } else {
            if (!mLineTypeDiffers && mLineType != line.lineType)
                mLineTypeDiffers = 1;
            if (!mStartArrowDiffers && mStartArrow != ArrowPosition(line.startArrow))
                mStartArrowDiffers = 1;
            if (!mEndArrowDiffers && mEndArrow != ArrowPosition(line.endArrow))
                mEndArrowDiffers = 1;
            if (!mWidthDiffers && FloatsDiffer(mLineWidth, w))
                mWidthDiffers = 1;
        }
        // Done for every curve, mixed or not, so each width in use can be chosen. It must follow
        // the clearing of mWidths above.
        AddWidth(w, 6);
    }
    AddColour(colour);
    // Must stay after the test for an empty list above, which is how the first entity is
    // recognised.
    AppendEntity(entity);
    return true;
}

// Row i shows mColours[i], and one extra row at the end opens the colour chooser. The first row
// equal to mEditedColour is selected, or none while the colours differ. Both indices are set to
// that row, so a caller that must keep the earlier reference has to restore it.
void EntDataEditPage::ListColours() {
    mColourCombo->RemoveAll();
    int32_t selected = -1;
    for (size_t i = 0; i < mColours.size(); ++i) {
        const String& name = gNamedColors ? gNamedColors->NameOfRGB(mColours[i].colour) : String(u"");
        mColourCombo->AddItem(name.Text(), 0);
        if (!mColourDiffers && mColours[i].colour.Equals(mEditedColour) && selected < 0)
            selected = static_cast<int32_t>(i);
    }
    mColourCombo->AddItem(StringRef(2355).GetText(), 0);
    mColourCombo->NativeSelectIndex(selected);
    mShownColourIndex = mColourIndex = selected;
}

// Fills the controls and leaves in the members what Apply compares with. A mixed value is shown
// blank and its member replaced by a number that no row stands for, so that a choice by the user
// counts as a change while a blank control does not.
bool EntDataEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // The member takes the text that the edit will show, so an untouched edit still equals it in
    // Apply.
    if (mNameDiffers)
        mName = u"";
    mNameEdit->SetTextMarked(mName.Text());
    // Levels in the list run from 1 to 5, so any level picked differs from 255.
    if (mResolutionDiffers)
        mResolution = 255;
    mResolutionCombo->NativeSelectIndex(mResolutionDiffers ? -1 : ResolutionPosition(mResolution));
    if (mControlPointsDiffers)
        mControlPoints = kNoValue;
    mControlPointsCombo->NativeSelectIndex(mControlPointsDiffers ? -1 : mControlPoints);
    // Lengths come before pixel counts, each by rising size: -0.01, -0.02, 1, 2. The sort has to
    // precede the filling of the list, because Apply uses the list position as an index into
    // mWidths.
    std::stable_sort(mWidths.begin(), mWidths.end(), [](const WidthChoice& a, const WidthChoice& b) {
        if ((a.width < 0) != (b.width < 0))
            return a.width < 0;
        return std::fabs(a.width) < std::fabs(b.width);
    });
    mWidthCombo->RemoveAll();
    int32_t widthIndex = -1;
    const int16_t unit = GetDrawingUnit();
    for (size_t i = 0; i < mWidths.size(); ++i) {
        const WidthChoice& choice = mWidths[i];
        String text;
        if (choice.width < 0) {
            const double inches = -choice.width;
            // Widths are stored in inches: -0.01 reads 0.254 in a metric drawing and 0.01 in
            // others.
            const double shown = IsMetricUnit(unit) ? inches * kMillimetresPerInch : inches;
            text.Format(u"%.*f", static_cast<int32_t>(choice.decimals), shown);
            // Trailing zeros go only when there is a decimal point, so a whole number such as 10
            // keeps its zero; 0.500 becomes 0.5 and 1.000 becomes 1.
            if (text.FindText(u".") >= 0) {
                while (text.Length() > 0 && text.Right(1).EqualsWide(u"0"))
                    text = text.Mid(0, text.Length() - 1);
                if (text.Right(1).EqualsWide(u"."))
                    text = text.Mid(0, text.Length() - 1);
            }
        } else {
            text.Format(u"%ld %s", static_cast<int32_t>(choice.width), StringRef(2354).GetText());
        }
        mWidthCombo->AddItem(text.Text(), 0);
        if (!mWidthDiffers && widthIndex < 0 && SameWidth(choice.width, mLineWidth))
            widthIndex = static_cast<int32_t>(i);
    }
    // Set after the loop has looked for the matching row. AddWidth lists no zero width, so 0
    // belongs to no row.
    if (mWidthDiffers)
        mLineWidth = 0;
    mWidthCombo->NativeSelectIndex(widthIndex);
    if (mLineTypeDiffers)
        mLineType = kNoValue;
    mLineTypeCombo->NativeSelectIndex(mLineTypeDiffers ? -1 : mLineType);
    if (mStartArrowDiffers)
        mStartArrow = kNoValue;
    mStartArrowCombo->NativeSelectIndex(mStartArrowDiffers ? -1 : mStartArrow);
    if (mEndArrowDiffers)
        mEndArrow = kNoValue;
    mEndArrowCombo->NativeSelectIndex(mEndArrowDiffers ? -1 : mEndArrow);
    // A layer id missing from the list leaves the combo blank, as a mixed one does. The -1 is
    // stored only after this test and cannot equal a 16-bit layer id.
    if (mLayerDiffers || !mLayerCombo->SelectByData(mLayer))
        mLayerCombo->NativeSelectIndex(-1);
    if (mLayerDiffers)
        mLayer = -1;
    ListColours();
    // With -1 stored, a box that ends up checked or unchecked differs from the member either way,
    // and readBox in Apply reports it.
    if (mPickGuardDiffers)
        mPickGuard = -1;
    mPickGuardBox->SetCheck(mPickGuardDiffers ? -1 : mPickGuard);
    if (mViewScaleDiffers)
        mViewScaled = -1;
    mViewScaleBox->SetCheck(mViewScaleDiffers ? -1 : mViewScaled);
    return true;
}

// Tracks colour choices as they are made, since the last row has to open the chooser at once. The
// other lists are read only in Apply.
void EntDataEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kEntDataColour && event.reason == kEventListSelChange) {
        event.handled = 1;
        const int32_t position = Selection(mColourCombo);
        if (position < 0)
            return;
        // The position just past the last colour is the chooser row. The chooser starts from the
        // current choice or, for mixed colours, from named colour 0.
        if (position == static_cast<int32_t>(mColours.size())) {
            RgbColor chosen = mEditedColour;
            if (mColourDiffers && gNamedColors)
                gNamedColors->GetRGB(chosen, 0, nullptr);
            if (SYS_ChooseColor(nullptr, &chosen, 0)) {
                mEditedColour = chosen;
                AddColour(chosen);
                // Must be cleared before ListColours, which selects no row while the colours count
                // as mixed. AddColour only appends, so the shown index saved next still points to
                // the same colour.
                mColourDiffers = 0;
                const int32_t shown = mShownColourIndex;
                ListColours();
                // The list was made anew: what the user saw before stays the reference of Apply.
                mShownColourIndex = shown;
            } else {
                // On cancel the row chosen before is selected again; otherwise the chooser row
                // would stay selected.
                mColourCombo->NativeSelectIndex(mColourIndex);
            }
            return;
        }
        mEditedColour = mColours[static_cast<size_t>(position)].colour;
        mColourIndex = position;
        mColourDiffers = 0;
        return;
    }
    if ((id == kEntDataPickGuard || id == kEntDataViewScale) && event.reason == kEventCheckClick) {
        CheckBox* box = id == kEntDataPickGuard ? mPickGuardBox : mViewScaleBox;
        // Only showing mixed values puts a box into its third state; a click never does.
        if (box->IsIndeterminate())
            box->Uncheck();
        event.handled = 1;
    }
}

// Works in two passes. First each control is compared with what ShowValues left in the members,
// and only changed values are taken over and flagged. Then the flagged values are written to every
// entity, so attributes that the user did not touch keep their differences between entities.
void EntDataEditPage::Apply() {
    bool takeName = false, takeLevel = false, takeControlPoints = false, takeWidth = false;
    bool takeLineType = false, takeStart = false, takeEnd = false, takeLayer = false, takeColour = false;
    bool takePickGuard = false, takeViewScale = false;
    String typed;
    mNameEdit->GetText(typed);
    if (!typed.Equals(mName)) {
        mName = typed;
        takeName = true;
    }
    const int level = ResolutionOfPosition(Selection(mResolutionCombo));
    if (level && level != mResolution) {
        mResolution = static_cast<uint8_t>(level);
        takeLevel = true;
    }
    const int32_t points = Selection(mControlPointsCombo);
    if (points >= 0 && (points != 0) != (mControlPoints == 1)) {
        mControlPoints = points != 0 ? 1 : 0;
        takeControlPoints = true;
    }
    // Without a curve in the selection the line members were never set for it, so their hidden
    // controls must not be read.
    if (mHasLineAttributes) {
        const int32_t width = Selection(mWidthCombo);
        if (width >= 0 && width < static_cast<int32_t>(mWidths.size()) &&
            std::fabs(mWidths[static_cast<size_t>(width)].width - mLineWidth) >= 0.0001f) {
            mLineWidth = mWidths[static_cast<size_t>(width)].width;
            takeWidth = true;
        }
        const int32_t type = Selection(mLineTypeCombo);
        if (type >= 0 && type != mLineType) {
            mLineType = static_cast<uint8_t>(type);
            takeLineType = true;
        }
        const int32_t start = Selection(mStartArrowCombo);
        if (start >= 0 && start != mStartArrow) {
            mStartArrow = static_cast<uint8_t>(start);
            takeStart = true;
        }
        const int32_t end = Selection(mEndArrowCombo);
        if (end >= 0 && end != mEndArrow) {
            mEndArrow = static_cast<uint8_t>(end);
            takeEnd = true;
        }
    }
    int32_t layer = -1;
    if (Selection(mLayerCombo) >= 0 && mLayerCombo->GetSelectedData(&layer) && layer != mLayer) {
        mLayer = layer;
        takeLayer = true;
    }
    const int32_t colour = Selection(mColourCombo);
    // While colours are mixed the shown index is -1, so any colour row counts as chosen. The upper
    // bound keeps out the chooser row, which has no colour.
    if (colour >= 0 && colour != mShownColourIndex && colour < static_cast<int32_t>(mColours.size())) {
        mColour = mColours[static_cast<size_t>(colour)].colour;
        takeColour = true;
    }
    // Takes the box's state when it differs from the member. A box that is neither checked nor
    // unchecked leaves the member alone and reports no change.
    auto readBox = [](CheckBox* box, int16_t& value) {
        if (box->IsChecked() && value != 1) {
            value = 1;
            return true;
        }
        if (box->IsUnchecked() && value != 0) {
            value = 0;
            return true;
        }
        return false;
    };
    takePickGuard = readBox(mPickGuardBox, mPickGuard);
    if (mHasViewScale)
        takeViewScale = readBox(mViewScaleBox, mViewScaled);
    // With nothing changed, no undo is recorded and nothing is drawn.
    if (!(takeName || takeLevel || takeControlPoints || takeWidth || takeLineType || takeStart || takeEnd ||
          takeLayer || takeColour || takePickGuard || takeViewScale))
        return;

    for (DrawingEntity* entity : mEntities) {
        EntityAttributes& a = entity->attributes;
        RefreshCurrentWindow();
        entity->Display(4);
        // Has to come before the first write below, so that the record holds the old attributes.
        entity->RecordUndo(3, 0);
        // The writes only note what follow-up work they need; it is done once per entity at the
        // end, when all attributes are in place.
        bool mark = false, rebuild = false, extents = false;
        if (takeName) {
            // A solid's label is the name of its result solid, so that one is recorded too.
            DrawingEntity* result = entity->Kind() == kSolidKind ? GetResultSolid(entity, false) : nullptr;
            if (result && result != entity)
                result->RecordUndo(3, 0);
            entity->SetLabel(mName);
        }
        if (takeLevel) {
            entity->SetResolutionLevel(mResolution);
            rebuild = rebuild || entity->Kind() == kPolygonKind;
        }
        if (takeControlPoints) {
            // Replaces bit 0 and keeps the others: 0x06 becomes 0x07 when control points are
            // switched on.
            a.displayFlags = static_cast<uint8_t>((a.displayFlags & ~1) | (mControlPoints ? 1 : 0));
            if (gSnapManager)
                gSnapManager->BuildEntitySnapPoints(entity);
            extents = true;
        }
        const bool unscaled = a.TestStateBits(kStateUnscaled, false);
        // Skips entities whose bit already has the wanted value, which would otherwise be scaled a
        // second time. The two branches pass the same pair of factors in opposite order.
        if (takeViewScale && IsViewScalable(entity) && a.auxViewId != 0 && (mViewScaled != 0) != unscaled) {
            const double scale = GetAuxViewScale(a.auxViewId);
            int32_t changed = 0;
            if (mViewScaled) {
                changed = entity->ScaleLineAttributes(1, scale);
                a.SetStateBits(kStateUnscaled);
            } else {
                a.ClearStateBits(kStateUnscaled);
                changed = entity->ScaleLineAttributes(scale, 1);
            }
            mark = mark || changed != 0;
        }
        if (IsCurveLike(entity)) {
            LineAttributes& line = a.lineAttributes;
            if (takeWidth) {
                float w = mLineWidth;
                // The state bit is read again because the block above may just have switched it.
                // This undoes the scaling of AddEntity: a chosen -0.01 at view scale 0.5 is stored
                // as -0.02. For the same reason the view-scale change has to come before the
                // width.
                if (!a.TestStateBits(kStateUnscaled, false) && w < 0)
                    w = static_cast<float>(w / GetAuxViewScale(a.auxViewId));
                line.SetWidth(w);
                rebuild = true;
            }
            if (takeLineType)
                line.SetLineType(mLineType);
            if (takeStart)
                line.startArrow = ArrowOfPosition(mStartArrow);
            if (takeEnd)
                line.endArrow = ArrowOfPosition(mEndArrow);
        }
        // The cast loses nothing: takeLayer is set only for a list entry, whose data is a 16-bit
        // layer id.
        if (takeLayer && entity->GetLayer() != mLayer)
            entity->SetLayer(static_cast<uint16_t>(mLayer));
        if (takeColour) {
            if (entity->Kind() == kGroupKind)
                RecordGroupMembersUndo(entity);
            entity->SetColor(mColour);
        }
        if (takePickGuard)
            a.auxState = mPickGuard ? 1 : 0;
        // When the line attributes were rescaled, marking the dependents replaces the direct
        // regeneration and the extents update.
        if (mark) {
            MarkDependentsDirty(1, entity, 1);
        } else {
            if (rebuild)
                entity->RegenGeometry(1, 0, 0);
            if (extents)
                entity->UpdateExtents(17);
        }
        if (entity->IsPickable(false)) {
            RefreshCurrentWindow();
            entity->Display(1);
        }
    }
    // Once for the whole selection, after the last entity has its new layer.
    if (takeLayer)
        RefreshLayersPaneIfChanged(0);
}
