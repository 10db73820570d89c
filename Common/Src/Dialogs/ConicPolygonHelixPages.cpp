// The conic, polygon and helix pages of the Object Info dialog.
#include "Dialogs/ConicPolygonHelixPages.h"

#include "Curves/ACurveEntity.h"
#include "Curves/ConicEntity.h"
#include "Dialogs/ColorLabel.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Drafting/PolygonEntity.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"

#include <cmath>

namespace {

// Shows and edits the values of selected conics, polygons and helices, one page for each kind.
// AddEntity collects the selection: the first entity sets the shown values and later ones mark
// those that differ, while an entity of another kind makes the page refuse. ShowValues fills the
// controls and leaves a differing value blank. Apply first reads and checks what the user changed,
// then walks the entities, recording undo before the first write and marking dependents after the
// last. Reset clears the marks before a new selection is collected.
constexpr int kConicKind = 11;
constexpr int kHelixCurveKind = 16;
constexpr uint8_t kHelixSubtype = 10;
constexpr uint32_t kInputRefusedCaption = 2388;
constexpr uint32_t kZeroDiameterText = 5958;
constexpr uint32_t kZeroPitchText = 5959;
constexpr uint32_t kZeroAxisLengthText = 5960;
constexpr uint32_t kSideCountText = 5961;
constexpr int16_t kFewestPolygonSides = 3;
constexpr uint8_t kMixedSubtypes = 255;
constexpr int16_t kNoChoice = 99;
constexpr double kTaperLimit = 90;

// Where the helix keeps its numbers in the curve's definition block.
constexpr int kHelixPitch = 0;
// These index the curve's r array, whose order differs from that of the page's rows: the diameter
// is the first row but entry 1, the pitch the second row but entry 0.
constexpr int kHelixDiameter = 1;
constexpr int kHelixTaper = 2;
constexpr int kHelixAxisLength = 3;

constexpr int32_t kOutlineCombo = 550;
constexpr int32_t kFillCombo = 551;
constexpr int32_t kPolygonList = 569;
constexpr int32_t kFitCombo = 554;

// The ids from the group's 562 to the list's 569 belong to the point group; PolygonControlSplitter
// relies on that range having no other control in it.
const PointGroupLayout kPolygonGroup = {562,
                                        2374,
                                        {0, 48, 194, 217},
                                        {563, 564, 565},
                                        {{44, 64, 190, 86}, {44, 86, 190, 109}, {44, 109, 190, 132}},
                                        {566, 567, 568},
                                        {{26, 67, 38, 80}, {26, 90, 38, 103}, {26, 112, 38, 125}},
                                        kPolygonList,
                                        {2, 133, 190, 214}};

// The regular rows, the rectangle rows and the point group take up the same area of the page, so
// Show makes at most one of the three sets visible.
constexpr int32_t kRegularPolygonControls[] = {552, 553, 554, 555, 556, 557};
constexpr int32_t kRectangleControls[] = {558, 559, 560, 561};

bool IsRegularPolygon(uint8_t subtype) {
    return subtype == kPolygonInscribed || subtype == kPolygonCircumscribed;
}

bool IsRectanglePolygon(uint8_t subtype) {
    // This is a range test: it relies on the order of the subtype codes, and a code placed between
    // these two would count as a rectangle.
    return subtype >= kPolygonCentreCorner && subtype <= kPolygonRotatedCorners;
}

// The two items are the strings first and first + 1, so they must be neighbours in the string
// table. Item 0 is the first of them: 2383 gives 2383 as item 0 and 2384 as item 1.
ComboBox* AddSwitchCombo(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect,
                         uint32_t first) {
    auto* combo = new ComboBox(dialog, id, 0, rect);
    page.AddControl(combo, false);
    combo->AddItem(StringRef(first).GetText(), 0);
    combo->AddItem(StringRef(first + 1).GetText(), 0);
    return combo;
}

// The refusal of a typed value, named as it was typed; nothing is written after it.
void RefuseTypedValue(ObjectInfoDialog* owner, DialogControl* edit, uint32_t text) {
    // Without an owner no box appears, but the callers still stop without writing.
    if (!owner)
        return;
    String typed, message;
    edit->GetText(typed);
    message.Format(StringRef(text).GetText(), typed.Text());
    owner->MessageBox(1, message.Text(), StringRef(kInputRefusedCaption).GetText());
}

// Walks the polygon page's controls into the point group's and all the others.
class PolygonControlSplitter : public ControlVisitor {
public:
    bool Visit(DialogControl* control, void*) override {
        // Labels made with the id -1 fall outside the range and so go to the other controls.
        const int32_t id = control->Id();
        (id >= kPolygonGroup.groupId && id <= kPolygonList ? pointControls : otherControls)
            .push_back(control);
        return true;
    }

    std::vector<DialogControl*> pointControls;
    std::vector<DialogControl*> otherControls;
};

} // namespace

// --- Conics ---

ConicEditPage::ConicEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kConicPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, IntRect{28, 7, 62, 20}, 254);
    mRhoEdit = AddPageEdit(*this, dialog, 2100, IntRect{68, 2, 194, 25}, 0);
    struct Row {
        uint32_t label;
        IntRect labelRect;
        int32_t id;
        IntRect edit;
    };
    // The order of the rows matters: edits 0 to 2 become the start point's x, y and z, and edits 3
    // to 5 the end point's.
    const Row rows[6] = {{2363, {8, 61, 62, 74}, 2101, {68, 58, 194, 81}},
                         {135, {50, 87, 62, 100}, 2102, {68, 84, 194, 106}},
                         {136, {50, 113, 62, 126}, 2103, {68, 110, 194, 132}},
                         {2364, {8, 144, 62, 157}, 2104, {68, 140, 194, 163}},
                         {135, {50, 170, 62, 183}, 2105, {68, 166, 194, 189}},
                         {136, {50, 196, 62, 209}, 2106, {68, 192, 194, 215}}};
    EditBox* edits[6] = {};
    for (int i = 0; i < 6; ++i) {
        AddPageLabel(*this, dialog, -1, rows[i].labelRect, rows[i].label);
        edits[i] = AddPageEdit(*this, dialog, rows[i].id, rows[i].edit, -1);
    }
    mStart.Init(0);
    mStart.xEdit = edits[0];
    mStart.yEdit = edits[1];
    mStart.zEdit = edits[2];
    mEnd.Init(0);
    mEnd.xEdit = edits[3];
    mEnd.yEdit = edits[4];
    mEnd.zEdit = edits[5];
}

// The rho itself needs no clearing, since the first conic added overwrites it.
void ConicEditPage::Reset() {
    EditPage::Reset();
    mRhoDiffers = 0;
    mStart.Clear();
    mEnd.Clear();
}

bool ConicEditPage::AddEntity(DrawingEntity* entity) {
    // A null entity is passed over without refusing the page; the answer is whether the page is
    // still active.
    if (!entity || !mActive)
        return mActive != 0;
    auto* conic = dynamic_cast<ConicEntity*>(entity);
    // A conic without its two end points has nothing to show.
    if (!conic || entity->Kind() != kConicKind || IsAuxViewMember(entity) || !entity->points ||
        entity->pointCount < 2)
        return Refuse();
    // The empty list marks the first conic, so AppendEntity has to come after this test. The mark
    // stays set once raised: conics with 0.5, 0.4 and 0.5 still count as differing after the
    // third.
    if (mEntities.empty())
        mRho = conic->rho;
    else
        mRhoDiffers = mRhoDiffers || RealsDiffer(mRho, conic->rho);
    mStart.Add(entity->points[0]);
    mEnd.Add(entity->points[1]);
    AppendEntity(entity);
    return mActive != 0;
}

bool ConicEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageNumber(mRhoEdit, mRhoDiffers, mRho);
    return mStart.Show() && mEnd.Show();
}

// Values the user did not change are left alone in each conic, so one coordinate can be set for a
// whole selection while the others keep their own.
void ConicEditPage::Apply() {
    double rho = 0;
    const bool rhoChanged = ReadChangedNumber(mRhoEdit, mRho, &rho);
    ChangedPoint start, end;
    start.ReadFrom(mStart);
    end.ReadFrom(mEnd);
    if (!rhoChanged && !start.any && !end.any)
        return;
    if (rhoChanged)
        mRho = rho;
    for (DrawingEntity* entity : mEntities) {
        // The cast needs no check, because AddEntity lets in nothing but conics with at least two
        // points.
        auto* conic = static_cast<ConicEntity*>(entity);
        conic->RecordUndo(7, 0);
        if (start.any)
            conic->points[0] = start.Over(conic->points[0]);
        if (end.any)
            conic->points[1] = end.Over(conic->points[1]);
        // The end points are written first, so SetRho runs on a conic that already has its new
        // ends.
        if (rhoChanged)
            conic->SetRho(rho);
        MarkDependentsDirty(1, entity, 1);
    }
}

// --- Polygons ---

PolygonEditPage::PolygonEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kPolygonPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, IntRect{1, 8, 62, 21}, 2377);
    mOutlineCombo = AddSwitchCombo(*this, dialog, kOutlineCombo, IntRect{68, 4, 194, 84}, 2379);
    AddPageLabel(*this, dialog, -1, IntRect{1, 29, 62, 42}, 2378);
    mFillCombo = AddSwitchCombo(*this, dialog, kFillCombo, IntRect{68, 26, 194, 105}, 2379);
    AddPageLabel(*this, dialog, 555, IntRect{1, 58, 62, 71}, 378);
    mDiameterEdit = AddPageEdit(*this, dialog, 552, IntRect{68, 55, 194, 77}, -1);
    AddPageLabel(*this, dialog, 556, IntRect{1, 82, 62, 95}, 2381);
    mSidesEdit = AddPageEdit(*this, dialog, 553, IntRect{68, 79, 194, 102}, 0);
    AddPageLabel(*this, dialog, 557, IntRect{1, 106, 62, 119}, 2382);
    mFitCombo = AddSwitchCombo(*this, dialog, kFitCombo, IntRect{68, 103, 194, 215}, 2383);
    AddPageLabel(*this, dialog, 560, IntRect{1, 58, 62, 71}, 303);
    mWidthEdit = AddPageEdit(*this, dialog, 558, IntRect{68, 55, 194, 77}, -1);
    AddPageLabel(*this, dialog, 561, IntRect{1, 82, 62, 95}, 2203);
    mHeightEdit = AddPageEdit(*this, dialog, 559, IntRect{68, 79, 194, 102}, -1);
    AddPointGroup(*this, dialog, kPolygonGroup, mPoints);
}

int32_t PolygonEditPage::Total() const {
    // A polygon stores its first vertex again at the end, so 5 stored points are 4 vertices. With
    // several polygons selected there is no list to count and the total is 0.
    return mEntities.size() == 1 ? mEntities.front()->pointCount - 1 : 0;
}

void PolygonEditPage::Reset() {
    EditPage::Reset();
    mPoints.Forget();
    mOutlineDiffers = mFillDiffers = mDiameterDiffers = mSidesDiffers = mWidthDiffers = mHeightDiffers = 0;
}

bool PolygonEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    auto* polygon = dynamic_cast<PolygonEntity*>(entity);
    if (!polygon || entity->Kind() != kPolygonEntityKind || IsAuxViewMember(entity))
        return Refuse();
    const bool first = mEntities.empty();
    // The stored switches may be any nonzero number; they are brought to 0 or 1 to match the combo
    // items and to compare equal.
    const int16_t outline = polygon->outline != 0 ? 1 : 0;
    const int16_t fill = polygon->fill != 0 ? 1 : 0;
    const uint8_t subtype = entity->attributes.subtype;
    if (first) {
        mOutline = outline;
        mFill = fill;
        mSubtype = subtype;
    } else {
        mOutlineDiffers = mOutlineDiffers || outline != mOutline;
        mFillDiffers = mFillDiffers || fill != mFill;
        // Once mixed, the subtype stays 255, which is neither regular, rectangle nor arbitrary.
        // The page then offers just the outline and fill, which all polygons share.
        if (mSubtype != kMixedSubtypes && mSubtype != subtype)
            mSubtype = kMixedSubtypes;
    }
    // The test uses the subtype of the whole selection, so sizes are no longer collected once the
    // subtypes are mixed.
    if (IsRegularPolygon(mSubtype)) {
        const int16_t sides = static_cast<int16_t>(polygon->shape);
        // The first two points are the centre and a point at the radius: centre 0,0 and point 3,4
        // give 2 * 5 = 10. With fewer than two points the diameter shows as 0.
        const double diameter = entity->points && entity->pointCount >= 2
                                    ? 2 * PointDistance(entity->points[0], entity->points[1])
                                    : 0;
        if (first) {
            mSides = sides;
            mDiameter = diameter;
        } else {
            mSidesDiffers = mSidesDiffers || sides != mSides;
            mDiameterDiffers = mDiameterDiffers || RealsDiffer(mDiameter, diameter);
        }
    } else if (IsRectanglePolygon(mSubtype)) {
        if (first) {
            mWidth = polygon->width;
            mHeight = polygon->height;
        } else {
            mWidthDiffers = mWidthDiffers || RealsDiffer(mWidth, polygon->width);
            mHeightDiffers = mHeightDiffers || RealsDiffer(mHeight, polygon->height);
        }
    }
    AppendEntity(entity);
    return mActive != 0;
}

void PolygonEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (!show || mEntities.empty() || !mOwner)
        return;
    // The base call comes first, and these calls then settle which of the overlapping rows remain
    // visible. Points can be edited for a single arbitrary polygon alone.
    ShowPointGroup(mOwner, kPolygonGroup, mSubtype == kPolygonArbitrary && mEntities.size() == 1);
    for (int32_t id : kRegularPolygonControls)
        mOwner->ShowControl(id, IsRegularPolygon(mSubtype));
    for (int32_t id : kRectangleControls)
        mOwner->ShowControl(id, IsRectanglePolygon(mSubtype));
}

bool PolygonEditPage::ShowValues() {
    if (!mPoints.list || !EditPage::ShowValues())
        return false;
    // 99 matches neither item, so whichever one the user then picks counts as a change in Apply.
    // Left blank, the combo reports no item from 0 up and each polygon keeps its own switch.
    if (mOutlineDiffers)
        mOutline = kNoChoice;
    mOutlineCombo->NativeSelectIndex(mOutlineDiffers ? -1 : mOutline);
    if (mFillDiffers)
        mFill = kNoChoice;
    mFillCombo->NativeSelectIndex(mFillDiffers ? -1 : mFill);
    // For any other selection the list is given no entity and no points.
    DrawingEntity* one = mEntities.size() == 1 && mSubtype == kPolygonArbitrary ? mEntities.front() : nullptr;
    // The last vertex closes the outline on the first and is not listed.
    mPoints.ShowPointsOf(one, one ? one->pointCount - 1 : 0, Total());
    if (IsRegularPolygon(mSubtype)) {
        ShowPageLength(mDiameterEdit, mDiameterDiffers, mDiameter);
        if (mSidesDiffers) {
            // -1 is no possible count, so any accepted number typed into the blank edit counts as
            // a change.
            mSides = -1;
            mSidesEdit->SetTextMarked(u"");
        } else {
            mSidesEdit->SetTextShort(mSides);
        }
        // Item 1 stands for inscribed and item 0 for circumscribed; Apply reads the combo by the
        // same rule.
        mFitCombo->NativeSelectIndex(mSubtype == kPolygonInscribed ? 1 : 0);
    } else if (IsRectanglePolygon(mSubtype)) {
        ShowPageLength(mWidthEdit, mWidthDiffers, mWidth);
        ShowPageLength(mHeightEdit, mHeightDiffers, mHeight);
    }
    return true;
}

void PolygonEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kPolygonList && event.reason == kEventListSelChange) {
        mPoints.SelectRow(Total());
        event.handled = 1;
    }
}

// The point group's controls are adopted apart from the rest and after them. Both calls run before
// their results are combined, so a failure of the first does not skip the second.
bool PolygonEditPage::Adopt(SysObject* owner) {
    PolygonControlSplitter splitter;
    const int32_t visited = ForEachControl(splitter, nullptr);
    const bool others = AdoptControls(owner, splitter.otherControls);
    const bool points = AdoptControls(owner, splitter.pointControls);
    return visited != 0 && others && points;
}

// Returns false just for a count that was refused with a box. An empty or unreadable edit returns
// true with no change, which lets the rest of Apply go on.
bool PolygonEditPage::ReadSides(bool* changed) {
    *changed = false;
    String text;
    mSidesEdit->GetText(text);
    double typed = 0;
    if (text.IsEmpty() || !mSidesEdit->GetDouble(&typed))
        return true;
    // The fraction is cut off before the range test: 6.9 becomes 6, while 2.9 becomes 2 and is
    // refused.
    const double whole = std::trunc(typed);
    // Written as a negated range so that a value that is not a number is refused too, and tested
    // before the casts below, which need a number in range.
    if (!(whole >= kFewestPolygonSides && whole <= kMaxPolygonSides)) {
        RefuseTypedValue(mOwner, mSidesEdit, kSideCountText);
        return false;
    }
    if (static_cast<int32_t>(whole) != mSides) {
        mSides = static_cast<int16_t>(std::min<double>(whole, INT16_MAX));
        *changed = true;
    }
    return true;
}

void PolygonEditPage::Apply() {
    bool sidesChanged = false;
    // A refused side count writes nothing at all, not even the switches.
    if (IsRegularPolygon(mSubtype) && !ReadSides(&sidesChanged))
        return;
    bool outlineChanged = false, fillChanged = false;
    int32_t item = -1;
    if (mOutlineCombo->NativeGetSelection(&item, nullptr) && item >= 0 && (item != 0 ? 1 : 0) != mOutline) {
        mOutline = item != 0 ? 1 : 0;
        outlineChanged = true;
    }
    if (mFillCombo->NativeGetSelection(&item, nullptr) && item >= 0 && (item != 0 ? 1 : 0) != mFill) {
        mFill = item != 0 ? 1 : 0;
        fillChanged = true;
    }
    // Forced stands for changes that have no flag of their own in the test below: a point row
    // being edited, or a new subtype.
    bool forced = false, diameterChanged = false, subtypeChanged = false, widthChanged = false,
         heightChanged = false;
    double value = 0;
    if (mSubtype == kPolygonArbitrary) {
        if (mPoints.currentRow != -1) {
            // The row being edited may hold typed coordinates not yet taken over, so they are
            // taken before the points are written.
            mPoints.TakeCurrent();
            forced = true;
        }
    } else if (IsRegularPolygon(mSubtype)) {
        if (ReadChangedNumber(mDiameterEdit, mDiameter, &value)) {
            mDiameter = value;
            diameterChanged = true;
        }
        if (mFitCombo->NativeGetSelection(&item, nullptr) && item >= 0) {
            // The switch moves between the two regular subtypes, so the regular rows on show stay
            // the right ones.
            const uint8_t subtype = item == 1 ? kPolygonInscribed : kPolygonCircumscribed;
            if (subtype != mSubtype) {
                mSubtype = subtype;
                subtypeChanged = forced = true;
            }
        }
    } else if (IsRectanglePolygon(mSubtype)) {
        if (ReadChangedNumber(mWidthEdit, mWidth, &value)) {
            mWidth = value;
            widthChanged = true;
        }
        if (ReadChangedNumber(mHeightEdit, mHeight, &value)) {
            mHeight = value;
            heightChanged = true;
        }
    }
    if (!forced && !outlineChanged && !fillChanged && !diameterChanged && !sidesChanged && !widthChanged &&
        !heightChanged)
        return;
    // This direction is used when there is no current coordinate system.
    Vec3 planeX{1, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetXAxis(planeX);
    for (DrawingEntity* entity : mEntities) {
        auto* polygon = static_cast<PolygonEntity*>(entity);
        polygon->RecordUndo(7, 0);
        if (outlineChanged)
            polygon->outline = static_cast<uint8_t>(mOutline);
        if (fillChanged)
            polygon->fill = static_cast<uint8_t>(mFill);
        if (diameterChanged && polygon->points && polygon->pointCount >= 2) {
            Vec3 radius;
            // The typed diameter is converted to inches and halved: 50.8 mm gives 2 inches and a
            // radius of 1. The second point is then set that far from the centre along the x axis.
            ScaleToLength(radius, planeX, UnitToInches(mDiameter, -1) / 2);
            polygon->points[1] = polygon->points[0] + radius;
        }
        if (sidesChanged)
            polygon->shape = mSides;
        if (subtypeChanged)
            polygon->attributes.subtype = mSubtype;
        if (widthChanged)
            polygon->SetWidth(UnitToInches(mWidth, -1));
        if (heightChanged)
            polygon->SetHeight(UnitToInches(mHeight, -1));
        // The list belongs to one polygon, so its points are not written when several are
        // selected. The stored count goes in, closing point included.
        if (mSubtype == kPolygonArbitrary && mEntities.size() == 1)
            mPoints.WriteMovedClosed(polygon->points, polygon->pointCount);
        MarkDependentsDirty(1, entity, 1);
    }
}

// --- Helices ---

HelixEditPage::HelixEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kHelixPageCode, title, flags) {
    AddPageLabel(*this, dialog, -1, IntRect{8, 9, 62, 22}, 378);
    mDiameterEdit = AddPageNumber(*this, dialog, 2650, IntRect{68, 6, 194, 29}, -1);
    AddPageLabel(*this, dialog, -1, IntRect{8, 33, 62, 46}, 377);
    mPitchEdit = AddPageNumber(*this, dialog, 2651, IntRect{68, 30, 194, 53}, -1);
    mLengthLabel = AddPageLabel(*this, dialog, -1, IntRect{8, 57, 62, 70}, 303);
    mLengthEdit = AddPageNumber(*this, dialog, 2652, IntRect{68, 54, 194, 77}, -1);
    mTaperLabel = AddPageLabel(*this, dialog, -1, IntRect{8, 81, 62, 94}, 1030);
    mTaperEdit = AddPageNumber(*this, dialog, 2653, IntRect{68, 78, 194, 101}, 0);
    // The hand has a check box, which can also show a mixed state for helices of both hands.
    mHandBox = new CheckBox(dialog, 2655, 0x1, StringRef(2386).GetText(), IntRect{68, 105, 210, 121});
    AddControl(mHandBox, false);
}

// The edits and the hand need no clearing here, since the first helix added sets them anew.
void HelixEditPage::Reset() {
    EditPage::Reset();
    mHandDiffers = 0;
}

bool HelixEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* helix = dynamic_cast<ACurveEntity*>(entity);
    if (!helix || entity->Kind() != kHelixCurveKind || entity->attributes.subtype != kHelixSubtype ||
        IsAuxViewMember(entity))
        return Refuse();
    // The lengths are stored in inches and shown in the page's unit; the taper is taken as it
    // stands. The order here must match that of the edits in the next array.
    const double values[4] = {InchesToUnit(helix->r[kHelixDiameter], -1),
                              InchesToUnit(helix->r[kHelixPitch], -1),
                              InchesToUnit(helix->r[kHelixAxisLength], -1), helix->r[kHelixTaper]};
    NumberEdit* edits[4] = {mDiameterEdit, mPitchEdit, mLengthEdit, mTaperEdit};
    const int16_t hand = helix->s1;
    for (int i = 0; i < 4; ++i) {
        // SetValue replaces what an earlier selection left in the edit, while AddValue joins a
        // further helix's value to those already there. AppendEntity therefore has to wait until
        // after the loop.
        if (mEntities.empty())
            edits[i]->SetValue(values[i]);
        else
            edits[i]->AddValue(values[i]);
    }
    if (mEntities.empty())
        mHand = hand;
    else
        mHandDiffers = mHandDiffers || (hand != 0) != (mHand != 0);
    mHelixKind = helix->s2;
    AppendEntity(entity);
    return mActive != 0;
}

void HelixEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (!show || mEntities.empty())
        return;
    // Kind 1 hides both the length and the taper, kind 2 the length alone, and other kinds show
    // both. The kind is that of the helix added last.
    const bool length = mHelixKind != 1 && mHelixKind != 2;
    const bool taper = mHelixKind != 1;
    mLengthEdit->SetVisible(length);
    mLengthLabel->Show(length);
    mTaperEdit->SetVisible(taper);
    mTaperLabel->Show(taper);
}

bool HelixEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // -1 stands for a mixed hand, so both a checked and an unchecked box differ from it in Apply.
    // Otherwise the shown state is 0 or 1.
    if (mHandDiffers)
        mHand = -1;
    mHandShown = mHand == -1 ? -1 : mHand != 0 ? 1 : 0;
    mHandBox->SetCheck(mHandShown);
    return true;
}

void HelixEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id != 2655 || event.reason != kEventCheckClick)
        return;
    // The state shown is kept in mHandShown and passed along, so a click can be worked out from
    // the state before it.
    ToggleCheckTwoState(mHandBox, mHandShown);
    event.handled = 1;
}

void HelixEditPage::Apply() {
    double diameter = 0, pitch = 0, length = 0, taper = 0;
    // Each flag tells whether the edit holds a value; a blank one, as for helices that differ, is
    // not taken as 0.
    const bool diameterTyped = mDiameterEdit->GetValue(&diameter);
    const bool pitchTyped = mPitchEdit->GetValue(&pitch);
    const bool lengthTyped = mLengthEdit->GetValue(&length);
    bool taperTaken = mTaperEdit->GetValue(&taper);
    // A zero diameter or pitch makes no helix, and an axis that is not longer than 0 leaves the axis
    // points and the stored length apart: each is refused before anything is written.
    const struct {
        bool refused;
        NumberEdit* edit;
        // The first refusal in the order of the rows shows its box and ends Apply, so one box
        // appears even if several values are bad. Diameter and pitch are refused for zero alone,
        // the length also for negative values.
        uint32_t text;
    } refusals[] = {{diameterTyped && IsZeroReal(diameter), mDiameterEdit, kZeroDiameterText},
                    {pitchTyped && IsZeroReal(pitch), mPitchEdit, kZeroPitchText},
                    {lengthTyped && !(length > 0 && !IsZeroReal(length)), mLengthEdit, kZeroAxisLengthText}};
    for (const auto& refusal : refusals)
        if (refusal.refused) {
            RefuseTypedValue(mOwner, refusal.edit, refusal.text);
            return;
        }
    // A taper of 90 or more either way is dropped without a box while the other values are still
    // written: 89.5 is taken, 90 is not.
    taperTaken = taperTaken && std::fabs(taper) < kTaperLimit;
    bool handChanged = false;
    // A box still in its mixed state is neither checked nor unchecked, so each helix keeps its own
    // hand.
    if (mHandBox->IsChecked() && mHand != 1) {
        mHand = 1;
        handChanged = true;
    } else if (mHandBox->IsUnchecked() && mHand != 0) {
        mHand = 0;
        handChanged = true;
    }
    if (!handChanged && !diameterTyped && !pitchTyped && !lengthTyped && !taperTaken)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* helix = static_cast<ACurveEntity*>(entity);
        helix->RecordUndo(7, 0);
        if (diameterTyped)
            helix->r[kHelixDiameter] = UnitToInches(diameter, -1);
        if (pitchTyped)
            helix->r[kHelixPitch] = UnitToInches(pitch, -1);
        // A helix without two points has no axis to fit, so its stored length is left as it was.
        if (lengthTyped && helix->points && helix->pointCount >= 2) {
            const double inches = UnitToInches(length, -1);
            // The axis end moves along the axis whenever the axis has a direction, so that the axis
            // points always agree with the stored length.
            const Vec3 axis = helix->points[1] - helix->points[0];
            // An axis of practically no length gives no direction to scale, so its points stay put
            // and the stored length alone changes.
            if (axis.Length() > 1e-12) {
                Vec3 along;
                // The start of the axis stays fixed: from 0,0,0 to 0,0,2, a typed length of 5
                // inches moves the end to 0,0,5.
                ScaleToLength(along, axis, inches);
                helix->points[1] = helix->points[0] + along;
            }
            helix->r[kHelixAxisLength] = inches;
        }
        if (taperTaken)
            helix->r[kHelixTaper] = taper;
        if (handChanged)
            helix->s1 = mHand;
        // Dependents are marked once the helix has all its new values, the axis points among them.
        MarkDependentsDirty(1, entity, 1);
    }
}
