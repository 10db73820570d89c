// The entity check: every face, edge and vertex that the engine's checker finds at fault is written to the
// log as an error line and listed; and the edge and face checks, which name the kinds of fault found.
#include "Kernel/KernelPrivate.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <TopoDS_Iterator.hxx>

#include <cstdio>
#include <vector>

outcome api_check_entity(ENTITY* entity, ENTITY_LIST* problems, FILE* file) {
    return Guarded([&] {
        CheckEntity(entity);
        ENTITY* root = RootOf(entity);
        const TopoDS_Shape& shape = Data(entity).shape;
        BRepCheck_Analyzer analyzer(shape);
        // The whole shape is sound only when every part below it is, as the checker answers it part by
        // part on the way down: the parts are looked at one by one only to name the faulty ones. Asked
        // part by part first, a sound body would be walked twice, each edge once for every face it bounds.
        if (analyzer.IsValid()) {
            if (file)
                std::fprintf(file, "0 faults found\n");
            return;
        }
        int errors = 0;
        const struct {
            TopAbs_ShapeEnum type;
            HandleKind kind;
            const char* name;
        } parts[] = {
            {TopAbs_FACE, kFace, "face"}, {TopAbs_EDGE, kEdge, "edge"}, {TopAbs_VERTEX, kVertex, "vertex"}};
        for (const auto& part : parts) {
            TopTools_IndexedMapOfShape map;
            TopExp::MapShapes(shape, part.type, map);
            for (int i = 1; i <= map.Extent(); ++i) {
                if (analyzer.IsValid(map(i)))
                    continue;
                ++errors;
                if (file)
                    std::fprintf(file, "Error: %s %d is not sound\n", part.name, i);
                if (problems)
                    if (ENTITY* handle = HandleOf(root, map(i), part.kind))
                        problems->add(handle);
            }
        }
        if (errors == 0) {
            ++errors;
            if (file)
                std::fprintf(file, "Error: the %s is not sound\n", entity->type_name());
            if (problems)
                problems->add(entity);
        }
        if (file)
            std::fprintf(file, "%d faults found\n", errors);
    });
}

check_status_list::~check_status_list() {
    // Walked rather than recursed, so that a long list cannot exhaust the stack.
    check_status_list* rest = next_;
    while (rest) {
        check_status_list* after = rest->next_;
        rest->next_ = nullptr;
        delete rest;
        rest = after;
    }
}

namespace {

// The kind of problem an engine status names; -1 for none (a free edge is the border of a sheet, not a
// fault of the edge).
int StatusKind(BRepCheck_Status status) {
    switch (status) {
    case BRepCheck_No3DCurve:
    case BRepCheck_NoCurveOnSurface:
    case BRepCheck_NoSurface:
        return check_no_geometry;
    case BRepCheck_InvalidRange:
    case BRepCheck_InvalidSameRangeFlag:
    case BRepCheck_InvalidSameParameterFlag:
        return check_bad_range;
    case BRepCheck_InvalidPointOnCurve:
    case BRepCheck_InvalidPointOnCurveOnSurface:
    case BRepCheck_InvalidPointOnSurface:
    case BRepCheck_InvalidCurveOnSurface:
    case BRepCheck_InvalidCurveOnClosedSurface:
    case BRepCheck_Invalid3DCurve:
        return check_off_surface;
    case BRepCheck_SelfIntersectingWire:
    case BRepCheck_IntersectingWires:
        return check_self_intersecting;
    case BRepCheck_InvalidDegeneratedFlag:
        return check_degenerate;
    case BRepCheck_NotClosed:
    case BRepCheck_EmptyWire:
    case BRepCheck_EmptyShell:
        return check_not_closed;
    case BRepCheck_BadOrientation:
    case BRepCheck_BadOrientationOfSubshape:
    case BRepCheck_UnorientableShape:
        return check_bad_orientation;
    case BRepCheck_InvalidToleranceValue:
        return check_bad_tolerance;
    case BRepCheck_NoError:
    case BRepCheck_FreeEdge:
        return -1;
    default:
        return check_bad_topology;
    }
}

void AddStatuses(const BRepCheck_ListOfStatus& statuses, std::vector<int>& kinds) {
    for (BRepCheck_ListOfStatus::Iterator it(statuses); it.More(); it.Next()) {
        const int kind = StatusKind(it.Value());
        if (kind >= 0)
            kinds.push_back(kind);
    }
}

// Every status the analyzer gave the shape, on its own and in each shape it lies in.
void AddResult(const BRepCheck_Analyzer& analyzer, const TopoDS_Shape& shape, std::vector<int>& kinds) {
    const Handle(BRepCheck_Result)& result = analyzer.Result(shape);
    if (result.IsNull())
        return;
    AddStatuses(result->Status(), kinds);
    for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
        AddStatuses(result->StatusOnShape(), kinds);
}

check_status_list* MakeList(const std::vector<int>& kinds) {
    check_status_list* first = nullptr;
    check_status_list* last = nullptr;
    for (int kind : kinds) {
        auto* item = new check_status_list(check_status(kind));
        if (last)
            last->set_next(item);
        else
            first = item;
        last = item;
    }
    return first;
}

// Checks the part within its whole body, so that faults of how it fits its neighbours are found too.
void CheckPart(ENTITY* part, bool face, check_status_list*& list) {
    list = nullptr;
    CheckEntity(part);
    if (face ? !is_FACE(part) : !is_EDGE(part))
        Fail(KERN_WRONG_TYPE, face ? "not a face" : "not an edge", part);
    const TopoDS_Shape& shape = Data(part).shape;
    BRepCheck_Analyzer analyzer(Data(RootOf(part)).shape);
    std::vector<int> kinds;
    AddResult(analyzer, shape, kinds);
    if (face)
        for (TopoDS_Iterator it(shape); it.More(); it.Next())
            AddResult(analyzer, it.Value(), kinds);
    list = MakeList(kinds);
}

} // namespace

outcome api_check_edge(EDGE* edge, check_status_list*& list) {
    return Guarded([&] { CheckPart(edge, false, list); });
}

outcome api_check_face(FACE* face, check_status_list*& list) {
    return Guarded([&] { CheckPart(face, true, list); });
}
