/*
 * Runs two interactive tools that loop until gCommandState is set, both picking through gSelection
 * and clearing it at the end of each pass. The first takes two curves and a sweep vector for each,
 * has the kernel intersect the swept curves, and places a hidden definition entity between the
 * picked curves and the result in the link chain. The second takes an old and a new curve,
 * redirects the links inside an undo group and then regenerates the drawing, undoing the group if
 * that fails.
 */
#include "Aircraft/SpaceSpline.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisSections.h"
#include "Aircraft/SailvanePoints.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Foundation/StringTable.h"
#include "Kernel/Api.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <new>

namespace {

constexpr uint32_t kSweepFirstPrompt = 60;
constexpr uint32_t kSpaceFirstCurvePrompt = 61;
constexpr uint32_t kSpaceSplineUndo = 62;
constexpr uint32_t kSpaceSecondCurvePrompt = 2039;
constexpr uint32_t kSweepSecondPrompt = 2092;
constexpr uint32_t kReplaceOldPrompt = 4002;
constexpr uint32_t kReplaceNewPrompt = 4003;
constexpr uint32_t kReplaceUndo = 4004;
constexpr int32_t kSweepHelp = 87;
constexpr int kSpaceSplineLink = 98;
constexpr uint8_t kSpaceSplineDefinition = 5;
// The sweeps reach this many times the vectors drawn.
constexpr double kSweepReach = 100;

// The filter of the curve kinds (point entities left out unless allowed).
SelectRequest CurveRequest(bool points) {
    SelectRequest request = gSelection ? gSelection->defaultRequest : SelectRequest();
    KindMask::Change(request.kindMask, 1, 3);
    if (!points)
        KindMask::Change(request.kindMask, 8, 2);
    // Mode 1 serves a first or single pick; SpaceSplineCommand changes it to 2 for its second
    // pick.
    request.selectMode = 1;
    return request;
}

bool AskSweepVector(uint32_t prompt, Vec3& vector) {
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    Vec3 p[2];
    // Fewer than two points means that the input was ended early; the vector is then left as it
    // was.
    if (GetSailvanePoints(2, p) < 2 || gCommandState)
        return false;
    vector = SweepVectorFromPoints(p[0], p[1]);
    return true;
}

} // namespace

Vec3 SweepVectorFromPoints(const Vec3& p0, const Vec3& p1) {
    // A drag from (0, 0, 0) to (1, 2, 0) gives (100, 200, 0).
    return kSweepReach * (p1 - p0);
}

bool AskSweepVectors(Vec3& vector1, Vec3& vector2) {
    SetHelpContext(kSweepHelp);
    // The second vector is not asked for when the first is refused. On false, vector1 may already
    // be set, so callers must use neither.
    const bool given =
        AskSweepVector(kSweepFirstPrompt, vector1) && AskSweepVector(kSweepSecondPrompt, vector2);
    // Reset on both outcomes, so that a cancelled input does not leave the sweep help in force.
    SetHelpContext(1);
    return given;
}

bool CreateSpaceSplineDefinition(DrawingEntity* curve1, DrawingEntity* curve2, DrawingEntity* result,
                                 const Vec3& vector1, const Vec3& vector2, DrawingEntity** definition) {
    auto* made = new (std::nothrow) ACurveEntity;
    if (!made || !gDrawing) {
        delete made;
        return false;
    }
    made->attributes.subtype = kSpaceSplineDefinition;
    // Not shown or picked on its own.
    made->attributes.ownerState = 1;
    made->s4 = 1;
    // Elements 0 to 2 belong to curve1 and 3 to 5 to curve2, the same order as the two links made
    // below.
    made->r[0] = vector1.x, made->r[1] = vector1.y, made->r[2] = vector1.z;
    made->r[3] = vector2.x, made->r[4] = vector2.y, made->r[5] = vector2.z;
    // It keeps a copy of the result's edge as its own, which its regeneration starts from.
    EDGE* edge = nullptr;
    // When no edge can be made, the definition is still added and linked, only without a body.
    if (AcisMakeEdge(result, &edge) == 1 && edge)
        AcisAttachBody(made, edge, 0);
    gDrawing->AddEntity(made);
    // The links run from each view to the definition and from there to the result, so a change of
    // a view reaches the result through the definition.
    CreateLink(curve1, made, kSpaceSplineLink, 0, 1);
    CreateLink(curve2, made, kSpaceSplineLink, 0, 1);
    CreateLink(made, result, kSpaceSplineLink, 0, 1);
    if (definition)
        *definition = made;
    return true;
}

bool ReplaceCurveLinks(DrawingEntity* old, DrawingEntity* replacement) {
    if (!old || !replacement || old == replacement || !gUndoList)
        return false;
    BeginUndo(StringRef(kReplaceUndo).GetText());
    // Recorded before the links move, so that the undo group holds the state from before the
    // change.
    gUndoList->RecordPair(old, replacement);
    ReplaceLinkTarget(old, replacement);
    EndUndo();
    // The group is already closed here, which makes it the newest one and the one that the undo
    // below takes back.
    if (!RegenerateDrawing(1)) {
        gUndoList->Undo(1, 2);
        return false;
    }
    return true;
}

void SpaceSplineCommand() {
    while (!gCommandState) {
        if (!gSelection) {
            WaitForCommand();
            continue;
        }
        SelectRequest request = CurveRequest(false);
        ShowPrompt(1, 0, StringRef(kSpaceFirstCurvePrompt).GetString());
        DrawingEntity *curve1 = nullptr, *curve2 = nullptr;
        if (gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0) {
            curve1 = gSelection->Record(0).entity;
            ShowPrompt(1, 0, StringRef(kSpaceSecondCurvePrompt).GetString());
            // The second pick must add to the first: both curves are read afterwards, as records 0
            // and 1.
            request.selectMode = 2;
            gSelection->SelectCandidates(request, 0);
        }
        Vec3 vector1, vector2;
        if (!gCommandState && curve1 && gSelection->recordCount > 1) {
            curve2 = gSelection->Record(1).entity;
            CurveEntity* result = nullptr;
            // The families are tested first, so that no vectors are asked for when a picked curve
            // is unsuitable.
            if (curve1->GetFamily() == 1 && curve2->GetFamily() == 1 && AskSweepVectors(vector1, vector2)) {
                const double d1[3] = {vector1.x, vector1.y, vector1.z},
                             d2[3] = {vector2.x, vector2.y, vector2.z};
                if (AcisIntersectSweptCurves(curve1, curve2, d1, d2, &result) && result) {
                    BeginUndo(StringRef(kSpaceSplineUndo).GetText());
                    DrawingEntity* definition = nullptr;
                    // Definition and result are recorded in one group, so a single undo takes back
                    // both. If the definition fails, the result is still kept, but without links
                    // to its views.
                    if (CreateSpaceSplineDefinition(curve1, curve2, result, vector1, vector2, &definition))
                        definition->RecordUndo(4, 0);
                    result->Display(1);
                    gDrawing->AddEntity(result);
                    result->RecordUndo(4, 0);
                    EndUndo();
                }
            }
        }
        gSelection->DeselectAll(true);
    }
}

void ReplaceCurveCommand() {
    while (!gCommandState) {
        if (!gSelection) {
            WaitForCommand();
            continue;
        }
        SelectRequest request = CurveRequest(true);
        DrawingEntity *old = nullptr, *replacement = nullptr;
        ShowPrompt(1, 0, StringRef(kReplaceOldPrompt).GetString());
        // Each of the two picks is read as record 0, so the old curve is held in a local before
        // the second pick. Picking the same curve twice changes nothing, because ReplaceCurveLinks
        // refuses it.
        if (gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0)
            old = gSelection->Record(0).entity;
        if (old && !gCommandState) {
            ShowPrompt(1, 0, StringRef(kReplaceNewPrompt).GetString());
            if (gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0)
                replacement = gSelection->Record(0).entity;
        }
        if (old && replacement && !gCommandState)
            ReplaceCurveLinks(old, replacement);
        gSelection->DeselectAll(true);
    }
}
