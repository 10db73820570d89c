// Work planes: finding and naming the drawing's coordinate systems, the current one, the work-plane
// menu and its commands.
#include "Views/WorkPlanes.h"

#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/GridPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SnapManager.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Views/CoordSystem.h"
#include "Views/DefineWorkPlaneDialog.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <cmath>

namespace {

// Keeps the coordinate-system entities that a drawing uses as work planes, together with the menu
// and commands that choose among them. The planes live in the drawing's entity list and are found
// by walking it; gCurrentCoordSystem is the holder into which SetCurrentCoordSystem copies the
// chosen one. A command either picks an existing plane or works out new axes, stores them in the
// dynamic plane and makes that current. Setting the current plane with redraw repaints the window
// and rebuilds the plane lists, whose items lead back to their planes by name.
constexpr uint32_t kPlaneNameBase = 4666;
constexpr uint32_t kDrawingSystemName = 4667;
constexpr uint32_t kDynamicPlaneName = 4668;

// Packs group and item into one number: group 12, item 3 gives 12 * 256 + 3 = 3075. Items must
// stay below 256, or they run into the ids of the next group.
int32_t CommandId(int group, int item) {
    return group * 256 + item;
}

// Calls fn for every coordinate-system entity of the drawing, in list order, until it answers true.
template <typename Fn>
CoordSystem* FirstCoordSystem(Fn fn) {
    if (!gDrawing)
        return nullptr;
    // Erased entities stay in the list but are skipped, so their names count as free. A callback
    // that answers false throughout turns the search into a plain walk over the planes, which is
    // how the menu rebuild uses it.
    for (EntityListNode* node = gDrawing->NextNodeAfter(nullptr); node; node = gDrawing->NextNode(node)) {
        DrawingEntity* entity = node->entity;
        if (entity && entity->Kind() == kCoordSystemKind && !entity->IsErased() &&
            fn(static_cast<CoordSystem*>(entity)))
            return static_cast<CoordSystem*>(entity);
    }
    return nullptr;
}

bool HasName(DrawingEntity* entity, const String& name) {
    String own;
    entity->GetName(own);
    return EqualsNoCase(own.Text(), name.Text(), -1) != 0;
}

// Rotates v by 90 degrees about the axis (right-hand rule).
Vec3 QuarterTurn(const Vec3& v, const Vec3& axis) {
    // The axis is made unit length first because the formula holds only for a unit axis: the cross
    // product turns the part of v across the axis, the second term keeps the part along it.
    // Turning (1, 0, 0) about (0, 0, 1) gives (0, 1, 0).
    const Vec3 a = UnitVector(axis);
    return Cross(a, v) + Dot(a, v) * a;
}

void RedrawCurrentWindow() {
    // The window is made the drawing target before its view is given the command. Mode 0 neither
    // shows nor hides it.
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    if (gWindowView)
        gWindowView->ViewCommand(1);
}

void CheckMenuItem(int item, bool on) {
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kWorkPlaneMenuGroup, item, on);
}

void EnableWorkPlaneItem(int item, bool on) {
    if (gMainMenuBar)
        gMainMenuBar->EnableItem(kWorkPlaneMenuGroup, item, on);
}

} // namespace

CoordSystem* FindOrCreateCoordSystem(const String* name, int subtype, int32_t id, bool create) {
    const bool named = name && !name->IsEmpty();
    // With no name, no subtype and no id there is nothing to search for, so the answer is null
    // even when create is set.
    if (!named && subtype == kAnyCoordSubtype && id < 1)
        return nullptr;
    auto subtypeMatches = [&](CoordSystem* c) {
        return subtype == kAnyCoordSubtype || c->attributes.subtype == subtype;
    };
    CoordSystem* found = FirstCoordSystem([&](CoordSystem* c) {
        // An id of 1 or more decides alone, together with the subtype; a name passed along with it
        // is then ignored.
        if (id >= 1)
            return c->attributes.entityId == id && subtypeMatches(c);
        if (named)
            return HasName(c, *name) && subtypeMatches(c);
        return subtypeMatches(c);
    });
    if (found || !create || !gDrawing)
        return found;
    CoordSystem* made =
        new CoordSystem(static_cast<uint8_t>(subtype == kAnyCoordSubtype ? kCoordSystemNamed : subtype));
    // The new entity takes a fresh id, even when the caller searched for a particular one.
    made->attributes.entityId = TakeNewEntityId();
    if (named) {
        made->SetName(*name);
    } else if (const String* automatic = NextWorkPlaneName()) {
        made->SetName(*automatic);
    }
    // Added last, so the search for an automatic name above does not yet meet the new entity.
    gDrawing->AddEntity(made);
    return made;
}

CoordSystem* GetDrawingCoordSystem(bool create) {
    // Name and subtype must both match: an entity of the right subtype whose name differs from
    // text 4667 is not found, and with create set a second one is made.
    const String name = NumberedText(kDrawingSystemName);
    return FindOrCreateCoordSystem(&name, kCoordSystemDrawing, 0, create);
}

CoordSystem* GetDynamicPlane(bool create) {
    const String name = NumberedText(kDynamicPlaneName);
    return FindOrCreateCoordSystem(&name, kCoordSystemPlane, 0, create);
}

CoordSystem* FindWorkPlaneByName(const String& name, bool create) {
    return FindOrCreateCoordSystem(&name, kCoordSystemNamed, 0, create);
}

const String* NextWorkPlaneName() {
    static String candidate;
    const String base = NumberedText(kPlaneNameBase);
    for (int n = 1; n <= 99; ++n) {
        candidate.Format(u"%s%02d", base, n);
        // The name is compared with coordinate systems of every subtype, not just the named
        // planes. If 01 and 02 are taken and 03 is not, the 03 name is returned, so gaps left by
        // deleted planes are filled again.
        if (!FirstCoordSystem([&](CoordSystem* c) { return HasName(c, candidate); }))
            return &candidate;
    }
    return nullptr;
}

int SetCurrentCoordSystem(CoordSystem* source, bool redraw) {
    if (!source)
        source = GetDrawingCoordSystem(false);
    if (!source)
        return 0;
    if (gCurrentCoordSystem && gCurrentCoordSystem != source) {
        // The active flag belongs to the holder: choosing another plane never shows or hides the icon.
        const uint8_t active = gCurrentCoordSystem->workPlaneActive;
        gCurrentCoordSystem->CopyGeometry(*source);
        // The id travels with the geometry because the menu rebuild finds the plane to check by
        // comparing ids.
        gCurrentCoordSystem->attributes.entityId = source->attributes.entityId;
        gCurrentCoordSystem->attributes.subtype = source->attributes.subtype;
        gCurrentCoordSystem->workPlaneActive = active;
    }
    if (!gCurrentCoordSystem)
        return 0;
    gCurrentCoordSystem->UpdateWorldAxes();
    // The copy is complete at this point; callers that pass redraw as false get 0 and must refresh
    // the window and menus themselves.
    if (!redraw)
        return 0;
    RedrawCurrentWindow();
    RefreshWorkPlaneMenus(nullptr);
    return 1;
}

void RebuildWorkPlaneMenus() {
    Menu* top = gMainMenuBar ? gMainMenuBar->menus : nullptr;
    Menu* lists[3] = {top ? top->FindSubMenu(kSelectPlaneGroup) : nullptr,
                      top ? top->FindSubMenu(kEditPlaneGroup) : nullptr,
                      top ? top->FindSubMenu(kDeletePlaneGroup) : nullptr};
    for (int16_t group : {kSelectPlaneGroup, kEditPlaneGroup, kDeletePlaneGroup}) {
        if (gMainMenuBar)
            gMainMenuBar->TruncateMenu(group, 1);
    }
    const int32_t currentId = gCurrentCoordSystem ? gCurrentCoordSystem->attributes.entityId : 0;
    int16_t count = 0;
    auto add = [&](CoordSystem* plane, bool deletable) {
        // The number goes up once per plane, even where a list is absent, so one plane has the
        // same item number in all three. The first plane gets the ids 3073, 3329 and 3585.
        ++count;
        String name;
        plane->GetName(name);
        const int16_t groups[3] = {kSelectPlaneGroup, kEditPlaneGroup, kDeletePlaneGroup};
        for (int i = 0; i < 3; ++i) {
            if (lists[i])
                lists[i]->AppendItem(new MenuItem(name, CommandId(groups[i], count), 0, 0, WorkPlaneMenuItem,
                                                  groups[i], count));
        }
        if (gMainMenuBar) {
            gMainMenuBar->CheckItem(kSelectPlaneGroup, count, plane->attributes.entityId == currentId);
            gMainMenuBar->EnableItem(kDeletePlaneGroup, count, deletable);
        }
    };
    // The dynamic plane comes first when it exists, and its entry in the delete list is disabled.
    if (CoordSystem* dynamic = GetDynamicPlane(false))
        add(dynamic, false);
    FirstCoordSystem([&](CoordSystem* c) {
        if (c->attributes.subtype == kCoordSystemNamed)
            add(c, true);
        return false;
    });
    for (int item : {12, 13, 14})
        EnableWorkPlaneItem(item, count > 0);
}

void RefreshWorkPlaneMenus(CoordSystem* coordSystem) {
    if (!coordSystem)
        coordSystem = gCurrentCoordSystem;
    // Views 1, 2 and 3 each leave one standard plane on offer: view 1 leaves item 3, view 2 item 2
    // and view 3 item 4. With another subtype, or no view, all three stay enabled.
    const int v = gCurrentView ? gCurrentView->attributes.subtype : 0;
    // A view never offers a standard plane that it sees edge-on.
    EnableWorkPlaneItem(2, v != 1 && v != 3);
    EnableWorkPlaneItem(3, v != 2 && v != 3);
    EnableWorkPlaneItem(4, v != 1 && v != 2);
    RebuildWorkPlaneMenus();
    // The classification uses the menu's own item numbers, so at most one of items 1 to 5 and 12
    // is checked; 0 checks none.
    const int code = coordSystem ? coordSystem->Classify() : 0;
    for (int item = 1; item <= 5; ++item)
        CheckMenuItem(item, code == item);
    CheckMenuItem(12, code == 12);
}

int32_t WorkPlaneMenuItem(int16_t group, int16_t item) {
    Menu* top = gMainMenuBar ? gMainMenuBar->menus : nullptr;
    MenuItem* chosen = top ? top->FindItem(CommandId(group, item)) : nullptr;
    if (!chosen)
        return 0;
    // The item's text is the key back to the entity. The first coordinate system with that name is
    // taken, whatever its subtype, so the lists depend on distinct names.
    CoordSystem* plane = FindOrCreateCoordSystem(&chosen->text, kAnyCoordSubtype, 0, false);
    if (!plane)
        return 0;
    if (group == kDeletePlaneGroup) {
        String message = NumberedText(5115);
        message.Append(String(u"\n"));
        message.Append(NumberedText(5116));
        message.Append(String(u" \""));
        message.Append(chosen->text);
        message.Append(String(u" \""));
        if (ShowMessageBox(2, message, NumberedText(5114)) != 1)
            return 0;
        // The plane was found by walking gDrawing, so the drawing exists here. The entity leaves
        // the list before it is deleted, so the searches for a successor cannot return it: first
        // the drawing's own system, then the dynamic plane, then the first named one.
        gDrawing->RemoveEntity(plane);
        plane->DeleteThis(1);
        plane = GetDrawingCoordSystem(false);
        if (!plane)
            plane = GetDynamicPlane(false);
        if (!plane)
            plane =
                FirstCoordSystem([](CoordSystem* c) { return c->attributes.subtype == kCoordSystemNamed; });
    } else if (group == kEditPlaneGroup) {
        String name;
        plane->GetName(name);
        // The dialog works on copies, so cancelling leaves the plane as it was. The name is fixed
        // for the dynamic plane because GetDynamicPlane finds it by that name.
        Vec3 x = plane->localX, y = plane->localY, z = plane->localZ, origin = plane->localOrigin;
        if (EditWorkPlaneDialog(&name, x, y, z, origin, plane->attributes.subtype == kCoordSystemPlane,
                                true) == 0)
            return 0;
        plane->SetName(name);
        plane->SetAxes(x, y, z, origin);
        plane->UpdateWorldAxes();
    }
    if (plane)
        SetCurrentCoordSystem(plane, true);
    return 1;
}

int EditWorkPlaneDialog(String* name, Vec3& x, Vec3& y, Vec3& z, Vec3& origin, bool fixedName,
                        bool editCaption) {
    if (gSnapManager)
        gSnapManager->SetSnapEnabled(0, true);
    int16_t flags = 0;
    if (name)
        flags |= kPlaneDialogNamed;
    if (fixedName)
        flags |= kPlaneDialogNameFixed;
    if (editCaption)
        flags |= kPlaneDialogEditCaption;
    DefineWorkPlaneDialog dialog(flags);
    if (name)
        dialog.SetName(*name);
    // Read once and used for both conversions, so the origin comes back in the unit in which it
    // was handed to the dialog.
    const int16_t unit = GetDrawingUnit();
    PointInchesToUnit(dialog.origin, origin, unit);
    dialog.firstAxis = x;
    dialog.secondAxis = y;
    const int result = dialog.RunModal();
    if (result == 0)
        return 0;
    if (name)
        *name = dialog.GetName();
    PointUnitToInches(origin, dialog.origin, unit);
    const Vec3 first = dialog.firstAxis;
    // The first axis keeps its direction and the second is squared to it. First (2, 0, 0) and
    // second (1, 1, 0) give Z (0, 0, 1), Y (0, 1, 0) and X (1, 0, 0).
    z = UnitVector(Cross(first, dialog.secondAxis));
    y = UnitVector(Cross(z, first));
    x = UnitVector(first);
    return result;
}

int NewNamedWorkPlane() {
    if (!gCurrentCoordSystem)
        return 0;
    const String* automatic = NextWorkPlaneName();
    String name = automatic ? *automatic : String();
    Vec3 x = gCurrentCoordSystem->localX, y = gCurrentCoordSystem->localY, z = gCurrentCoordSystem->localZ;
    Vec3 origin = gCurrentCoordSystem->localOrigin;
    int made = 0;
    // The name and frame are written back on each OK, so after a refused name the dialog opens
    // again with what the user entered.
    while (EditWorkPlaneDialog(&name, x, y, z, origin, false, false) != 0) {
        if (name.IsEmpty()) {
            automatic = NextWorkPlaneName();
            name = automatic ? *automatic : String();
        }
        // Tested against every subtype, because FindWorkPlaneByName looks only at named planes and
        // would accept the name of the dynamic plane or the drawing's own system.
        if (!FindOrCreateCoordSystem(&name, kAnyCoordSubtype, 0, false)) {
            CoordSystem* plane = FindWorkPlaneByName(name, true);
            if (!plane)
                break;
            gCurrentCoordSystem->SetAxes(x, y, z, origin);
            gCurrentCoordSystem->SetName(name);
            plane->CopyGeometry(*gCurrentCoordSystem);
            plane->UpdateWorldAxes();
            SetCurrentCoordSystem(plane, true);
            made = 1;
            break;
        }
        String message;
        message.Format(NumberedText(5828).Text(), name);
        ShowMessageBox(1, message, NumberedText(5117));
    }
    RefreshWorkPlaneMenus(nullptr);
    return made;
}

int WorkPlaneCommand(int type) {
    if (!gCurrentCoordSystem)
        return 0;
    // Starts from the current frame, so the standard planes, the view plane and the turns keep its
    // origin and change only directions.
    Vec3 origin = gCurrentCoordSystem->localOrigin;
    Vec3 x = gCurrentCoordSystem->localX;
    Vec3 y = gCurrentCoordSystem->localY;
    Vec3 z = gCurrentCoordSystem->localZ;
    CoordSystem* chosen = nullptr;
    const bool aircraft = AircraftViews();
    switch (type) {
    case 1:
        chosen = GetDrawingCoordSystem(true);
        break;
    // Z follows later as X x Y: here (0, -1, 0), or (-1, 0, 0) with aircraft views. Type 3 gives
    // (1, 0, 0) and (0, -1, 0), so the setting swaps which world plane the two types lie in.
    case 2:
        x = aircraft ? Vec3{0, -1, 0} : Vec3{1, 0, 0};
        y = Vec3{0, 0, 1};
        break;
    case 3:
        x = aircraft ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        y = Vec3{0, 0, 1};
        break;
    case 4:
        x = Vec3{1, 0, 0};
        y = Vec3{0, 1, 0};
        break;
    case 5: {
        if (!gCurrentView)
            return 0;
        Vec3 o, a, b;
        // Subtracting the mapped view origin from the two mapped unit points removes the view's
        // offset and leaves pure directions.
        gCurrentView->ViewToWorld(0, 0, 0, &o.x, &o.y, &o.z);
        gCurrentView->ViewToWorld(1, 0, 0, &a.x, &a.y, &a.z);
        gCurrentView->ViewToWorld(0, 1, 0, &b.x, &b.y, &b.z);
        x = a - o;
        y = b - o;
        break;
    }
    // Types 16 to 18 are display switches: they return at once and leave the plane's frame alone.
    case 16: {
        GridPrefs* grid = gPrefsManager ? gPrefsManager->gridGroup : nullptr;
        if (grid)
            grid->ToggleGrid();
        RedrawCurrentWindow();
        return 1;
    }
    case 17:
        gCurrentCoordSystem->SetWorkPlaneActive(!gCurrentCoordSystem->IsWorkPlaneActive());
        CheckMenuItem(17, gCurrentCoordSystem->IsWorkPlaneActive());
        RedrawCurrentWindow();
        RefreshWorkPlaneMenus(nullptr);
        return 1;
    case 18:
        if (gAppState) {
            gAppState->fadeOffPlane = gAppState->fadeOffPlane ? 0 : 1;
            CheckMenuItem(18, gAppState->fadeOffPlane != 0);
        }
        RedrawCurrentWindow();
        RefreshWorkPlaneMenus(nullptr);
        return 1;
    case 11:
        return NewNamedWorkPlane();
    // From the world axes, type 30 turns Y to (0, 0, 1) and Z becomes (0, -1, 0). Type 31 turns X
    // about Y, and type 32 turns both about Z, which keeps its direction.
    case 30:
        y = QuarterTurn(y, x);
        break;
    case 31:
        x = QuarterTurn(x, y);
        break;
    case 32:
        x = QuarterTurn(x, z);
        y = QuarterTurn(y, z);
        break;
    case 33:
        chosen = GetDynamicPlane(true);
        break;
    default:
        // Planes from picked points, selections, new origins, offsets and named planes need point input
        // and the work-plane dialog.
        return 0;
    }
    if (chosen)
        return SetCurrentCoordSystem(chosen, true), 1;

    z = Cross(x, y);
    // The test comes before the division by the length: parallel axes span no plane. Unit axes
    // 0.00005 radians apart give a length of about 0.00005 and are refused, before the dynamic
    // plane is created or changed.
    if (z.Length() < 0.0001) {
        ShowMessageBox(1, NumberedText(859), NumberedText(860));
        return 0;
    }
    z = UnitVector(z);
    CoordSystem* dynamic = GetDynamicPlane(true);
    if (!dynamic)
        return 0;
    // The result goes into the dynamic plane, so turning a named plane leaves that plane's entity
    // as it was.
    dynamic->SetAxes(x, y, z, origin);
    dynamic->UpdateWorldAxes();
    SetCurrentCoordSystem(dynamic, true);
    return 1;
}
