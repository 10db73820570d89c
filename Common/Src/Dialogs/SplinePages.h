// The Object Info pages of B-spline curves (through-point splines with their end slopes, anchor splines
// and control-point splines), and the point list that they share with the polygon, slab and mesh pages:
// a list box of "x, y, z" rows, three edits for the selected row, a counter in the caption of the group
// box around them and a diamond at the selected point in the drawing window.
#pragma once

#include "Dialogs/EditPage.h"
#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class BSplineEntity;
class CheckBox;
class DialogControl;
class EditBox;
class ListBox;

constexpr int32_t kSplinePageCode = 16;
constexpr int32_t kVectorSplinePageCode = 56;
constexpr int32_t kBezSplinePageCode = 79;

// One row of a page's point list: the point as collected from the entity and as the user edited it,
// both in inches.
struct SplinePointRow {
    Vec3 initial;
    Vec3 edited;
};
// The slab and mesh pages call their rows by the name of what they list.
using VertexRow = SplinePointRow;

// A page's point list: the rows, the selected one and its three coordinate edits. The page owns the
// controls; the list only works them.
class PointRowList {
public:
    // The caption counts "%s %ld / %ld" unless the page asks for its own format.
    void Bind(DialogControl* group, ListBox* list, EditBox* x, EditBox* y, EditBox* z,
              const char16_t* captionFormat = u"%s %ld / %ld");

    // The rows become the points, collected and edited alike.
    void Collect(const Vec3* points, int32_t count);
    void Clear() { rows.clear(); }
    // The list box from the rows' edited points in the drawing's unit and precision.
    void Fill();
    // Fills the list, selects row 0 and handles that selection; nothing without rows.
    void ShowFirst(int32_t total);
    // The rows of the first `count` points of the page's one entity (none when it is null or has no points),
    // shown as ShowFirst does; an empty list otherwise.
    void ShowPointsOf(const DrawingEntity* one, int32_t count, int32_t total);
    // The list box's selection: the previous row takes what was typed for it (the list is refilled at
    // the same scroll position when it changed), the new row is marked and shown in the edits, and the
    // group's caption counts it among `total`.
    void SelectRow(int32_t total);
    // The diamond at the row's collected point, and at its edited point when that moved; the diamonds
    // invert what lies under them, so drawing them again takes them away.
    void Mark(int32_t row) const;
    // At Apply: the marker taken away and what was typed taken into the selected row, which is then
    // left (-1).
    void TakeCurrent();
    // At a reset: the marker taken away, no row selected, the edits' point forgotten.
    void Forget();
    // Whether the row's edited point lies 1e-6 or more from the point in any coordinate.
    static bool Moved(const SplinePointRow& row, const Vec3& point);
    // Whether any row moved away from the entity's point of the same index.
    bool AnyMoved(const Vec3* points, int32_t count) const;
    // Copies every moved row into the points; the number written.
    int32_t WriteMoved(Vec3* points, int32_t count) const;
    // The same for a closed outline of `count` points whose last repeats the first: the rows stand for
    // all but the last, which follows the first when that moves.
    void WriteMovedClosed(Vec3* points, int32_t count) const;

    std::vector<SplinePointRow> rows;
    int32_t currentRow = -1;
    PointFieldGroup pointFields;
    ListBox* list = nullptr;

private:
    // The edits' numbers into the row; true when any coordinate changed.
    bool ReadInto(int32_t row);

    DialogControl* mGroup = nullptr;
    const char16_t* mCaptionFormat = u"%s %ld / %ld";
};

// The controls of a point group: the group box, the three labels and edits and the list, by their ids
// and rectangles (left, top, right, bottom), created in the order of the ids below.
struct PointGroupLayout {
    int32_t groupId;
    uint32_t groupText;
    IntRect group;
    int32_t editIds[3];
    IntRect edits[3];
    int32_t labelIds[3];
    IntRect labels[3];
    int32_t listId;
    IntRect listRect;
};

// Creates the point group's controls on the page and binds them to the list.
void AddPointGroup(EditPage& page, DialogBase* dialog, const PointGroupLayout& layout, PointRowList& rows,
                   const char16_t* captionFormat = u"%s %ld / %ld");
// Shows or hides the group box, the list and the labels and edits of the layout.
void ShowPointGroup(DialogBase* dialog, const PointGroupLayout& layout, bool show);

// A click on a three-state box of a page gives checked or unchecked only: an unchecked box becomes
// checked, a checked or mixed one (-1) unchecked, whatever state the native box stepped to. `shown` is
// the state before the click and becomes the new one, which is returned.
int16_t ToggleCheckTwoState(CheckBox* box, int16_t& shown);

// Through-point splines (kind 17, subtype 1), any number: both end slopes, on or off and their angle; the
// through points of a single spline.
class SplineEditPage : public EditPage {
public:
    SplineEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    const PointRowList& Points() const { return mPoints; }

private:
    void ShowSlope(CheckBox* box, EditBox* edit, int16_t statusDiffers, int16_t& status, int16_t& shown,
                   int16_t angleDiffers, double& angle);
    int32_t Total() const;

    int16_t mStartAngleDiffers = 0;
    double mStartAngle = 0;
    int16_t mStartStatusDiffers = 0;
    int16_t mStartStatus = 0;
    int16_t mEndAngleDiffers = 0;
    double mEndAngle = 0;
    int16_t mEndStatusDiffers = 0;
    int16_t mEndStatus = 0;
    // The state each box shows (-1 mixed): a click steps from it.
    int16_t mStartShown = 0;
    int16_t mEndShown = 0;
    PointRowList mPoints;
    CheckBox* mStartBox = nullptr;
    CheckBox* mEndBox = nullptr;
    EditBox* mStartEdit = nullptr;
    EditBox* mEndEdit = nullptr;
};

// A spline whose points are listed on their own (anchor splines, subtype 4, and control-point splines,
// subtype 3): exactly one, its points edited one row at a time and its moved points written with the
// page's kind of undo record.
class PointSplineEditPage : public EditPage {
public:
    PointSplineEditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags,
                        uint8_t subtype, int32_t firstId, int16_t undoKind);

    bool ShowValues() override;
    void Reset() override;
    void OnCommand(int32_t id, vekEvent& event) override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

    const PointRowList& Points() const { return mPoints; }

protected:
    // The number of listed rows of the spline.
    virtual int32_t ListedCount(const DrawingEntity* spline) const = 0;
    // The caption's total.
    virtual int32_t Total() const = 0;

    uint8_t mSubtype;
    int32_t mListId;
    int16_t mUndoKind;
    PointRowList mPoints;
};

// Anchor splines (subtype 4): the vertices listed (half of them unless all are shown); kind-7 undo.
class BezSplineEditPage : public PointSplineEditPage {
public:
    BezSplineEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    int32_t ListedCount(const DrawingEntity* spline) const override;
    int32_t Total() const override { return static_cast<int32_t>(mPoints.rows.size()); }
};

// Control-point splines (subtype 3): every control point listed; the points alone are recorded.
class VectorSplEditPage : public PointSplineEditPage {
public:
    VectorSplEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

protected:
    int32_t ListedCount(const DrawingEntity* spline) const override;
    int32_t Total() const override;
};
