// The entity check: every face, edge and vertex that the engine's checker finds at fault is written to the
// log as an error line and listed; and the edge and face checks, which name the kinds of fault found.
#include "Kernel/KernelPrivate.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <NCollection_IndexedDataMap.hxx>
#include <OSD_Parallel.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfOrientedShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_OrientedShapeMapHasher.hxx>
#include <TopoDS.hxx>

#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fewer faces than this are checked whole: the shared work is not worth spreading.
constexpr int kFacesCheckedWhole = 16;
constexpr int kRunsPerWorker = 4;

// True when the result's own first status (the one the checker judges by) is no error.
bool OwnStatusSound(const Handle(BRepCheck_Result) & result) {
    return !result.IsNull() && !result->Status().IsEmpty() && result->Status().First() == BRepCheck_NoError;
}

// The checker's judgement of the shells and solids of the shape, each made and asked as its whole-shape
// check makes and asks them: every shell and solid on its own, and each solid's shells within it, until a
// shell that holds no word on the solid.
bool ShellsAndSolidsSound(const TopoDS_Shape& shape) {
    NCollection_IndexedDataMap<TopoDS_Shape, Handle(BRepCheck_Result), TopTools_OrientedShapeMapHasher>
        results;
    for (TopAbs_ShapeEnum type : {TopAbs_SOLID, TopAbs_SHELL})
        for (TopExp_Explorer ex(shape, type); ex.More(); ex.Next())
            if (!results.Contains(ex.Current())) {
                Handle(BRepCheck_Result) result;
                if (type == TopAbs_SOLID)
                    result = new BRepCheck_Solid(TopoDS::Solid(ex.Current()));
                else
                    result = new BRepCheck_Shell(TopoDS::Shell(ex.Current()));
                results.Add(ex.Current(), result);
            }
    for (int i = 1; i <= results.Extent(); ++i)
        if (results.FindKey(i).ShapeType() == TopAbs_SOLID)
            for (TopExp_Explorer ex(results.FindKey(i), TopAbs_SHELL); ex.More(); ex.Next())
                results.FindFromKey(ex.Current())->InContext(results.FindKey(i));
    for (int i = 1; i <= results.Extent(); ++i) {
        if (!OwnStatusSound(results(i)))
            return false;
        const TopoDS_Shape& solid = results.FindKey(i);
        if (solid.ShapeType() != TopAbs_SOLID)
            continue;
        for (TopExp_Explorer ex(solid, TopAbs_SHELL); ex.More(); ex.Next()) {
            const Handle(BRepCheck_Result)& shell = results.FindFromKey(ex.Current());
            shell->InitContextIterator();
            while (shell->MoreShapeInContext() && !shell->ContextualShape().IsSame(solid))
                shell->NextShapeInContext();
            if (!shell->MoreShapeInContext())
                break;
            for (BRepCheck_ListOfStatus::Iterator it(shell->StatusOnShape()); it.More(); it.Next())
                if (it.Value() != BRepCheck_NoError)
                    return false;
        }
    }
    return true;
}

// Each face checked by a checker of its own, so that the faces can be checked side by side: a checker
// writes only into its own results and reads the shapes, and a face's parts are checked only within that
// face, so no face's answer depends on another's. Each task takes a run of faces that follow each other:
// neighbours share edges and vertices, whose counts of holders every checker changes, so runs keep most of
// that traffic within one worker. The first task checks the shells and solids, which read the shapes alone
// as well; it is the longest, so it starts first.
struct FaceChecks {
    const TopoDS_Shape& shape;
    const TopTools_IndexedMapOfOrientedShape& faces;
    std::vector<char>& sound;
    int runs;
    void operator()(int task) const {
        if (task == 0) {
            try {
                sound.back() = ShellsAndSolidsSound(shape) ? 1 : 0;
            } catch (...) {
                sound.back() = 0;
            }
            return;
        }
        const int run = task - 1;
        const int count = faces.Extent();
        for (int i = int(long(count) * run / runs); i < int(long(count) * (run + 1) / runs); ++i)
            try {
                sound[size_t(i)] = BRepCheck_Analyzer(faces(i + 1)).IsValid() ? 1 : 0;
            } catch (...) {
                sound[size_t(i)] = 0;
            }
    }
};

} // namespace

bool ShapeIsSound(const TopoDS_Shape& shape) {
    if (shape.IsNull())
        return false;
    // The whole-shape check looks at every part of a face only within that face, and above the faces only
    // at the shells and solids: the same answer comes from the faces one by one and the shells and solids
    // on their own. Parts that lie in no face are left to the whole check.
    TopTools_IndexedMapOfOrientedShape faces;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
        faces.Add(ex.Current());
    const bool looseParts = TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More() ||
                            TopExp_Explorer(shape, TopAbs_WIRE, TopAbs_FACE).More() ||
                            TopExp_Explorer(shape, TopAbs_VERTEX, TopAbs_EDGE).More();
    if (faces.Extent() < kFacesCheckedWhole || looseParts)
        return BRepCheck_Analyzer(shape).IsValid() == Standard_True;
    // A face's answer, then the shells' and solids'.
    std::vector<char> sound(size_t(faces.Extent()) + 1, 0);
    // Several runs a worker, so that a worker held up by other work on its core leaves its share to others.
    const int runs = std::max(1, std::min(faces.Extent() / kFacesCheckedWhole,
                                          kRunsPerWorker * OSD_Parallel::NbLogicalProcessors()));
    OSD_Parallel::For(0, runs + 1, FaceChecks{shape, faces, sound, runs});
    for (char one : sound)
        if (!one)
            return false;
    return true;
}

outcome api_check_entity(ENTITY* entity, ENTITY_LIST* problems, FILE* file) {
    return Guarded([&] {
        CheckEntity(entity);
        ENTITY* root = RootOf(entity);
        const TopoDS_Shape& shape = Data(entity).shape;
        // The whole shape is sound only when every part below it is, as the checker answers it part by
        // part on the way down: the parts are looked at one by one only to name the faulty ones. Asked
        // part by part first, a sound body would be walked twice, each edge once for every face it bounds.
        const auto sound = [&] {
            if (file)
                std::fprintf(file, "0 faults found\n");
        };
        if (ShapeIsSound(shape))
            return sound();
        BRepCheck_Analyzer analyzer(shape);
        if (analyzer.IsValid())
            return sound();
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
