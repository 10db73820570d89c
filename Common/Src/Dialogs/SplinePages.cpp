// The spline pages of the Object Info dialog and the point list that several pages share.
#include "Dialogs/SplinePages.h"

#include "Curves/BSplineEntity.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/NumberText.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSplineKind = 17;
constexpr uint8_t kThroughPointSpline = 1;
constexpr uint8_t kControlPointSpline = 3;
constexpr uint8_t kAnchorSpline = 4;
// The tolerance is in inches, the unit in which rows hold their points, whatever unit the list
// shows them in.
constexpr double kRowTolerance = 1e-6;
constexpr int kDiamondFill = 2;
constexpr uint32_t kRowCaption = 2375;

// Ids 500 to 503 belong to the two slope rows and 504 to 511 to the point group below them.
// OnCommand tells the controls apart by these numbers, so none may be used twice on the page.
constexpr int32_t kStartAngleEdit = 500;
constexpr int32_t kStartSlopeBox = 501;
constexpr int32_t kEndAngleEdit = 502;
constexpr int32_t kEndSlopeBox = 503;
constexpr int32_t kSplineList = 511;

// The group starts at y 46, just under the slope box, which the constructor ends at 45. The
// rectangles are in page coordinates, not relative to the group box.
const PointGroupLayout kSplineGroup = {504,
                                       2374,
                                       {0, 46, 194, 217},
                                       {505, 506, 507},
                                       {{85, 63, 190, 85}, {85, 85, 190, 108}, {85, 108, 190, 131}},
                                       {508, 509, 510},
                                       {{68, 66, 80, 79}, {68, 89, 80, 102}, {68, 111, 80, 124}},
                                       kSplineList,
                                       {2, 132, 190, 213}};

// The point group of the anchor and control-point spline pages, whose ids start at `first`.
PointGroupLayout PointSplineGroup(int32_t first) {
    // Takes eight consecutive ids. With first = 3650 the group is 3650, the edits 3651 to 3653,
    // the labels 3654 to 3656 and the list 3657. PointSplineEditPage works out the list's id by
    // the same offset of 7, so the two must change together.
    return PointGroupLayout{first,
                            2374,
                            {0, 1, 194, 217},
                            {first + 1, first + 2, first + 3},
                            {{85, 18, 190, 40}, {85, 40, 190, 63}, {85, 63, 190, 86}},
                            {first + 4, first + 5, first + 6},
                            {{68, 21, 80, 34}, {68, 44, 80, 57}, {68, 66, 80, 79}},
                            first + 7,
                            {2, 87, 190, 213}};
}

// The dynamic_cast backs the plain static_casts in SplineEditPage: whatever passes here is known
// to be a BSplineEntity, so AddEntity and Apply need not check again.
bool IsSplineOf(const DrawingEntity* entity, uint8_t subtype) {
    return entity->Kind() == kSplineKind && !IsAuxViewMember(entity) &&
           entity->attributes.subtype == subtype && dynamic_cast<const BSplineEntity*>(entity) != nullptr;
}

// Through-point rows: the vertices before the two slope handles; none for a degenerate spline.
int32_t ThroughPointRows(const DrawingEntity* spline) {
    // The last two points are the slope handles. 7 points give 5 rows, 3 give 1, and 2 or fewer
    // give 0 instead of a negative count.
    return spline->pointCount - 2 >= 1 ? spline->pointCount - 2 : 0;
}

} // namespace

int16_t ToggleCheckTwoState(CheckBox* box, int16_t& shown) {
    // The || binds tighter than the conditional, so this reads as (1 or -1) gives 0, anything else
    // gives 1. As `shown` is a reference, the caller's record of the box moves on with it, ready
    // for the next click.
    shown = shown == 1 || shown == -1 ? 0 : 1;
    box->SetCheck(shown);
    return shown;
}

// --- The point list ---

void PointRowList::Bind(DialogControl* group, ListBox* listBox, EditBox* x, EditBox* y, EditBox* z,
                        const char16_t* captionFormat) {
    mGroup = group;
    list = listBox;
    pointFields.Init(0);
    pointFields.xEdit = x;
    pointFields.yEdit = y;
    pointFields.zEdit = z;
    // Only the pointer is kept, so the format must outlive the list; a string literal, like the
    // default, does.
    mCaptionFormat = captionFormat;
}

// A null array or a count of 0 or less leaves no rows. Both copies start equal, so a fresh row
// does not count as moved until something is typed for it.
void PointRowList::Collect(const Vec3* points, int32_t count) {
    rows.clear();
    for (int32_t i = 0; points && i < count; ++i)
        rows.push_back(SplinePointRow{points[i], points[i]});
}

// The texts are for display only. The rows keep their full values in inches, so rounding in the
// list never gets back into the points.
void PointRowList::Fill() {
    if (!list)
        return;
    list->Clear();
    const int16_t unit = GetDrawingUnit();
    for (const SplinePointRow& row : rows) {
        Vec3 shown;
        PointInchesToUnit(shown, row.edited, unit);
        String x, y, z, text;
        FormatReal(shown.x, &x, 0, 0);
        FormatReal(shown.y, &y, 0, 0);
        FormatReal(shown.z, &z, 0, 0);
        text.Format(u"%s, %s, %s", x.Text(), y.Text(), z.Text());
        list->AddItem(text.Text(), 0);
    }
}

// Expects currentRow to be -1, as Forget leaves it. SelectRow then has no earlier row to unmark or
// to read the edits into, and simply marks and shows row 0.
void PointRowList::ShowFirst(int32_t total) {
    if (rows.empty() || !list)
        return;
    Fill();
    list->SelectIndex(0);
    SelectRow(total);
}

void PointRowList::ShowPointsOf(const DrawingEntity* one, int32_t count, int32_t total) {
    rows.clear();
    // The count is capped at what the entity really has, so a page may ask for more rows than
    // there are points without reading past the array.
    if (one && one->points)
        Collect(one->points, std::min(count, one->pointCount));
    if (!rows.empty())
        ShowFirst(total);
    else if (list)
        list->Clear();
}

bool PointRowList::ReadInto(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(rows.size()))
        return false;
    ChangedPoint typed;
    typed.ReadFrom(pointFields);
    if (!typed.any)
        return false;
    SplinePointRow& target = rows[static_cast<size_t>(row)];
    // The base is the row's edited point, not its collected one, so what was typed on an earlier
    // visit to the row is built upon and not lost.
    target.edited = typed.Over(target.edited);
    return true;
}

void PointRowList::SelectRow(int32_t total) {
    if (!list)
        return;
    int32_t index = -1;
    // Without a usable selection the edits are blanked and currentRow becomes -1, which ReadInto
    // and Mark both ignore.
    if (!list->GetSelection(&index, nullptr) || index < 0 || index >= static_cast<int32_t>(rows.size())) {
        for (DialogControl* edit : {pointFields.xEdit, pointFields.yEdit, pointFields.zEdit})
            if (edit)
                edit->SetTextMarked(u"");
        currentRow = -1;
        pointFields.Clear();
        return;
    }
    if (index != currentRow) {
        // The old marker must go before ReadInto changes the row. Drawing inverts, so the diamonds
        // vanish only if they are drawn again at the same places; with the new coordinates already
        // in the row, the old diamond would stay and another would appear.
        Mark(currentRow);
        if (ReadInto(currentRow)) {
            // Fill empties the list box, which loses its scroll position and selection. The top
            // row is therefore read before and put back after, and the new row is selected again.
            int32_t top = 0;
            list->GetTopIndex(&top);
            Fill();
            list->SetTopIndex(top);
            list->SelectIndex(index);
        }
        currentRow = index;
        Mark(index);
    }
    // Cleared first so that the group holds this row's point alone and does not combine it with
    // the one shown before.
    pointFields.Clear();
    pointFields.Add(rows[static_cast<size_t>(index)].edited);
    pointFields.Show();
    if (mGroup) {
        String caption;
        // Rows count from 0 and the caption from 1: row 0 of 5 shows as 1 / 5.
        caption.Format(mCaptionFormat, StringRef(kRowCaption).GetText(), index + 1, total);
        mGroup->SetTextMarked(caption.Text());
    }
}

void PointRowList::Mark(int32_t row) const {
    // A row of -1 or out of range is accepted and draws nothing, so callers can pass currentRow
    // unchecked.
    if (row < 0 || row >= static_cast<int32_t>(rows.size()) || !gCurrentView || CurrentWindow() < 0)
        return;
    RefreshWindow(CurrentWindow(), 0);
    const SplinePointRow& marked = rows[static_cast<size_t>(row)];
    DrawPointDiamond(marked.initial, kDiamondFill);
    // For an unmoved row both diamonds would fall on the same spot, and the second would invert
    // the first away. The second is drawn only when the points differ.
    if (Moved(marked, marked.initial))
        DrawPointDiamond(marked.edited, kDiamondFill);
}

void PointRowList::TakeCurrent() {
    // The marker goes first for the same reason as in SelectRow: it must be drawn with the
    // coordinates it was put up with. Leaving the row at -1 afterwards keeps a following Forget
    // from drawing the diamond back.
    Mark(currentRow);
    ReadInto(currentRow);
    currentRow = -1;
}

void PointRowList::Forget() {
    // Needs the rows that the marker was drawn from, so it has to run before they are collected
    // anew. Unlike TakeCurrent it drops what was typed. The rows themselves stay.
    Mark(currentRow);
    currentRow = -1;
    pointFields.Clear();
}

bool PointRowList::Moved(const SplinePointRow& row, const Vec3& point) {
    // Each coordinate is tested by itself, not the distance: a shift of 0.9e-6 in x, y and z alike
    // is not a move, although the point lies about 1.56e-6 away.
    return std::fabs(row.edited.x - point.x) >= kRowTolerance ||
           std::fabs(row.edited.y - point.y) >= kRowTolerance ||
           std::fabs(row.edited.z - point.z) >= kRowTolerance;
}

bool PointRowList::AnyMoved(const Vec3* points, int32_t count) const {
    // Compares with the points passed in, not with the collected ones, and stops at the shorter of
    // the two. Null points or no rows give false.
    for (size_t i = 0; points && i < rows.size() && static_cast<int32_t>(i) < count; ++i)
        if (Moved(rows[i], points[i]))
            return true;
    return false;
}

int32_t PointRowList::WriteMoved(Vec3* points, int32_t count) const {
    int32_t written = 0;
    // Rows within the tolerance are skipped, so points the user left alone keep their exact
    // values. Points beyond the last row are not touched.
    for (size_t i = 0; points && i < rows.size() && static_cast<int32_t>(i) < count; ++i)
        if (Moved(rows[i], points[i])) {
            points[i] = rows[i].edited;
            ++written;
        }
    return written;
}

void PointRowList::WriteMovedClosed(Vec3* points, int32_t count) const {
    if (!points || count < 2 || rows.empty())
        return;
    // Must be asked before WriteMoved: afterwards points[0] equals the edited point and would no
    // longer count as moved. For a closed square, count is 5 and rows 0 to 3 stand for its
    // corners; moving the first writes points[0] and also points[4], which keeps the outline
    // closed.
    const bool firstMoved = Moved(rows.front(), points[0]);
    WriteMoved(points, count - 1);
    if (firstMoved)
        points[count - 1] = rows.front().edited;
}

void AddPointGroup(EditPage& page, DialogBase* dialog, const PointGroupLayout& layout, PointRowList& rows,
                   const char16_t* captionFormat) {
    auto* group =
        new GroupBox(dialog, layout.groupId, 0, layout.group, StringRef(layout.groupText).GetText());
    page.AddControl(group, false);
    constexpr uint32_t kAxisLabels[3] = {134, 135, 136};
    EditBox* edits[3] = {};
    // The three passes are x, y and z in that order, which is the order Bind expects the edits in.
    for (int i = 0; i < 3; ++i) {
        AddPageLabel(page, dialog, layout.labelIds[i], layout.labels[i], kAxisLabels[i]);
        edits[i] = AddPageEdit(page, dialog, layout.editIds[i], layout.edits[i], -1);
    }
    auto* list = new ListBox(dialog, layout.listId, 0, layout.listRect);
    page.AddControl(list, false);
    rows.Bind(group, list, edits[0], edits[1], edits[2], captionFormat);
}

void ShowPointGroup(DialogBase* dialog, const PointGroupLayout& layout, bool show) {
    if (!dialog)
        return;
    dialog->ShowControl(layout.groupId, show);
    dialog->ShowControl(layout.listId, show);
    for (int i = 0; i < 3; ++i) {
        dialog->ShowControl(layout.editIds[i], show);
        dialog->ShowControl(layout.labelIds[i], show);
    }
}

// --- Through-point splines ---

SplineEditPage::SplineEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kSplinePageCode, title, flags) {
    auto* slopes = new GroupBox(dialog, -1, 0, IntRect{0, 1, 194, 45}, StringRef(2371).GetText());
    AddControl(slopes, false);
    mStartBox = new CheckBox(dialog, kStartSlopeBox, 0x1, StringRef(2372).GetText(), IntRect{3, 21, 49, 37});
    AddControl(mStartBox, false);
    mStartEdit = AddPageEdit(*this, dialog, kStartAngleEdit, IntRect{51, 17, 99, 40}, 0);
    mEndBox = new CheckBox(dialog, kEndSlopeBox, 0x1, StringRef(2373).GetText(), IntRect{103, 21, 142, 37});
    AddControl(mEndBox, false);
    mEndEdit = AddPageEdit(*this, dialog, kEndAngleEdit, IntRect{144, 17, 190, 40}, 0);
    AddPointGroup(*this, dialog, kSplineGroup, mPoints);
}

int32_t SplineEditPage::Total() const {
    // Counts through points only, without the slope handles. With several splines no points are
    // listed, and the total is 0.
    return mEntities.size() == 1 ? ThroughPointRows(mEntities.front()) : 0;
}

void SplineEditPage::Reset() {
    EditPage::Reset();
    mPoints.Forget();
    // Only the flags need clearing. The angles and statuses are overwritten by the first entity
    // that AddEntity takes.
    mStartAngleDiffers = mStartStatusDiffers = mEndAngleDiffers = mEndStatusDiffers = 0;
}

bool SplineEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    if (!IsSplineOf(entity, kThroughPointSpline))
        return Refuse();
    auto* spline = static_cast<BSplineEntity*>(entity);
    const double start = spline->GetStartSlopeAngle();
    const double end = spline->GetEndSlopeAngle();
    // Any status other than 1 counts as off, so two splines with different values that both mean
    // off do not show as mixed.
    const int16_t startOn = spline->slopeStatus[0] == 1 ? 1 : 0;
    const int16_t endOn = spline->slopeStatus[1] == 1 ? 1 : 0;
    if (mEntities.empty()) {
        mStartAngle = start;
        mEndAngle = end;
        mStartStatus = startOn;
        mEndStatus = endOn;
    } else {
        // Every further spline is compared with the first, and a flag once set stays set. Start
        // angles of 30, 45 and 30 degrees show as differing although the last matches the first
        // again.
        mStartAngleDiffers = mStartAngleDiffers || RealsDiffer(mStartAngle, start);
        mEndAngleDiffers = mEndAngleDiffers || RealsDiffer(mEndAngle, end);
        mStartStatusDiffers = mStartStatusDiffers || startOn != mStartStatus;
        mEndStatusDiffers = mEndStatusDiffers || endOn != mEndStatus;
    }
    AppendEntity(entity);
    return mActive != 0;
}

void SplineEditPage::ShowSlope(CheckBox* box, EditBox* edit, int16_t statusDiffers, int16_t& status,
                               int16_t& shown, int16_t angleDiffers, double& angle) {
    // `status` is the page's member, so a mixed state is stored as -1. Apply then finds it unequal
    // to both 1 and 0, and either choice by the user counts as a change for all the splines.
    if (statusDiffers)
        status = -1;
    box->SetCheck(status);
    shown = status;
    ShowPageAngle(edit, angleDiffers, angle);
    // The angle can be edited only when the slope is on in every spline; a mixed state disables it
    // like an off one.
    edit->Enable(status == 1);
}

bool SplineEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowSlope(mStartBox, mStartEdit, mStartStatusDiffers, mStartStatus, mStartShown, mStartAngleDiffers,
              mStartAngle);
    ShowSlope(mEndBox, mEndEdit, mEndStatusDiffers, mEndStatus, mEndShown, mEndAngleDiffers, mEndAngle);
    DrawingEntity* one = mEntities.size() == 1 ? mEntities.front() : nullptr;
    mPoints.ShowPointsOf(one, one ? ThroughPointRows(one) : 0, Total());
    return true;
}

void SplineEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (!show || mEntities.empty())
        return;
    // Comes after the base class has shown the page, so that the point group ends up hidden when
    // several splines are selected.
    ShowPointGroup(mOwner, kSplineGroup, mEntities.size() == 1);
}

void SplineEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kSplineList && event.reason == kEventListSelChange) {
        mPoints.SelectRow(Total());
        event.handled = 1;
        return;
    }
    if ((id != kStartSlopeBox && id != kEndSlopeBox) || event.reason != kEventCheckClick)
        return;
    const bool start = id == kStartSlopeBox;
    CheckBox* box = start ? mStartBox : mEndBox;
    EditBox* edit = start ? mStartEdit : mEndEdit;
    // The stored status is compared with the box only at Apply; the click follows the state shown.
    if (start)
        mStartStatusDiffers = 0;
    else
        mEndStatusDiffers = 0;
    // A reference to the member, so that the toggle updates the page's own record of the box.
    int16_t& shown = start ? mStartShown : mEndShown;
    const int16_t now = ToggleCheckTwoState(box, shown);
    edit->Enable(now == 1);
    if (now == 1) {
        edit->SetFocus();
        edit->SelectAll();
    }
    event.handled = 1;
}

void SplineEditPage::Apply() {
    struct Slope {
        CheckBox* box;
        EditBox* edit;
        // References to the page's members: what Apply takes over becomes the new state to compare
        // with, and a second Apply without further input finds nothing changed.
        int16_t& status;
        double& angle;
        bool statusChanged = false;
        bool angleChanged = false;
    } slopes[2] = {{mStartBox, mStartEdit, mStartStatus, mStartAngle},
                   {mEndBox, mEndEdit, mEndStatus, mEndAngle}};
    bool any = false;
    for (Slope& slope : slopes) {
        // A stored 0 or -1 with the box now checked becomes 1 and counts as changed; a stored 1
        // with the box still checked does not.
        if (slope.box->IsChecked() && slope.status != 1) {
            slope.status = 1;
            slope.statusChanged = true;
        } else if (slope.box->IsUnchecked() && slope.status != 0) {
            slope.status = 0;
            slope.statusChanged = true;
        }
        double typed = 0;
        if (ReadChangedAngle(slope.edit, slope.angle, &typed)) {
            slope.angle = typed;
            slope.angleChanged = true;
        }
        any = any || slope.statusChanged || slope.angleChanged;
    }
    // The row being edited has its typed text only in the edits until this call, so it must come
    // before AnyMoved.
    mPoints.TakeCurrent();
    DrawingEntity* one = mEntities.size() == 1 ? mEntities.front() : nullptr;
    const bool pointsChanged = one && mPoints.AnyMoved(one->points, one->pointCount);
    if (!any && !pointsChanged)
        return;
    // Only what the user changed is written. If just the start slope was switched on for three
    // splines, their differing end slopes and angles stay as they are.
    for (DrawingEntity* entity : mEntities) {
        auto* spline = static_cast<BSplineEntity*>(entity);
        // Recorded before the first write, so that the undo record holds the old state.
        spline->RecordUndo(7, 0);
        for (int end = 0; end < 2; ++end) {
            const Slope& slope = slopes[end];
            if (slope.statusChanged) {
                if (!spline->hasSlopeStatus)
                    spline->InitSlopeStatus();
                // The status is 0 or 1 here, as statusChanged is set only together with one of
                // them; the mixed -1 never reaches the cast.
                spline->slopeStatus[end] = static_cast<uint8_t>(slope.status);
            }
            if (slope.angleChanged) {
                if (end == 0)
                    spline->SetStartSlopeAngle(slope.angle);
                else
                    spline->SetEndSlopeAngle(slope.angle);
            }
        }
        // pointsChanged is true only for a single entity, so the rows belong to this spline. The
        // count leaves out the two slope handles.
        if (pointsChanged)
            mPoints.WriteMoved(spline->points, ThroughPointRows(spline));
        MarkDependentsDirty(1, entity, 1);
    }
}

// --- Splines listed by their points ---

PointSplineEditPage::PointSplineEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title,
                                         int32_t flags, uint8_t subtype, int32_t firstId, int16_t undoKind)
    : EditPage(dialog, typeCode, title, flags), mSubtype(subtype), mListId(firstId + 7), mUndoKind(undoKind) {
    // The group's ids start at firstId, and its list gets firstId + 7, the id OnCommand waits for
    // in mListId.
    AddPointGroup(*this, dialog, PointSplineGroup(firstId), mPoints);
}

void PointSplineEditPage::Reset() {
    EditPage::Reset();
    mPoints.Forget();
}

bool PointSplineEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    // One spline only: a second entity of any kind takes the tab away.
    if (!IsSplineOf(entity, mSubtype) || !mEntities.empty())
        return Refuse();
    AppendEntity(entity);
    return mActive != 0;
}

bool PointSplineEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    DrawingEntity* one = mEntities.size() == 1 ? mEntities.front() : nullptr;
    mPoints.ShowPointsOf(one, one ? ListedCount(one) : 0, Total());
    return true;
}

void PointSplineEditPage::Apply() {
    // Done before the entity check, so that the marker leaves the window even when there is
    // nothing to write.
    mPoints.TakeCurrent();
    if (mEntities.size() != 1)
        return;
    DrawingEntity* spline = mEntities.front();
    // Leaves before RecordUndo when no point moved, so an Apply without edits adds no empty undo
    // step.
    if (!mPoints.AnyMoved(spline->points, spline->pointCount))
        return;
    spline->RecordUndo(mUndoKind, 0);
    // The full count may be passed although fewer points are listed, as writing stops at the last
    // row.
    mPoints.WriteMoved(spline->points, spline->pointCount);
    MarkDependentsDirty(1, spline, 1);
}

void PointSplineEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == mListId && event.reason == kEventListSelChange) {
        mPoints.SelectRow(Total());
        event.handled = 1;
    }
}

BezSplineEditPage::BezSplineEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : PointSplineEditPage(dialog, kBezSplinePageCode, title, flags, kAnchorSpline, 3650, 7) {}

int32_t BezSplineEditPage::ListedCount(const DrawingEntity* spline) const {
    // With the flag clear, 8 points give 4 rows and 7 give 3, as the division drops the remainder.
    // The rows are the first points of the array, so row and point indexes agree.
    return (spline->attributes.flagByte & 0x1) ? spline->pointCount : spline->pointCount / 2;
}

VectorSplEditPage::VectorSplEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : PointSplineEditPage(dialog, kVectorSplinePageCode, title, flags, kControlPointSpline, 2500, 2) {}

int32_t VectorSplEditPage::ListedCount(const DrawingEntity* spline) const {
    return spline->pointCount;
}

int32_t VectorSplEditPage::Total() const {
    return mEntities.size() == 1 ? mEntities.front()->pointCount : 0;
}
