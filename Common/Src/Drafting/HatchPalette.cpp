// The Cross Hatch palette, hatching the selection and the hatch command.
#include "Drafting/HatchPalette.h"

#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/HatchLibrary.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/WideText.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysDraw.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Tools/Calculator.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/OwnerDrawCC.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>

// Lets the user pick a pattern, scale and rotation, and hatches the selection with them or stores
// them as the default. Choices run down from file to group to pattern: SelectFile, SelectGroup and
// SelectPattern each fill the next list, and the last one copies the pattern into workPattern,
// which the preview draws and Apply uses. SyncWithSelection goes the other way, from the selected
// entities to the controls, and sets defaultMode, which decides what Apply does. HatchSelection
// does the work on the drawing and also serves the hatch command without the palette.
CrossHatchPalette* gCrossHatchPalette = nullptr;

namespace {

constexpr int32_t kApplyButton = 97;
constexpr int32_t kFileCombo = 102;
constexpr int32_t kGroupListId = 105;
constexpr int32_t kPatternList = 107;
constexpr int32_t kPreview = 108;
constexpr int32_t kRotationField = 111;
constexpr int32_t kScaleField = 113;
// ReadScale refuses smaller values, so zero and negative scales do not get into a pattern through
// the field.
constexpr double kSmallestScale = 0.0001;
// Lies outside the -180 to 180 that the field accepts, so no typed rotation can be mistaken for
// this marker.
constexpr double kMixedRotation = 999;
constexpr int16_t kAngleDisplay = 6;
constexpr int16_t kPlain = -99;
constexpr int kAttributeGroup = 134;
constexpr int kHatchSelectionItem = 13;

// Nesting of the palette's own updates: the preview is redrawn once they are done.
int gUpdateNesting = 0;

// The tolerance keeps rounding from making two equal scales or rotations look different.
bool Differ(double a, double b) {
    return std::fabs(a - b) >= 1e-8;
}

void Warn(uint32_t text) {
    ShowMessageBox(1, NumberedText(text), NumberedText(2948));
}

// Counts instead of setting a flag, so that updates may contain others, and the destructor lowers
// the count on an early return too.
struct NestedUpdate {
    NestedUpdate() { ++gUpdateNesting; }
    ~NestedUpdate() { --gUpdateNesting; }
};

} // namespace

// The preview: the pattern over the control's rectangle at the current window's zoom, as if the
// current view looked through the control.
class HatchPreviewControl : public OwnerDrawControl {
public:
    HatchPreviewControl(CrossHatchPalette* palette, const IntRect& rect)
        : OwnerDrawControl(palette, kPreview, 0x1, u"", rect), mPalette(palette) {}

    void OnPaint(DialogBase*, vekEvent& event) override {
        // Marked as handled before the early returns, so a control without pattern or view still
        // counts as painted.
        event.handled = 1;
        IntRect client;
        if (!GetClientRect(&client))
            return;
        FillBackground(client);
        const HatchPattern& shown = mPalette->WorkPattern();
        ViewRecord* view = gCurrentView;
        if (!shown.HasName() || !view)
            return;
        const double width = client.right - client.left, height = client.bottom - client.top;
        // The control stands over the middle of the window: its pixels map through the view there.
        const double left = (view->SMinX + view->SMaxX - width) / 2;
        const double top = (view->SMinY + view->SMaxY - height) / 2;
        Vec3 corners[5];
        const double xs[4] = {left, left + width, left + width, left};
        const double ys[4] = {top, top, top + height, top + height};
        // The control's four corners are taken into the world, so the pattern appears at the size
        // it has in the drawing at the present zoom.
        for (int i = 0; i < 4; ++i)
            view->ScreenToWorldF(xs[i], ys[i], &corners[i].x, &corners[i].y, &corners[i].z);
        // The fifth point repeats the first: the outline has to be closed for the scan lines to
        // cross it in pairs.
        corners[4] = corners[0];
        LineEntity outline(corners, 5);
        DynArray boundaries;
        boundaries.Append(&outline);
        // GenerateLines writes the plane, origin and axes into the pattern it runs on, so it gets
        // a copy and the work pattern stays as it is.
        HatchPattern pattern = shown;
        DynArray points(int(sizeof(Vec3)), 100);
        pattern.GenerateLines(boundaries, points);
        if (points.GetCount() < 2)
            return;
        SYS_SetColorRGB(gAppState ? gAppState->lineAttributes.color : RgbColor{0, 0, 0});
        for (int i = 0; i + 1 < points.GetCount(); i += 2) {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            view->PointToScreen(*static_cast<Vec3*>(points.At(i)), &x1, &y1);
            view->PointToScreen(*static_cast<Vec3*>(points.At(i + 1)), &x2, &y2);
            // Takes the screen position back into the control. With a window from 0 to 1000 and a
            // control 140 wide, left is 430, so a point at screen x 500 is drawn 70 pixels from
            // the control's left edge.
            SYS_DrawLine(client.left + x1 - int32_t(left), client.top + y1 - int32_t(top),
                         client.left + x2 - int32_t(left), client.top + y2 - int32_t(top));
        }
    }

private:
    CrossHatchPalette* mPalette;
};

// Builds the controls only; the lists and fields are filled by OnOpen.
CrossHatchPalette::CrossHatchPalette()
    : DialogBase(nullptr, NumberedText(2227).Text(), IntRect{0, 0, 445, 254}, kDialogNoOwner, 0,
                 u"Cross Hatch") {
    AddControl(new Label(this, 101, 0, IntRect{8, 8, 108, 21}, NumberedText(2190).Text()));
    fileCombo = new ComboBox(this, kFileCombo, 0, IntRect{117, 4, 439, 157});
    AddControl(fileCombo);
    AddControl(new GroupBox(this, 104, 0, IntRect{5, 29, 122, 191}, NumberedText(2191).Text()));
    groupBox = new ListBox(this, kGroupListId, 0, IntRect{10, 45, 115, 184});
    AddControl(groupBox);
    AddControl(new GroupBox(this, 106, 0, IntRect{130, 29, 439, 191}, NumberedText(2189).Text()));
    patternBox = new ListBox(this, kPatternList, 0, IntRect{136, 45, 281, 184});
    AddControl(patternBox);
    preview = new HatchPreviewControl(this, IntRect{291, 45, 430, 184});
    AddControl(preview);
    AddControl(new GroupBox(this, 109, 0, IntRect{5, 199, 396, 249}, NumberedText(2192).Text()));
    AddControl(new Label(this, 110, 4, IntRect{11, 220, 76, 233}, NumberedText(2193).Text()));
    rotationField = new EditBox(this, kRotationField, 0, u"", IntRect{80, 217, 135, 240}, 0);
    rotationField->SetAngleField(true);
    AddControl(rotationField);
    AddControl(new Label(this, 112, 4, IntRect{140, 220, 205, 233}, NumberedText(2194).Text()));
    scaleField = new EditBox(this, kScaleField, 0, u"", IntRect{209, 217, 264, 240}, 0);
    AddControl(scaleField);
    AddControl(new PushButton(this, kApplyButton, 0, NumberedText(2196).Text(), IntRect{274, 218, 386, 241}));
    SetMenuCommand(kAttributeGroup, 12);
    FinishLayout(0x10000000, nullptr);
}

void CrossHatchPalette::RedrawPreview() {
    // Skipped while an update is under way, so a chain of list and field changes doesn't redraw
    // the preview at each step.
    if (gUpdateNesting == 0 && preview)
        preview->Redraw(true);
}

void CrossHatchPalette::UpdateApplyButton() {
    EnableControl(kApplyButton, gHatchLibrary.Count() > 0);
}

void CrossHatchPalette::FillLibraryList(DialogControl* control, HatchLibraryList* list) {
    auto* values = static_cast<ValueControl*>(control);
    if (!values)
        return;
    values->RemoveAll();
    if (!list)
        return;
    // Items are added in entry order, so the index of a selected row can be used directly as the
    // index into the library list.
    for (int i = 0; i < list->Count(); ++i)
        values->AddItem(list->Entry(i)->displayName, i);
    // Brings back the row last chosen in this list. If it can't be selected, the first row is
    // taken and the list is told so, which keeps the two in agreement.
    if (!values->NativeSelectIndex(list->selected)) {
        values->NativeSelectIndex(0);
        list->selected = 0;
    }
}

void CrossHatchPalette::OnOpen() {
    NestedUpdate nested;
    // Both point into the library, whose lists may be freed by the loading below; SelectFile sets
    // them again.
    groupList = nullptr;
    patternList = nullptr;
    if (gHatchLibrary.Count() == 0) {
        fileCombo->RemoveAll();
        filesListed = false;
        groupBox->RemoveAll();
        patternBox->RemoveAll();
        scaleField->SetText(u"");
        rotationField->SetText(u"");
        LoadHatchLibrary(&gHatchLibrary, false);
    }
    if (gHatchLibrary.Count() > 0) {
        // The file list is filled once and then kept for later openings; filesListed is reset when
        // the library has to be loaded again.
        if (!filesListed) {
            FillLibraryList(fileCombo, &gHatchLibrary);
            filesListed = true;
        }
        SelectFile(true);
    }
    // Counted again because the loading may have brought nothing, in which case the controls are
    // disabled.
    const bool filled = gHatchLibrary.Count() > 0;
    for (int32_t id : {kFileCombo, kGroupListId, kPatternList, kScaleField, kRotationField, kApplyButton})
        EnableControl(id, filled);
    // Comes last, so that a selected hatch replaces the pattern SelectFile has just put into the
    // controls.
    SyncWithSelection(gSelection);
}

void CrossHatchPalette::SelectFile(bool forced) {
    int32_t index = -1;
    if (!fileCombo->NativeGetSelection(&index, nullptr) || index < 0)
        return;
    // Choosing the same file again would refill the lists for nothing. The test on groupList lets
    // the first choice through, when index 0 already equals the stored one.
    if (index == gHatchLibrary.selected && !forced && groupList)
        return;
    HatchLibraryEntry* entry = gHatchLibrary.Entry(index);
    if (entry && entry->children) {
        groupList = entry->children;
        gHatchLibrary.selected = index;
        FillLibraryList(groupBox, groupList);
        // Forced, because FillLibraryList has just set the row to the stored index and SelectGroup
        // would otherwise see no change and leave the old patterns listed.
        SelectGroup(true);
    } else {
        groupBox->RemoveAll();
        patternBox->RemoveAll();
    }
}

void CrossHatchPalette::SelectGroup(bool forced) {
    if (!groupList)
        return;
    int32_t index = -1;
    if (!groupBox->NativeGetSelection(&index, nullptr) || index < 0)
        return;
    // An unforced call for the row already stored ends here, so clicking the current group leaves
    // the chosen pattern alone.
    if (index == groupList->selected && !forced)
        return;
    HatchLibraryEntry* entry = groupList->Entry(index);
    if (entry && entry->children) {
        patternList = entry->children;
        groupList->selected = index;
        FillLibraryList(patternBox, patternList);
        SelectPattern(true);
    } else {
        patternBox->RemoveAll();
    }
}

void CrossHatchPalette::SelectPattern(bool forced) {
    if (!patternList)
        return;
    int32_t index = -1;
    if (!patternBox->NativeGetSelection(&index, nullptr) || index < 0)
        return;
    if (index == patternList->selected && !forced)
        return;
    HatchLibraryEntry* entry = patternList->Entry(index);
    if (entry && entry->pattern) {
        // A full copy: the work pattern can take another scale, rotation or name without touching
        // the library entry.
        workPattern = *entry->pattern;
        {
            // The block ends before RedrawPreview, since a redraw asked for while the update is
            // still open would be dropped.
            NestedUpdate nested;
            scaleField->SetDouble(workPattern.scale, kPlain, kPlain, kPlain);
            rotationField->SetAngle(workPattern.rotation, kAngleDisplay);
        }
        RedrawPreview();
    }
    // Stored even when the entry has no pattern, so that the index follows the row shown.
    patternList->selected = index;
}

void CrossHatchPalette::ShowPattern(const char16_t* name, double scale, double rotation) {
    NestedUpdate nested;
    HatchLibraryEntry found{};
    // The name is looked up among the library keys. When it is not found the lists keep their
    // rows, and just the two fields below are set.
    if (name && *name && HatchLibraryList::FindPattern(&gHatchLibrary, name, found) && found.owner) {
        HatchLibraryList* patterns = found.owner;
        int index = 0;
        // FindPattern hands back a copy of the entry without its place, so the index is looked up
        // again in the list that owns it.
        HatchLibraryList::FindEntry(patterns, name, &index);
        patterns->selected = index;
        patternList = patterns;
        FillLibraryList(patternBox, patterns);
        // Climbs from the patterns to their group and file, setting the stored index at each
        // level, so that all three lists show the way to the pattern.
        if (HatchLibraryList* groups = patterns->parent) {
            groups->selected = patterns->indexInParent;
            groupList = groups;
            FillLibraryList(groupBox, groups);
            if (groups->parent) {
                groups->parent->selected = groups->indexInParent;
                fileCombo->NativeSelectIndex(groups->indexInParent);
            }
        }
    }
    // A scale of 0 stands for differing scales, as ReadScale accepts nothing below 0.0001; the
    // field is then left empty.
    if (scale == 0)
        scaleField->SetText(u"");
    else
        scaleField->SetDouble(scale, kPlain, kPlain, kPlain);
    if (rotation == kMixedRotation)
        rotationField->SetText(u"");
    else
        rotationField->SetAngle(rotation, kAngleDisplay);
}

int16_t CrossHatchPalette::SyncWithSelection(SelectionSet* selection) {
    // UpdateCrossHatchPalette passes null when the selection is not to be read; the controls keep
    // their content.
    if (!selection) {
        RedrawPreview();
        return 0;
    }
    if (gHatchLibrary.Count() == 0) {
        SetText(NumberedText(2950).Text());
        return 0;
    }
    if (!IsOpen())
        return 0;
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    bool foundHatch = false, namesDiffer = false, scalesDiffer = false, rotationsDiffer = false;
    int hatchable = 0;
    for (int i = 0; i < selected.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(selected.At(i));
        if (!entity || !entity->IsPickable(false))
            continue;
        if (entity->Kind() == kHatchKind) {
            auto* hatch = static_cast<HatchEntity*>(entity);
            // The first hatch supplies the work pattern and later ones are compared with it.
            // Hatches with scales 1, 1 and 2 leave the scale field empty but still show a common
            // rotation.
            if (!foundHatch) {
                workPattern = hatch->hatchPattern;
                foundHatch = true;
                continue;
            }
            namesDiffer = namesDiffer || WideCompareNoCase(hatch->hatchPattern.name, workPattern.name) != 0;
            scalesDiffer = scalesDiffer || Differ(hatch->GetScale(true), workPattern.scale);
            rotationsDiffer = rotationsDiffer || Differ(hatch->GetRotation(), workPattern.rotation);
        } else if (IsHatchable(entity)) {
            ++hatchable;
        }
    }
    // With neither a hatch nor anything hatchable selected, Apply stores the default instead of
    // changing the drawing.
    defaultMode = !foundHatch && hatchable == 0 ? 1 : 0;
    if (!foundHatch && !workPattern.HasName())
        workPattern = gDefaultHatchPattern;
    // With the name emptied, Apply asks for a pattern first instead of giving all the hatches the
    // first one's.
    if (foundHatch && namesDiffer)
        workPattern.SetName(u"");
    // The markers for mixed values go to the fields alone; the work pattern keeps the values of
    // the first hatch.
    ShowPattern(workPattern.HasName() ? workPattern.name : nullptr, scalesDiffer ? 0 : workPattern.scale,
                rotationsDiffer ? kMixedRotation : workPattern.rotation);
    UpdateApplyButton();
    SetText(NumberedText(defaultMode ? 2227 : 2228).Text());
    SetControlText(kApplyButton, NumberedText(defaultMode ? 2196 : 2159).Text());
    RedrawPreview();
    return 1;
}

bool CrossHatchPalette::ReadScale(double* out, const char16_t* caption) {
    String text;
    scaleField->GetText(text);
    double value = 0;
    uint32_t message = 0;
    if (!EvaluateExpression(text.Text(), &value, 1))
        message = 2953;
    else if (!(value >= kSmallestScale))
        message = 2954;
    if (message == 0) {
        *out = value;
        return true;
    }
    // Without a caption a bad value is refused in silence, which OnFieldChanged needs while a
    // number is half typed. *out is left untouched on failure.
    if (caption) {
        MessageBox(1, NumberedText(message).Text(), caption);
        scaleField->SetFocus();
        scaleField->SelectAll();
    }
    return false;
}

bool CrossHatchPalette::ReadRotation(double* out, const char16_t* caption) {
    double value = 0;
    uint32_t message = 0;
    if (!rotationField->GetAngle(&value, 0, 0, 0))
        message = 2955;
    else if (value < -180 || value > 180)
        message = 2956;
    if (message == 0) {
        *out = value;
        return true;
    }
    if (caption) {
        MessageBox(1, NumberedText(message).Text(), caption);
        rotationField->SetFocus();
        rotationField->SelectAll();
    }
    return false;
}

bool CrossHatchPalette::ReadScaleAndRotation(double* scale, double* rotation) {
    const String caption = NumberedText(2388);
    // The rotation is not read once the scale has failed, so the user gets one message and the
    // focus stays in the field at fault.
    return ReadScale(scale, caption.Text()) && ReadRotation(rotation, caption.Text());
}

void CrossHatchPalette::Apply() {
    if (!workPattern.HasName()) {
        MessageBox(1, NumberedText(2951).Text(), NumberedText(2952).Text());
        return;
    }
    double scale = 1, rotation = 0;
    // Both fields are read before anything changes, so a bad entry leaves the default and the
    // drawing as they were.
    if (!ReadScaleAndRotation(&scale, &rotation))
        return;
    if (defaultMode) {
        BatchSelectionUpdate(1);
        gDefaultHatchPattern = workPattern;
        // The values just read replace those copied with the pattern, so what the fields show is
        // what gets stored.
        gDefaultHatchPattern.scale = scale;
        gDefaultHatchPattern.rotation = rotation;
        const String settings = DefaultHatchSettingsFile();
        // The settings file gets the pattern's name, scale and rotation, not its lines.
        IniPutString(u"DefPenHatch", u"Name", workPattern.name, settings.Text());
        IniPutReal(u"DefPenHatch", u"Scale", scale, settings.Text());
        IniPutReal(u"DefPenHatch", u"Rotation", rotation, settings.Text());
        BatchSelectionUpdate(2);
        return;
    }
    // With onlyNew false, selected hatches take the new pattern too, besides a new hatch being
    // made from the selected shapes.
    HatchSelection(gSelection, scale, rotation, workPattern, false);
}

void CrossHatchPalette::OnFieldChanged(int32_t id) {
    DialogControl* field = id == kScaleField ? scaleField : rotationField;
    // A set flag uses up this notification: it is cleared and the field is not read, so the next
    // change is the one acted on.
    if (field->GetTextChangedFlag()) {
        field->ClearTextChangedFlag();
        return;
    }
    double value = 0;
    const bool valid = id == kScaleField ? ReadScale(&value, nullptr) : ReadRotation(&value, nullptr);
    if (!valid)
        return;
    // The value also goes into the library's pattern in memory, so that choosing the pattern again
    // brings back the typed scale or rotation. The library files are not written.
    HatchPattern* library = nullptr;
    if (patternList)
        if (HatchLibraryEntry* entry = patternList->Entry(patternList->selected))
            library = entry->pattern;
    if (id == kScaleField) {
        workPattern.scale = value;
        if (library)
            library->scale = value;
    } else {
        workPattern.rotation = value;
        if (library)
            library->rotation = value;
    }
    RedrawPreview();
}

void CrossHatchPalette::OnEvent(int32_t id, vekEvent& event) {
    const int reason = event.reason;
    // Stays true for the events listed below; for others the event's handled mark is left as it
    // came.
    bool handled = true;
    if (id == kDialogId && reason == kEventDialogOpening)
        OnOpen();
    else if (id == kFileCombo && reason == kEventListSelChange)
        SelectFile(false);
    else if (id == kGroupListId && reason == kEventListSelChange)
        SelectGroup(false);
    else if (id == kPatternList && reason == kEventListSelChange)
        SelectPattern(false);
    else if (id == kPatternList && reason == kEventListDoubleClick)
        Apply();
    else if ((id == kRotationField || id == kScaleField) && reason == kEventTextChange)
        OnFieldChanged(id);
    else if (id == kApplyButton && reason == kEventButtonClick)
        Apply();
    else
        handled = false;
    if (handled) {
        event.handled = 1;
        UpdateApplyButton();
    }
}

// --- Hatching the selection ---

int16_t HatchSelection(SelectionSet* selection, double scale, double rotation, const HatchPattern& pattern,
                       bool onlyNew) {
    // Paired with the call of value 2 at the end. There is no return in between, and one added
    // later would have to make that call as well.
    BatchSelectionUpdate(1);
    const int16_t window = gAppState ? gAppState->currentWindow : int16_t(-1);
    SYS_RefreshWindow(window);
    DynArray boundaries;
    DynArray selected;
    if (selection)
        CollectSelectedEntities(true, &selected);
    bool groupOpen = false;
    // The undo group is opened at the first real change, so a run that ends in a warning leaves no
    // empty group behind; groupOpen also tells whether to close it.
    auto openGroup = [&] {
        if (!groupOpen && gUndoList) {
            gUndoList->InitList(NumberedText(2195).Text());
            groupOpen = true;
        }
    };
    int changed = 0;
    for (int i = 0; i < selected.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(selected.At(i));
        // Entities with marked vertices are passed over, as are those that can't be picked.
        if (!entity || entity->vertexMarkCount > 0 || !entity->IsPickable(false))
            continue;
        if (entity->Kind() == kHatchKind) {
            // The plain hatch command leaves existing hatches alone; the palette changes them.
            if (onlyNew)
                continue;
            auto* hatch = static_cast<HatchEntity*>(entity);
            SYS_RefreshWindow(window);
            hatch->Display(4);
            openGroup();
            // Recorded before the pattern is replaced, while the hatch still holds its old values.
            hatch->RecordUndo(7, 0);
            // The pattern brings its own scale and rotation, so those chosen by the user have to
            // be set after it or they would be overwritten.
            hatch->SetPattern(pattern);
            hatch->SetScale(scale, true);
            hatch->SetRotation(rotation);
            hatch->Regenerate();
            hatch->Display(5);
            ++changed;
        } else if (IsHatchable(entity)) {
            // A group is replaced by its member curves, since the boundaries are linked one by
            // one; members of other families are left out.
            if (entity->GetFamily() == 22) {
                DynArray members;
                CollectGroupMembers(entity, &members, true, nullptr);
                for (int k = 0; k < members.GetCount(); ++k) {
                    auto* member = static_cast<DrawingEntity*>(members.At(k));
                    if (member && member->GetFamily() == 1)
                        boundaries.Append(member);
                }
            } else {
                boundaries.Append(entity);
            }
        }
    }
    bool made = false;
    if (boundaries.GetCount() > 0) {
        auto* first = static_cast<DrawingEntity*>(boundaries.At(0));
        // A single open curve encloses nothing. Several curves are let through even if open, since
        // together they may close a region.
        if (boundaries.GetCount() == 1 && first->GetFamily() == 1 &&
            !static_cast<CurveEntity*>(first)->IsClosed()) {
            Warn(1259);
        } else if (!CheckCoplanarCurves(&boundaries, true)) {
            // The hatch lies in one plane, which all its boundaries have to share.
            Warn(2947);
        } else if (CurvesIntersect(&boundaries, true)) {
            Warn(2949);
        } else if (gDrawing) {
            // One hatch takes all the boundaries together. By the even-odd rule a circle inside a
            // square is left empty, where a hatch for each shape would fill it.
            auto* hatch = new HatchEntity(pattern);
            hatch->attributes.subtype = kHatchBounded;
            hatch->SetScale(scale, true);
            hatch->SetRotation(rotation);
            // Linked before Regenerate, which builds the segments from the linked boundaries.
            for (int i = 0; i < boundaries.GetCount(); ++i)
                hatch->AddBoundary(static_cast<DrawingEntity*>(boundaries.At(i)));
            openGroup();
            gDrawing->AddEntity(hatch);
            hatch->Regenerate();
            SYS_RefreshWindow(window);
            hatch->Display(kDrawNormal);
            hatch->RecordUndo(4, 0);
            // The new hatch becomes the selection in place of its boundaries, so the next change
            // in the palette applies to it.
            if (gSelection) {
                gSelection->DeselectAll(true);
                gSelection->SelectEntity(hatch, false, 1, true);
            }
            made = true;
        }
    } else if (changed == 0) {
        // Reached when the selection held neither a boundary nor a hatch that was changed,
        // including one of hatches alone when onlyNew is set.
        Warn(696);
    }
    if (groupOpen)
        gUndoList->CloseList();
    BatchSelectionUpdate(2);
    return changed > 0 || made ? 1 : 0;
}

void UpdateCrossHatchPalette(int mode) {
    if (!gCrossHatchPalette || !gCrossHatchPalette->IsOpen())
        return;
    // Mode 1 reads the selection again; other modes pass null, which just redraws the preview.
    gCrossHatchPalette->SyncWithSelection(mode == 1 ? gSelection : nullptr);
}

void UpdateHatchMenuItem(bool enable) {
    if (!gMainMenuBar)
        return;
    // Stays false when enable is false, so the item is then disabled without looking at the
    // selection. One hatchable entity is enough to enable it.
    bool hatchable = false;
    if (enable) {
        DynArray selected;
        CollectSelectedEntities(true, &selected);
        for (int i = 0; i < selected.GetCount() && !hatchable; ++i)
            hatchable = IsHatchable(static_cast<DrawingEntity*>(selected.At(i)));
    }
    gMainMenuBar->EnableItem(kAttributeGroup, kHatchSelectionItem, hatchable);
}

int32_t OnHatchCommand(int16_t command, int16_t argument) {
    if (command == 99 && argument == 99) {
        delete gCrossHatchPalette;
        // Cleared because the other functions test this pointer before using the palette, and a
        // later command 0 then makes a new one.
        gCrossHatchPalette = nullptr;
        return 1;
    }
    // Needed by both commands: the palette falls back on the default pattern, and command 1
    // hatches with it.
    LoadDefaultHatch();
    if (command == 0) {
        // The palette is kept between openings, so its work pattern and filled lists are still
        // there the next time.
        if (!gCrossHatchPalette)
            gCrossHatchPalette = new CrossHatchPalette;
        gCrossHatchPalette->RunModal();
    } else if (command == 1 && gDefaultHatchPattern.HasName()) {
        // Uses the default's own scale and rotation and makes new hatches only. Without a named
        // default the command does nothing.
        HatchSelection(gSelection, gDefaultHatchPattern.scale, gDefaultHatchPattern.rotation,
                       gDefaultHatchPattern, true);
    }
    return 1;
}
