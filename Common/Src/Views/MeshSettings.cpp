// The Mesh Parameters dialog.
#include "Views/MeshSettings.h"

#include "AcisGEI/AcisFacets.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Platform/SysDialogWindows.h"
#include "Solids/SolidHistory.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/SliderControl.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/FacetSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

namespace {

// The rows: edit, its slider, and whether its value is a length shown in the user's unit.
struct Row {
    // The first three are control ids; the text below is the number of the caption's string.
    int32_t caption, edit, slider;
    uint32_t text;
    bool length;
};
// Top to bottom as laid out in the dialog. ShowValues fills its array in this same order (surface,
// normal, edge, aspect), so a row moved here must move there too.
constexpr Row kRows[4] = {{105, kMeshSurfaceEdit, kMeshSurfaceSlider, 2730, true},
                          {108, kMeshNormalEdit, kMeshNormalSlider, 2731, false},
                          {111, kMeshEdgeEdit, kMeshEdgeSlider, 2732, true},
                          {102, kMeshAspectEdit, kMeshAspectSlider, 2729, false}};

// The user's length unit, as the edits show lengths.
constexpr int16_t kUserUnit = -1;

bool IsFacetedKind(const DrawingEntity* entity) {
    return entity && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind);
}

} // namespace

// Builds the controls first and scales the sliders last, since the scaling looks them up by id.
// The edits stay empty until the opening event fills them.
MeshSettings::MeshSettings(DrawingEntity* entity, int32_t x, int32_t y)
    : DialogBase(nullptr, NumberedText(2728).Text(), IntRect{x, y, x + 410, y + 178}, kModal | kDialogNoOwner,
                 0, u"Mesh Parameters"),
      mEntity(entity) {
    // Must come before the slider ranges below, which are worked out from the surface tolerance it
    // loads.
    LoadEntitySettings();
    mTriangulate = 0;
    for (int i = 0; i < 4; ++i) {
        const Row& row = kRows[i];
        // Rows start at 20, 45, 70 and 95, so the last ends at 116, inside the group box that ends
        // at 124.
        const int top = 20 + 25 * i;
        AddControl(new Label(this, row.caption, 0, IntRect{12, top + 3, 150, top + 21},
                             NumberedText(row.text).Text()));
        AddControl(new EditBox(this, row.edit, 0, u"", IntRect{152, top, 230, top + 21}, kUserUnit));
        AddControl(new SliderControl(this, row.slider, 0, IntRect{234, top, 400, top + 21}));
    }
    AddControl(new GroupBox(this, 101, 0, IntRect{4, 2, 404, 124}, NumberedText(2733).Text()));
    AddControl(new GroupBox(this, 114, 0, IntRect{4, 126, 260, 174}, NumberedText(2734).Text()));
    AddControl(
        new PushButton(this, kMeshCountButton, 0, NumberedText(2735).Text(), IntRect{10, 142, 80, 164}));
    AddControl(new Label(this, 116, 0, IntRect{86, 140, 170, 156}, NumberedText(2736).Text()));
    // The question marks stand until Count writes its totals here.
    AddControl(new Label(this, kMeshFirstCount, 0, IntRect{172, 140, 256, 156}, u"???"));
    AddControl(new Label(this, 118, 0, IntRect{86, 156, 170, 172}, NumberedText(2737).Text()));
    AddControl(new Label(this, kMeshSecondCount, 0, IntRect{172, 156, 256, 172}, u"???"));
    AddControl(new PushButton(this, kIdOk, 0x1, NumberedText(128).Text(), IntRect{266, 130, 334, 152}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{338, 130, 404, 152}));
    AddControl(
        new PushButton(this, kMeshRestoreButton, 0, NumberedText(2738).Text(), IntRect{266, 154, 334, 174}));
    AddControl(
        new CheckBox(this, kMeshTriangulate, 0, NumberedText(2739).Text(), IntRect{338, 154, 404, 174}));

    // The length sliders are scaled by the surface tolerance held now; without one they have no scale.
    const double t = InchesToUnit(mSurfaceTolerance, kUserUnit);
    auto slider = [this](int32_t id) { return static_cast<SliderControl*>(FindControl(id)); };
    // Remembered because Count enables every control again and must then know to disable these
    // two.
    mLengthSlidersScaled = t > 0;
    if (mLengthSlidersScaled) {
        // With a tolerance of 0.02 in the user's unit, the surface slider runs from 0.002 to 0.2
        // with steps of 0.00202 and 0.0101, and the edge slider from 0 to 1 with steps of 0.01 and
        // 0.05. The ranges are set once here and do not follow later edits.
        slider(kMeshSurfaceSlider)->SetRealRange(0.1 * t, 10 * t, 100, 0);
        slider(kMeshSurfaceSlider)->SetLineStepReal(0.101 * t);
        slider(kMeshSurfaceSlider)->SetPageStepReal(0.505 * t);
        slider(kMeshEdgeSlider)->SetRealRange(0, 50 * t, 100, 0);
        slider(kMeshEdgeSlider)->SetLineStepReal(0.5 * t);
        slider(kMeshEdgeSlider)->SetPageStepReal(2.5 * t);
    } else {
        DisableControl(kMeshSurfaceSlider);
        DisableControl(kMeshEdgeSlider);
    }
    slider(kMeshNormalSlider)->SetRealRange(0, 45, 100, 0);
    slider(kMeshNormalSlider)->SetLineStepReal(0.1);
    slider(kMeshNormalSlider)->SetPageStepReal(1);
    slider(kMeshAspectSlider)->SetRealRange(1, 10, 100, 0);
    slider(kMeshAspectSlider)->SetLineStepReal(0.1);
    slider(kMeshAspectSlider)->SetPageStepReal(0.5);
}

// Without an entity the values are those of a default FacetSettings. The triangulate flag is not
// touched, so both callers clear it themselves.
void MeshSettings::LoadEntitySettings() {
    FacetSettings settings;
    if (mEntity)
        GetFacetSettings(mEntity, settings, nullptr);
    mAspectRatio = settings.gridAspectRatio;
    mSurfaceTolerance = settings.surfaceTolerance;
    mNormalTolerance = settings.normalTolerance;
    mMaxEdgeLength = settings.maxEdgeLength;
}

void MeshSettings::ShowValue(int32_t editId, double value) {
    String text;
    FormatReal(value, &text, 1, 6);
    // While this is set, a text change event does not read the formatted text back into the field
    // or move the slider; the event still counts as a change.
    mSettingText = 1;
    SetControlText(editId, text.Text());
    mSettingText = 0;
}

void MeshSettings::ShowValues() {
    // The fields hold lengths in inches, while edits and sliders both work in the user's unit, so
    // lengths are converted once for the pair.
    const double values[4] = {InchesToUnit(mSurfaceTolerance, kUserUnit), mNormalTolerance,
                              InchesToUnit(mMaxEdgeLength, kUserUnit), mAspectRatio};
    for (int i = 0; i < 4; ++i) {
        ShowValue(kRows[i].edit, values[i]);
        static_cast<SliderControl*>(FindControl(kRows[i].slider))->SetValue(values[i]);
    }
    static_cast<CheckBox*>(FindControl(kMeshTriangulate))->SetCheck(mTriangulate);
}

// Judges the text in the edits, not the stored fields, which keep their last readable value while
// the user types something else.
void MeshSettings::UpdateButtons() {
    bool valid = true;
    for (const Row& row : kRows) {
        // The aspect ratio may be left unreadable while triangulation is off.
        if (row.edit == kMeshAspectEdit && !mTriangulate)
            continue;
        double value = 0;
        valid = valid && GetControlDouble(row.edit, &value);
    }
    EnableControl(kIdOk, valid);
    EnableControl(kMeshCountButton, valid && mModified);
}

// Facets with the values now in the edits, with the controls disabled meanwhile, then shows the
// totals. It leaves the buttons all enabled; OnEvent's closing UpdateButtons puts them right.
void MeshSettings::Count() {
    FacetSettings settings;
    double value = 0;
    // The fallback matters for this edit above all: with triangulation off, the count button can
    // be enabled while the text here is no number, and the last good ratio is used.
    settings.gridAspectRatio = GetControlDouble(kMeshAspectEdit, &value) ? value : mAspectRatio;
    settings.surfaceTolerance =
        GetControlDouble(kMeshSurfaceEdit, &value) ? UnitToInches(value, kUserUnit) : 0;
    settings.normalTolerance = GetControlDouble(kMeshNormalEdit, &value) ? value : mNormalTolerance;
    settings.maxEdgeLength = GetControlDouble(kMeshEdgeEdit, &value) ? UnitToInches(value, kUserUnit) : 0;
    settings.triangulate = mTriangulate ? 1.0 : 0.0;

    // The list is kept so that the same controls are enabled again after the faceting.
    std::vector<DialogControl*> controls = Controls();
    for (DialogControl* control : controls)
        control->Enable(false);
    // Let the dialog show its disabled state before the faceting holds the program.
    DrainEvents();

    // Both counts are totals over the entities faceted.
    int32_t polygons = 0, nodes = 0;
    // The polygon count is the return value and the node count comes back through the pointer, so
    // each entity adds to both totals.
    auto facet = [&](DrawingEntity* entity) {
        int32_t entityNodes = 0;
        polygons += AcisFacetEntity(entity, settings, 0, mTriangulate, &entityNodes);
        nodes += entityNodes;
    };
    // Entities that cannot be picked are passed over in the walk, but the dialog's own entity is
    // faceted without that test. With no drawing, the all-entities setting falls back to that
    // entity.
    if (mAllEntities && gDrawing) {
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (IsFacetedKind(node->entity) && node->entity->IsPickable(false))
                facet(node->entity);
    } else if (IsFacetedKind(mEntity)) {
        facet(mEntity);
    }
    if (gAppState) {
        RefreshWindow(gAppState->currentWindow, 0);
        if (gCurrentView && gRenderOptions)
            gCurrentView->Redraw(gRenderOptions->DrawingMode, 1);
    }

    for (DialogControl* control : controls)
        control->Enable(true);
    // The loop above also enabled the length sliders, which have no range when the surface
    // tolerance was not above zero.
    if (!mLengthSlidersScaled) {
        DisableControl(kMeshSurfaceSlider);
        DisableControl(kMeshEdgeSlider);
    }
    SetControlLong(kMeshFirstCount, polygons);
    SetControlLong(kMeshSecondCount, nodes);
    // Keeps the count button disabled until a value changes again.
    mModified = 0;
}

// Any id other than the first three gives the aspect ratio, so pass only the edit ids of kRows.
double* MeshSettings::Field(int32_t editId) {
    return editId == kMeshSurfaceEdit  ? &mSurfaceTolerance
           : editId == kMeshNormalEdit ? &mNormalTolerance
           : editId == kMeshEdgeEdit   ? &mMaxEdgeLength
                                       : &mAspectRatio;
}

// Keeps each field, its edit and its slider in step, whichever of them the user changes. A branch
// that changes something must set handled, because the buttons are updated at the end only for
// handled events.
void MeshSettings::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        ShowValues();
        UpdateButtons();
        return;
    }
    if (event.group == kGroupEdit && event.reason == kEventTextChange) {
        for (const Row& row : kRows) {
            if (row.edit != id)
                continue;
            // Set before the text is parsed, so unreadable text and the dialog's own writes count
            // as changes too.
            mModified = 1;
            double value = 0;
            // Text that is no number leaves the field and slider at their last value;
            // UpdateButtons then disables OK where that edit is needed.
            if (!mSettingText && GetControlDouble(id, &value)) {
                *Field(row.edit) = row.length ? UnitToInches(value, kUserUnit) : value;
                // The slider takes the number as typed, not the stored one: with millimetres as
                // the unit, 2.54 is stored as 0.1 inch and the slider goes to 2.54.
                static_cast<SliderControl*>(FindControl(row.slider))->SetValue(value);
            }
            event.handled = 1;
        }
    } else if (event.group == kGroupSlider && event.reason >= kEventSliderValChange &&
               event.reason <= kEventSliderPageRightDown) {
        for (const Row& row : kRows) {
            if (row.slider != id)
                continue;
            // The cast relies on the group and reason tests above, which let only slider events
            // through.
            const double value = static_cast<vekEventSlider&>(event).value;
            *Field(row.edit) = row.length ? UnitToInches(value, kUserUnit) : value;
            ShowValue(row.edit, value);
            mModified = 1;
            event.handled = 1;
        }
    } else if (event.group == kGroupCheckBox && event.reason == kEventCheckClick && id == kMeshTriangulate) {
        mTriangulate = static_cast<CheckBox*>(FindControl(kMeshTriangulate))->IsChecked() ? 1 : 0;
        // Writes the last good ratio over whatever the edit holds, so unreadable text left while
        // triangulation was off does not block OK once it is on.
        ShowValue(kMeshAspectEdit, mAspectRatio);
        static_cast<SliderControl*>(FindControl(kMeshAspectSlider))->SetValue(mAspectRatio);
        mModified = 1;
        event.handled = 1;
    } else if (event.group == kGroupButton && event.reason == kEventButtonClick) {
        if (id == kMeshRestoreButton) {
            // Reads the entity's settings afresh and drops all edits, but the dialog stays open
            // and the slider ranges stay as they were built.
            LoadEntitySettings();
            mTriangulate = 0;
            ShowValues();
            mModified = 1;
            event.handled = 1;
        } else if (id == kMeshCountButton) {
            Count();
            event.handled = 1;
        } else if (id == kIdOk) {
            // The edits are read once more, so the getters return the numbers as shown, which may
            // be rounded from what a slider gave. An edit that cannot be read leaves its field
            // alone, as the aspect ratio's may with triangulation off.
            double value = 0;
            if (GetControlDouble(kMeshAspectEdit, &value))
                mAspectRatio = value;
            if (GetControlDouble(kMeshSurfaceEdit, &value))
                mSurfaceTolerance = UnitToInches(value, kUserUnit);
            if (GetControlDouble(kMeshNormalEdit, &value))
                mNormalTolerance = value;
            if (GetControlDouble(kMeshEdgeEdit, &value))
                mMaxEdgeLength = UnitToInches(value, kUserUnit);
            EndModal(1);
            event.handled = 1;
            return;
        } else if (id == kIdCancel) {
            // The fields have followed the edits all along and are not put back, so a caller must
            // check for the result 1 before using the getters.
            EndModal(0);
            event.handled = 1;
            return;
        }
    }
    if (event.handled)
        UpdateButtons();
}
