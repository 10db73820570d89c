// The rows the typed Object Info pages are made of: a label beside an edit, and the showing and reading
// of a length or an angle in such an edit under the pages' values-differ convention.
#pragma once

#include "Dialogs/EditPage.h"
#include "Foundation/Vec3.h"
#include "Platform/SysControls.h"

#include <cstdint>
#include <vector>

class CheckBox;
class ColorLabel;
class ComboBox;
class DialogBase;
class EditBox;
class NumberEdit;

// The stored value of a blanked angle field: no typed angle equals it, so any angle typed there, 0 too,
// counts as a change.
constexpr double kBlankAngle = 999999.0;

// A label of the page (id -1 for none) showing the numbered text; style 4 aligns it right.
ColorLabel* AddPageLabel(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect, uint32_t text,
                         ControlFlags style = 4);
// An empty edit of the page: unit -1 shows lengths in the drawing's unit, 0 plain numbers or angles.
EditBox* AddPageEdit(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect, int16_t unit);
// A number edit of the page holding a value; unit as for AddPageEdit, an angle edit reads degrees,
// minutes and seconds.
NumberEdit* AddPageNumber(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect, int16_t unit,
                          bool angle = false);

// The numbered refusal texts of a typed scale: 0 (string 2387), and below 0 where a scale must be
// positive.
constexpr uint32_t kZeroScaleText = 2387;
constexpr uint32_t kNegativeScaleText = 5981;
constexpr uint32_t kPageRefusalCaption = 2388;

// True, after a box owned by the page's dialog tells why, when the typed scale cannot be stored: 0
// (within 1e-8), or below 0 unless `negativeAllowed`.
bool RefuseScale(EditPage& page, double scale, bool negativeAllowed);

// Settles a user's click on a page's three-state box, whose platform steps from mixed to checked and
// from unchecked to mixed: a box that showed the entities' mixed state becomes unchecked, one left mixed
// otherwise checked. `showsMixed` is cleared; the box's value (0 or 1) is returned.
int16_t SettleThreeStateClick(CheckBox* box, bool& showsMixed);

// A three-state box of a dimension page: before ShowValues its flag says the values differ, after it
// that the user changed the box.
struct PageFlagBox {
    CheckBox* box = nullptr;
    int16_t flag = 0;
    int16_t value = 0;
    bool showsMixed = false;

    void Reset() {
        flag = 0;
        showsMixed = false;
    }
    // One entity's value: the first is kept, a later different one flags the box.
    void Merge(int16_t v, bool first);
    // A mixed box shows the indeterminate state (value 99); the flag then means a change by the user.
    void Show();
    // The user's click: flagged when it changes the value.
    void Click();
};

// The unit list of a dimension page: the drawing's unit (data -1), then units 1 to 6.
ComboBox* AddPageUnitCombo(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect);

// Shows a length kept in inches in the drawing's unit, the value becoming the shown one; a differing
// length is shown empty and stored as 0.
void ShowPageLength(EditBox* edit, int16_t differs, double& value);
// Shows a plain number; a differing one is shown empty and stored as 0.
void ShowPageNumber(EditBox* edit, int16_t differs, double& value);
// Shows an angle in degrees; a differing one is shown empty and stored as kBlankAngle.
void ShowPageAngle(EditBox* edit, int16_t differs, double& value);
// The length the user changed, in inches; false when the edit still shows the stored value.
bool ReadPageLength(EditBox* edit, double stored, double* inches);

// The coordinates of a point group that the user changed, read once at the start of an Apply.
struct ChangedPoint {
    Vec3 point;
    int32_t skipX = 1, skipY = 1, skipZ = 1;
    bool any = false;

    // Reads the group's edits (PointFieldGroup::Read): changed coordinates, in inches in length mode.
    void ReadFrom(PointFieldGroup& group);
    // An entity's own point with the changed coordinates put in.
    Vec3 Over(const Vec3& own) const;
};

// Draws a feature's top solid once as unselected (display mode 5), its selected flag kept.
void RedrawTopUnselected(DrawingEntity* top);

// The face marks (kind 6) a page puts on a solid: taking them off removes only these, never the marks
// another tool has set on the same solid.
class PageFaceMarks {
public:
    // Marks the face on the entity; a face marked already (by anyone) is left as it is.
    void Add(DrawingEntity* entity, int32_t faceId);
    // Removes every mark this page added when they sit on `current` (the solid the page shows now); marks
    // on another solid, which may be gone since, are only forgotten.
    void RemoveAll(DrawingEntity* current);
    bool Holds(int32_t faceId) const;

private:
    DrawingEntity* mEntity = nullptr;
    std::vector<int32_t> mAdded;
};
