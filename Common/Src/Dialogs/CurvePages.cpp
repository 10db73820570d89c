// The point, line, circle, arc and ellipse pages of the Object Info dialog.
#include "Dialogs/CurvePages.h"

#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/Regeneration.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"

namespace {

// Shows and edits the common properties of selected points, lines, circles, arcs and ellipses,
// with one page class for each. The pages share one path: Reset clears the page, AddEntity checks
// and collects entities, ShowValues fills the fields, and Apply writes the user's input to every
// collected entity. The first entity supplies the values to show, and later ones only raise a flag
// where they differ. Apply casts the collected entities without a check, relying on the tests in
// AddEntity. It records undo before it changes an entity and marks the dependents dirty
// afterwards.
constexpr uint8_t kFirstMarkerStyle = 10;
// List item n stands for marker style 10 + n, so items 0 to 3 cover the styles 10 to 13. The list
// must hold exactly this many texts, in the order of the styles.
constexpr int kMarkerStyles = 4;

// One row: an edit and the label to its left.
struct CurveRow {
    int32_t id;
    IntRect edit;
    IntRect label;
    // Number of the label's text, handed on to AddPageLabel.
    uint32_t text;
};

// The callers pass the unit -1 for lengths and coordinates and 0 for angles. The labels all get
// the id -1, and only the edit is returned, as nothing needs to reach a label later.
EditBox* AddCurveRow(EditPage& page, DialogBase* dialog, const CurveRow& row, int16_t unit) {
    EditBox* edit = AddPageEdit(page, dialog, row.id, row.edit, unit);
    AddPageLabel(page, dialog, -1, row.label, row.text);
    return edit;
}

// The three rows of a point, bound to the group in length mode.
void AddCurvePointRows(EditPage& page, DialogBase* dialog, PointFieldGroup& group,
                       const CurveRow (&rows)[3]) {
    group.Init(0);
    group.xEdit = AddCurveRow(page, dialog, rows[0], -1);
    group.yEdit = AddCurveRow(page, dialog, rows[1], -1);
    group.zEdit = AddCurveRow(page, dialog, rows[2], -1);
}

// The stored value stays that of the first entity, so each later one is compared with the first
// and not with its neighbour; small steps along a selection therefore cannot add up unnoticed.
// Once the flag is set, further comparisons are skipped.
void FlagIfDiffers(int16_t& differs, double stored, double value) {
    if (!differs && RealsDiffer(stored, value))
        differs = 1;
}

// The direction of a line's first segment in the work plane, whose angle GetAngle measures from the
// plane's X axis; a segment along the plane's normal has the angle 0, the direction of X. Comparing these
// tells two angles apart without measuring each (a select-all of thousands of lines meets this often).
Vec3 LinePageDirection(const LineEntity* line, const Vec3& x, const Vec3& z) {
    const Vec3 d = line->points[1] - line->points[0];
    // Takes away the part of the segment along the normal, which needs z to be of unit length.
    // With z = (0, 0, 1), the segment (3, 4, 5) becomes (3, 4, 0), of length 5, and the result is
    // (0.6, 0.8, 0).
    const Vec3 inPlane = d - Dot(d, z) * z;
    const double length = inPlane.Length();
    // Scaling to unit length makes lines of different lengths but equal angle give the same
    // vector. The threshold also keeps the division away from a length of zero.
    return length <= 0.0001 ? x : (1 / length) * inPlane;
}

// Curve pages take nothing of an auxiliary, section or detail view.
bool IsModelCurve(const DrawingEntity* entity, int kind) {
    return entity->Kind() == kind && !IsAuxViewMember(entity);
}

} // namespace

// --- Point ---

PointEditPage::PointEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kPointPageCode, title, flags) {
    AddCurvePointRows(*this, dialog, mPoint,
                      {{250, {68, 1, 194, 24}, {50, 4, 62, 17}, 134},
                       {251, {68, 27, 194, 50}, {50, 30, 62, 43}, 135},
                       {252, {68, 53, 194, 76}, {50, 56, 62, 69}, 136}});
    mStyleCombo = new ComboBox(dialog, 253, 0, IntRect{68, 79, 194, 220});
    AddControl(mStyleCombo, false);
    AddPageLabel(*this, dialog, -1, IntRect{3, 82, 65, 95}, 2357);
    for (uint32_t text = 2358; text <= 2361; ++text)
        mStyleCombo->AddItem(StringRef(text).GetText(), 0);
}

// mStyle needs no reset, because the first point added to an empty page overwrites it.
void PointEditPage::Reset() {
    EditPage::Reset();
    mPoint.Clear();
    mStyleDiffers = 0;
}

bool PointEditPage::AddEntity(DrawingEntity* entity) {
    // A null entity, or a page that is no longer active, changes nothing; the caller just gets the
    // page's present state.
    if (!entity || !mActive)
        return mActive != 0;
    // A point without its vertex has no position to show.
    if (!IsModelCurve(entity, kPointKind) || entity->attributes.subtype != 0 || entity->pointCount < 1)
        return Refuse();
    // A point keeps its marker style in the start arrow of its line attributes, so Apply writes it
    // back to the same place.
    const uint8_t style = static_cast<uint8_t>(entity->attributes.lineAttributes.GetStartArrow());
    // An empty list marks the first entity, so this test must run before AppendEntity adds the
    // point.
    if (mEntities.empty())
        mStyle = style;
    else if (!mStyleDiffers && style != mStyle)
        mStyleDiffers = 1;
    mPoint.Add(entity->points[0]);
    AppendEntity(entity);
    return mActive != 0;
}

bool PointEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    // Mixed styles leave the item at -1, an index that Apply does not accept as a style.
    int32_t item = -1;
    if (mStyleDiffers) {
        mStyle = 0;
    } else {
        // Style 12 becomes item 2, for example, while a style outside 10 to 13 is shown as item 0.
        item = mStyle - kFirstMarkerStyle;
        if (item < 0 || item >= kMarkerStyles)
            item = 0;
    }
    mStyleCombo->NativeSelectIndex(item);
    return mPoint.Show();
}

void PointEditPage::Apply() {
    ChangedPoint moved;
    // The coordinates are read once, before the loop, and then laid over each point in turn.
    moved.ReadFrom(mPoint);
    // The style is taken whenever the list shows one, changed or not.
    int32_t item = -1;
    const bool takeStyle =
        mStyleCombo->NativeGetSelection(&item, nullptr) && item >= 0 && item < kMarkerStyles;
    if (!moved.any && !takeStyle)
        return;
    for (DrawingEntity* entity : mEntities) {
        // Undo must be recorded while the entity still has its old state, so this comes before any
        // change to it.
        entity->RecordUndo(7, 0);
        if (takeStyle) {
            // The style lives in the line attributes, which the point's own undo item leaves out.
            entity->RecordUndo(3, 0);
            entity->attributes.lineAttributes.SetStartArrow(kFirstMarkerStyle + item);
        }
        // Over receives the point's own position, so that coordinates the user left alone keep
        // their value in each point. If only X is changed to 5, a point at (1, 2, 3) moves to (5,
        // 2, 3).
        if (moved.any)
            entity->points[0] = moved.Over(entity->points[0]);
        // Comes after the changes, so that whatever depends on the point is marked once its new
        // state is in place.
        MarkDependentsDirty(1, entity, 1);
    }
}

// --- Line ---

LineEditPage::LineEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kLinePageCode, title, flags) {
    mLengthEdit = AddCurveRow(*this, dialog, {300, {87, 2, 194, 23}, {2, 5, 82, 18}, 303}, -1);
    mAngleEdit = AddCurveRow(*this, dialog, {301, {87, 30, 194, 51}, {2, 33, 82, 46}, 623}, 0);
    AddCurvePointRows(*this, dialog, mStart,
                      {{302, {87, 58, 194, 79}, {2, 61, 82, 74}, 2363},
                       {303, {87, 81, 194, 102}, {2, 84, 82, 97}, 135},
                       {304, {87, 104, 194, 125}, {2, 107, 82, 120}, 136}});
    AddCurvePointRows(*this, dialog, mEnd,
                      {{305, {87, 132, 194, 153}, {2, 135, 82, 148}, 2364},
                       {306, {87, 155, 194, 176}, {2, 158, 82, 171}, 135},
                       {307, {87, 178, 194, 199}, {2, 181, 82, 194}, 136}});
}

// The length, the angle, the plane axes and the direction are not cleared here, as the first line
// added to an empty page sets them all.
void LineEditPage::Reset() {
    EditPage::Reset();
    mLengthDiffers = mAngleDiffers = 0;
    mStart.Clear();
    mEnd.Clear();
}

bool LineEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    // Something without two points is passed over: the page keeps its tab for the lines beside it.
    if (entity->pointCount < 2)
        return mActive != 0;
    // The point count is tested before the type, so an entity of another kind with fewer than two
    // points is passed over as well and does not make the page refuse.
    auto* line = dynamic_cast<LineEntity*>(entity);
    if (!line || !IsModelCurve(entity, kLineKind))
        return Refuse();
    const double length = line->GetTotalLength();
    if (mEntities.empty()) {
        mLength = length;
        // Only the first line has its angle measured, since that is the one to be shown; the later
        // ones are compared by direction.
        mAngle = line->GetAngle();
        // The world axes serve when there is no current coordinate system. Both axes are kept in
        // members so that all lines of the selection are measured in the same plane.
        mPlaneX = Vec3{1, 0, 0};
        mPlaneZ = Vec3{0, 0, 1};
        if (gCurrentCoordSystem) {
            gCurrentCoordSystem->GetXAxis(mPlaneX);
            gCurrentCoordSystem->GetZAxis(mPlaneZ);
        }
        // Comparing directions also copes with the turn from 360 to 0 degrees: 359.99999 and 0
        // degrees give unit vectors about 1.7e-7 apart, which count as equal, although the numbers
        // themselves are almost 360 apart.
        mDirection = LinePageDirection(line, mPlaneX, mPlaneZ);
    } else {
        FlagIfDiffers(mLengthDiffers, mLength, length);
        // Directions this close stand for angles within 3.6e-5 degrees (in radians, 6.3e-7).
        if (!mAngleDiffers && PointDistance(mDirection, LinePageDirection(line, mPlaneX, mPlaneZ)) >= 6.3e-7)
            mAngleDiffers = 1;
    }
    mStart.Add(line->points[0]);
    mEnd.Add(line->points[1]);
    AppendEntity(entity);
    return mActive != 0;
}

bool LineEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageLength(mLengthEdit, mLengthDiffers, mLength);
    ShowPageAngle(mAngleEdit, mAngleDiffers, mAngle);
    // The result is stored first so that both groups get shown; joining the two calls directly
    // with && would skip the end point whenever the start returned false.
    const bool start = mStart.Show();
    return mEnd.Show() && start;
}

void LineEditPage::Apply() {
    double length = 0, angle = 0;
    // The values kept by AddEntity go in with the edits, so that each field can be compared with
    // what the page was given.
    const bool takeLength = ReadPageLength(mLengthEdit, mLength, &length);
    const bool takeAngle = ReadChangedAngle(mAngleEdit, mAngle, &angle);
    ChangedPoint start, end;
    start.ReadFrom(mStart);
    end.ReadFrom(mEnd);
    // Leaves before the state is switched and undo is recorded, so an Apply without changes leaves
    // no trace.
    if (!takeLength && !takeAngle && !start.any && !end.any)
        return;
    // The Regenerate menu item is enabled once for the whole loop.
    if (gAppState)
        gAppState->regenerationState = 1;
    for (DrawingEntity* entity : mEntities) {
        auto* line = static_cast<LineEntity*>(entity);
        line->RecordUndo(7, 0);
        // Only one kind of change is made in an Apply: a length goes before an angle, and either
        // goes before the end points. Typing both a length and an angle therefore changes the
        // length alone.
        if (takeLength) {
            line->SetLength(length);
        } else if (takeAngle) {
            line->SetAngle(angle);
        } else {
            // Both ends are written even if only one was edited; Over is given each line's own
            // point, so the untouched end stays where it is.
            line->points[0] = start.Over(line->points[0]);
            line->points[1] = end.Over(line->points[1]);
        }
        MarkDependentsDirty(1, line, 1);
    }
    // Pairs with the 1 set before the loop; a return added in between would leave the state
    // switched on.
    if (gAppState)
        gAppState->regenerationState = 0;
}

// --- Circle ---

CircleEditPage::CircleEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kCirclePageCode, title, flags) {
    mDiameterEdit = AddCurveRow(*this, dialog, {350, {68, 4, 194, 27}, {8, 9, 62, 22}, 378}, -1);
    AddCurvePointRows(*this, dialog, mCenter,
                      {{351, {68, 61, 194, 84}, {8, 64, 62, 77}, 2365},
                       {352, {68, 87, 194, 110}, {50, 90, 62, 103}, 135},
                       {353, {68, 113, 194, 136}, {50, 116, 62, 129}, 136}});
}

void CircleEditPage::Reset() {
    EditPage::Reset();
    mDiameterDiffers = 0;
    mCenter.Clear();
}

bool CircleEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* circle = dynamic_cast<CircleEntity*>(entity);
    // Circles and arcs share one class and one kind, so only the subtype tells them apart. The
    // four subtypes accepted here and the six accepted by the arc page do not overlap.
    const uint8_t s = entity->attributes.subtype;
    if (!circle || !IsModelCurve(entity, kCircleKind) ||
        !(s == kCircleCentreOnly || s == kCircleCentrePoint || s == kCircleThreePoints ||
          s == kCircleDiameter))
        return Refuse();
    // The page works in diameters and the entity in radii: a radius of 5 is shown as 10, and a
    // typed 12 is halved to a radius of 6 in Apply.
    const double diameter = 2 * circle->GetRadius();
    if (mEntities.empty())
        mDiameter = diameter;
    else
        FlagIfDiffers(mDiameterDiffers, mDiameter, diameter);
    mCenter.Add(circle->GetCenter());
    AppendEntity(entity);
    return mActive != 0;
}

bool CircleEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageLength(mDiameterEdit, mDiameterDiffers, mDiameter);
    return mCenter.Show();
}

void CircleEditPage::Apply() {
    double diameter = 0;
    const bool takeDiameter = ReadPageLength(mDiameterEdit, mDiameter, &diameter);
    ChangedPoint center;
    center.ReadFrom(mCenter);
    if (!takeDiameter && !center.any)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* circle = static_cast<CircleEntity*>(entity);
        circle->RecordUndo(7, 0);
        if (takeDiameter)
            circle->SetRadius(diameter / 2);
        // The diameter and the centre are independent here, so both can change in one Apply. The
        // centre is read from the circle after the new radius has been set.
        if (center.any)
            circle->MoveCenter(center.Over(circle->GetCenter()));
        MarkDependentsDirty(1, circle, 1);
    }
}

// --- Arc ---

ArcEditPage::ArcEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kArcPageCode, title, flags) {
    mRadiusEdit = AddCurveRow(*this, dialog, {400, {68, 1, 194, 24}, {2, 6, 62, 19}, 153}, -1);
    mStartAngleEdit = AddCurveRow(*this, dialog, {401, {68, 27, 194, 50}, {2, 30, 62, 43}, 2117}, 0);
    // The ids follow the ends of the arc and not the layout: 401 goes with the start point's 402
    // to 404, and 405 with the end point's 406 to 408, although the two angle rows stand together
    // above the points.
    mEndAngleEdit = AddCurveRow(*this, dialog, {405, {68, 50, 194, 73}, {2, 53, 62, 66}, 2118}, 0);
    AddCurvePointRows(*this, dialog, mStart,
                      {{402, {68, 76, 194, 99}, {2, 79, 62, 92}, 2366},
                       {403, {68, 99, 194, 122}, {2, 102, 62, 115}, 135},
                       {404, {68, 122, 194, 145}, {2, 126, 62, 139}, 136}});
    AddCurvePointRows(*this, dialog, mEnd,
                      {{406, {68, 148, 194, 171}, {2, 151, 62, 164}, 2367},
                       {407, {68, 171, 194, 193}, {2, 174, 62, 187}, 135},
                       {408, {68, 193, 194, 216}, {2, 197, 62, 210}, 136}});
}

// The radius and the angles may keep old values, because AddEntity replaces them when it meets the
// first arc.
void ArcEditPage::Reset() {
    EditPage::Reset();
    mRadiusDiffers = mStartAngleDiffers = mEndAngleDiffers = 0;
    mStart.Clear();
    mEnd.Clear();
}

bool ArcEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* arc = dynamic_cast<CircleEntity*>(entity);
    // The mirror image of the circle page's test: a full circle passes the cast and the kind check
    // and is turned away by its subtype.
    const uint8_t s = entity->attributes.subtype;
    if (!arc || !IsModelCurve(entity, kCircleKind) ||
        !(s == kArcThreePoints || s == kArcCentreStartSweep || s == kArcCentreStartEnd ||
          s == kArcThreePointsAlt || s == kArcCentreStartEndAlt || s == kArcTangent))
        return Refuse();
    if (mEntities.empty()) {
        mRadius = arc->GetRadius();
        mStartAngle = arc->GetStartAngle();
        mEndAngle = arc->GetEndAngle();
    } else {
        FlagIfDiffers(mRadiusDiffers, mRadius, arc->GetRadius());
        FlagIfDiffers(mStartAngleDiffers, mStartAngle, arc->GetStartAngle());
        FlagIfDiffers(mEndAngleDiffers, mEndAngle, arc->GetEndAngle());
    }
    // The end points are asked of the arc itself and not taken from its points array, as the line
    // page does; Apply sets them through the arc in the same way.
    Vec3 start, end;
    arc->GetStartPoint(&start);
    arc->GetEndPoint(&end);
    mStart.Add(start);
    mEnd.Add(end);
    AppendEntity(entity);
    return mActive != 0;
}

bool ArcEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageLength(mRadiusEdit, mRadiusDiffers, mRadius);
    ShowPageAngle(mStartAngleEdit, mStartAngleDiffers, mStartAngle);
    ShowPageAngle(mEndAngleEdit, mEndAngleDiffers, mEndAngle);
    // As on the line page, the start result is kept aside so that the end group is shown in any
    // case.
    const bool start = mStart.Show();
    return mEnd.Show() && start;
}

void ArcEditPage::Apply() {
    double radius = 0, startAngle = 0, endAngle = 0;
    const bool takeRadius = ReadPageLength(mRadiusEdit, mRadius, &radius);
    const bool takeStartAngle = ReadChangedAngle(mStartAngleEdit, mStartAngle, &startAngle);
    const bool takeEndAngle = ReadChangedAngle(mEndAngleEdit, mEndAngle, &endAngle);
    ChangedPoint start, end;
    start.ReadFrom(mStart);
    end.ReadFrom(mEnd);
    // With no field changed, no undo step is recorded and no dependent is marked.
    if (!takeRadius && !takeStartAngle && !takeEndAngle && !start.any && !end.any)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* arc = static_cast<CircleEntity*>(entity);
        arc->RecordUndo(7, 0);
        // The radius first: the angles then place their points on the new circle.
        if (takeRadius)
            arc->SetRadius(radius);
        if (takeStartAngle)
            arc->SetStartAngle(startAngle);
        if (takeEndAngle)
            arc->SetEndAngle(endAngle);
        // The points come after the angles, so when an angle and the point of the same end were
        // both typed, the point is applied last.
        if (start.any) {
            Vec3 own;
            // The arc's point is read only now, after the radius and angles have been set. For an
            // arc centred on the origin and starting at 0 degrees, a radius changed from 5 to 10
            // together with a start Y of 3 passes on (10, 3), not (5, 3).
            arc->GetStartPoint(&own);
            arc->SetStartPoint(start.Over(own));
        }
        if (end.any) {
            Vec3 own;
            // Read after the start point has been set, so the coordinates left alone come from the
            // arc as it stands at this step.
            arc->GetEndPoint(&own);
            arc->SetEndPoint(end.Over(own));
        }
        MarkDependentsDirty(1, arc, 1);
    }
}

// --- Ellipse ---

EllipseEditPage::EllipseEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : EditPage(dialog, kEllipsePageCode, title, flags) {
    mMajorEdit = AddCurveRow(*this, dialog, {450, {68, 6, 194, 29}, {2, 9, 64, 22}, 2368}, -1);
    mMinorEdit = AddCurveRow(*this, dialog, {451, {68, 32, 194, 55}, {2, 35, 64, 48}, 2369}, -1);
    mStartAngleEdit = AddCurveRow(*this, dialog, {452, {67, 64, 192, 87}, {4, 68, 61, 81}, 2117}, 0);
    mEndAngleEdit = AddCurveRow(*this, dialog, {453, {67, 90, 192, 113}, {4, 93, 61, 106}, 2118}, 0);
    AddCurvePointRows(*this, dialog, mCenter,
                      {{454, {67, 123, 192, 145}, {7, 126, 61, 139}, 2365},
                       {455, {67, 149, 192, 171}, {49, 152, 61, 165}, 135},
                       {456, {67, 175, 192, 197}, {49, 178, 61, 191}, 136}});
}

void EllipseEditPage::Reset() {
    EditPage::Reset();
    mMajorDiffers = mMinorDiffers = mStartAngleDiffers = mEndAngleDiffers = 0;
    mCenter.Clear();
}

bool EllipseEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    // No subtype is tested, unlike for circles and arcs: each model ellipse is accepted here, and
    // the page offers start and end angles for all of them.
    auto* ellipse = dynamic_cast<EllipseEntity*>(entity);
    if (!ellipse || !IsModelCurve(entity, kEllipseKind))
        return Refuse();
    // Both axes are held and shown as full diameters, twice the radii of the entity; Apply halves
    // them again.
    const double major = 2 * ellipse->GetMajorRadius();
    const double minor = 2 * ellipse->GetMinorRadius();
    // The first ellipse sets the four values, and each has a flag of its own, so ellipses that
    // differ only in their minor axis still show a common major one.
    if (mEntities.empty()) {
        mMajorDiameter = major;
        mMinorDiameter = minor;
        mStartAngle = ellipse->GetStartAngle();
        mEndAngle = ellipse->GetEndAngle();
    } else {
        FlagIfDiffers(mMajorDiffers, mMajorDiameter, major);
        FlagIfDiffers(mMinorDiffers, mMinorDiameter, minor);
        FlagIfDiffers(mStartAngleDiffers, mStartAngle, ellipse->GetStartAngle());
        FlagIfDiffers(mEndAngleDiffers, mEndAngle, ellipse->GetEndAngle());
    }
    mCenter.Add(ellipse->center);
    AppendEntity(entity);
    return mActive != 0;
}

bool EllipseEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    ShowPageLength(mMajorEdit, mMajorDiffers, mMajorDiameter);
    ShowPageLength(mMinorEdit, mMinorDiffers, mMinorDiameter);
    ShowPageAngle(mStartAngleEdit, mStartAngleDiffers, mStartAngle);
    ShowPageAngle(mEndAngleEdit, mEndAngleDiffers, mEndAngle);
    return mCenter.Show();
}

void EllipseEditPage::Apply() {
    double major = 0, minor = 0, startAngle = 0, endAngle = 0;
    // Compared with the stored diameters, not radii, so both sides of the comparison are in the
    // unit the user sees.
    const bool takeMajor = ReadPageLength(mMajorEdit, mMajorDiameter, &major);
    const bool takeMinor = ReadPageLength(mMinorEdit, mMinorDiameter, &minor);
    const bool takeStartAngle = ReadChangedAngle(mStartAngleEdit, mStartAngle, &startAngle);
    const bool takeEndAngle = ReadChangedAngle(mEndAngleEdit, mEndAngle, &endAngle);
    ChangedPoint center;
    center.ReadFrom(mCenter);
    if (!takeMajor && !takeMinor && !takeStartAngle && !takeEndAngle && !center.any)
        return;
    for (DrawingEntity* entity : mEntities) {
        auto* ellipse = static_cast<EllipseEntity*>(entity);
        ellipse->RecordUndo(7, 0);
        // Each changed value is applied on its own, with no order of preference as on the line
        // page: a major axis typed as 20 sets a radius of 10 and leaves the minor radius to its
        // own field.
        if (takeMajor)
            ellipse->SetMajorRadius(major / 2);
        if (takeMinor)
            ellipse->SetMinorRadius(minor / 2);
        if (takeStartAngle)
            ellipse->SetStartAngle(startAngle);
        if (takeEndAngle)
            ellipse->SetEndAngle(endAngle);
        // The centre comes last and is merged with each ellipse's own, so changing only its X
        // lines up a whole selection without altering Y or Z.
        if (center.any)
            ellipse->SetCenter(center.Over(ellipse->center));
        MarkDependentsDirty(1, ellipse, 1);
    }
}
