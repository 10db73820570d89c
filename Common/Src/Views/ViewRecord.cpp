// The view record: its defaults, copy and file record, the globals of the active view and the view
// section of the drawing file.
#include "Views/ViewRecord.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Views/AuxView.h"
#include "Views/CoordSystem.h"
#include "Views/NamedViews.h"

#include <vector>

// None of these pointers shows ownership by itself; the ViewRecord destructor nulls the first two
// when the view they point to goes.
ViewRecord* gWindowView = nullptr;
ViewRecord* gCurrentView = nullptr;
EntityList* gNamedViews = nullptr;

namespace {

constexpr int16_t kWideNameRecord = 2;
constexpr int16_t kByteNameRecord = 1;
constexpr int kFirstWideFileVersion = 9;
constexpr int kViewListMax = 10000;

// The auxiliary view remembered by a suspend, for the matching resume.
DrawingEntity* sSuspendedAuxView = nullptr;

// Has to hold before an entity from the list is cast to ViewRecord. A null entity gives false.
bool IsView(const DrawingEntity* entity) {
    return entity && entity->attributes.kind == kViewKind;
}

bool IsShownView(const DrawingEntity* entity) {
    return IsView(entity) && entity->attributes.displayed && entity->attributes.erased == kErasedNone;
}

// The filter shared by CountSavedViews and WriteViewList. Standard and plan views fail it by their
// subtype and so are not written as saved views.
bool IsSavedView(const DrawingEntity* entity) {
    return IsShownView(entity) && entity->attributes.subtype == kViewSubtypeSaved;
}

// Filling all the slots means that one not yet pushed still holds a usable window.
void FillRing(ViewRing& ring, const Vec3& v) {
    for (int i = 0; i < kOldViewSlots; ++i) {
        ring.x[i] = v.x;
        ring.y[i] = v.y;
        ring.z[i] = v.z;
    }
}

// Completes a ring after a file read, since the record carries slot 0 alone.
void CopySlotZeroToAll(ViewRing& ring) {
    for (int i = 1; i < kOldViewSlots; ++i) {
        ring.x[i] = ring.x[0];
        ring.y[i] = ring.y[0];
        ring.z[i] = ring.z[0];
    }
}

// Earlier windows in slots 1 to 7 are not saved; only the home view reaches the file.
void WriteSlotZero(FILE* file, int16_t type, const ViewRing& ring, const char16_t* label) {
    WriteValueGroupStart(file, type, label);
    WriteDoubleValue(file, type, ring.x[0]);
    WriteDoubleValue(file, type, ring.y[0]);
    WriteDoubleValue(file, type, ring.z[0]);
    WriteValueGroupEnd(file, type);
}

void ReadSlotZero(FILE* file, int16_t type, ViewRing& ring) {
    // The ring keeps its coordinates in separate arrays, so the group is read through a temporary
    // vector.
    Vec3 v{ring.x[0], ring.y[0], ring.z[0]};
    ReadVectorGroup(file, type, v);
    ring.x[0] = v.x;
    ring.y[0] = v.y;
    ring.z[0] = v.z;
}

// Reads the counted name of a view record. A negative count, or one whose characters could not fit in
// the record's stored length (every character takes at least one byte in either encoding), comes from a
// damaged file: nothing is read and the read fails, instead of running on into the next record.
bool ReadViewName(FILE* file, int16_t type, int16_t version, int32_t recordSize, String& out) {
    // The count includes the terminator, as WriteRecord stores it: "Top" is stored with count 4.
    const int16_t count = ReadShortValue(file, type);
    if (count < 0)
        return false;
    if (int32_t{count} > recordSize)
        return false;
    if (count == 0) {
        out = String();
        return true;
    }
    // One element more than the count, so that the text ends even when the stored characters lack
    // their own terminator.
    std::vector<char16_t> buffer(static_cast<size_t>(count) + 1, 0);
    if (version == kWideNameRecord) {
        if (ReadWideCharArray(file, type, buffer.data(), count) < 0)
            return false;
    } else {
        // The writer puts each character's low byte as one byte value, so they are read back the same way.
        for (int i = 0; i < count; ++i)
            buffer[static_cast<size_t>(i)] = static_cast<char16_t>(ReadByteValue(file, type));
    }
    buffer[static_cast<size_t>(count)] = 0;
    out = String(buffer.data());
    return true;
}

// A name not yet used by a view of the list: the name itself, else the name followed by " (2)", " (3)"...
String FreeViewName(const String& name) {
    if (IsViewNameFree(name))
        return name;
    // Counts up until a name is free: with "Front" and "Front (2)" taken, the result is "Front
    // (3)". The loop ends because the list is finite, and without a list the name was already
    // returned above.
    for (int n = 2;; ++n) {
        String candidate;
        candidate.Format(u"%s (%d)", name.Text(), n);
        if (IsViewNameFree(candidate))
            return candidate;
    }
}

} // namespace

// The member initialisers run first, so the ring starts out filled with the default window of 0 to
// 1000. The kind must be set here, because IsView tells views from other entities by it.
ViewRecord::ViewRecord() : name(StringRef(563).GetString()) {
    attributes.kind = kViewKind;
    attributes.subtype = 0;
    FillRing(oldViewMin, viewMin);
    FillRing(oldViewMax, viewMax);
}

// Temporary views, such as those in ReadRecord and ReadViewList, also end here, so a global is
// cleared only when it points to this very view.
ViewRecord::~ViewRecord() {
    if (gWindowView == this)
        gWindowView = nullptr;
    if (gCurrentView == this)
        gCurrentView = nullptr;
}

int16_t ViewRecord::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    return WriteRecord(file, encoding, fileVersion);
}

int16_t ViewRecord::ReadData(FILE* file, int16_t encoding) {
    return ReadRecord(file, encoding);
}

DrawingEntity* ViewRecord::Duplicate(const ::Transform*) {
    // The transform is ignored, and the caller receives a new object to own. The fields are copied
    // by hand, so a field added to the class must be added here, and in WriteRecord and ReadRecord
    // if it is to be saved.
    ViewRecord* copy = new ViewRecord;
    copy->attributes.CopyWithNewId(&attributes);
    // Set after the attributes are copied, so it replaces whatever subtype came with them.
    copy->attributes.subtype = kViewSubtypeSaved;
    copy->name = name;
    copy->viewMatrix = viewMatrix;
    copy->inverseMatrix = inverseMatrix;
    copy->setting1 = setting1;
    copy->setting2 = setting2;
    copy->eye = eye;
    copy->ref = ref;
    copy->up = up;
    copy->viewNormal = viewNormal;
    copy->viewMin = viewMin;
    copy->viewMax = viewMax;
    copy->SMinX = SMinX;
    copy->SMaxX = SMaxX;
    copy->SMinY = SMinY;
    copy->SMaxY = SMaxY;
    copy->xScale = xScale;
    copy->yScale = yScale;
    copy->depth = depth;
    copy->oldViewMin = oldViewMin;
    copy->oldViewMax = oldViewMax;
    copy->depthMin = depthMin;
    copy->depthMax = depthMax;
    copy->viewAngle = viewAngle;
    copy->perspectiveDistance = perspectiveDistance;
    copy->auxViewFlag = auxViewFlag;
    copy->oldViewIndex = oldViewIndex;
    return copy;
}

void ViewRecord::SetScreenRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Until the next fit, xScale and yScale still belong to the former rectangle.
    SMinX = left;
    SMaxX = right;
    SMinY = top;
    SMaxY = bottom;
}

int16_t ViewRecord::WriteRecord(FILE* file, int16_t type, int fileVersion) {
    // The returned position goes back to EndSizedRecord at the end. ReadViewName later uses the
    // stored size as the upper limit for the name's length.
    const long sizePosition = BeginSizedRecord(file, type);
    // File version 8 gives record version 1, file version 9 gives 2. The order of the values from
    // here on must match ReadRecord exactly; auxViewFlag and oldViewIndex are not written.
    const int16_t version = fileVersion >= kFirstWideFileVersion ? kWideNameRecord : kByteNameRecord;
    WriteShortValue(file, type, version);
    WriteValueGroupStart(file, type, u"View");
    // The count includes the terminator, which is written too.
    const int count = name.Length() + 1;
    WriteShortValue(file, type, static_cast<int16_t>(count));
    if (version == kWideNameRecord) {
        WriteWideCharArray(file, type, name.Text(), count);
    } else {
        // Only the low byte is kept: U+00E9 survives, while U+0416 becomes 0x16.
        for (int i = 0; i < count; ++i)
            WriteByteValue(file, type, static_cast<uint8_t>(name.Text()[i] & 0xFF));
    }
    viewMatrix.WriteChunk(file, type, u"View matrix");
    inverseMatrix.WriteChunk(file, type, u"View matrix Inverse");
    WriteShortValue(file, type, setting1);
    WriteShortValue(file, type, setting2);
    eye.WriteChunk(file, type, u"Eye Pt");
    ref.WriteChunk(file, type, u"Ref Pt");
    up.WriteChunk(file, type, u"Up Pt");
    viewNormal.WriteChunk(file, type, u"View Norm");
    viewMin.WriteChunk(file, type, u"View Min");
    viewMax.WriteChunk(file, type, u"View Max");
    // The pixel rectangle is stored in 16 bits.
    WriteValueGroupStart(file, type, u"SMinX, SMaxX, SMinY, SMaxY");
    WriteShortValue(file, type, static_cast<int16_t>(SMinX));
    WriteShortValue(file, type, static_cast<int16_t>(SMaxX));
    WriteShortValue(file, type, static_cast<int16_t>(SMinY));
    WriteShortValue(file, type, static_cast<int16_t>(SMaxY));
    WriteValueGroupEnd(file, type);
    WriteValueGroupStart(file, type, u"X-Scale, Y-Scale, Depth");
    WriteDoubleValue(file, type, xScale);
    WriteDoubleValue(file, type, yScale);
    WriteDoubleValue(file, type, depth);
    WriteValueGroupEnd(file, type);
    WriteSlotZero(file, type, oldViewMin, u"Old View Min");
    WriteSlotZero(file, type, oldViewMax, u"Old View Max");
    WriteDoubleValue(file, type, depthMin);
    WriteDoubleValue(file, type, depthMax);
    WriteDoubleValue(file, type, viewAngle);
    WriteDoubleValue(file, type, perspectiveDistance);
    // Closes the "View" group opened before the name; the smaller groups in between are nested in
    // it.
    WriteValueGroupEnd(file, type);
    EndSizedRecord(file, type, sizePosition);
    return kRecordDone;
}

int16_t ViewRecord::ReadRecord(FILE* file, int16_t type) {
    if (type == kFileRawBytes)
        return kRecordNotThis;
    // The value readers are not checked one by one. Comparing this count with the one after the
    // last value shows whether any of them failed.
    const uint32_t failuresBefore = ValueReadFailureCount();
    const int32_t recordSize = ReadRecordSize(file, type);
    const int16_t version = ReadShortValue(file, type);
    if (version != kByteNameRecord && version != kWideNameRecord)
        return kRecordNotThis;

    // Everything is read into a copy first, so that a damaged record leaves this view as it was.
    ViewRecord read;
    ReadValueGroupStart(file, type);
    if (!ReadViewName(file, type, version, recordSize, read.name))
        return kRecordFailed;
    read.viewMatrix = viewMatrix;
    read.inverseMatrix = inverseMatrix;
    read.viewMatrix.ReadChunk(file, type);
    read.inverseMatrix.ReadChunk(file, type);
    read.setting1 = ReadShortValue(file, type);
    read.setting2 = ReadShortValue(file, type);
    ReadVectorGroup(file, type, read.eye);
    ReadVectorGroup(file, type, read.ref);
    ReadVectorGroup(file, type, read.up);
    ReadVectorGroup(file, type, read.viewNormal);
    ReadVectorGroup(file, type, read.viewMin);
    ReadVectorGroup(file, type, read.viewMax);
    ReadValueGroupStart(file, type);
    // Stored as left, right, top, bottom, unlike the argument order of SetScreenRect.
    read.SMinX = ReadShortValue(file, type);
    read.SMaxX = ReadShortValue(file, type);
    read.SMinY = ReadShortValue(file, type);
    read.SMaxY = ReadShortValue(file, type);
    ReadValueGroupEnd(file, type);
    ReadValueGroupStart(file, type);
    read.xScale = ReadDoubleValue(file, type);
    read.yScale = ReadDoubleValue(file, type);
    read.depth = ReadDoubleValue(file, type);
    ReadValueGroupEnd(file, type);
    ReadSlotZero(file, type, read.oldViewMin);
    ReadSlotZero(file, type, read.oldViewMax);
    read.depthMin = ReadDoubleValue(file, type);
    read.depthMax = ReadDoubleValue(file, type);
    read.viewAngle = ReadDoubleValue(file, type);
    read.perspectiveDistance = ReadDoubleValue(file, type);
    ReadValueGroupEnd(file, type);
    if (ValueReadFailureCount() != failuresBefore)
        return kRecordFailed;

    // Copied field by field rather than by assigning the whole object, so this view keeps its own
    // entity attributes and its auxViewFlag.
    name = read.name;
    viewMatrix = read.viewMatrix;
    inverseMatrix = read.inverseMatrix;
    setting1 = read.setting1;
    setting2 = read.setting2;
    eye = read.eye;
    ref = read.ref;
    up = read.up;
    viewNormal = read.viewNormal;
    viewMin = read.viewMin;
    viewMax = read.viewMax;
    SMinX = read.SMinX;
    SMaxX = read.SMaxX;
    SMinY = read.SMinY;
    SMaxY = read.SMaxY;
    xScale = read.xScale;
    yScale = read.yScale;
    depth = read.depth;
    oldViewMin.x[0] = read.oldViewMin.x[0];
    oldViewMin.y[0] = read.oldViewMin.y[0];
    oldViewMin.z[0] = read.oldViewMin.z[0];
    oldViewMax.x[0] = read.oldViewMax.x[0];
    oldViewMax.y[0] = read.oldViewMax.y[0];
    oldViewMax.z[0] = read.oldViewMax.z[0];
    // The next push goes into slot 1, behind the home view. The copies below replace windows left
    // over from before the read, which would belong to another view.
    oldViewIndex = 1;
    CopySlotZeroToAll(oldViewMin);
    CopySlotZeroToAll(oldViewMax);
    depthMin = read.depthMin;
    depthMax = read.depthMax;
    // Angles outside the range fall back to 60: 0 and 200 both become 60, while 180 is kept.
    viewAngle = (read.viewAngle < 0.000001 || read.viewAngle > 180.0) ? 60.0 : read.viewAngle;
    // A stored 0 is accepted here; FindNamedView and GetPerspectiveDistance turn it into -100 when
    // they meet it.
    perspectiveDistance = read.perspectiveDistance;
    return kRecordDone;
}

void SetActiveView(ViewRecord* view) {
    gWindowView = view;
    // While an auxiliary view is being edited its own view stays current, and only the window view
    // behind it changes.
    ViewRecord* auxView = gAppState ? AuxViewOwnView(gAppState->activeAuxView) : nullptr;
    gCurrentView = auxView ? auxView : view;
}

int SwitchAuxViewContext(int operation) {
    if (!gCurrentView || !gAppState)
        return 0;
    DrawingEntity* edited = gAppState->activeAuxView;
    // Operation 4 must pass without an edited view because operation 3 has just cleared it, and
    // operation 2 merely returns to the window view. Past this test the result is 1, even for a
    // code the switch does not know.
    if (!edited && operation != 2 && operation != 4)
        return 0;
    switch (operation) {
    case 1:
        // Entering a second time finds the auxiliary view's own view current; without this test it
        // would be taken for the window view and the way back would be lost.
        if (!gCurrentView->IsAuxViewView())
            gWindowView = gCurrentView;
        if (ViewRecord* own = AuxViewOwnView(edited))
            gCurrentView = own;
        if (gCurrentCoordSystem)
            gCurrentCoordSystem->AlignToView();
        break;
    case 2:
        // activeAuxView stays set, so operation 1 can enter the same auxiliary view again;
        // operation 5 is the one that ends the editing.
        gCurrentView = gWindowView;
        if (gCurrentCoordSystem)
            gCurrentCoordSystem->UpdateDisplayFrame();
        break;
    case 3:
        // A second suspend in a row stops at the test above, as nothing is being edited then, so
        // the remembered view is not overwritten with null.
        sSuspendedAuxView = edited;
        gAppState->activeAuxView = nullptr;
        gCurrentView = gWindowView;
        break;
    case 4:
        // The remembered view is kept after a resume, until another suspend replaces it or
        // ClearSuspendedAuxView drops it.
        if (sSuspendedAuxView) {
            gAppState->activeAuxView = sSuspendedAuxView;
            if (ViewRecord* own = AuxViewOwnView(sSuspendedAuxView))
                gCurrentView = own;
        }
        break;
    case 5:
        // Runs while the view is still registered as the active one; the pointer is cleared
        // afterwards.
        AuxViewStopEditing(edited);
        gAppState->activeAuxView = nullptr;
        gCurrentView = gWindowView;
        if (gCurrentCoordSystem)
            gCurrentCoordSystem->UpdateDisplayFrame();
        break;
    default:
        break;
    }
    return 1;
}

void ClearSuspendedAuxView() {
    // A bare pointer is remembered, so this has to be called before the entity is deleted, or a
    // later resume would use it.
    sSuspendedAuxView = nullptr;
}

ViewRecord* FindNamedView(const String& name) {
    if (!gNamedViews)
        return nullptr;
    // The first match in list order wins, and the result is the list's own view, not a copy.
    for (EntityListNode* node = gNamedViews->head; node; node = node->next) {
        if (!IsShownView(node->entity))
            continue;
        ViewRecord* view = static_cast<ViewRecord*>(node->entity);
        if (EqualsNoCase(view->name.Text(), name.Text(), -1)) {
            // Repairs the stored view itself: perspective off, with a distance of 100 ready for
            // switching on.
            if (view->perspectiveDistance == 0.0)
                view->perspectiveDistance = -100.0;
            return view;
        }
    }
    return nullptr;
}

bool IsViewNameFree(const String& name) {
    if (!gNamedViews)
        return true;
    for (EntityListNode* node = gNamedViews->head; node; node = node->next) {
        // Hidden views count here although FindNamedView passes over them, so a name can be taken
        // and still not be found.
        if (!IsView(node->entity) || node->entity->IsErased())
            continue;
        // Ignoring case, as FindNamedView and ActivateViewByName look names up: a name that differs
        // only in case would be unreachable through them.
        if (EqualsNoCase(static_cast<ViewRecord*>(node->entity)->name.Text(), name.Text(), -1))
            return false;
    }
    return true;
}

int CountSavedViews() {
    int count = 0;
    if (gNamedViews)
        for (EntityListNode* node = gNamedViews->head; node; node = node->next)
            if (IsSavedView(node->entity))
                ++count;
    return count;
}

int16_t WriteViewList(FILE* file, int16_t type) {
    // The extra one is the window view written last: three saved views give a count of 4. The loop
    // below must use the same filter as CountSavedViews, or the count would not match the records.
    WriteShortValue(file, type, static_cast<int16_t>(CountSavedViews() + 1));
    const int version = GetSaveFileVersion();
    if (gNamedViews)
        for (EntityListNode* node = gNamedViews->head; node; node = node->next)
            if (IsSavedView(node->entity))
                node->entity->Write(file, type, version);
    // With no window view a default one is written, so the promised last record is there in any
    // case.
    ViewRecord fallback;
    (gWindowView ? gWindowView : &fallback)->Write(file, type, version);
    return kRecordDone;
}

int16_t ReadViewList(FILE* file, int16_t type, bool apply) {
    if (type == kFileRawBytes)
        return kRecordNotThis;
    const int16_t count = ReadShortValue(file, type);
    // A count of 0 means that not even a window view follows, so nothing more is read.
    if (count == 0) {
        RebuildSavedViewMenus();
        return 1;
    }
    if (count < 0 || count > kViewListMax) {
        RebuildSavedViewMenus();
        return 0;
    }
    // The last record is the window view and is read separately: a count of 4 gives three saved
    // views here.
    for (int i = 0; i < count - 1; ++i) {
        ViewRecord* view = new ViewRecord;
        // Views added in earlier rounds stay in the list when a later record fails.
        if (view->Read(file, type) != kRecordDone) {
            delete view;
            return 0;
        }
        // A saved view whose name is taken (a standard view's, say) is kept under a free name: dropping
        // it would lose the user's view without a word.
        view->name = FreeViewName(view->name);
        // The name was settled before this point because afterwards the view would find its own
        // name taken. Without a list the record still had to be read, to bring the file to the
        // next one, and the view is then deleted.
        if (gNamedViews)
            gNamedViews->AddEntity(view);
        else {
            delete view;
            continue;
        }
        // The pixel rectangle in the file belongs to the window at saving time, so the present one
        // replaces it. The scales are left as read until a refit.
        if (gWindowView)
            view->SetScreenRect(gWindowView->SMinX, gWindowView->SMinY, gWindowView->SMaxX,
                                gWindowView->SMaxY);
    }
    // Read even when apply is false, so that the file position ends up behind the section.
    ViewRecord stored;
    if (stored.Read(file, type) != kRecordDone)
        return 0;
    if (apply && gWindowView) {
        stored.SetScreenRect(gWindowView->SMinX, gWindowView->SMinY, gWindowView->SMaxX, gWindowView->SMaxY);
        // gWindowView is looked up afresh after this call, so the fit goes to whichever view is
        // the window view by then.
        ActivateViewByName(&stored.name, false);
        // The window's x and y extents; the z values become the depth range.
        if (gWindowView)
            gWindowView->SetViewWindow(stored.viewMin, stored.viewMax);
    }
    return 1;
}

void RefitSavedViews() {
    if (!gNamedViews)
        return;
    // Takes in hidden and erased views as well as standard ones, since the test is on the kind
    // alone; they are then already fitted if shown again.
    for (EntityListNode* node = gNamedViews->head; node; node = node->next)
        if (IsView(node->entity))
            static_cast<ViewRecord*>(node->entity)->RefitToWindow();
}
