// Standard, plan and saved views of the drawing, their menus, and the standard view camera tables.
#include "Views/NamedViews.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/ViewInfoDialog.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/Trackball.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <cmath>

namespace {

// The direction of the eighth standard view, and of camera code 38.
constexpr double kView8X = 0.764351;
constexpr double kView8Y = -0.5124;
constexpr double kView8Z = 0.391424;
constexpr int kNameCompareLength = 200;
// The View menu holds the standard views in items 3 to 10, and an item's view has the subtype item
// - 2, so item 3 is subtype 1 and item 10 is subtype 8. The item order therefore follows the
// subtypes, not the order of kStandardViews.
constexpr int kStandardViewItemFirst = 3;
constexpr int kStandardViewItemLast = 10;
constexpr int kSavedViewsItem = 17;
constexpr int kDeleteViewsItem = 18;

struct StandardView {
    int subtype;
    uint32_t name;
    Vec3 eye;    // in units of D
    Vec3 altEye; // with the alternative axis convention
    Vec3 up;
};

// In the order they are made: the top view last, so that it ends as the window view.
const StandardView kStandardViews[] = {
    {1, StringNo(4013), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {2, StringNo(566), {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {4, StringNo(4012), {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    {5, StringNo(4014), {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {6, StringNo(2139), {0, 0, -1}, {0, 0, -1}, {0, 1, 0}},
    {7, StringNo(567), {1, -1, 1}, {-1, -1, 1}, {0, 0, 1}},
    {8, StringNo(568), {kView8X, kView8Y, kView8Z}, {-kView8X, kView8Y, kView8Z}, {0, 0, 1}},
    {3, StringNo(565), {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
};

// Camera codes are not view subtypes, although 1 to 5 agree in direction. The bottom view, subtype
// 6, has the up vector of code 16 rather than that of code 6, subtype 7 looks along code 31, and
// subtype 8 is code 38, which GetStandardCamera handles apart from this table.
struct StandardCamera {
    int code;
    Vec3 eye; // in units of D
    Vec3 up;
};

const StandardCamera kStandardCameras[] = {
    {1, {1, 0, 0}, {0, 0, 1}},    {2, {0, -1, 0}, {0, 0, 1}},    {3, {0, 0, 1}, {0, 1, 0}},
    {4, {-1, 0, 0}, {0, 0, 1}},   {5, {0, 1, 0}, {0, 0, 1}},     {6, {0, 0, -1}, {0, -1, 0}},
    {11, {0, 0, 1}, {1, 0, 0}},   {12, {0, 0, 1}, {-1, 0, 0}},   {13, {0, 0, 1}, {0, -1, 0}},
    {14, {0, 0, -1}, {-1, 0, 0}}, {15, {0, 0, -1}, {1, 0, 0}},   {16, {0, 0, -1}, {0, 1, 0}},
    {17, {0, 1, 0}, {0, 0, -1}},  {18, {1, 0, 0}, {0, 1, 0}},    {19, {-1, 0, 0}, {0, 1, 0}},
    {30, {1, 1, 1}, {0, 0, 1}},   {31, {1, -1, 1}, {0, 0, 1}},   {32, {1, 1, -1}, {0, 0, 1}},
    {33, {1, -1, -1}, {0, 0, 1}}, {34, {-1, 1, 1}, {0, 0, 1}},   {35, {-1, -1, 1}, {0, 0, 1}},
    {36, {-1, 1, -1}, {0, 0, 1}}, {37, {-1, -1, -1}, {0, 0, 1}},
};

// Diagonal directions that ClassifyCamera recognises, in the order it tries them.
struct DiagonalView {
    // Need not have unit length, because ClassifyCamera normalises it before comparing. The codes
    // 30 to 37 must name the same directions here as in kStandardCameras.
    Vec3 direction;
    int code;
    uint32_t name;
};

const DiagonalView kDiagonalViews[] = {
    {{1, -1, 1}, 31, StringNo(4015)},
    {{1, 1, 1}, 30, StringNo(4016)},
    {{1, -1, -1}, 33, StringNo(4017)},
    {{1, 1, -1}, 32, StringNo(4018)},
    {{-1, -1, 1}, 35, StringNo(4019)},
    {{-1, 1, 1}, 34, StringNo(4020)},
    {{-1, 1, -1}, 36, StringNo(4021)},
    {{-1, -1, -1}, 37, StringNo(4022)},
    {{kView8X, kView8Y, kView8Z}, 38, StringNo(568)},
};

// Accepts null, so list walks can pass a node's entity unchecked. A true answer also proves the
// kind, which is what makes the casts to ViewRecord valid.
bool IsListedView(const DrawingEntity* entity) {
    return entity && entity->attributes.kind == kViewKind && entity->attributes.displayed &&
           entity->attributes.erased == kErasedNone;
}

// The saved view of an item of a saved-view menu: the i-th saved view of the list, counting from 1.
ViewRecord* SavedViewAt(int item) {
    // Uses the same filter and order as RebuildSavedViewMenus, so an item number in the menus
    // finds the view it was built from. With a list of saved A, standard top, saved B, item 2
    // gives B. An item of 0 or less, or one past the last saved view, gives null.
    if (!gNamedViews)
        return nullptr;
    int i = 0;
    for (EntityListNode* node = gNamedViews->head; node; node = node->next)
        if (IsListedView(node->entity) && node->entity->attributes.subtype == kViewSubtypeSaved &&
            ++i == item)
            return static_cast<ViewRecord*>(node->entity);
    return nullptr;
}

} // namespace

double GetModelStartScale() {
    return gPrefsManager ? gPrefsManager->ModelStartScale : 1.0;
}

double GetStandardViewDistance() {
    // Computed from the drawing's unit at every request: a value kept for the whole run would give the
    // second drawing of a run the first one's distance.
    return IsMetricUnit(-1) ? UnitToInches(1000.0, kUnitMillimetre) : 500.0;
}

void CreateStandardViews(bool alternativeAxes) {
    // Must be read before the loop, which fills gCurrentView and would make every drawing look
    // like an old one.
    const bool newDrawing = !gCurrentView;
    const double D = GetStandardViewDistance();
    const Vec3 origin{0, 0, 0};
    for (const StandardView& standard : kStandardViews) {
        // The table's directions are multiplied, not normalised, so the distance varies. With D =
        // 500 the view {1, -1, 1} has its eye at (500, -500, 500), about 866 from the origin,
        // while the eighth view's direction has a length of almost exactly 1 and stays at about
        // 500.
        const Vec3 eye = D * (alternativeAxes ? standard.altEye : standard.eye);
        StringRef nameRef(standard.name);
        const String name = nameRef.GetString();
        if (ViewRecord* view = FindNamedView(name)) {
            // An existing view keeps its object, name and place in the list, so pointers such as
            // gCurrentView and gWindowView remain valid.
            view->SetCamera(eye, origin, standard.up);
        } else {
            // Making a view must not change which view is current, so the pointer is put back
            // after CreateView, which activates each view it makes.
            ViewRecord* current = gCurrentView;
            CreateView(eye, origin, standard.up, standard.subtype, name);
            gCurrentView = current;
        }
        // The first table entry fills whichever of the two global views is still null, so the
        // remaining views are made with both set. Pointers that are already set are left alone.
        if (standard.subtype == 1) {
            ViewRecord* first = FindNamedView(name);
            if (!gCurrentView)
                gCurrentView = first;
            if (!gWindowView)
                gWindowView = first;
        }
    }
    StringRef topName(StringNo(565));
    ViewRecord* top = FindNamedView(topName.GetString());
    if (!gCurrentView)
        gCurrentView = top;
    if (!gWindowView)
        gWindowView = top;
    // A new drawing draws through the view its window shows, not through the first view made.
    if (newDrawing)
        SetActiveView(gWindowView);
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->UpdateDisplayFrame();
}

// Builds the view completely, with camera, screen rectangle and scale, before it goes into the
// list and becomes active. The window is activated first and its pixel rectangle then gives the
// view its screen size.
ViewRecord* CreateView(const Vec3& eye, const Vec3& ref, const Vec3& up, int subtype, const String& name) {
    ViewRecord* view = new ViewRecord;
    view->attributes.subtype = static_cast<uint8_t>(subtype);
    view->name = name;
    view->SetCamera(eye, ref, up);
    const int window = gAppState ? gAppState->currentWindow : -1;
    ActivateWindowById(window, 2);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GetWindowPixelRect(window, &left, &top, &right, &bottom);
    view->SetScreenRect(left, top, right, bottom);
    view->SetViewScale(GetModelStartScale());
    if (gNamedViews)
        gNamedViews->AddEntity(view);
    SetActiveView(view);
    // The menus are built by walking gNamedViews, so this has to come after AddEntity or the new
    // view would be left out. Standard views are in no saved-view menu and do not mark the drawing
    // modified.
    if (subtype == kViewSubtypeSaved) {
        SetDocumentModified(1);
        RebuildSavedViewMenus();
    }
    return view;
}

// Searches by subtype in list order, where the first displayed view wins, or by name through
// FindNamedView. When nothing matches it returns before touching the active view, the extents or
// the menus.
int RestoreNamedView(int how, int subtype, const String* name) {
    if (!gNamedViews)
        return 0;
    ViewRecord* found = nullptr;
    if (how == 1 || how == 3) {
        for (EntityListNode* node = gNamedViews->head; node && !found; node = node->next)
            if (IsListedView(node->entity) && node->entity->attributes.subtype == subtype)
                found = static_cast<ViewRecord*>(node->entity);
    } else if (how == 2 && name) {
        found = FindNamedView(*name);
    }
    if (!found)
        return 0;
    SetActiveView(found);
    SetExtentsStale(1);
    // Mode 3 is a plain switch of view: the stored window state and the menu check marks stay as
    // they were.
    if (how != 3) {
        SaveCurrentWindowState();
        UpdateStandardViewChecks();
    }
    return found->attributes.subtype;
}

void UpdateStandardViewChecks() {
    if (!gMainMenuBar || !gWindowView)
        return;
    const int W = gWindowView->attributes.subtype;
    // Every item is set on each call, so the mark of the previous view is cleared by the same
    // loop. For the top view, subtype 3, only item 5 ends up checked.
    for (int item = kStandardViewItemFirst; item <= kStandardViewItemLast; ++item)
        gMainMenuBar->CheckItem(kViewMenuGroup, item, W == item - 2);
    // Saved views have subtype 20, so one of them checks this item and none of items 3 to 10.
    gMainMenuBar->CheckItem(kViewMenuGroup, kSavedViewsItem, W > 13);
}

// Compares names over the whole list and takes the first match. With update false only the active
// view changes, and the caller has to bring the window title, stored state, menu checks and
// buttons up to date.
bool ActivateViewByName(const String* name, bool update) {
    if (!name || !gNamedViews)
        return false;
    ViewRecord* found = nullptr;
    for (EntityListNode* node = gNamedViews->head; node && !found; node = node->next) {
        if (!node->entity || node->entity->attributes.kind != kViewKind)
            continue;
        ViewRecord* view = static_cast<ViewRecord*>(node->entity);
        if (EqualsNoCase(view->name.Text(), name->Text(), kNameCompareLength))
            found = view;
    }
    if (!found)
        return false;
    SetActiveView(found);
    if (update) {
        if (gCurrentView)
            gCurrentView->ViewCommand(1001);
        SaveCurrentWindowState();
        RetitleWindow(gAppState ? gAppState->currentWindow : -1);
        SetExtentsStale(1);
        UpdateStandardViewChecks();
        UpdateDisplayModeButtons();
    }
    return true;
}

void SelectStandardView(int item) {
    if (!gWindowView || !gCurrentView || !gMainMenuBar)
        return;
    // Negative items are saved views counted from 1, so -2 chooses the second one in the list.
    if (item < 0) {
        ViewRecord* saved = SavedViewAt(-item);
        // A copy is taken so that the restore can go by name. When the item has no view the name
        // stays empty, and the length test below skips the home view and the redraw.
        const String name = saved ? saved->name : String();
        RestoreNamedView(2, 0, &name);
        if (name.Length() > 0 && gWindowView) {
            gWindowView->HomeView(2);
            RefreshWindow(gAppState ? gAppState->currentWindow : -1, 0);
            if (gCurrentView)
                gCurrentView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
        }
    } else if (item >= kStandardViewItemFirst && item <= 14) {
        // Items 3 to 14 ask for subtypes 1 to 12. A subtype without a listed view makes
        // RestoreNamedView return 0 and the window keeps its view.
        RestoreNamedView(1, item - 2, nullptr);
    }
    if (gWindowView)
        gWindowView->ViewCommand(1001);
    SetExtentsStale(1);
    UpdateDisplayModeButtons();
}

// Fills three menus with the same saved views in list order. It must run after each change to the
// set of saved views, because the item numbers are positions that SavedViewAt counts again later.
void RebuildSavedViewMenus() {
    const int16_t groups[] = {kSavedViewMenuGroup, kDeleteViewMenuGroup, kSavedViewListMenuGroup};
    Menu* menus[3] = {};
    for (int g = 0; g < 3; ++g) {
        if (!gMainMenuBar)
            break;
        // The old entries are removed before any are appended, otherwise each rebuild would list
        // the views once more.
        gMainMenuBar->TruncateMenu(groups[g], 1);
        menus[g] = gMainMenuBar->menus ? gMainMenuBar->menus->FindSubMenu(groups[g]) : nullptr;
    }
    int count = 0;
    if (gNamedViews) {
        for (EntityListNode* node = gNamedViews->head; node; node = node->next) {
            if (!IsListedView(node->entity) || node->entity->attributes.subtype != kViewSubtypeSaved)
                continue;
            // One count serves all three menus. It is the item number and also the low part of the
            // command number: the second view in group 140 gets 140 * 256 + 2 = 35842.
            ++count;
            const String& name = static_cast<ViewRecord*>(node->entity)->name;
            for (int g = 0; g < 3; ++g)
                if (menus[g])
                    menus[g]->AppendItem(new MenuItem(name, groups[g] * 256 + count, 0, 0,
                                                      MenuCommandCallback, groups[g],
                                                      static_cast<int16_t>(count)));
        }
    }
    if (gMainMenuBar) {
        // With no saved view left, both the choosing and the deleting item are greyed.
        gMainMenuBar->EnableItem(kViewMenuGroup, kSavedViewsItem, count > 0);
        gMainMenuBar->EnableItem(kViewMenuGroup, kDeleteViewsItem, count > 0);
    }
    UpdateDisplayModeButtons();
}

void DeleteSavedView(int item) {
    ViewRecord* chosen = SavedViewAt(item);
    if (!chosen || !gNamedViews)
        return;
    // Copied because the comparisons below need the name independently of the view object, which
    // DeleteThis disposes of.
    const String name = chosen->name;
    for (EntityListNode* node = gNamedViews->head; node; node = node->next) {
        if (!IsListedView(node->entity))
            continue;
        ViewRecord* view = static_cast<ViewRecord*>(node->entity);
        if (!view->name.Equals(name))
            continue;
        if (gWindowView && gWindowView->name.Equals(name)) {
            StringRef text(StringNo(574));
            StringRef caption(StringNo(575));
            ShowMessageBox(1, text.GetString(), caption.GetString());
            return;
        }
        // The view leaves the list before it is deleted, so the list does not keep a pointer to
        // it. The function then returns at once, since the walk must not go on from a removed
        // node.
        gNamedViews->RemoveEntity(view);
        view->DeleteThis(1);
        RebuildSavedViewMenus();
        SetDocumentModified(1);
        return;
    }
}

void ViewInfoCommand() {
    if (!gCurrentView)
        return;
    // The current view is edited under its own name; after OK the dialog has stored the home view and
    // redrawn the window.
    if (ShowViewInfo(0, gCurrentView) != 1)
        return;
    SetDocumentModified(1);
    if (gTrackball)
        gTrackball->Refresh(1);
    UpdateDisplayModeButtons();
}

int GetStandardCamera(int code, Vec3& eye, Vec3& ref, Vec3& up) {
    // The outputs are set before anything is looked up, so a caller that gets 0 still has defined
    // values.
    eye.Set(0, 0, 0);
    ref.Set(0, 0, 0);
    up.Set(0, 0, 1);
    if (code >= 100) {
        // Saved views count from 0 in list order.
        ViewRecord* saved = SavedViewAt(code - 100 + 1);
        if (!saved)
            return 0;
        eye = saved->eye;
        ref = saved->ref;
        up = saved->up;
        return 1;
    }
    const double D = GetStandardViewDistance();
    if (code == 38) {
        Vec3 direction{kView8X, kView8Y, kView8Z};
        ScaleToLength(eye, direction, D);
        return 1;
    }
    // Code 30 with D = 500 gives the eye (500, 500, 500), looking at the origin with Z up.
    for (const StandardCamera& camera : kStandardCameras) {
        if (camera.code == code) {
            eye = D * camera.eye;
            up = camera.up;
            return 1;
        }
    }
    return 0;
}

// Not an exact inverse of GetStandardCamera: codes 11 to 19 are not among its answers. Code 11,
// looking down with X up, comes back as 3, and code 18, looking along X with Y up, comes back as
// -1.
int ClassifyCamera(const Vec3& eye, const Vec3& ref, const Vec3& up, int& code, uint32_t& nameNumber) {
    const Vec3 d = UnitVector(eye - ref);
    const Vec3 u = UnitVector(up - ref);
    code = -1;
    nameNumber = StringNo(745);
    auto set = [&](int c, uint32_t n) {
        code = c;
        nameNumber = n;
    };
    // Comparisons with 1 and -1 are exact: only axis-aligned cameras match.
    if (u.z != 1.0) {
        // With Y up or down only the top and bottom views are recognised. With other directions
        // that are not +Z, all six axis directions are tried. The diagonals need Z up exactly and
        // are not reached from this branch.
        if (std::fabs(u.y) == 1.0) {
            if (d.z == 1.0)
                set(3, StringNo(565));
            else if (d.z == -1.0)
                set(6, StringNo(2139));
        } else if (d.z == 1.0) {
            set(3, StringNo(565));
        } else if (d.z == -1.0) {
            set(6, StringNo(2139));
        } else if (d.x == 1.0) {
            set(1, StringNo(4013));
        } else if (d.x == -1.0) {
            set(4, StringNo(4012));
        } else if (d.y == -1.0) {
            set(2, StringNo(1757));
        } else if (d.y == 1.0) {
            set(5, StringNo(4014));
        }
        return 1;
    }
    if (d.x == -1.0)
        set(4, StringNo(4012));
    else if (d.x == 1.0)
        set(1, StringNo(4013));
    else if (d.y == -1.0)
        set(2, StringNo(1757));
    else if (d.y == 1.0)
        set(5, StringNo(4014));
    for (const DiagonalView& diagonal : kDiagonalViews) {
        // Unit components such as 0.57735 carry rounding, so the diagonals are compared within a
        // tolerance instead of exactly. An eye at (500, -500, 500) over the origin matches the
        // first entry and gives code 31.
        const Vec3 v = UnitVector(diagonal.direction);
        if (std::fabs(d.x - v.x) < 0.000001 && std::fabs(d.y - v.y) < 0.000001 &&
            std::fabs(d.z - v.z) < 0.000001) {
            set(diagonal.code, diagonal.name);
            break;
        }
    }
    return 1;
}
