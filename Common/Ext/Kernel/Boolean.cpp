// Booleans: the blank keeps its handles through the engine's history, the tool's handles move into the
// blank, and the tool is used up. A failure leaves both bodies as they were.
#include "Kernel/KernelPrivate.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <TopExp_Explorer.hxx>

#include <sstream>

void CheckBooleanSize(BODY* blank, BODY* tool);
void SubtractSheet(BODY* tool, BODY* blank);

namespace {

enum class BoolOp { Unite, Subtract, Intersect };

bool HasFaces(const TopoDS_Shape& shape) {
    return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_FACE).More();
}

bool IsOneSidedSheet(BODY* body);

outcome Boolean(BoolOp op, BODY* tool, BODY* blank) {
    return Guarded([&] {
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
        // A sheet of one-sided faces takes away the side it faces.
        if (op == BoolOp::Subtract && IsOneSidedSheet(tool)) {
            SubtractSheet(tool, blank);
            return;
        }
        PlacementAlign aligned(tool, blank);
        TopTools_ListOfShape args, tools;
        args.Append(Data(blank).shape);
        tools.Append(aligned.Shape());
        std::unique_ptr<BRepAlgoAPI_BooleanOperation> algo;
        if (op == BoolOp::Unite)
            algo = std::make_unique<BRepAlgoAPI_Fuse>();
        else if (op == BoolOp::Subtract)
            algo = std::make_unique<BRepAlgoAPI_Cut>();
        else
            algo = std::make_unique<BRepAlgoAPI_Common>();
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
        aligned.Keep();
        Commit(blank, algo->Shape(), algo->History(), {tool});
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

outcome api_unite(BODY* tool, BODY* blank) {
    return Boolean(BoolOp::Unite, tool, blank);
}
outcome api_subtract(BODY* tool, BODY* blank) {
    return Boolean(BoolOp::Subtract, tool, blank);
}
outcome api_intersect(BODY* tool, BODY* blank) {
    return Boolean(BoolOp::Intersect, tool, blank);
}
