// The fillet command: two sub-tools of four and five ways to give a round, the builders that make a new
// blend solid owning the picked solid, and the typed radii that rebuild the blend made last.
#include "Solids/BlendCommands.h"

#include "AcisGEI/AcisBlend.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/HelpContext.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "Solids/BlendCommit.h"
#include "Solids/BlendOptionDialogs.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <new>
#include <vector>

// Runs the pick loops that turn picked edges, faces or a vertex into a blend solid, and keeps the
// radii and switches that those steps share as globals. RunBlendCommand stores sub-tool and option
// in a mode word and calls a mode function, which defines the prompt fields and hands PickLoop a
// builder. The builder links a new solid to the picked one and fills in its parameters; it then
// adds it to the drawing, regenerates it and records the undo step, mostly through
// CommitBlendSolid. A finished blend becomes the prompt entity, which is how a value typed later
// finds it and reaches ReapplyBlendRadius.
double gBlendRadius = 0.5;
double gBlendEndRadius = 0.5;
// Stored as paramValues[1] of a constant edge round. Unlike the radius it may be zero.
double gBlendSecondValue = 0;
int16_t gBlendSmoothChain = 1;
int16_t gBlendGuideCurve = 0;
int16_t gBlendRemoteInts = 0;
// Sub-tool times 256 plus the option, so 259 is option 3 of sub-tool 1. BuildEdgeRoundFillet
// accepts only 0, 259 and 260.
int16_t gFilletMode = 0;
// Borrowed pointer to the radius table on the stack of VariableFilletMode. It is set only while
// the radius point option runs and must be null again before that function returns.
double* gRadiusPoints = nullptr;

namespace {

constexpr int kBlendLink = 53;
constexpr uint16_t kBlendConstantCursor = 272;
constexpr uint16_t kBlendVariableCursor = 402;
constexpr double kTinyValue = 1e-6;
constexpr double kChainDistance = 0.01;
constexpr int16_t kCommitText = 1159;

bool gBlendDialogOpen = false;

// Every call refills the same static string, so the returned reference holds its text only until
// the next call. Use it at once and do not keep two results side by side.
const String& Text(uint32_t number) {
    static String text;
    text = StringRef(number).GetString();
    return text;
}

void Warn(uint32_t text, uint32_t title) {
    ShowMessageBox(1, StringRef(text).GetString(), StringRef(title).GetString());
}

int32_t PickCount() {
    return gSelection ? gSelection->recordCount : 0;
}

PickRecord& Pick(int32_t i) {
    return gSelection->Record(i);
}

// Null when the index is past the picks, the record has no entity or the entity is no solid, so
// builders need only this one test before the cast pointer is used.
SolidEntity* PickedSolid(int32_t i) {
    DrawingEntity* entity = i < PickCount() ? Pick(i).entity : nullptr;
    return entity && entity->Kind() == kSolidKind ? static_cast<SolidEntity*>(entity) : nullptr;
}

void FacesOf(DrawingEntity* base, int32_t edgeId, int32_t* face1, int32_t* face2) {
    *face1 = *face2 = -1;
    // A failed lookup may have written one of the two ids, so both go back to -1 and a caller sees
    // either a full answer or none.
    if (!AcisFaceIdsOfEdge(base, edgeId, face1, face2))
        *face1 = *face2 = -1;
}

// The pick request of the table: only the kind (or every curve kind with kind 1), the topology, the
// numbers wanted, the multi-pick key, the start mode and the cursor.
SelectRequest BlendRequest(int kind, int32_t topology, int16_t wanted, int16_t limit, int multi, int start,
                           uint16_t cursor) {
    // Starts from a copy of the default request, so the default itself is untouched. A negative
    // topology or multi, or a limit or start of zero or less, keeps the default value of that
    // setting.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kind, 3);
    if (topology >= 0)
        request.partFlags = topology;
    request.picksWanted = wanted;
    if (limit > 0)
        request.maxPicks = limit;
    if (multi >= 0)
        request.multiPickKey = uint8_t(multi);
    if (start > 0)
        request.selectMode = uint8_t(start);
    request.cursorId = cursor;
    return request;
}

// True only when the selection call succeeds and leaves at least one record. Builders that pick
// again also test gCommandState, because a command change can arrive during the pick.
bool RunPick(SelectRequest& request, uint32_t prompt) {
    ShowPrompt(1, 0, Text(prompt));
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0;
}

// The result is linked to the base but not yet in the drawing. The caller has to pass it on to
// CommitBlendSolid or give it to DiscardBlend.
BlendSolid* NewBlend(DrawingEntity* base, int subtype) {
    auto* blend = new (std::nothrow) BlendSolid;
    if (!blend)
        return nullptr;
    blend->attributes.subtype = uint8_t(subtype);
    blend->optionWords[2] = gBlendRemoteInts;
    CreateLink(base, blend, kBlendLink, 0, 4);
    return blend;
}

// A blend never added to the drawing goes at once.
void DiscardBlend(SolidEntity* blend) {
    // The links come off before the delete, since NewBlend has tied the base to this object and
    // must not be left pointing at freed memory.
    DetachAllLinks(blend, false, false);
    delete blend;
}

// Here the blend is already in the drawing, so it is marked erased and not deleted. The style
// decides whether the selection is dropped before or after the base is displayed again, or not at
// all.
void FailCommit(SolidEntity* base, SolidEntity* blend, const CommitStyle& style) {
    DetachAllLinks(blend, false, false);
    blend->attributes.erased = kErasedUndoable;
    if (style.deselectOnFail == kDeselectFirst && gSelection)
        gSelection->DeselectAll(true);
    if (base)
        base->Display(1);
    if (style.deselectOnFail == kDeselectAfter && gSelection)
        gSelection->DeselectAll(true);
}

void RecordOwnedBase(SolidEntity* base) {
    base->RecordUndo(6, 2);
}

} // namespace

// The smooth chain of the edge drawn in the highlight colour.
namespace {

void DrawChainHighlighted(DrawingEntity* base, int32_t edgeId) {
    SYS_SetColorRGB(HighlightColor());
    SYS_SetPen(1, 1, 1);
    // With mode 1 and no id array the call serves for drawing; elsewhere mode 0 with an array is
    // used to collect the ids of the chain.
    AcisSmoothEdges(base, 1, edgeId, nullptr);
    SYS_SetColorIndex(0);
}
} // namespace

// Only the first pick's first edge is followed, however many edges are picked.
void HighlightPickedChain(DrawingEntity* base) {
    if (PickCount() > 0)
        DrawChainHighlighted(base, Pick(0).FirstItem());
}

// The common end of the builders that hold one base solid. Returns 1 with the blend shown and
// attached to the prompt, or 0 after FailCommit has taken the blend back; the caller must not
// touch the blend after a 0.
int16_t CommitBlendSolid(SolidEntity* base, SolidEntity* blend, const CommitStyle& style) {
    if (style.copyBase)
        CopyBaseAttributes(base, blend);
    // FailCommit answers this with Display(1), so a failed rebuild brings the base back.
    base->Display(0);
    if (gDrawing)
        gDrawing->AddEntity(blend);
    // The owner state is 1 only around the rebuild and returns to 0 once the rebuild has
    // succeeded.
    if (style.ownerByte)
        blend->attributes.ownerState = 1;
    // A positive result alone is not enough: without a body there is nothing to show or to record.
    if (blend->Regenerate() <= 0 || !blend->body) {
        FailCommit(base, blend, style);
        return 0;
    }
    if (style.ownerByte)
        blend->attributes.ownerState = 0;
    // The undo list opens only after a successful rebuild, so a failed blend leaves no step
    // behind. Base and blend are recorded in the same list and are therefore undone together.
    if (gUndoList)
        gUndoList->InitList(StringRef(uint32_t(style.undoText)).GetString().Text());
    CopyEntityAttributes(base, blend);
    RecordOwnedBase(base);
    blend->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    base->FreeFacets();
    // Both branches make the same three calls; the style only chooses whether the prompt entity is
    // set after the display or before the linked items are visited.
    if (style.markBeforePrompt) {
        blend->ForEachLinkedItem();
        blend->Display(1);
        SetPromptEntity(blend);
        return 1;
    }
    SetPromptEntity(blend);
    blend->ForEachLinkedItem();
    blend->Display(1);
    return 1;
}

// Finds the blend made last, because a commit sets it as prompt entity. An erased one counts as
// none, and typed values then change only the globals for the next blend.
SolidEntity* AttachedSolid() {
    DrawingEntity* attached = GetPromptEntity(1);
    return attached && attached->Kind() == kSolidKind && !attached->IsErased()
               ? static_cast<SolidEntity*>(attached)
               : nullptr;
}

// Runs at the start of each fillet or chamfer command. The radii and the guide curve switch are
// not touched here, so they carry over.
void ResetFilletSettings() {
    gBlendSecondValue = 0;
    gBlendSmoothChain = 1;
    gBlendRemoteInts = 0;
}

// The key is the edge id. Setting a key again is how ReapplyBlendRadius changes the radius of an
// edge already in the table.
void SetBlendItem(SolidEntity* solid, int32_t key, int32_t face1, int32_t face2, double radius,
                  int16_t flag) {
    SetBlendFeatureParams(solid, key, face1, face2, radius, flag);
}

// The flag has two meanings: for a blend with optionWords[0] equal to 4 it says that the ends were
// swapped, otherwise it is the smooth chain switch. ReapplyBlendRadius has to tell these apart.
void SetVarBlendItem(SolidEntity* solid, int32_t key, int32_t face1, int32_t face2, double start, double end,
                     int16_t flag) {
    SetVarBlendFeatureParams(solid, key, face1, face2, start, end, flag);
}

// The key is a running number and not the edge id, since one edge can carry several radius points.
// The edge goes in as a value.
void SetBlendPointItem(SolidEntity* solid, int32_t number, int32_t edgeId, double radius, double parameter) {
    SetTwoValueParams(solid, number, edgeId, radius, parameter);
}

void SetChamferItem(SolidEntity* solid, int32_t key, double a, double b, double c, double d) {
    const double values[4] = {a, b, c, d};
    SetFourValueParams(solid, key, values);
}

void CopyBaseAttributes(const DrawingEntity* from, DrawingEntity* to) {
    if (from && to)
        CopyEntityProperties(from, to);
}

// --- Classification and builders ---

int16_t ClassifyFilletPick(bool* ok) {
    *ok = false;
    // Results are 1 for edges of one solid, 2 for two faces, 3 for an edge and then a face, 4 for
    // one face and 6 for all faces of a solid. With 0, ok stays false and the caller builds
    // nothing.
    const int32_t n = PickCount();
    if (n < 1)
        return 0;
    bool allEdges = true;
    for (int32_t i = 0; i < n; ++i)
        allEdges = allEdges && Pick(i).pickKind == kPickEdge;
    if (allEdges) {
        // All edges must lie on the entity of the first pick, because a blend made from edges has
        // one base solid only.
        for (int32_t i = 1; i < n; ++i)
            if (Pick(i).entity != Pick(0).entity) {
                Warn(1188, 1189);
                return 0;
            }
        *ok = true;
        return 1;
    }
    auto isPlane = [](int32_t i) { return Pick(i).entity && Pick(i).entity->Kind() == kInfinitePlaneKind; };
    // Infinite planes are turned down without a message, unlike the other unsuitable picks, which
    // reach the warning at the end.
    if ((n == 1 && isPlane(0)) || (n >= 2 && isPlane(0) && isPlane(1)))
        return 0;
    const PickRecord& first = Pick(0);
    // Tested before the whole-solid case, so a solid that has just one face gives 4 here and never
    // 6.
    if (n == 1 && first.pickKind == kPickFace && first.hitCount == 1) {
        *ok = true;
        return 4;
    }
    if (n == 2 && first.pickKind == kPickFace && Pick(1).pickKind == kPickFace) {
        *ok = true;
        return 2;
    }
    // The order of the picks counts: a face followed by an edge matches no case and ends in the
    // warning.
    if (n == 2 && first.pickKind == kPickEdge && Pick(1).pickKind == kPickFace) {
        *ok = true;
        return 3;
    }
    if (n == 1 && first.pickKind == kPickFace) {
        Vec3 point, direction;
        double reserved1 = 0, reserved2 = 0;
        int32_t faces = 0;
        // Only the face count is used from this call. On a box with six faces, one record with six
        // hits gives 6, while three hits fall through to the warning.
        AcisGetFaceGeometry(first.entity, -1, &point, &direction, &reserved1, &reserved2, &faces);
        if (faces > 0 && first.hitCount == faces) {
            *ok = true;
            return 6;
        }
    }
    Warn(1190, 1189);
    return 0;
}

// With everyEdge set, all collected edges of the solid get an item. Otherwise the picks are used,
// each of which must be a sharp edge. The mode word then decides which further parameters and
// curve the blend takes.
int16_t BuildEdgeRoundFillet(bool everyEdge) {
    SolidEntity* base = PickedSolid(0);
    if (!base)
        return 0;
    BlendSolid* blend = NewBlend(base, 235);
    if (!blend)
        return 0;
    int32_t face1 = -1, face2 = -1;
    if (everyEdge) {
        DynArray ids(sizeof(int32_t), 16);
        AcisCollectIds(base, 2, &ids);
        for (int i = 0; i < ids.GetCount(); ++i) {
            const int32_t id = *static_cast<const int32_t*>(ids.At(i));
            FacesOf(base, id, &face1, &face2);
            SetBlendItem(blend, id, face1, face2, gBlendRadius, gBlendSmoothChain);
        }
    } else {
        for (int32_t i = 0; i < PickCount(); ++i) {
            const int32_t id = Pick(i).FirstItem();
            // Option 3 of the variable sub-tool comes here without ClassifyFilletPick although its
            // request has the same topology as the one that admits faces, so the pick kind is
            // tested again. One unsuitable pick cancels the whole blend, which is not in the
            // drawing yet and can simply be discarded.
            if (Pick(i).pickKind != kPickEdge || !AcisIsSharpEdge(base, id)) {
                Warn(406, 1189);
                DiscardBlend(blend);
                return 0;
            }
            FacesOf(base, id, &face1, &face2);
            SetBlendItem(blend, id, face1, face2, gBlendRadius, gBlendSmoothChain);
        }
        if (gBlendSmoothChain)
            HighlightPickedChain(base);
    }
    blend->paramValues[0] = gBlendRadius;
    // Mode 0 is the constant round and stores the second value, 259 sets a single option word, and
    // 260 asks for a further curve. Another mode word gives no blend.
    switch (gFilletMode) {
    case 0:
        blend->paramValues[1] = gBlendSecondValue;
        blend->optionWords[3] = 24;
        break;
    case 259:
        blend->optionWords[1] = 1;
        break;
    case 260: {
        blend->optionWords[3] = 21;
        // The edge id is read before the next pick, because afterwards the code takes the last
        // record as the curve.
        blend->refId1 = PickCount() > 0 ? Pick(0).FirstItem() : -1;
        SelectRequest request = BlendRequest(1, -1, 1, 0, -1, 0, kBlendVariableCursor);
        if (!RunPick(request, 3057) || gCommandState || PickCount() <= 0) {
            DiscardBlend(blend);
            base->Display(1);
            return 0;
        }
        // The curve is the last record, whether or not the edges are still listed in front of it.
        CreateLink(Pick(PickCount() - 1).entity, blend, kBlendLink, 0, 4);
        break;
    }
    default:
        DiscardBlend(blend);
        return 0;
    }
    // Applies on top of each mode: optionWords[3] becomes 20 even where mode 0 has just put 24,
    // and the guide is linked in addition to the curve mode 260 may have linked.
    if (gBlendGuideCurve) {
        blend->optionWords[3] = 20;
        SelectRequest request = BlendRequest(1, -1, 1, 1, 0, 0, kBlendConstantCursor);
        if (!RunPick(request, 3056) || gCommandState) {
            DiscardBlend(blend);
            base->Display(1);
            return 0;
        }
        CreateLink(Pick(PickCount() - 1).entity, blend, kBlendLink, 0, 4);
    }
    return CommitBlendSolid(base, blend, CommitStyle{});
}

// Gives each picked edge its own order of radii, depending on the half of the edge that was hit.
int16_t BuildTwoRadiusFillet() {
    SolidEntity* base = PickedSolid(0);
    BlendSolid* blend = base ? NewBlend(base, 235) : nullptr;
    if (!blend)
        return 0;
    for (int32_t i = 0; i < PickCount(); ++i) {
        const int32_t id = Pick(i).FirstItem();
        int32_t face1 = -1, face2 = -1;
        FacesOf(base, id, &face1, &face2);
        double start = 0, end = 0;
        const int16_t reversed = RadiiForPickedEdge(base, Pick(i).hitPoints[0], id, &start, &end, 0);
        // The reversed flag is kept with the item, so that a radius typed later goes to the same
        // end as now.
        SetVarBlendItem(blend, id, face1, face2, start, end, reversed);
    }
    blend->paramValues[0] = gBlendRadius;
    blend->paramValues[1] = gBlendEndRadius;
    // The value 4 marks the two-ended blend for ReapplyBlendRadius, which reads the item flags as
    // swapped ends only when it finds it.
    blend->optionWords[0] = 4;
    return CommitBlendSolid(base, blend, CommitStyle{});
}

// Here the radii keep their order on every edge, wherever it was picked, and the item flag is the
// smooth chain switch.
int16_t BuildChainTwoRadiusFillet() {
    SolidEntity* base = PickedSolid(0);
    BlendSolid* blend = base ? NewBlend(base, 235) : nullptr;
    if (!blend)
        return 0;
    for (int32_t i = 0; i < PickCount(); ++i) {
        const int32_t id = Pick(i).FirstItem();
        int32_t face1 = -1, face2 = -1;
        FacesOf(base, id, &face1, &face2);
        SetVarBlendItem(blend, id, face1, face2, gBlendRadius, gBlendEndRadius, gBlendSmoothChain);
    }
    if (gBlendSmoothChain)
        HighlightPickedChain(base);
    blend->paramValues[0] = gBlendRadius;
    blend->paramValues[1] = 0;
    // ReapplyBlendRadius knows this kind of blend by a non-zero paramValues[2], so it must not
    // become zero.
    blend->paramValues[2] = 0.5;
    blend->optionWords[1] = 0;
    return CommitBlendSolid(base, blend, CommitStyle{});
}

// Adds one constant item for each edge that meets at the point, three at the corner of a box for
// instance. No faces are looked up; both ids are given as -1.
void AddVertexEdgeItems(SolidEntity* base, SolidEntity* blend, const Vec3& point, double value) {
    DynArray ids(sizeof(int32_t), 8);
    const double at[3] = {point.x, point.y, point.z};
    AcisCollectEdgeIdsAtPoint(base, at, &ids);
    for (int i = 0; i < ids.GetCount(); ++i)
        SetBlendItem(blend, *static_cast<const int32_t*>(ids.At(i)), -1, -1, value, gBlendSmoothChain);
}

int16_t BuildVertexFillet(const Vec3& vertex) {
    SolidEntity* base = PickedSolid(0);
    BlendSolid* blend = base ? NewBlend(base, 222) : nullptr;
    if (!blend)
        return 0;
    // The point has to be a vertex of the base: the edges found there are the only items the blend
    // receives.
    AddVertexEdgeItems(base, blend, vertex, gBlendRadius);
    blend->paramValues[0] = gBlendRadius;
    CommitStyle style;
    // On failure the selection is dropped before the base is displayed again.
    style.deselectOnFail = kDeselectFirst;
    return CommitBlendSolid(base, blend, style);
}

namespace {

// The ids of the smooth chains of every pick's first edge; false when a chain cannot be found.
bool PickedChainIds(DynArray* ids) {
    // Stops at the first chain that fails, and the caller then gives up. IsPointOnPickedChain is
    // more lenient and skips such a pick.
    for (int32_t i = 0; i < PickCount(); ++i)
        if (!AcisSmoothEdges(Pick(i).entity, 0, Pick(i).FirstItem(), ids))
            return false;
    return true;
}

// The solid's own edge curve of the id (made when the solid has none yet), else that of the solid of its
// history that holds the edge.
CurveEntity* ChainEdgeCurve(SolidEntity* base, int32_t edgeId) {
    if (!base)
        return nullptr;
    // Must come before the search, which runs over the edgeCurves array of the solid.
    base->EnsureDisplayCurves();
    for (int i = 0; i < base->edgeCurves.GetCount(); ++i) {
        auto* curve = *static_cast<CurveEntity**>(base->edgeCurves.At(i));
        if (curve && curve->edgeId == edgeId)
            return curve;
    }
    // May be null as well, so callers test the result before using the curve.
    DrawingEntity* linked = base->FindLinkedEdgeCurve(edgeId);
    return linked ? static_cast<CurveEntity*>(linked) : nullptr;
}

} // namespace

bool IsPointOnPickedChain(const Vec3& point) {
    // A start value far above the tolerance, so that no pick, no chain or no curve at all ends as
    // false.
    double least = 1e7;
    for (int32_t i = 0; i < PickCount(); ++i) {
        auto* base = static_cast<SolidEntity*>(Pick(i).entity);
        DynArray ids(sizeof(int32_t), 8);
        if (!base || !AcisSmoothEdges(base, 0, Pick(i).FirstItem(), &ids))
            continue;
        for (int k = 0; k < ids.GetCount(); ++k) {
            CurveEntity* curve = ChainEdgeCurve(base, *static_cast<const int32_t*>(ids.At(k)));
            Vec3 nearest;
            double t = 0;
            if (curve && curve->ClosestPoint(0, point, &nearest, nullptr, &t))
                least = std::fmin(least, (nearest - point).Length());
        }
    }
    // Strictly less: with a tolerance of 0.01, a point 0.004 from the nearest edge is on the chain
    // and one exactly 0.01 away is not.
    return least < kChainDistance;
}

// Matches each point to an edge of the picked chains first and makes the blend only when all have
// matched. Leaving early therefore needs no clean-up. Points beyond the size of the radius table
// are ignored.
int16_t BuildPointRadiusFillet(const Vec3* points, int32_t count, int subtype) {
    SolidEntity* base = PickedSolid(0);
    if (!base || !points || count <= 0)
        return 0;
    DynArray ids(sizeof(int32_t), 8);
    if (!PickedChainIds(&ids))
        return 0;
    struct Record {
        int32_t edge;
        double parameter, radius;
    };
    std::vector<Record> records;
    for (int32_t p = 0; p < count && p < kBlendPointRadii; ++p) {
        bool taken = false;
        // The first edge that holds the point takes it. A point at the joint of two edges thus
        // gets one record, on the edge that comes first in the ids.
        for (int k = 0; k < ids.GetCount() && !taken; ++k) {
            const int32_t edge = *static_cast<const int32_t*>(ids.At(k));
            CurveEntity* curve = ChainEdgeCurve(base, edge);
            Vec3 nearest;
            double t = 0;
            if (!curve || !curve->ClosestPoint(0, points[p], &nearest, nullptr, &t))
                continue;
            // The point must coincide with its nearest point on the curve within 1e-6 along each
            // axis.
            if (std::fabs(nearest.x - points[p].x) < kTinyValue &&
                std::fabs(nearest.y - points[p].y) < kTinyValue &&
                std::fabs(nearest.z - points[p].z) < kTinyValue) {
                // Point p and radius p belong together by index. Without a table every point gets
                // the current radius.
                records.push_back({edge, t, gRadiusPoints ? gRadiusPoints[p] : gBlendRadius});
                taken = true;
            }
        }
        if (!taken)
            return 0;
    }
    BlendSolid* blend = NewBlend(base, subtype);
    if (!blend)
        return 0;
    // Items are numbered from 1 in the order of the points, so three points give the keys 1, 2 and
    // 3.
    for (size_t k = 0; k < records.size(); ++k)
        SetBlendPointItem(blend, int32_t(k + 1), records[k].edge, records[k].radius, records[k].parameter);
    blend->paramValues[0] = gBlendRadius;
    blend->optionWords[0] = 3;
    // The sense is inverted here: smooth chain on stores 0, off stores 1.
    blend->optionWords[3] = gBlendSmoothChain ? 0 : 1;
    blend->refId1 = Pick(0).FirstItem();
    if (subtype == 211)
        blend->optionWords[1] = 22;
    CommitStyle style;
    style.copyBase = false;
    return CommitBlendSolid(base, blend, style);
}

namespace {

// The two-entity blends: added and copied before the rebuild, both solids owned after it.
int16_t BuildTwoEntityBlend(const Vec3& helpPoint, int16_t kind, bool linkSecond) {
    // Needs a solid in the first pick and a second pick of any kind. The second is linked only
    // when asked for and when it is a different entity, so two faces of one solid give a single
    // link.
    SolidEntity* base = PickedSolid(0);
    if (!base || PickCount() < 2)
        return 0;
    auto* blend = new (std::nothrow) SolidEntity;
    if (!blend)
        return 0;
    blend->attributes.subtype = 236;
    CreateLink(base, blend, kBlendLink, 0, 4);
    DrawingEntity* second = Pick(1).entity;
    if (linkSecond && second && second != base)
        CreateLink(second, blend, kBlendLink, 0, 1);
    blend->SetPoints(&helpPoint, 1);
    blend->refId1 = Pick(0).FirstItem();
    blend->refId2 = Pick(1).FirstItem();
    blend->paramValues[0] = gBlendRadius;
    blend->optionWords[0] = kind;
    blend->optionWords[2] = gBlendRemoteInts;
    if (gDrawing)
        gDrawing->AddEntity(blend);
    CopyEntityAttributes(base, blend);
    // Nothing has been hidden or recorded at this point, so a failure only detaches and erases the
    // blend and leaves the picked solids as they were.
    if (blend->Regenerate() <= 0 || !blend->body) {
        DetachAllLinks(blend, false, false);
        blend->attributes.erased = kErasedUndoable;
        return 0;
    }
    // Holds the base once, plus the second entity if it is another solid. The kind test also makes
    // the cast for FreeFacets below valid, because a linked surface never enters the list.
    std::vector<DrawingEntity*> owned{base};
    if (linkSecond && second && second != base && second->Kind() == kSolidKind)
        owned.push_back(second);
    for (DrawingEntity* solid : owned)
        solid->Display(0);
    if (gUndoList)
        gUndoList->InitList(StringRef(uint32_t(kCommitText)).GetString().Text());
    // Both solids and the blend go into the one list, so a single undo restores them all.
    for (DrawingEntity* solid : owned)
        solid->RecordUndo(6, 2);
    blend->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    for (DrawingEntity* solid : owned)
        static_cast<SolidEntity*>(solid)->FreeFacets();
    SetPromptEntity(blend);
    blend->ForEachLinkedItem();
    blend->Display(1);
    return 1;
}

} // namespace

// The second entity is linked, and owned too if it is a separate solid.
int16_t BuildFaceFaceBlend(const Vec3& helpPoint) {
    return BuildTwoEntityBlend(helpPoint, 2, true);
}

// The second entity is not linked; only the id of its picked face is stored, in refId2.
int16_t BuildEdgeFaceBlend(const Vec3& helpPoint) {
    return BuildTwoEntityBlend(helpPoint, 1, false);
}

// Stores just the face id and the radius and adds no item for any edge, so finding the edges of
// that face is left to the rebuild.
int16_t BuildFaceEdgesRound() {
    SolidEntity* base = PickedSolid(0);
    if (!base)
        return 0;
    auto* blend = new (std::nothrow) SolidEntity;
    if (!blend)
        return 0;
    blend->attributes.subtype = 221;
    CreateLink(base, blend, kBlendLink, 0, 4);
    blend->paramValues[0] = gBlendRadius;
    blend->refId1 = Pick(0).FirstItem();
    blend->optionWords[2] = gBlendRemoteInts;
    CommitStyle style;
    style.copyBase = false;
    return CommitBlendSolid(base, blend, style);
}

// The curve must be planar, begin and end at z exactly 0, and run towards greater x. From (0, 0.2,
// 0) to (1, 0.5, 0) it passes; the same curve drawn the other way is refused. Null gives false.
bool IsRadiusProfileCurve(CurveEntity* curve) {
    Vec3 start, end;
    return curve && IsCurvePlanar(curve) && curve->Evaluate(2, 0, &start, nullptr) &&
           curve->Evaluate(2, 1, &end, nullptr) && start.z == 0 && end.z == 0 && end.x > start.x;
}

int16_t BuildCurveRadiusFillet() {
    SolidEntity* base = PickedSolid(0);
    if (!base)
        return 0;
    // Kept before the second pick. That pick runs with start mode 2 and at most two records, and
    // the curve is then expected as record 1 behind the edge.
    const int32_t edgeId = Pick(0).FirstItem();
    SelectRequest request = BlendRequest(1, -1, 1, 2, 0, 2, kBlendVariableCursor);
    if (!RunPick(request, 1162) || PickCount() < 2)
        return 0;
    DrawingEntity* entity = Pick(1).entity;
    // The kind is tested before the cast, and a null curve is turned down by IsRadiusProfileCurve.
    auto* curve = entity && IsCurveLike(entity) ? static_cast<CurveEntity*>(entity) : nullptr;
    if (!IsRadiusProfileCurve(curve)) {
        if (entity)
            Warn(406, 406);
        return 0;
    }
    auto* blend = new (std::nothrow) SolidEntity;
    if (!blend)
        return 0;
    blend->attributes.subtype = 236;
    CreateLink(base, blend, kBlendLink, 0, 4);
    CreateLink(curve, blend, kBlendLink, 0, 4);
    blend->paramValues[0] = gBlendRadius;
    blend->refId1 = edgeId;
    blend->refId2 = Pick(1).FirstItem();
    blend->optionWords[0] = 6;
    blend->optionWords[2] = gBlendRemoteInts;
    if (gDrawing)
        gDrawing->AddEntity(blend);
    if (blend->Regenerate() <= 0 || !blend->body) {
        blend->attributes.erased = kErasedUndoable;
        DetachAllLinks(blend, false, false);
        return 0;
    }
    // The base is taken off only after the rebuild has succeeded, so the failure branch above has
    // no need to display it again.
    base->Display(0);
    if (gUndoList)
        gUndoList->InitList(StringRef(uint32_t(kCommitText)).GetString().Text());
    CopyEntityAttributes(base, blend);
    base->RecordUndo(6, 2);
    blend->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    base->FreeFacets();
    blend->Display(1);
    return 1;
}

// Orders a pair of values by the end nearer the pick: pair 0 takes the fillet radii, any other the
// chamfer distances. Without a curve or a nearest point the given order stands and the result is
// 0.
int16_t RadiiForPickedEdge(SolidEntity* solid, const Vec3& point, int32_t edgeId, double* first,
                           double* second, int pair) {
    const double a = pair == 0 ? gBlendRadius : gChamferDistance1;
    const double b = pair == 0 ? gBlendEndRadius : gChamferDistance2;
    *first = a;
    *second = b;
    CurveEntity* curve = solid ? ChainEdgeCurve(solid, edgeId) : nullptr;
    Vec3 nearest;
    double t = 0;
    if (!curve || !curve->ClosestPoint(0, point, &nearest, nullptr, &t))
        return 0;
    // With radii 0.5 and 1.0, a pick at parameter 0.8 gives first 1.0 and second 0.5 and returns
    // 1. A pick at exactly 0.5 is not swapped.
    if (t > 0.5) {
        *first = b;
        *second = a;
        return 1;
    }
    return 0;
}

// --- Re-applying typed values ---

void ReapplyBlendRadius(SolidEntity* solid, int16_t undoText) {
    // Null is normal here: a value typed before any blend exists has already set the globals, and
    // there is nothing to rebuild.
    if (!solid)
        return;
    if (solid->vertexMarkCount > 0 && solid->vertexMarks) {
        // The kind is 0 only during this Display call and is put back to 6 straight after it.
        solid->vertexMarks[0].kind = 0;
        solid->Display(5);
        solid->vertexMarks[0].kind = 6;
    }
    if (gUndoList)
        gUndoList->InitList(StringRef(uint32_t(undoText)).GetString().Text());
    // Recorded before the new radius is stored, so that the step holds the solid with its former
    // radius.
    solid->RecordUndo(7, 0);
    if (gUndoList)
        gUndoList->CloseList();
    solid->paramValues[0] = gBlendRadius;
    const int s = solid->attributes.subtype;
    // Only these subtypes have their items rewritten. The others, such as 236 and 221, take the
    // new radius from paramValues[0] alone.
    if ((s == 235 || s == 211 || s == 222) && solid->paramTables) {
        const bool twoEnds = s == 235 && solid->optionWords[0] == 4;
        // The two kinds exclude each other: 4 in optionWords[0] wins, and otherwise a non-zero
        // paramValues[2] means the chain with two radii. The rest are constant rounds.
        const bool chain = s == 235 && !twoEnds && solid->paramValues[2] != 0;
        if (twoEnds || chain)
            solid->paramValues[1] = gBlendEndRadius;
        for (int i = 0; i < solid->paramTables->GetCount(); ++i) {
            const int32_t key = static_cast<const SolidParamTable*>(solid->paramTables->At(i))->key;
            int32_t face1 = -1, face2 = -1;
            double v1 = 0, v2 = 0;
            int16_t flag = 0;
            if (twoEnds || chain) {
                // Faces and flag are read first and written back unchanged, so only the radii of
                // the item differ.
                GetVarBlendFeatureParams(solid, key, &face1, &face2, &v1, &v2, &flag);
                // In a chain blend the flag means smooth chain and must not swap anything. With
                // two ends, radii 0.5 and 1.0 and the flag set, the item gets 1.0 at the start and
                // 0.5 at the end.
                const bool swap = twoEnds && flag;
                SetVarBlendItem(solid, key, face1, face2, swap ? gBlendEndRadius : solid->paramValues[0],
                                swap ? gBlendRadius : solid->paramValues[1], flag);
            } else {
                GetBlendFeatureParams(solid, key, &face1, &face2, &v1, &flag);
                SetBlendItem(solid, key, face1, face2, solid->paramValues[0], flag);
            }
        }
    }
    FinishTypedSolidChange(solid);
}

namespace {

// Zero marks a finished entry. With another flag the field callbacks update the globals but leave
// the solid alone.
bool FieldsCommitted(int16_t flag) {
    return flag == 0;
}

// Count must not exceed 3, the size of the local arrays, and labels and values must hold at least
// that many entries.
void DefineLengthFields(int count, const uint32_t* labels, const double* values) {
    String texts[3];
    uint8_t types[3] = {kFieldLength, kFieldLength, kFieldLength};
    for (int i = 0; i < count; ++i)
        texts[i] = StringRef(labels[i]).GetString();
    DefinePromptField(count, texts, values, types, 0);
}

} // namespace

void DefineRadiusPairFields(SolidEntity* solid) {
    static const uint32_t kLabels[2] = {153, 2455};
    const double values[2] = {solid ? solid->paramValues[0] : gBlendRadius,
                              solid ? solid->paramValues[1] : gBlendSecondValue};
    DefineLengthFields(2, kLabels, values);
}

// A radius below 1e-6 rejects both fields, while the second value may be zero. Signs are dropped,
// so -0.5 counts as 0.5.
void RadiusPairFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double r = std::fabs(texts[0].ToDouble());
    const double s = std::fabs(texts[1].ToDouble());
    if (r < kTinyValue)
        return;
    gBlendRadius = r;
    gBlendSecondValue = s;
    if (!FieldsCommitted(flag))
        return;
    // A live edited solid of subtype 235 comes first, and the solid attached to the prompt is
    // taken only when there is none.
    SolidEntity* target = LiveEditedSolid(gEditedSolid, 235, 235);
    if (!target)
        target = AttachedSolid();
    if (!target)
        return;
    // Stored here because ReapplyBlendRadius leaves paramValues[1] of a constant round as it finds
    // it.
    target->paramValues[1] = gBlendSecondValue;
    ReapplyBlendRadius(target, 1158);
}

void StartEndFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double r = std::fabs(texts[0].ToDouble());
    const double e = std::fabs(texts[1].ToDouble());
    // Both radii must reach 1e-6; if one is too small, neither is taken over.
    if (r < kTinyValue || e < kTinyValue)
        return;
    gBlendRadius = r;
    gBlendEndRadius = e;
    if (FieldsCommitted(flag))
        ReapplyBlendRadius(AttachedSolid(), 1158);
}

void VertexRadiusFieldChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double r = std::fabs(texts[0].ToDouble());
    if (r < kTinyValue)
        return;
    gBlendRadius = r;
    if (FieldsCommitted(flag))
        ReapplyBlendRadius(AttachedSolid(), 1158);
}

void TwoRadiusFieldsChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    gBlendRadius = texts[0].ToDouble();
    gBlendEndRadius = texts[1].ToDouble();
    if (FieldsCommitted(flag))
        ReapplyBlendRadius(AttachedSolid(), 3055);
}

void RadiusFieldChanged(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double r = std::fabs(texts[0].ToDouble());
    if (r < kTinyValue)
        return;
    gBlendRadius = r;
    if (FieldsCommitted(flag))
        ReapplyBlendRadius(AttachedSolid(), 3059);
}

// Rebuilds nothing: the value is for the points still to be clicked, and RadiusPointPicked reads
// it at each click.
void PointRadiusFieldChanged(const String* texts, const uint8_t*, uint8_t, int16_t) {
    gBlendRadius = texts[0].ToDouble();
}

void DefineRadiusField() {
    // Written as a negated comparison so that a value that is not a number is replaced too. The
    // default is 0.5 inches, or 10 mm or 1 cm, both about 0.394 inches, as the radius is held in
    // inches.
    if (!(gBlendRadius > 0)) {
        gBlendRadius = 0.5;
        if (GetDrawingUnit() == kUnitMillimetre)
            gBlendRadius = UnitToInches(10, kUnitMillimetre);
        else if (GetDrawingUnit() == kUnitCentimetre)
            gBlendRadius = UnitToInches(1, kUnitCentimetre);
    }
    static const uint32_t kLabel[1] = {647};
    DefineLengthFields(1, kLabel, &gBlendRadius);
}

// --- The Ctrl hook ---

int BlendOptionsCtrlHook(int argument) {
    // The flag keeps a second dialog from opening if the hook is called again while the modal one
    // is running.
    if (argument != 0 || gBlendDialogOpen || CtrlState() != -1)
        return 1;
    gBlendDialogOpen = true;
    {
        AdvancedBlendOptionsDialog dialog(0, nullptr, 1);
        dialog.box102 = gBlendSmoothChain;
        dialog.box103 = gBlendGuideCurve;
        dialog.box104 = gBlendRemoteInts;
        // The switches change only when the dialog is accepted. They apply to blends built
        // afterwards; the hook rebuilds nothing.
        if (dialog.RunModal()) {
            gBlendSmoothChain = dialog.box102;
            gBlendGuideCurve = dialog.box103;
            gBlendRemoteInts = dialog.box104;
        }
    }
    gBlendDialogOpen = false;
    return 1;
}

// --- The command ---

namespace {

// The point marked with its radius in the drawing's unit and precision, in bold beside it.
void DrawRadiusAtPoint(const Vec3& point, double radius) {
    DrawPointCross(point);
    if (!gCurrentView)
        return;
    // Three decimals when no units preferences are available.
    const int16_t p = gPrefsManager && gPrefsManager->unitsGroup ? gPrefsManager->unitsGroup->precision : 3;
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(point.x, point.y, point.z, &x, &y);
    SYS_SelectFont(0, 10, 1, 0);
    // Integer division sets the shift: precision 3 moves the text 8 pixels left, precision 4 moves
    // it 16. The width is the precision plus 2.
    SYS_DrawNumber(x - (p / 2) * 8, y - 10, InchesToUnit(radius, -1), int16_t(p + 2), p);
    SYS_SelectFont(0, 10, 0, 0);
}

// A right click ends the radius points; a point off the picked chains is dropped after a beep and the
// warning, an accepted one takes the radius current at that moment and shows it beside the point.
int16_t RadiusPointPicked(InputContext* input, Vec3, int16_t code) {
    if (!gRadiusPoints || code != kPreviewPress || !input || input->count <= 0)
        return 1;
    // The new point is already in the input when the callback runs, so refusing it means lowering
    // the count again.
    const Vec3 point = input->points[input->count - 1];
    // The table holds 50 radii: a click past them only beeps and is dropped.
    if (input->count > kBlendPointRadii) {
        --input->count;
        SYS_Beep();
        return 0;
    }
    if (!IsPointOnPickedChain(point)) {
        --input->count;
        SYS_Beep();
        Warn(1194, 1189);
        return 0;
    }
    // Has to come before the radius is read, so that a value still standing in the field can count
    // for this point.
    AcceptPromptFields(1);
    // The index matches that of the point, which BuildPointRadiusFillet relies on. The count test
    // above keeps it inside the table.
    gRadiusPoints[input->count - 1] = gBlendRadius;
    DrawRadiusAtPoint(point, gBlendRadius);
    return 1;
}

} // namespace

void RunRadiusPointInput(InputContext& input) {
    input.callback = RadiusPointPicked;
    input.Run(2);
}

namespace {

// The turn's pick loop: the option's request and prompt, then its steps on what was picked.
template <class Steps>
void PickLoop(int kind, int32_t topology, int16_t limit, int multi, uint16_t cursor, uint32_t prompt,
              Steps&& steps) {
    // Goes on until another command is signalled or the selection is gone. The steps take no
    // arguments and read the picks from the selection; a result of 0 clears it for the next turn.
    while (!gCommandState && gSelection) {
        SelectRequest request = BlendRequest(kind, topology, 1, limit, multi, 0, cursor);
        // These conditions together fit only option 0 of the constant sub-tool, which accepts
        // surfaces beside solids. The other option with topology 6 has a different prompt.
        if (kind == kSolidKind && topology == 6 && cursor == kBlendConstantCursor && prompt == 1192)
            KindMask::Change(request.kindMask, kSurfaceKind, 1);
        if (!RunPick(request, prompt))
            continue;
        if (!steps())
            gSelection->DeselectAll(true);
    }
}

int16_t AskHelpPoint(Vec3* point) {
    ShowPrompt(1, 0, Text(1191));
    InputContext input(1, 1);
    input.Run(1);
    // On a command change or without a point the result is 0 and the caller's point keeps its
    // value.
    if (gCommandState || input.count < 1 || !input.points)
        return 0;
    *point = input.points[0];
    return 1;
}

int16_t ConstantEdgesOrFaces() {
    bool ok = false;
    const int16_t kind = ClassifyFilletPick(&ok);
    if (!ok)
        return 0;
    Vec3 help{0, 0, 0};
    // The help point is asked for only if neither pick is a surface; with a surface the blend
    // receives the origin. Giving no point cancels the blend.
    if (kind == 2 || kind == 3) {
        auto isSurface = [](int32_t i) { return Pick(i).entity && Pick(i).entity->Kind() == kSurfaceKind; };
        if (!isSurface(0) && !isSurface(1) && !AskHelpPoint(&help))
            return 0;
    }
    switch (kind) {
    case 1:
        return BuildEdgeRoundFillet(false);
    case 2:
        return BuildFaceFaceBlend(help);
    case 3:
        return BuildEdgeFaceBlend(help);
    case 4:
        return BuildFaceEdgesRound();
    case 6:
        return BuildEdgeRoundFillet(true);
    default:
        return 0;
    }
}

void SetCtrlShiftStampZero() {
    if (gAppState)
        gAppState->ctrlShiftTime = 0;
}

} // namespace

void ConstantFilletMode(int16_t option) {
    static const uint32_t kPairLabels[2] = {1160, 1161};
    CtrlHookScope hook;
    switch (option) {
    case 0:
        hook.Install(BlendOptionsCtrlHook);
        SetCtrlShiftStampZero();
        DefineRadiusPairFields(nullptr);
        SetPromptCallback(RadiusPairFieldsChanged);
        PickLoop(kSolidKind, 6, 1000, 1, kBlendConstantCursor, 1192, ConstantEdgesOrFaces);
        break;
    case 1: {
        hook.Install(BlendOptionsCtrlHook);
        SetCtrlShiftStampZero();
        const double values[2] = {gBlendRadius, gBlendEndRadius};
        DefineLengthFields(2, kPairLabels, values);
        SetPromptCallback(StartEndFieldsChanged);
        PickLoop(kSolidKind, 2, 1000, 1, kBlendVariableCursor, 3050, BuildChainTwoRadiusFillet);
        break;
    }
    case 2: {
        hook.Install(nullptr);
        SetCtrlShiftStampZero();
        // Only the edges that meet at the vertex are to be rounded, without their smooth
        // continuations. The switch stays 0 until the options dialog or ResetFilletSettings sets
        // it again.
        gBlendSmoothChain = 0;
        static const uint32_t kLabel[1] = {153};
        DefineLengthFields(1, kLabel, &gBlendRadius);
        SetPromptCallback(VertexRadiusFieldChanged);
        PickLoop(kSolidKind, 1, 1000, 1, kBlendVariableCursor, 3104,
                 [] { return BuildVertexFillet(Pick(0).hitPoints[0]); });
        break;
    }
    default:
        WaitForCommand();
        return;
    }
    // The callback goes before the function returns, so a field changed later no longer reaches
    // this option's handler.
    SetPromptCallback(nullptr);
    if (gSelection)
        gSelection->DeselectAll(true);
}

void VariableFilletMode(int16_t option) {
    static const uint32_t kPairLabels[2] = {1160, 1161};
    CtrlHookScope hook;
    switch (option) {
    case 0: {
        const double values[2] = {gBlendRadius, gBlendEndRadius};
        DefineLengthFields(2, kPairLabels, values);
        SetPromptCallback(TwoRadiusFieldsChanged);
        // The limit of 1 makes every picked edge a blend of its own.
        PickLoop(kSolidKind, 2, 1, 1, kBlendVariableCursor, 1193, BuildTwoRadiusFillet);
        break;
    }
    case 1: {
        static const uint32_t kLabel[1] = {153};
        DefineLengthFields(1, kLabel, &gBlendRadius);
        SetPromptCallback(PointRadiusFieldChanged);
        // Lives in this block, so the pick loop has to end and the global pointer be cleared
        // before the block does. Entry p is overwritten when point p is accepted.
        double radii[kBlendPointRadii] = {};
        radii[0] = gBlendRadius;
        gRadiusPoints = radii;
        hook.Install(BlendOptionsCtrlHook);
        SetPromptEntityAutoRelease(0);
        PickLoop(kSolidKind, 2, 1000, 1, kBlendVariableCursor, 1195, [] {
            SetHelpContext(403);
            // One more slot than the table so that the click past it can be seen and refused.
            InputContext input(1, kBlendPointRadii + 1);
            input.rightButtonFinishes = 1;
            ShowPrompt(1, 0, Text(1196));
            RunRadiusPointInput(input);
            if (SolidEntity* base = PickedSolid(0))
                HighlightPickedChain(base);
            // Starts at 1, so ending the input without a point does not count as a failure and
            // PickLoop leaves the selection alone.
            int16_t built = 1;
            if (!gCommandState && input.count > 0 && input.points)
                built = BuildPointRadiusFillet(input.points, input.count, 236);
            return built;
        });
        SetPromptEntityAutoRelease(1);
        gRadiusPoints = nullptr;
        break;
    }
    case 2:
        PickLoop(kSolidKind, 2, 1000, 0, kBlendVariableCursor, 2098, BuildCurveRadiusFillet);
        if (gSelection)
            gSelection->DeselectAll(true);
        // Leaves directly because this option has set no prompt callback that would need removing.
        return;
    case 3:
        hook.Install(BlendOptionsCtrlHook);
        SetCtrlShiftStampZero();
        DefineRadiusField();
        SetPromptCallback(RadiusFieldChanged);
        // Runs with mode word 259, where one option word is set and no curve is asked for in the
        // mode switch.
        PickLoop(kSolidKind, 6, 1000, 1, kBlendConstantCursor, 3060,
                 [] { return BuildEdgeRoundFillet(false); });
        break;
    case 4:
        hook.Install(BlendOptionsCtrlHook);
        SetCtrlShiftStampZero();
        SetPromptCallback(nullptr);
        // Runs with mode word 260, so the builder itself asks for the curve after the edges. No
        // radius field is defined; the current radius is used.
        PickLoop(kSolidKind, 2, 1000, 1, kBlendConstantCursor, 3049,
                 [] { return BuildEdgeRoundFillet(false); });
        break;
    default:
        WaitForCommand();
        return;
    }
    SetPromptCallback(nullptr);
    if (gSelection)
        gSelection->DeselectAll(true);
}

namespace {

// The command loop that the fillet and chamfer share: sub-tools and the option menu built every turn.
struct BlendCommandSpec {
    const char16_t* name;
    // The arrays of two are indexed by sub-tool: 0 is constant, 1 is variable.
    const char16_t* bitmaps[2];
    uint32_t tips[2];
    int16_t lists[2];
    uint32_t menuTips[2];
    int16_t paletteCell;
    // Receives the mode word on each turn. Its address also serves to recognise the chamfer when
    // the command ends.
    int16_t* modeWord;
    void (*constant)(int16_t);
    void (*variable)(int16_t);
};

// Each turn builds the sub-tools and option menu, reads the choice into the mode word and runs the
// matching mode function, which returns when its pick loop is interrupted.
void RunBlendCommand(const BlendCommandSpec& spec) {
    // Cleared so that a typed pair of values cannot reach a solid left from an earlier edit.
    gEditedSolid = nullptr;
    ResetFilletSettings();
    QuickBar* bar = gQuickBar;
    // The destructor ends the bar's command on whichever way the function is left.
    struct EndOnLeave {
        QuickBar* bar;
        ~EndOnLeave() {
            if (bar)
                bar->EndCommand();
        }
    } end{bar};
    if (bar)
        bar->SetCommandName(spec.name);
    while (bar ? bar->CheckInterrupt() == 0 : gCommandState == 0) {
        int16_t subTool = 0;
        if (bar) {
            bar->AddSubTool(spec.bitmaps[0], Text(spec.tips[0]).Text(), 1);
            bar->AddSubTool(spec.bitmaps[1], Text(spec.tips[1]).Text(), 0);
            subTool = bar->GetCurrentSubTool();
            if (subTool == 0 || subTool == 1)
                bar->AddOptionMenu(1, 1, spec.lists[subTool], Text(spec.menuTips[subTool]).Text());
            bar->ActivateSubTools(nullptr);
            bar->MirrorSubToolImage(27, spec.paletteCell, kToolBarGroup, 22);
            // Read again once the sub-tools are active; this second value, not the one used for
            // the menu, goes into the mode word.
            subTool = bar->GetCurrentSubTool();
        }
        // Choices count from 1 and options from 0. Sub-tool 1 with choice 4 gives option 3 and
        // mode word 259. Without a choice the option is -1, which the mode functions answer by
        // waiting for a command.
        const int16_t option = int16_t(GetPromptFieldChoice(0) - 1);
        *spec.modeWord = int16_t(subTool * 256 + (option & 0xff));
        if (subTool == 0)
            spec.constant(option);
        else if (subTool == 1)
            spec.variable(option);
        else
            WaitForCommand();
        if (bar)
            bar->ClearSubTools();
        // Without a selection PickLoop returns at once, and without a bar nothing else here would
        // stop the loop from spinning.
        if (!bar && !gSelection)
            break;
    }
    // The chamfer leaves no Ctrl hook behind it.
    if (gAppState && spec.modeWord == &gChamferMode)
        gAppState->SetCtrlHook(nullptr);
}

} // namespace

void FilletCommand() {
    static const BlendCommandSpec kFillet{u"soliduio_fillet", {u"BLEND_CONSTANT.bmp", u"BLEND_VARIABLE.bmp"},
                                          {1197, 1199},       {27, 28},
                                          {3047, 3048},       0,
                                          &gFilletMode,       ConstantFilletMode,
                                          VariableFilletMode};
    RunBlendCommand(kFillet);
}

void RunChamferCommandLoop(void (*constant)(int16_t), void (*variable)(int16_t)) {
    // Not static like the fillet's record: it holds the function pointers of this call, and a
    // static one would keep those of the first.
    const BlendCommandSpec chamfer{u"soliduio_chamfer",
                                   {u"CHAMFER_CONSTANT.bmp", u"CHAMFER_VARIABLE.bmp"},
                                   {3362, 3363},
                                   {53, 54},
                                   {3364, 3365},
                                   1,
                                   &gChamferMode,
                                   constant,
                                   variable};
    RunBlendCommand(chamfer);
}
