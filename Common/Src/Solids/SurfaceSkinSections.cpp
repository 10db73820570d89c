// The section skin of the surface commands: picked sections (and guides) linked into a skinned surface
// whose regeneration skins them through the kernel.
#include "Solids/SurfaceSkinSections.h"

#include "AcisGEI/AcisReports.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/BlendOptionDialogs.h"
#include "Solids/ProfileCommands.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePopupCommands.h"
#include "UserIo/UndoList.h"

#include <cmath>

// Runs the skin command as a loop: pick sections, check them, pick guides where the mode asks for
// them, then build and commit a surface of subtype 13. The options are shared state: the hooks
// edit them in a dialog during picking, and FillSkinSurface copies them into the new surface.
// Sections and guides are attached by links of kinds 61 and 108, which SkinCurves reads back when
// the surface regenerates. Edge curves made for picks on surfaces are tracked in a list of their
// own, so that a pass that ends early can drop them.
SurfaceSkinOptions gSurfaceSkinOptions;

namespace {

constexpr int kSkinSurfaceSubtype = 13;
constexpr int kSkinSectionLink = 61;
constexpr int kSkinGuideLink = 108;
constexpr int kMostSkinSections = 50;
// Serves both as the largest gap between the ends of a closed curve and as the largest distance
// from a plane.
constexpr double kSkinClosedEnds = 0.00001;
// For unit normals this allows a tilt of about a quarter of a degree.
constexpr double kSkinParallelPlanes = 0.99999;
constexpr uint32_t kSkinTitle = 1515;

void WarnSkin(const String& text) {
    ShowMessageBox(1, text, StringRef(kSkinTitle).GetString());
}

DrawingEntity* SkinEntityAt(DynArray* list, int32_t i) {
    return static_cast<DrawingEntity*>(list->At(i));
}

// Two closed sections one after the other in one plane cannot be skinned.
bool ClosedSectionsShareAPlane(DynArray* list) {
    // Only neighbours in the list are compared, and one closed section of the two is enough.
    // Circles at heights 0 and 5 pass, two at height 0 are reported, and heights 0, 5, 0 pass.
    // Entities outside the curve family are skipped and do not break the neighbourhood.
    bool havePrevious = false;
    bool previousClosed = false;
    Vec3 previousNormal{}, previousOrigin{};
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = SkinEntityAt(list, i);
        if (entity->GetFamily() != kCurveFamily)
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        Vec3 normal{}, origin{}, start{}, end{};
        GetCurvePlane(curve, &normal, &origin);
        curve->Evaluate(0, 0, &start, nullptr);
        curve->Evaluate(0, 1, &end, nullptr);
        const bool closed = PointDistance(start, end) < kSkinClosedEnds;
        if (havePrevious && (previousClosed || closed)) {
            const double dot =
                normal.x * previousNormal.x + normal.y * previousNormal.y + normal.z * previousNormal.z;
            if (std::fabs(dot) > kSkinParallelPlanes &&
                std::fabs(SignedPlaneDistance(end, previousNormal, previousOrigin)) < kSkinClosedEnds)
                return true;
        }
        havePrevious = true;
        previousClosed = closed;
        previousNormal = normal;
        previousOrigin = origin;
    }
    return false;
}

// The options into the dialog and, after OK, back; the fifth option always starts unchecked.
int RunSkinOptionsDialog(ModifierHook self, bool fullForm) {
    // The hook is taken off while the dialog is open, so it cannot be entered again from there,
    // and put back afterwards.
    SetCtrlHook(nullptr);
    EditSkinOptions(gSurfaceSkinOptions, fullForm, false);
    SetCtrlHook(self);
    return 1;
}

void FillSkinSurface(SurfaceEntity* surface, int32_t sectionCount, int16_t mode) {
    const SurfaceSkinOptions& o = gSurfaceSkinOptions;
    surface->paramValues[0] = o.arcLength;
    surface->paramValues[1] = o.noTwist;
    surface->paramValues[2] = o.align;
    surface->paramValues[3] = o.simplify;
    surface->bodyIndex = o.arcLength;
    // Closing needs at least three sections: with `closed` on, three give 2 and two give 0.
    surface->optionB = o.closed && sectionCount > 2 ? 2 : 0;
    if (o.anglesOn) {
        // Angles are stored with 360 added, so 30 becomes 390 and 0 becomes 360. With angles off,
        // both values stay as they were.
        surface->paramValues[4] = o.angle1 + 360;
        surface->paramValues[5] = o.angle2 + 360;
    }
    surface->constructionValue = o.perpendicular;
    if (mode == 1)
        surface->paramValues[6] = 10.0;
}

} // namespace

// A pick on a surface is replaced by a curve made from its edge, which also goes into
// `madeCurves`; a pick that yields no edge is skipped. Mode 10 waives the minimum of two picks and
// the plane test, but not the upper limit or the edge check. On a 0 answer the list may already be
// filled, so the caller has to empty it.
int16_t CollectPickedCurves(DynArray* list, int16_t mode, DynArray* madeCurves) {
    if (!gSelection)
        return 0;
    SelectionSet& set = *gSelection;
    if (mode != 10 && set.recordCount < 2)
        return 0;
    for (int32_t i = 0; i < set.recordCount; ++i) {
        const PickRecord& record = set.Record(i);
        DrawingEntity* entity = record.entity;
        if (!entity)
            continue;
        if (entity->Kind() == kSurfaceKind) {
            DrawingEntity* edge = MakeEdgeCurveEntity(entity, record.FirstItem());
            if (!edge)
                continue;
            list->Append(edge);
            if (madeCurves)
                madeCurves->Append(edge);
            continue;
        }
        list->Append(entity);
    }
    String message;
    int16_t valid = 1;
    if (set.recordCount > kMostSkinSections) {
        message = StringRef(1512).GetString();
        valid = 0;
    }
    if (valid && mode != 10 && ClosedSectionsShareAPlane(list)) {
        message = StringRef(1513).GetString();
        valid = 0;
    }
    // The loop stops at the first curve the kernel check turns down, so its report is the one
    // shown.
    for (int32_t i = 0; valid && i < list->GetCount(); ++i) {
        DrawingEntity* entity = SkinEntityAt(list, i);
        if (entity->GetFamily() != kCurveFamily)
            continue;
        String report;
        const int16_t check = AcisCheckEdgeReport(entity, &report);
        if (check == 2 || check == 3) {
            message = report;
            valid = 0;
        }
    }
    if (!valid && message.Length() > 0)
        WarnSkin(message);
    return valid;
}

int16_t PickSurfSkinGuides(SelectRequest& request, int16_t mode, DynArray* guides) {
    // Other modes have no guides: they answer 1 and leave the list empty, so the command goes on.
    if (mode != 1)
        return 1;
    if (!gSelection)
        return 0;
    // The section picks are cleared first, so the records read below are the guides. The sections
    // are already in the caller's list by then.
    gSelection->DeselectAll(true);
    ShowPrompt(1, 0, StringRef(1465).GetString());
    request.picksWanted = 1;
    if (!gSelection->SelectCandidates(request, 1))
        return 0;
    for (int32_t i = 0; i < gSelection->recordCount; ++i)
        if (DrawingEntity* guide = gSelection->Record(i).entity)
            guides->Append(guide);
    return 1;
}

int16_t CheckSkinAngleEnds() {
    if (!gSurfaceSkinOptions.anglesOn || !gSelection || gSelection->recordCount < 1)
        return 1;
    const DrawingEntity* first = gSelection->Record(0).entity;
    const DrawingEntity* last = gSelection->Record(gSelection->recordCount - 1).entity;
    // Only two straight lines at the ends are refused; one line with a curve at the other end
    // passes.
    if (first && last && first->Kind() == kLineKind && last->Kind() == kLineKind) {
        WarnSkin(StringRef(4031).GetString());
        return 0;
    }
    return 1;
}

int SkinOptionsHook(int flag) {
    if (flag != 0 || CtrlState() != -1)
        return 1;
    return RunSkinOptionsDialog(SkinOptionsHook, true);
}

int SkinGuideOptionsHook(int flag) {
    if (flag != 0 || CtrlState() != -1)
        return 1;
    return RunSkinOptionsDialog(SkinGuideOptionsHook, false);
}

SurfaceEntity* BuildSectionSkin(DynArray* sections, DynArray* guides, DynArray* madeCurves, int16_t mode) {
    SurfaceEntity* surface = NewConstructionSurface(kSkinSurfaceSubtype);
    if (!surface) {
        DropMadeEdgeCurves(madeCurves);
        return nullptr;
    }
    FillSkinSurface(surface, sections->GetCount(), mode);
    // Links are made in list order, and SkinCurves reads them back by ordinal, so the order of
    // picking is the order of the skin.
    for (int32_t i = 0; i < sections->GetCount(); ++i)
        CreateLink(SkinEntityAt(sections, i), surface, kSkinSectionLink, 0, 1);
    for (int32_t i = 0; guides && i < guides->GetCount(); ++i)
        CreateLink(SkinEntityAt(guides, i), surface, kSkinGuideLink, 0, 1);
    if (guides && guides->GetCount() > 0)
        surface->optionA = 1;
    return CommitNewSurface(surface, StringNo(1442), madeCurves);
}

void SkinSectionsMethod(int16_t mode) {
    SurfaceSkinOptions& o = gSurfaceSkinOptions;
    // Angles and `perpendicular` are reset once per command, so they carry over from one skin to
    // the next; `closed` is reset on each pass.
    o.anglesOn = 0;
    o.angle1 = 0;
    o.angle2 = 0;
    o.perpendicular = 0;
    CtrlHookScope hook;
    DynArray sections, guides, made;
    while (gCommandState == 0 && gSelection) {
        // A new copy on each pass, because PickSurfSkinGuides lowers picksWanted to 1 in it.
        SelectRequest request = gSelection->defaultRequest;
        o.closed = 0;
        hook.Install(mode == 0 ? SkinOptionsHook : SkinGuideOptionsHook);
        KindMask::Change(request.kindMask, 1, 3);
        KindMask::Change(request.kindMask, kPolygonKind, 1);
        KindMask::Change(request.kindMask, kSurfaceKind, 1);
        KindMask::Change(request.kindMask, kGroupKind, 1);
        request.partFlags = 2;
        request.picksWanted = 2;
        request.cursorId = mode == 0 ? 236 : 237;
        ShowPrompt(1, 0, StringRef(1466).GetString());
        SurfaceEntity* built = nullptr;
        // The order matters: the sections are collected before the guide pick clears the
        // selection, and the first step that answers 0 skips the build.
        if (gSelection->SelectCandidates(request, 1) && CollectPickedCurves(&sections, mode, &made) &&
            PickSurfSkinGuides(request, mode, &guides) && CheckSkinAngleEnds())
            built = BuildSectionSkin(&sections, &guides, &made, mode);
        DropMadeEdgeCurves(&made);
        gSelection->DeselectAll(true);
        if (built)
            SetPromptEntity(built);
        // The lists outlive the pass, so without this the next skin would start with the previous
        // sections and guides.
        sections.RemoveAll(1, 0);
        guides.RemoveAll(1, 0);
    }
    hook.Restore();
}
