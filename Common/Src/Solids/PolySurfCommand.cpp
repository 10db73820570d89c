// The polyconic surface command "polysurf_polysurf" of the aircraft pack: seven methods on the prompt
// bar's drop-down, each picking its control curves (and for two methods surfaces), adding a rho line where
// the method has one, and linking them all (kind 18) to a new surface whose regeneration builds the conic
// sections.
#include "Solids/SurfaceCommands.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/TrimCommon.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogValues.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kPolySurfLink = 18;
constexpr int16_t kConicKind = 11;
constexpr double kAlongXAxis = 0.9999;
constexpr double kSectionRho = 0.707;
constexpr double kStraightRho = 0.5;

// What a pick may take: a curve (points not allowed), a curve or point, an edge of a surface, a surface
// or solid, or any number of entities of which the conics are kept.
enum class PickKind { Curve, CurveOrPoint, SurfaceEdge, SurfaceOrSolid, Conics };

struct PickStep {
    uint32_t prompt;
    PickKind kind;
};

struct Method {
    int16_t subtype;
    std::vector<PickStep> picks;
};

const Method& MethodOf(int16_t method) {
    static const Method kMethods[8] = {
        {0, {}},
        {26, {{1422, PickKind::Curve}, {1423, PickKind::Curve}, {1421, PickKind::Curve}}},
        {16, {{1412, PickKind::Curve}, {1413, PickKind::Curve}, {1415, PickKind::Conics}}},
        {17,
         {{1417, PickKind::Curve},
          {1418, PickKind::Curve},
          {1419, PickKind::Curve},
          {1420, PickKind::Curve},
          {1421, PickKind::Curve}}},
        {15,
         {{1417, PickKind::Curve},
          {1418, PickKind::Curve},
          {1420, PickKind::Curve},
          {1421, PickKind::Curve}}},
        {56, {{1424, PickKind::SurfaceEdge}, {1425, PickKind::SurfaceEdge}, {1426, PickKind::Curve}}},
        {59,
         {{3372, PickKind::CurveOrPoint},
          {3373, PickKind::SurfaceOrSolid},
          {3374, PickKind::CurveOrPoint},
          {3375, PickKind::SurfaceOrSolid},
          {1426, PickKind::Curve}}},
        {65, {{1422, PickKind::Curve}, {1423, PickKind::Curve}, {1421, PickKind::Curve}}},
    };
    return kMethods[method >= 1 && method <= 7 ? method : 2];
}

// The request of a pick, made anew for every pick.
SelectRequest RequestOf(PickKind kind) {
    SelectRequest request = gSelection->defaultRequest;
    switch (kind) {
    case PickKind::Curve:
        request = CurveOnlyRequest(1);
        break;
    case PickKind::CurveOrPoint:
        KindMask::Change(request.kindMask, 1, 3);
        break;
    case PickKind::SurfaceEdge:
        KindMask::Change(request.kindMask, kSurfaceKind, 3);
        request.partFlags = 2;
        break;
    case PickKind::SurfaceOrSolid:
        KindMask::Change(request.kindMask, kSurfaceKind, 3);
        KindMask::Change(request.kindMask, kSolidKind, 1);
        break;
    case PickKind::Conics:
        break;
    }
    return request;
}

// The picks of one turn: the picked entities in order (null from the first that returned nothing), the
// kept conics of a conic pick and the edge ids of the edge picks.
struct Picks {
    std::vector<DrawingEntity*> entities;
    std::vector<DrawingEntity*> conics;
    std::vector<int32_t> edgeIds;

    DrawingEntity* operator[](size_t i) const { return i < entities.size() ? entities[i] : nullptr; }
};

Picks PickInputs(const Method& method) {
    Picks picks;
    for (const PickStep& step : method.picks) {
        if (gCommandState)
            break;
        SelectRequest request = RequestOf(step.kind);
        ShowPrompt(1, 0, StringRef(StringNo(step.prompt)).GetString());
        if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount <= 0)
            break;
        PickRecord& first = gSelection->Record(0);
        picks.entities.push_back(first.entity);
        if (step.kind == PickKind::SurfaceEdge)
            picks.edgeIds.push_back(first.FirstItem());
        if (step.kind == PickKind::Conics)
            for (int32_t i = 0; i < gSelection->recordCount; ++i) {
                DrawingEntity* entity = gSelection->Record(i).entity;
                if (entity && entity->Kind() == kConicKind)
                    picks.conics.push_back(entity);
            }
    }
    return picks;
}

bool Differ(DrawingEntity* a, DrawingEntity* b) {
    return a && b && a != b;
}

bool Accepted(int16_t method, const Picks& p) {
    switch (method) {
    case 1:
    case 7:
        return Differ(p[0], p[1]) && p[2];
    case 2:
        return Differ(p[0], p[1]) && !p.conics.empty();
    case 3:
        return Differ(p[0], p[1]) && p[2] && Differ(p[3], p[0]) && Differ(p[3], p[1]) && Differ(p[3], p[2]) &&
               p[4];
    case 4:
        return Differ(p[0], p[1]) && Differ(p[1], p[2]) && Differ(p[0], p[2]) && p[3];
    case 5:
        return Differ(p[0], p[1]) && p[2] && p.edgeIds.size() == 2;
    case 6:
        return Differ(p[0], p[2]) && Differ(p[1], p[3]) && p[4];
    default:
        return false;
    }
}

// The inputs in link order, the generated line in its place.
std::vector<DrawingEntity*> LinkOrder(int16_t method, const Picks& p, DrawingEntity* line) {
    switch (method) {
    case 1:
    case 5:
    case 7:
        return {p[0], p[1], line, p[2]};
    case 2: {
        std::vector<DrawingEntity*> order{p[0], p[1]};
        order.insert(order.end(), p.conics.begin(), p.conics.end());
        return order;
    }
    case 3:
        return {p[0], p[1], p[2], p[3], p[4]};
    case 4:
        return {p[0], p[1], line, p[2], p[3]};
    case 6:
        return {p[0], p[2], p[1], p[3], line, p[4]};
    default:
        return {};
    }
}

// A generated line that no surface took: out of the drawing and gone.
void DropLine(DrawingEntity* line) {
    if (!line)
        return;
    if (gSelection)
        gSelection->DeselectEntity(line, 1, true, true);
    if (gDrawing)
        gDrawing->RemoveEntity(line);
    line->DeleteThis(1);
}

void RunMethod(int16_t method) {
    const Method& table = MethodOf(method);
    CtrlHookScope hook;
    if (method != 2)
        hook.Install(PolySurfToleranceHook);
    while (!gSelection && !gCommandState)
        WaitForCommand();
    while (gSelection && !gCommandState) {
        const Picks picks = PickInputs(table);
        SurfaceEntity* built = nullptr;
        DrawingEntity* line = nullptr;
        if (!gCommandState && Accepted(method, picks)) {
            PolySurfBuild build = BuildPolySurface(method, picks.entities.data(), int(picks.entities.size()),
                                                   picks.conics.data(), int(picks.conics.size()),
                                                   picks.edgeIds.empty() ? nullptr : picks.edgeIds.data());
            built = build.surface;
            line = build.line;
            if (build.outOfMemory)
                return;
        }
        for (DrawingEntity* entity : picks.entities)
            if (entity)
                gSelection->DeselectEntity(entity, 1, true, true);
        if (line)
            gSelection->DeselectEntity(line, 1, true, true);
        gSelection->DeselectAll(true);
        if (built && method != 2 && method != 3)
            SetPromptEntity(built);
    }
}

} // namespace

BSplineEntity* MakeRhoLine(DrawingEntity* curve, double rho) {
    double x0 = 0, x1 = 10;
    if (curve && curve->GetFamily() == kCurveFamily) {
        Vec3 point, tangent{0, 0, 0};
        static_cast<CurveEntity*>(curve)->Evaluate(2, 0.0, &point, &tangent);
        const double length =
            std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y + tangent.z * tangent.z);
        if (length > 0 && std::fabs(tangent.x / length) > kAlongXAxis && curve->extents) {
            x0 = curve->extents->worldMin.x;
            x1 = curve->extents->worldMax.x;
        }
    }
    const double z = 100 * rho;
    const Vec3 points[2] = {{x0, 0, z}, {x1, 0, z}};
    BSplineEntity* line = nullptr;
    if (!MakeBSplineThroughPoints(points, 2, 4, &line) || !line)
        return nullptr;
    line->attributes.ownerState = kOwnerConsumed;
    if (gDrawing)
        gDrawing->AddEntity(line);
    return line;
}

PolySurfBuild BuildPolySurface(int16_t method, DrawingEntity* const* picks, int count,
                               DrawingEntity* const* conics, int conicCount, const int32_t* edgeIds) {
    PolySurfBuild result;
    Picks p;
    p.entities.assign(picks, picks + count);
    p.conics.assign(conics, conics + conicCount);
    if (edgeIds)
        p.edgeIds.assign(edgeIds, edgeIds + 2);
    if (method < 1 || method > 7 || !Accepted(method, p))
        return result;
    DrawingEntity* line = nullptr;
    if (method == 1 || method == 6)
        line = MakeRhoLine(method == 1 ? p[2] : p[4], kSectionRho);
    else if (method == 5)
        line = MakeRhoLine(p[2], kSectionRho);
    else if (method == 7)
        line = MakeRhoLine(p[2], kStraightRho);
    else if (method == 4)
        line = MakeRhoLine(nullptr, kSectionRho);
    if (!line && method != 2 && method != 3)
        return result;
    SurfaceEntity* surface = NewConstructionSurface(MethodOf(method).subtype);
    if (!surface) {
        result.outOfMemory = true;
        DropLine(line);
        return result;
    }
    surface->attributes.subtype = MethodOf(method).subtype;
    if (method == 2)
        surface->optionA = 2;
    if (method == 5) {
        surface->paramValues[1] = surface->paramValues[2] = p.edgeIds[0];
        surface->paramValues[3] = p.edgeIds[1];
    }
    for (DrawingEntity* input : LinkOrder(method, p, line))
        CreateLink(input, surface, kPolySurfLink, 0, 1);
    if (surface->Regenerate() <= 0) {
        // The kernel's failure has been reported: neither the surface nor the line it was given stays.
        delete surface;
        DropLine(line);
        return result;
    }
    if (gDrawing)
        gDrawing->AddEntity(surface);
    surface->Display(1);
    if (gUndoList)
        gUndoList->InitList(StringRef(StringNo(1416)).GetString().Text());
    surface->RecordUndo(4, 0);
    if (line)
        line->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    result.surface = surface;
    result.line = line;
    return result;
}

int PolySurfToleranceHook(int) {
    if (CtrlState() != -1)
        return 0;
    ConfirmDialogValue(StringNo(1428), gInfinitePlaneTolerance);
    return 1;
}

void PolySurfCommand(int16_t) {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"polysurf_polysurf");
        bar->AddOptionMenu(1, 1, 13, StringRef(StringNo(1427)).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    if (gSelection)
        gSelection->DeselectAll(true);
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        const int16_t choice = GetPromptFieldChoice(0);
        RunMethod(choice >= 1 && choice <= 7 ? choice : 2);
    }
    if (bar)
        bar->EndCommand();
}
