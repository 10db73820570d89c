// Booleans: the blank keeps its handles through the engine's history, the tool's handles move into the
// blank, and the tool is used up. A failure leaves both bodies as they were.
#include "Kernel/KernelPrivate.h"

#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

void CheckBooleanSize(BODY* blank, BODY* tool);
void SubtractSheet(BODY* tool, BODY* blank);
bool UniteSheetWithSolid(BODY* tool, BODY* blank);
bool UnitesAsSheetWithSolid(BODY* tool, BODY* blank);
void KeepSliceIntersection(std::unique_ptr<BOPAlgo_PaveFiller> filler, ENTITY* a, ENTITY* b,
                           const TopoDS_Shape& alignedA);

namespace {

// The intersection of the last slice, kept until the next boolean: when that boolean is of the same two
// shapes at the same resolution it builds on it instead of intersecting them again.
struct SliceIntersection {
    std::unique_ptr<BOPAlgo_PaveFiller> filler;
    TopoDS_Shape a, b;
    // The first body's own shape and the placement that took it into the second's space (giving `a`).
    TopoDS_Shape ownA;
    SPAtransf relative;
    double resolution = 0;
};

SliceIntersection& LastSlice() {
    static SliceIntersection last;
    return last;
}

// Takes the kept intersection out, so that nothing stays kept past one boolean.
SliceIntersection TakeSliceIntersection() {
    SliceIntersection last = std::move(LastSlice());
    LastSlice() = SliceIntersection();
    return last;
}

// True when the kept intersection is of these two shapes (in either order) at the current resolution.
bool Fits(const SliceIntersection& last, const TopoDS_Shape& x, const TopoDS_Shape& y) {
    return last.filler && last.resolution == SPAresabs &&
           ((last.a.IsEqual(x) && last.b.IsEqual(y)) || (last.a.IsEqual(y) && last.b.IsEqual(x)));
}

// The tool's shape as the kept slice already brought it into the blank's space, when the slice was of
// these two bodies as they are now; null otherwise.
const TopoDS_Shape* SlicedTool(const SliceIntersection& last, ENTITY* tool, const ENTITY* blank) {
    if (!last.filler || !last.ownA.IsEqual(Data(tool).shape) || !last.b.IsEqual(Data(blank).shape) ||
        !(RelativePlacement(tool, blank) * last.relative.inverse()).identity())
        return nullptr;
    return &last.a;
}

enum class BoolOp { Unite, Subtract, Intersect };

bool IsOneSidedSheet(BODY* body);

// The engine's boolean of the arguments with the tools, built on the kept intersection when there is one,
// done with history; its failure is raised naming the blank.
std::unique_ptr<BRepAlgoAPI_BooleanOperation> RunEngine(BoolOp op, BOPAlgo_PaveFiller* sliced,
                                                        const TopTools_ListOfShape& args,
                                                        const TopTools_ListOfShape& tools, BODY* blank) {
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algo;
    if (op == BoolOp::Unite)
        algo = sliced ? std::make_unique<BRepAlgoAPI_Fuse>(*sliced) : std::make_unique<BRepAlgoAPI_Fuse>();
    else if (op == BoolOp::Subtract)
        algo = sliced ? std::make_unique<BRepAlgoAPI_Cut>(*sliced) : std::make_unique<BRepAlgoAPI_Cut>();
    else
        algo =
            sliced ? std::make_unique<BRepAlgoAPI_Common>(*sliced) : std::make_unique<BRepAlgoAPI_Common>();
    algo->SetArguments(args);
    algo->SetTools(tools);
    algo->SetRunParallel(Standard_False);
    // A caller that loosened the resolution for a retry gets a fuzzier boolean.
    if (SPAresabs > 1e-6)
        algo->SetFuzzyValue(SPAresabs);
    algo->SetToFillHistory(Standard_True);
    Handle(InterruptProgress) progress = new InterruptProgress;
    algo->Build(progress->Start());
    progress->RaiseIfInterrupted();
    if (algo->HasErrors() || !algo->IsDone()) {
        std::ostringstream why;
        algo->DumpErrors(why);
        Fail(KERN_BOOLEAN_FAILED, why.str().c_str(), blank);
    }
    return algo;
}

outcome Boolean(BoolOp op, BODY* tool, BODY* blank) {
    return Guarded([&] {
        const SliceIntersection last = TakeSliceIntersection();
        CheckBody(tool);
        CheckBody(blank);
        if (tool == blank)
            Fail(KERN_WRONG_TYPE, "a body cannot be combined with itself", tool);
        // The engine takes an empty argument as nothing to do and calls it a success; a boolean that
        // was asked to combine two bodies and could not is a failure to the caller.
        for (BODY* body : {tool, blank})
            if (!HasFaces(Data(body).shape))
                Fail(KERN_EMPTY_BODY, nullptr, body);
        CheckBooleanSize(blank, tool);
        // A sheet of one-sided faces takes away the side it faces, and adds what it closes behind it.
        if (op == BoolOp::Subtract && IsOneSidedSheet(tool)) {
            SubtractSheet(tool, blank);
            return;
        }
        if (op == BoolOp::Unite && UniteSheetWithSolid(tool, blank))
            return;
        PlacementAlign aligned(tool, blank, SlicedTool(last, tool, blank));
        TopTools_ListOfShape args, tools;
        args.Append(Data(blank).shape);
        tools.Append(aligned.Shape());
        // A kept intersection of other shapes (or of the tool before it was moved into the blank's space)
        // is no use.
        BOPAlgo_PaveFiller* sliced =
            Fits(last, Data(blank).shape, aligned.Shape()) ? last.filler.get() : nullptr;
        const std::unique_ptr<BRepAlgoAPI_BooleanOperation> algo = RunEngine(op, sliced, args, tools, blank);
        aligned.Keep();
        Commit(blank, algo->Shape(), algo->History(), {tool});
    });
}

// The boolean of the blank with every tool in one run of the engine. The blank keeps its handles and the
// tools' handles move into it in the tools' order, as through one boolean of each in turn.
outcome BooleanOfMany(BoolOp op, int count, BODY* const tools[], BODY* blank) {
    if (count == 1 && tools)
        return Boolean(op, tools[0], blank);
    return Guarded([&] {
        // Nothing is kept past one boolean, and a slice of two bodies is no start for many.
        TakeSliceIntersection();
        if (count < 1 || !tools)
            Fail(KERN_EMPTY_LIST);
        CheckBody(blank);
        if (!HasFaces(Data(blank).shape))
            Fail(KERN_EMPTY_BODY, nullptr, blank);
        for (int i = 0; i < count; ++i) {
            CheckBody(tools[i]);
            if (tools[i] == blank)
                Fail(KERN_WRONG_TYPE, "a body cannot be combined with itself", tools[i]);
            if (std::find(tools, tools + i, tools[i]) != tools + i)
                Fail(KERN_WRONG_TYPE, "a tool is listed twice", tools[i]);
            if (!HasFaces(Data(tools[i]).shape))
                Fail(KERN_EMPTY_BODY, nullptr, tools[i]);
            CheckBooleanSize(blank, tools[i]);
            // A one-sided sheet is a boolean of its own kind: refused here before anything changes.
            if ((op == BoolOp::Subtract && IsOneSidedSheet(tools[i])) ||
                (op == BoolOp::Unite && UnitesAsSheetWithSolid(tools[i], blank)))
                Fail(KERN_NOT_AVAILABLE, "a one-sided sheet is combined on its own", tools[i]);
        }
        std::vector<std::unique_ptr<PlacementAlign>> aligned;
        TopTools_ListOfShape args, shapes;
        args.Append(Data(blank).shape);
        for (int i = 0; i < count; ++i) {
            aligned.push_back(std::make_unique<PlacementAlign>(tools[i], blank));
            shapes.Append(aligned.back()->Shape());
        }
        const std::unique_ptr<BRepAlgoAPI_BooleanOperation> algo =
            RunEngine(op, nullptr, args, shapes, blank);
        for (const std::unique_ptr<PlacementAlign>& a : aligned)
            a->Keep();
        Commit(blank, algo->Shape(), algo->History(), std::vector<ENTITY*>(tools, tools + count));
    });
}

bool IsOneSidedSheet(BODY* body) {
    if (TopExp_Explorer(Data(body).shape, TopAbs_SOLID).More())
        return false;
    for (ENTITY* face : Data(body).topology->lists[kFace])
        if (Data(face).sides != SINGLE_SIDED)
            return false;
    return true;
}

} // namespace

void KeepSliceIntersection(std::unique_ptr<BOPAlgo_PaveFiller> filler, ENTITY* a, ENTITY* b,
                           const TopoDS_Shape& alignedA) {
    SliceIntersection& last = LastSlice();
    last.filler = std::move(filler);
    last.a = alignedA;
    last.b = Data(b).shape;
    last.ownA = Data(a).shape;
    last.relative = RelativePlacement(a, b);
    last.resolution = SPAresabs;
}

outcome api_unite(BODY* tool, BODY* blank) {
    return Boolean(BoolOp::Unite, tool, blank);
}
outcome api_subtract(BODY* tool, BODY* blank) {
    return Boolean(BoolOp::Subtract, tool, blank);
}
outcome api_intersect(BODY* tool, BODY* blank) {
    return Boolean(BoolOp::Intersect, tool, blank);
}
outcome api_unite(int count, BODY* const tools[], BODY* blank) {
    return BooleanOfMany(BoolOp::Unite, count, tools, blank);
}
outcome api_subtract(int count, BODY* const tools[], BODY* blank) {
    return BooleanOfMany(BoolOp::Subtract, count, tools, blank);
}
