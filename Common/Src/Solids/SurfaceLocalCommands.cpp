// The commands of the "Surface Local Popup".
#include "Solids/SurfaceLocalCommands.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisDmRefine.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/ContextMenuActions.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/DegreeWrappers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceFeatureCommands.h"
#include "Solids/SurfacePointGrid.h"
#include "Solids/SurfaceRebuild.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <initializer_list>
#include <new>
#include <vector>

// Edits picked surfaces, and faces or edges of picked solids, by building a new entity next to the
// old one and then putting it in its place. The command loops pick until gCommandState is set and
// clear the selection after each round. Most surface edits work on a copy and finish in
// ReplaceSurfaceByEdit; solid edits go through SlFeedNewSolid, where the new solid stays linked to
// the picked one. The source is hidden and recorded for undo only after the new entity has been
// built, so a failed edit leaves it as it was. Callers that build several entities share one undo
// group.
int16_t gSurfaceKnotCount = 6;

namespace {

constexpr int kMatchedSurfaceSubtype = 62;
constexpr int kTangentFaceSubtype = 247;
constexpr int kRefitFaceSubtype = 248;
constexpr int kMatchLink = 112;
constexpr int kRefitLink = 127;
// Both tolerances are in the surface's own u and v parameters, not in drawing lengths. kAtEnd has
// to stay below kOnKnot: InsertKnotAtPoint relies on a hit at two ends at once having been caught
// already by the wider test.
constexpr double kOnKnot = 0.001;
constexpr double kAtEnd = 0.000001;
// The questions before an untrim and a rebuild replace a linked surface; their numbers in the strings file.
constexpr uint32_t kTextUntrimQuestion = StringNo(6006);
constexpr uint32_t kTextRebuildQuestion = StringNo(6007);

String SlText(uint32_t number) {
    return StringRef(number).GetString();
}

void SlDeselectEverything() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

// The new solid fed by the picked one (a link of the kind, flags 4), added and rebuilt. Built: the picked
// solid is taken off the screen and becomes owned, its attributes go over, the new solid's creation is
// recorded (the group of the text opened when none is yet) and it is drawn. Not built: it is unlinked and
// stays, kept for undo, erased.
bool SlFeedNewSolid(DrawingEntity* solid, SolidEntity* made, int link, uint32_t undoText, bool* groupOpen) {
    // The link is made before Regenerate, because the picked solid is the input the new one is
    // built from.
    CreateLink(solid, made, link, 0, 4);
    if (gDrawing)
        gDrawing->AddEntity(made);
    if (made->Regenerate() <= 0 || !made->body) {
        DetachAllLinks(made, false, false);
        // The solid is already in the drawing here, so it is marked erased and not deleted;
        // callers must not delete it either. No undo group has been opened yet, so a failed pick
        // leaves no empty one behind.
        made->attributes.erased = kErasedUndoable;
        return false;
    }
    solid->Display(0);
    // The flag belongs to the caller, which closes the group once after its last solid. Without an
    // undo list it stays false, so the caller's CloseList is never reached through a null
    // gUndoList.
    if (!*groupOpen && gUndoList) {
        gUndoList->InitList(SlText(undoText).Text());
        *groupOpen = true;
    }
    CopyEntityAttributes(solid, made);
    solid->RecordUndo(6, 2);
    made->RecordUndo(4, 0);
    made->Display(1);
    return true;
}

// One surface picked with the prompt and cursor; null when the pick was left.
SurfaceEntity* SlPickSurface(uint32_t prompt, uint16_t cursor) {
    // Parts 6 is edges and faces together (2 + 4).
    SelectRequest request = SurfacePickRequest({kSurfaceKind}, 6, 1);
    request.multiPickKey = 0;
    if (!SurfacePick(request, prompt, cursor) || gCommandState)
        return nullptr;
    DrawingEntity* entity = gSelection->Record(0).entity;
    return entity && entity->Kind() == kSurfaceKind ? static_cast<SurfaceEntity*>(entity) : nullptr;
}

// A plain copy of the surface whose faces are splines, not in the drawing; null when it cannot be made.
SurfaceEntity* SlSplineCopy(SurfaceEntity* surface) {
    // The caller owns the copy and must delete it or pass it to ReplaceSurfaceByEdit. The cast
    // also turns a null duplicate into null, so one test covers both.
    const ::Transform identity;
    auto* copy = dynamic_cast<SurfaceEntity*>(surface->Duplicate(&identity));
    if (!copy)
        return nullptr;
    if (!copy->body) {
        delete copy;
        return nullptr;
    }
    AcisConvertBodyToSpline(copy);
    return copy;
}

// The one-surface edits: a pick, the question when the surface has links, the edit; until the command
// ends.
template <class Edit>
void SlEditPickedSurfaces(uint32_t prompt, uint16_t cursor, uint32_t message, uint32_t caption, Edit edit) {
    while (gSelection && gCommandState == 0) {
        if (SurfaceEntity* surface = SlPickSurface(prompt, cursor))
            if (ConfirmBreakLinks(surface, message, caption))
                edit(surface);
        // Runs after a refused question or a left pick too, so that record 0 of the next round is
        // the new pick.
        SlDeselectEverything();
    }
}

// ---- Knots ----

bool SlOnePoint(Vec3* out) {
    InputContext input(1, 1);
    input.Run(1);
    if (gCommandState || input.count < 1 || !input.points)
        return false;
    *out = input.points[0];
    return true;
}

void SlUniformKnots() {
    const String labels[1] = {SlText(StringNo(4808))};
    const uint8_t types[1] = {kFieldWhole};
    // The field starts from the count kept in the global, so the last typed number comes back when
    // the method is started again.
    const double values[1] = {double(gSurfaceKnotCount)};
    DefinePromptField(1, labels, values, types, -1);
    SetPromptCallback(KnotCountCallback);
    // The count is read when each surface is edited, not when the method starts, so a number typed
    // between two picks applies to the next surface.
    SlEditPickedSurfaces(StringNo(2513), 262, StringNo(5782), StringNo(4508),
                         [](SurfaceEntity* surface) { InsertUniformKnots(surface, gSurfaceKnotCount); });
    SetPromptCallback(nullptr);
}

void SlKnotAtPoint() {
    SlEditPickedSurfaces(StringNo(2513), 262, StringNo(5782), StringNo(4508), [](SurfaceEntity* surface) {
        ShowPrompt(1, 0, SlText(StringNo(2514)));
        Vec3 point;
        bool got = false;
        {
            HelpContextScope help(400);
            got = SlOnePoint(&point);
        }
        // Tested again after the point input, since the command may have been ended while it
        // waited; the surface then stays unchanged.
        if (got && gCommandState == 0)
            InsertKnotAtPoint(surface, point);
    });
}

// ---- Match ----

void SlMatchSurfaceMethod(int16_t mode) {
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SurfacePickRequest({kSurfaceKind, kSolidKind}, 6, 1);
        request.multiPickKey = 0;
        if (!SurfacePick(request, StringNo(1500), 257) || gCommandState) {
            SlDeselectEverything();
            continue;
        }
        // Copied by value, because the second pick adds to the selection while this record's
        // entity and item are still needed.
        const PickRecord first = gSelection->Record(0);
        DrawingEntity* entity = first.entity;
        if (entity && entity->Kind() == kSolidKind) {
            MatchSolidFace(entity, first.FirstItem(), first.pickKind == kPickEdge, mode);
        } else if (entity && entity->Kind() == kSurfaceKind) {
            SelectRequest second = SurfacePickRequest({kSurfaceKind}, 6, 1);
            second.multiPickKey = 0;
            if (SurfacePick(second, StringNo(2093), 257, 2) && gCommandState == 0) {
                // Start 2 added to the selection, so the second surface is the last record and the
                // first pick is still in front of it. Picking the same surface twice does nothing.
                DrawingEntity* other = gSelection->Record(gSelection->recordCount - 1).entity;
                if (other && other != entity && other->Kind() == kSurfaceKind)
                    MatchSurfaces(static_cast<SurfaceEntity*>(entity), static_cast<SurfaceEntity*>(other),
                                  first.FirstItem(), mode);
            }
        }
        SlDeselectEverything();
    }
}

// The command skeleton of the match and the knot insertion: an option menu whose entry chooses the
// method, run until the command ends.
void SlRunChoices(const char16_t* name, int16_t list, uint32_t tip, void (*first)(), void (*second)()) {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(name);
        bar->AddOptionMenu(0, 1, list, SlText(tip).Text());
        bar->ActivateSubTools(nullptr);
    }
    // Without a quick bar the first method is run and gCommandState alone ends the loop. The
    // methods loop by themselves until gCommandState is set, so the menu's choice is read again
    // only after one of them returns.
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        const int16_t choice = bar ? GetPromptFieldChoice(0) : 1;
        if (choice == 1)
            first();
        else if (choice == 2)
            second();
        else
            WaitForCommand();
    }
    if (bar)
        bar->EndCommand();
}

} // namespace

// Gives 1 without asking when there is nothing to lose, that is with no entity or no links.
// Otherwise only the box's answer 1 lets the edit go on; any other answer keeps the surface.
int16_t ConfirmBreakLinks(DrawingEntity* entity, uint32_t message, uint32_t caption) {
    if (!entity || !entity->links)
        return 1;
    String text = SlText(StringNo(5780));
    text.Append(u"\n");
    text.Append(SlText(message));
    text.Append(u"\n\n");
    text.Append(SlText(StringNo(2942)));
    const int16_t answer = ShowMessageBox(2, text, SlText(caption));
    // What the box covered is drawn again.
    RedrawWindowView();
    return answer == 1 ? 1 : 0;
}

// On return the result belongs to the drawing, so callers must not delete it. The source is not
// deleted: it is taken off the screen and recorded for undo.
void ReplaceSurfaceByEdit(SurfaceEntity* source, SurfaceEntity* result, uint32_t undoText) {
    if (!source || !result)
        return;
    // Set before Regenerate, so that the result is regenerated as a plain surface and not by a
    // feature subtype it may still carry.
    result->attributes.subtype = kSurfacePlain;
    result->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(result);
    source->Display(0);
    CopyEntityProperties(source, result);
    // A group that is already open is used and left open for its owner; this is how
    // RebuildSelected puts several surfaces into one undo step. The text is then not used.
    const bool ownGroup = !IsUndoOpen();
    if (ownGroup)
        BeginUndo(SlText(undoText).Text());
    result->Display(1);
    result->RecordUndo(4, 0);
    source->RecordUndo(6, 1);
    if (ownGroup)
        EndUndo();
}

// ---- Elevate ----

void SurfElevateCommand() {
    SlEditPickedSurfaces(StringNo(2511), 261, StringNo(5781), StringNo(3389),
                         [](SurfaceEntity* surface) { ElevateSurface(surface); });
}

bool ElevateSurface(SurfaceEntity* surface) {
    SurfaceEntity* result = nullptr;
    if (ElevateSurfaceDegree(surface, &result) != 1 || !result)
        return false;
    ReplaceSurfaceByEdit(surface, result, StringNo(2188));
    return true;
}

// ---- Untrim ----

void SurfUntrimCommand() {
    // Replacing a linked surface loses its dependents' live input: it is asked first, as the other edits
    // do.
    SlEditPickedSurfaces(StringNo(2509), 259, kTextUntrimQuestion, StringNo(2512),
                         [](SurfaceEntity* surface) { UntrimSurface(surface); });
}

// The new surface is made from the control point grid alone, so the edges that trimmed the picked
// one do not come across. The spline copy serves only to read that grid and is deleted at once,
// whether or not the reading worked.
bool UntrimSurface(SurfaceEntity* surface) {
    SurfaceEntity* copy = surface ? SlSplineCopy(surface) : nullptr;
    if (!copy)
        return false;
    SurfacePointGrid grid;
    grid.Clear();
    const bool read = AcisDumpSplineSurface(copy, &grid) != 0;
    delete copy;
    if (!read)
        return false;
    auto* result = new (std::nothrow) SurfaceEntity;
    // The tests run in this order so that a failed allocation is never passed on; deleting a null
    // result below does no harm.
    const bool built = result && AcisSurfaceFromControlPoints(&grid, result) && result->body;
    grid.Free();
    if (!built) {
        delete result;
        return false;
    }
    ReplaceSurfaceByEdit(surface, result, StringNo(2512));
    return true;
}

// ---- Rebuild ----

void SurfRebuildCommand() {
    while (gSelection && gCommandState == 0) {
        // Parts 4 allows faces only, so a solid's first picked item is the face to refit.
        SelectRequest request = SurfacePickRequest({kSurfaceKind, kSolidKind}, 4, 1);
        if (SurfacePick(request, StringNo(4010), 258) && gCommandState == 0)
            RebuildSelected();
        SlDeselectEverything();
    }
}

int32_t RebuildSelected() {
    if (!gSelection)
        return 0;
    // The loop works on its own copy of the records, since it hides and replaces the picked
    // entities as it goes. Only the first recordCount entries count as picked.
    std::vector<PickRecord> picks(gSelection->records.begin(),
                                  gSelection->records.begin() + gSelection->recordCount);
    int32_t rebuilt = 0;
    bool groupOpen = false;
    // Opened at the first success, so a run in which every pick is refused or fails makes no undo
    // group. With three picks of which one is refused and two are rebuilt, there is one group and
    // the result is 2.
    const auto openGroup = [&] {
        if (!groupOpen && gUndoList) {
            gUndoList->InitList(SlText(StringNo(4011)).Text());
            groupOpen = true;
        }
    };
    for (const PickRecord& pick : picks) {
        DrawingEntity* entity = pick.entity;
        if (!entity)
            continue;
        if (entity->Kind() == kSurfaceKind) {
            auto* surface = static_cast<SurfaceEntity*>(entity);
            // Replacing a linked surface loses its dependents' live input: it is asked first.
            if (!ConfirmBreakLinks(surface, kTextRebuildQuestion, StringNo(4011)))
                continue;
            SurfaceEntity* result = nullptr;
            // Success is judged by the result pointer, not by the call's return value.
            RebuildSurface(surface, &result);
            if (!result)
                continue;
            openGroup();
            ReplaceSurfaceByEdit(surface, result, StringNo(4011));
            ++rebuilt;
        } else if (entity->Kind() == kSolidKind) {
            auto* refit = new (std::nothrow) SolidEntity;
            if (!refit)
                continue;
            refit->attributes.subtype = kRefitFaceSubtype;
            refit->refId1 = pick.FirstItem();
            // A refit that did not build stays in the drawing, erased, which is why it is not
            // deleted here.
            if (!SlFeedNewSolid(entity, refit, kRefitLink, StringNo(4011), &groupOpen))
                continue;
            ++rebuilt;
        }
    }
    if (groupOpen)
        gUndoList->CloseList();
    return rebuilt;
}

// ---- Match ----

void SurfMatchCommand() {
    SlRunChoices(
        u"surfuio_matchsurface", 39, StringNo(3390), [] { SlMatchSurfaceMethod(0); },
        [] { SlMatchSurfaceMethod(1); });
}

// The id names an edge or a face of the solid, and the second option word tells which: 1 for an
// edge, 0 for a face. The mode is the menu's method, 0 or 1. Null comes back when nothing was
// built, although an erased solid then remains in the drawing.
DrawingEntity* MatchSolidFace(DrawingEntity* solid, int32_t id, bool edge, int16_t mode) {
    auto* match = solid ? new (std::nothrow) SolidEntity : nullptr;
    if (!match)
        return nullptr;
    match->attributes.subtype = kTangentFaceSubtype;
    match->refId1 = id;
    match->optionWords[0] = mode;
    match->optionWords[1] = edge ? 1 : 0;
    bool groupOpen = false;
    const bool built = SlFeedNewSolid(solid, match, kMatchLink, StringNo(2515), &groupOpen);
    if (groupOpen)
        gUndoList->CloseList();
    return built ? match : nullptr;
}

// Only the first surface is replaced; the second is an input and stays on the screen. The match is
// added to the drawing after it has built, so unlike a failed solid it can simply be deleted.
SurfaceEntity* MatchSurfaces(SurfaceEntity* first, SurfaceEntity* second, int32_t id, int16_t mode) {
    auto* match = first && second ? NewConstructionSurface(kMatchedSurfaceSubtype) : nullptr;
    if (!match)
        return nullptr;
    match->paramValues[0] = id;
    match->optionA = mode;
    // The two links have the same kind and the same numbers, so only their order tells the inputs
    // apart: second, then first. Keep it.
    CreateLink(second, match, kMatchLink, 0, 1);
    CreateLink(first, match, kMatchLink, 0, 1);
    if (match->Regenerate() <= 0 || !match->body) {
        // The links go before the delete, so that neither input keeps one to a surface that no
        // longer exists.
        DetachAllLinks(match, false, false);
        delete match;
        return nullptr;
    }
    first->Display(0);
    if (gUndoList)
        gUndoList->InitList(SlText(StringNo(2515)).Text());
    CopyEntityProperties(first, match);
    first->RecordUndo(6, 2);
    if (gDrawing)
        gDrawing->AddEntity(match);
    match->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    match->Display(1);
    return match;
}

// ---- Knots ----

void SurfInsertKnotCommand() {
    // The option list reads "Single Knot", then "Uniform".
    SlRunChoices(u"surfuio_insertknot", 61, StringNo(4956), SlKnotAtPoint, SlUniformKnots);
}

void KnotCountCallback(const String* texts, const uint8_t*, uint8_t, int16_t) {
    const double typed = texts[0].ToDouble();
    // Limited before the conversion, because converting a double outside the range of int16_t is
    // undefined. 0 or an empty result of 0 gives 1, 40000 gives 32767 and 6.8 gives 6.
    gSurfaceKnotCount = int16_t(typed < 1 ? 1 : typed > 32767 ? 32767 : typed);
}

bool InsertUniformKnots(SurfaceEntity* surface, int16_t count) {
    const ::Transform identity;
    auto* copy = surface ? dynamic_cast<SurfaceEntity*>(surface->Duplicate(&identity)) : nullptr;
    if (!copy)
        return false;
    // One knot line each way is no split: the copy alone replaces the surface.
    if (count > 1 && !AcisDmDeformFaces(copy, count, 0.5, 0.5)) {
        delete copy;
        return false;
    }
    ReplaceSurfaceByEdit(surface, copy, StringNo(3387));
    return true;
}

// Finds the point's u and v on a spline copy, then takes one of three ways: on a knot crossing it
// beeps and changes nothing, on an end of one direction it inserts a single knot line, and
// elsewhere it splits the faces at u and v. The parameters and knots both come from the copy, so
// they can be compared.
bool InsertKnotAtPoint(SurfaceEntity* surface, const Vec3& point) {
    SurfaceEntity* copy = surface ? SlSplineCopy(surface) : nullptr;
    if (!copy)
        return false;
    Vec3 foot;
    double u = 0, v = 0;
    int32_t face = -1;
    SurfacePointGrid grid;
    grid.Clear();
    if (!AcisPickEntity(copy, point, foot, &u, &v, &face) || !AcisDumpSplineSurface(copy, &grid)) {
        grid.Free();
        delete copy;
        return false;
    }
    // Counts the knots close to the point in each direction; a value listed twice counts twice.
    // The product is above 0 only when both directions hit: 2 and 1 give two beeps, while 1 and 0
    // give none and the insertion goes on.
    int32_t nearU = 0, nearV = 0;
    for (int32_t i = 0; grid.knotsU && i < grid.knotCountU; ++i)
        nearU += std::fabs(u - grid.knotsU[i]) < kOnKnot ? 1 : 0;
    for (int32_t i = 0; grid.knotsV && i < grid.knotCountV; ++i)
        nearV += std::fabs(v - grid.knotsV[i]) < kOnKnot ? 1 : 0;
    // The count is tested first, since with no knots the last index would be -1. These comparisons
    // must come before grid.Free, which ends the use of the knot arrays.
    const bool atFirstOrLastU =
        grid.knotCountU > 0 &&
        (std::fabs(u - grid.knotsU[0]) < kAtEnd || std::fabs(u - grid.knotsU[grid.knotCountU - 1]) < kAtEnd);
    const bool atFirstOrLastV =
        grid.knotCountV > 0 &&
        (std::fabs(v - grid.knotsV[0]) < kAtEnd || std::fabs(v - grid.knotsV[grid.knotCountV - 1]) < kAtEnd);
    grid.Free();
    // A point on a knot crossing already: one beep for each pair of knots there.
    if (nearU * nearV > 0) {
        for (int32_t i = 0; i < nearU * nearV; ++i)
            SYS_Beep();
        delete copy;
        return false;
    }
    SurfaceEntity* result = nullptr;
    // At most one of the two is true here, because a point at an end in both directions was
    // stopped as a crossing above.
    if (atFirstOrLastU || atFirstOrLastV) {
        // At an end of u the line is placed by v, and the other way round. With u on the first
        // knot and v = 0.3 the call gets 1 and 0.3. The result is a separate surface, so the copy
        // is deleted.
        InsertSurfaceKnotLine(copy, atFirstOrLastU ? 1 : 0, atFirstOrLastU ? v : u, &result);
        delete copy;
    } else if (AcisDmDeformFaces(copy, 0, u, v)) {
        // Here the copy itself was changed and becomes the result, so it must not be deleted.
        result = copy;
    } else {
        delete copy;
    }
    if (!result)
        return false;
    ReplaceSurfaceByEdit(surface, result, StringNo(3387));
    return true;
}
