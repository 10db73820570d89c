// Model to sheet and the drag of the shown sheet's origin.
#include "Shell/ModelToSheet.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/ModelExplorer.h"
#include "Dialogs/ModelToSheetDialog.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/TextEntity.h"
#include "Files/FolderFileList.h"
#include "Files/InsertDrawing.h"
#include "Files/OpenSave.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/MessageBox.h"
#include "Shell/ModelToSheetSettings.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/AuxViewEntity.h"
#include "Views/NamedViews.h"
#include "Views/PrintLayout.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <ctime>

namespace {

// Builds drawing sheets from the selected model entities and lets the user drag the origin of the
// shown sheet. A run works on a copy of the settings: RunSheets opens the undo group and progress,
// MakeSheets divides the selection over sheets, and CreateSheet makes the layers, inserts the
// template and links the entities to its views. New entities are recognised by their place in the
// drawing list, so the last entity must be noted before anything is inserted. That mark also tells
// a failed run what to take back. The layer ids of the sheet being made travel in the settings.
constexpr int kTopViewSubtype = 3;
constexpr int kRedrawWindow = 1000;
constexpr int kZoomExtents = 24;
constexpr int kCurveFamily = 1;
constexpr int kCurveViewLink = 126;
constexpr int kSourceViewLink = 90;
constexpr int32_t kSheetSteps = 6;

// The four layers of a sheet are named with the same number, each from its own text.
String SheetLayerName(uint32_t text, int32_t n) {
    String name = NumberedText(text);
    String number;
    number.Format(u" %d", static_cast<int>(n));
    name += number;
    return name;
}

bool SheetVisible(DrawingEntity* entity) {
    // Entities that belong to a view, and the views themselves, are left out, so the contents of
    // earlier sheets don't become the source of a new one. Without a layer tree every layer counts
    // as visible.
    return entity->attributes.displayed && !entity->IsErased() && entity->attributes.auxViewId == 0 &&
           entity->Kind() != kAuxViewKind && (!gLayers || gLayers->IsLayerVisible(entity->attributes.layer));
}

// Whether the collection mode takes the entity, and the entity it takes for it.
DrawingEntity* TakenFor(DrawingEntity* entity, int16_t mode) {
    // Mode 1 takes solids, surfaces, meshes and curves; 2 solids only; 3 surfaces, meshes and
    // curves; 4 surfaces and meshes. Modes 3 and 4 thus collect what a run with one solid per
    // sheet has left over.
    switch (entity->Kind()) {
    case kSolidKind: {
        if (mode != 1 && mode != 2)
            return nullptr;
        // An assembly part stands for its result solid.
        DrawingEntity* result = nullptr;
        if (FindLinkedTo(entity->links, kLinkResultSolid, 1, &result) && result && !result->IsErased())
            return result;
        // Without a result solid, or with an erased one, the part stands for itself.
        return entity;
    }
    case kSurfaceKind:
    case kMeshKind:
        return mode == 1 || mode == 3 || mode == 4 ? entity : nullptr;
    default:
        return entity->GetFamily() == kCurveFamily && (mode == 1 || mode == 3) ? entity : nullptr;
    }
}

void AddOnce(DynArray& out, DrawingEntity* entity) {
    // Several selected parts can share one result solid, and an entity can be reached both
    // directly and through its group; without this search it would be linked to the views twice.
    for (int i = 0; i < out.GetCount(); ++i)
        if (EntityAt(&out, i) == entity)
            return;
    out.Append(entity);
}

// The entities after `last`, in drawing order.
DynArray EntitiesAfter(DrawingEntity* last) {
    DynArray out;
    if (!gDrawing)
        return out;
    // A null mark means the drawing was empty before, so everything in it is new. A mark that is
    // no longer in the list gives an empty result.
    bool after = last == nullptr;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (after)
            out.Append(node->entity);
        else if (node->entity == last)
            after = true;
    }
    return out;
}

// The template's full path: a path as it stands, a bare name from the templates folder.
String TemplatePath(const String& name) {
    if (name.IsEmpty() || name.Text()[0] == u'/')
        return name;
    FolderFileList templates(int16_t(1), u"mvu|mv3|mv2", true);
    // GetName fills the candidate, and GetFullPath replaces it with the path once the name
    // matches. A name that isn't found, like an empty one, is returned unchanged.
    String candidate;
    for (int i = 0; templates.GetName(i, candidate); ++i)
        if (candidate == name && templates.GetFullPath(i, candidate))
            return candidate;
    return name;
}

void FillTitleBlock(const DynArray& inserted, const ModelToSheetSettings& settings) {
    const struct {
        const char16_t* placeholder;
        const String& value;
    } fills[] = {{u"Company Name", settings.company}, {u"<Company>", settings.company},
                 {u"Drawing Title", settings.title},  {u"<Project>", settings.title},
                 {u"<Designer>", settings.designer},  {u"<Description>", settings.description},
                 {u"<Date>", settings.date}};
    for (int i = 0; i < inserted.GetCount(); ++i) {
        auto* text = dynamic_cast<TextEntity*>(EntityAt(&inserted, i));
        if (!text || text->Kind() != kTextKind || !text->GetText())
            continue;
        for (const auto& fill : fills)
            if (!fill.value.IsEmpty() && String(text->GetText()) == String(fill.placeholder)) {
                text->SetText(fill.value.Text());
                text->Regenerate();
                // One replacement per text: without the break, a value that happens to equal a
                // later placeholder would be replaced again.
                break;
            }
    }
}

// A line style of the dialog as the views keep it.
uint8_t ViewLineStyle(int32_t style) {
    // The dialog's 1 becomes 255 in the view's byte; other styles keep their value and must fit in
    // a byte.
    return static_cast<uint8_t>(style == 1 ? 255 : style);
}

bool ConfigureView(AuxViewEntity* view, const ModelToSheetSettings& settings, DynArray& entities,
                   int32_t step) {
    String progress = NumberedText(3739);
    progress += view->GetNameText();
    ShowProgress(progress, kSheetSteps, step);
    if (settings.scale > 0)
        view->settings.scale = settings.scale;
    else
        view->settings.scale = 1.0;
    view->attributes.subtype = kAuxModelView;
    // Method 0 keeps the display mode that came with the template's view.
    if (settings.method != 0)
        view->settings.displayMode = static_cast<int16_t>(settings.method);
    HiddenLineStyles& styles = view->settings.styles;
    styles.visible = ViewLineStyle(settings.visibleStyle);
    styles.hidden = ViewLineStyle(settings.hiddenStyle);
    styles.hiddenHole = ViewLineStyle(settings.holesStyle);
    styles.tangent = ViewLineStyle(settings.tangentStyle);
    styles.outline = ViewLineStyle(settings.outlineStyle);
    // Moves the view off the frame layer, where CreateSheet put everything it inserted.
    view->SetLayer(settings.viewLayer);
    for (int i = 0; i < entities.GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(&entities, i);
        // Curves are tied to the view by a link type of their own, and every link must exist
        // before the view is regenerated from its sources.
        const bool curve = entity->GetFamily() == kCurveFamily;
        CreateLink(entity, view, curve ? kCurveViewLink : kSourceViewLink, 0, kLinkPlain);
    }
    return view->Regenerate() != 0;
}

// Undoes what this run added: its own undo group, or, inside a caller's group, the entities made after
// `last`, which no item of that group knows yet.
void TakeBackRun(bool ownGroup, DrawingEntity* last) {
    if (ownGroup) {
        // Done before the group closes, since the undo below can only take back what the group has
        // recorded.
        RecordCreations(last);
        if (EndUndo() == 1 && gUndoList)
            gUndoList->Undo(1, 2);
        return;
    }
    DeleteEntitiesAfter(last);
}

bool MakeSheets(DrawingEntity* last, ModelToSheetSettings& settings) {
    if (!settings.onePartPerSheet) {
        DynArray all;
        CollectSheetEntities(1, all);
        return CreateSheet(last, settings, all);
    }
    DynArray solids;
    CollectSheetEntities(2, solids);
    for (int i = 0; i < solids.GetCount(); ++i) {
        DynArray one;
        DrawingEntity* solid = EntityAt(&solids, i);
        one.Append(solid);
        // The mark is taken anew for each sheet. With the mark of the whole run, CreateSheet would
        // count the earlier sheets' entities as its own template, move them to the new frame layer
        // and configure their views again.
        DrawingEntity* before = gDrawing && gDrawing->tail ? gDrawing->tail->entity : last;
        if (!CreateSheet(before, settings, one))
            return false;
        if (gWindowView)
            gWindowView->ViewCommand(kRedrawWindow);
    }
    DynArray rest;
    CollectSheetEntities(settings.ignoreCurves ? 4 : 3, rest);
    // Nothing beside the solids is no failure: the sheets made so far stand.
    if (rest.GetCount() == 0)
        return true;
    DrawingEntity* before = gDrawing && gDrawing->tail ? gDrawing->tail->entity : last;
    return CreateSheet(before, settings, rest);
}

// Steps 4.1 to 4.7 of a run on the working settings; whether the sheets were made.
bool RunSheets(ModelToSheetSettings& work, DrawingEntity* last, int16_t* flattened) {
    ShowProgress(NumberedText(3744), kSheetSteps, 0);
    // Inside a caller's open group the run neither begins nor ends one, so its entities become
    // part of the caller's step.
    const bool ownGroup = !IsUndoOpen();
    if (ownGroup)
        BeginUndo(NumberedText(3745).Text());
    RestoreNamedView(3, kTopViewSubtype, nullptr);
    const bool made = MakeSheets(last, work);
    ShowProgress(NumberedText(3746), kSheetSteps, kSheetSteps - 1);
    // Remembered whether or not the sheets were made, so a repeated command starts from the user's
    // last choices.
    RememberedModelToSheetSettings() = work;
    if (made) {
        RecordCreations(last);
        if (ownGroup)
            EndUndo();
        RefreshLayersPaneIfChanged(0);
        RestoreNamedView(3, kTopViewSubtype, nullptr);
        if (gWindowView)
            gWindowView->ViewCommand(kZoomExtents);
        if (flattened)
            *flattened = work.useDrawViews ? 0 : 1;
    } else {
        ShowMessageBox(1, NumberedText(3747), NumberedText(3748));
        TakeBackRun(ownGroup, last);
        if (gWindowView)
            gWindowView->ViewCommand(kRedrawWindow);
    }
    if (gSelection)
        gSelection->DeselectAll(true);
    EndProgress(1);
    return made;
}

// The sheet's outline in XOR mode, so that drawing it again at the same place takes it away.
void DrawSheetOutline(const PrintLayout& layout) {
    // Without a context or a current view nothing is drawn, and the drag still moves the origin.
    SysDC* dc = gAppState ? SYS_GetWindowContext(gAppState->currentWindow) : nullptr;
    if (!dc || !gCurrentView)
        return;
    DrawingContextScope scope(dc);
    double width = 0, height = 0;
    layout.PageSizeAtScale(width, height, 0.0);
    const double xs[4] = {layout.origin.x, layout.origin.x + width, layout.origin.x + width, layout.origin.x};
    const double ys[4] = {layout.origin.y, layout.origin.y, layout.origin.y + height,
                          layout.origin.y + height};
    SYS_SetPen(2, 1, 1);
    int32_t px[4], py[4];
    for (int i = 0; i < 4; ++i)
        gCurrentView->ViewPlaneToScreen(xs[i], ys[i], 0.0, &px[i], &py[i]);
    for (int i = 0; i < 4; ++i)
        SYS_DrawLine(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4]);
    SYS_SetPen(1, 1, 1);
}

} // namespace

ModelToSheetSettings FreshModelToSheetSettings() {
    ModelToSheetSettings settings;
    if (gPrefsManager) {
        settings.company = gPrefsManager->company;
        settings.designer = gPrefsManager->userName;
    }
    char today[128] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Day in two digits, short month name, year in four digits. The month name follows the
    // program's locale.
    std::strftime(today, sizeof(today), "%d %b %Y", &local);
    settings.date.FromUtf8(today);
    return settings;
}

ModelToSheetSettings& RememberedModelToSheetSettings() {
    // Filled with fresh settings on the first call. The reference returned is to this one object,
    // and RunSheets assigns to it to remember a run.
    static ModelToSheetSettings remembered = FreshModelToSheetSettings();
    return remembered;
}

int16_t ModelToSheetCommand(int16_t mode, int16_t* flattened) {
    if (flattened)
        *flattened = 0;
    // Mode 10 starts from the remembered settings, every other mode from fresh ones. The dialog
    // edits this copy, so cancelling leaves the remembered settings as they were.
    ModelToSheetSettings work = mode == 10 ? RememberedModelToSheetSettings() : FreshModelToSheetSettings();
    gCommandState = 0;
    DrawingEntity* last = gDrawing && gDrawing->tail ? gDrawing->tail->entity : nullptr;
    // Modes 10 and 2 go to the dialog even with nothing selected.
    if (mode != 10 && mode != 2 && CountSelectedEntities(0) == 0) {
        ShowPrompt(1, 0, NumberedText(3741));
        return 0;
    }
    ModelToSheetDialog dialog(&work);
    if (dialog.RunModal() != 1)
        return 0;
    RunSheets(work, last, flattened);
    // 1 means that the dialog was accepted; it doesn't tell whether the sheets were made.
    return 1;
}

void CollectSheetEntities(int16_t mode, DynArray& out) {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        // This test also covers a group as a whole: an unselected or hidden group contributes none
        // of its members.
        if (!entity->attributes.selected || !SheetVisible(entity))
            continue;
        if (entity->Kind() != kGroupKind) {
            if (DrawingEntity* taken = TakenFor(entity, mode))
                AddOnce(out, taken);
            continue;
        }
        DynArray members;
        CollectGroupMembers(entity, &members, true, nullptr);
        for (int i = 0; i < members.GetCount(); ++i) {
            DrawingEntity* member = EntityAt(&members, i);
            // Members are tested for visibility but not for selection, since selecting the group
            // stands for them. Results are appended to the list, which is not cleared first.
            if (member && member->Kind() != kGroupKind && SheetVisible(member))
                if (DrawingEntity* taken = TakenFor(member, mode))
                    AddOnce(out, taken);
        }
    }
}

int32_t NextSheetNumber() {
    int32_t n = 1;
    // Takes the lowest free number, so gaps are filled: with sheets 1, 2 and 4 present the answer
    // is 3. Only the name of the sheet layer itself decides.
    while (gLayers && gLayers->FindLayerByNameAny(SheetLayerName(3740, n), true, kRootLayer) != kNoLayer)
        ++n;
    return n;
}

bool CreateSheet(DrawingEntity* last, ModelToSheetSettings& settings, DynArray& entities) {
    if (!gDrawing || !gLayers)
        return false;
    // Taken once for all four names: as soon as the sheet layer exists, the same question would
    // answer the next number.
    const int32_t n = NextSheetNumber();
    const String sheetName = SheetLayerName(3740, n);
    settings.sheetLayer = gLayers->CreateLayer(&sheetName, kRootLayer, false);
    const String frameName = SheetLayerName(5345, n);
    const String symbolName = SheetLayerName(507, n);
    const String viewName = SheetLayerName(4559, n);
    settings.frameLayer = gLayers->CreateLayer(&frameName, settings.sheetLayer, false);
    settings.symbolLayer = gLayers->CreateLayer(&symbolName, settings.sheetLayer, false);
    settings.viewLayer = gLayers->CreateLayer(&viewName, settings.sheetLayer, false);
    if (settings.sheetLayer == kNoLayer || settings.viewLayer == kNoLayer)
        return false;
    IsolateLayer(settings.sheetLayer, 20);

    const String path = TemplatePath(settings.templateName);
    InsertFileByPath(path.Text(), 1, 1);
    // Must follow the insertion directly, before anything else adds entities that would be taken
    // for the template's.
    DynArray inserted = EntitiesAfter(last);
    FillTitleBlock(inserted, settings);
    const RgbColor* background =
        gPrefsManager && gPrefsManager->colorGroup ? &gPrefsManager->colorGroup->background : nullptr;
    for (int i = 0; i < inserted.GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(&inserted, i);
        entity->SetLayer(settings.frameLayer);
        RgbColor colour;
        // An entity in the background colour could not be seen on the sheet, so it gets the
        // foreground colour. Without a colour group the colours stay as they are.
        if (background && entity->GetColor(colour).Equals(*background))
            entity->SetColor(gPrefsManager->colorGroup->foreground);
    }
    for (uint16_t layer : {settings.frameLayer, settings.symbolLayer, settings.viewLayer})
        gLayers->SetLayerVisible(layer, true);
    gLayers->SetWorkLayer(settings.viewLayer);

    std::vector<AuxViewEntity*> views;
    for (int i = 0; i < inserted.GetCount(); ++i)
        if (AuxViewEntity* view = AsAuxView(EntityAt(&inserted, i)))
            if (!view->IsErased())
                views.push_back(view);
    int32_t step = 1;
    for (AuxViewEntity* view : views)
        if (!ConfigureView(view, settings, entities, step++ % kSheetSteps))
            return false;

    // Only without a fixed scale. All views share the smallest fitting scale, rounded down, so
    // that each still fits its frame: views that fit at 0.8 and 0.37 both get 0.25.
    if (!(settings.scale > 0) && !views.empty()) {
        double smallest = 10000.0;
        for (AuxViewEntity* view : views) {
            view->FitScaleToFrame();
            smallest = std::min(smallest, view->settings.scale);
        }
        const double scale = RoundDownSheetScale(smallest);
        for (AuxViewEntity* view : views) {
            // Needs the view's old scale as well as the new one, so it comes before the
            // assignment.
            RescaleAuxViewEntities(view->attributes.entityId, view->settings.scale, scale);
            view->settings.scale = scale;
            view->CentreOnContents();
            if (!view->Regenerate())
                return false;
        }
    }
    if (!settings.useDrawViews)
        for (AuxViewEntity* view : views) {
            // The geometry is taken from the view while it is still live and linked; only then is
            // the view marked erased, in the way undo can bring back, and cut from its sources.
            AddFlattenedAuxViewGeometry(view);
            view->attributes.erased = kErasedUndoable;
            view->DetachLinks(false, false);
        }
    return true;
}

double RoundDownSheetScale(double s) {
    constexpr double kOnBound = 1e-9;
    // From 1 upwards the scale is cut to one decimal: 2.37 has 3.7 tenths and gives 2.3.
    if (s >= 1.0) {
        const double whole = std::floor(s);
        const double tenths = (s - whole) * 10.0;
        // The tolerance catches values already on a tenth. 2.3 - 2 comes out slightly under 0.3 in
        // floating point; a plain floor would give 2 tenths and turn 2.3 into 2.2.
        const double k = std::floor(tenths + kOnBound);
        if (std::fabs(tenths - k) <= kOnBound * 10.0)
            return s;
        return whole + k / 10.0;
    }
    const double bounds[] = {0.5, 0.25, 0.2, 0.1, 0.05, 0.01, 0.005};
    // Everything between 0.5 and 1 becomes 0.5.
    if (s > bounds[0] + kOnBound)
        return bounds[0];
    // Between two bounds the lower one is taken: 0.37 gives 0.25, 0.07 gives 0.05. A value on a
    // bound fits no interval and is returned as it is, and so is anything below 0.005.
    for (size_t i = 0; i + 1 < std::size(bounds); ++i)
        if (s < bounds[i] - kOnBound && s > bounds[i + 1] + kOnBound)
            return bounds[i + 1];
    return s;
}

void RunModelToSheetTest() {
    ModelToSheetSettings work = RememberedModelToSheetSettings();
    String path;
    GetFolderFilePath(5, u"Model To Sheet.mvu", &path);
    work.templateName = path;
    work.visibleStyle = 1;
    work.tangentStyle = 1;
    work.method = 7;
    // Not above 0, so CreateSheet fits the scale to the frames.
    work.scale = -1.0;
    work.onePartPerSheet = 0;
    DrawingEntity* last = gDrawing && gDrawing->tail ? gDrawing->tail->entity : nullptr;
    if (gSelection)
        gSelection->SelectAll(1, 0);
    // RunSheets also stores these settings as the remembered ones, so they are what mode 10 offers
    // next.
    if (RunSheets(work, last, nullptr) && gWindowView)
        gWindowView->ViewCommand(kZoomExtents);
}

int16_t DragSheetOrigin(int32_t x, int32_t y) {
    if (!IsNearPrintOrigin(x, y) || !gCurrentView || !gAppState || !gAppState->printLayout)
        return 0;
    PrintLayout& layout = *gAppState->printLayout;
    int32_t px = x, py = y;
    // The drag lasts while the button is held, and also ends when a command state is set or the
    // frame is gone.
    while (!gCommandState && SYS_MouseButtonAsRead() == 1 && SYS_FrameExists()) {
        int16_t key = 0, button = 0, window = 0;
        GetPointRaw(&px, &py, &key, &button, 0, &window);
        if (gCommandState)
            break;
        double vx = 0, vy = 0, vz = 0;
        gCurrentView->ScreenToViewPlane(px, py, &vx, &vy, &vz);
        // A point within 1e-6 of the origin on both axes is no move, and the outline is left
        // alone.
        if (std::fabs(vx - layout.origin.x) < 1e-6 && std::fabs(vy - layout.origin.y) < 1e-6)
            continue;
        // The first call draws at the old origin and the second at the new one, so the origin must
        // change between them and nowhere else in the loop.
        DrawSheetOutline(layout);
        layout.origin.x = vx;
        layout.origin.y = vy;
        DrawSheetOutline(layout);
    }
    // Repaints the window, which clears the XOR lines. The origin keeps its last place, also when
    // a command state ended the drag.
    gCurrentView->ViewCommand(kRedrawWindow);
    return 1;
}
