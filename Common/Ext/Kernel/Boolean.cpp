// Booleans: the blank keeps its handles through the engine's history, the tool's handles move into the
// blank, and the tool is used up. A failure leaves both bodies as they were.
#include "Kernel/KernelPrivate.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_Report.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <sstream>

namespace {

// Lets the user's interrupt checker stop the engine; the raised error is kept and raised again after.
class InterruptProgress : public Message_ProgressIndicator {
public:
    Standard_Boolean UserBreak() override {
        if (interrupted_)
            return Standard_True;
        try {
            PollInterrupt();
        } catch (const acis_exception& e) {
            interrupted_ = true;
            error_ = e;
        }
        return interrupted_;
    }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
    void RaiseIfInterrupted() const {
        if (interrupted_)
            throw error_;
    }

private:
    bool interrupted_ = false;
    acis_exception error_{0, nullptr};
};

enum class BoolOp { Unite, Subtract, Intersect };

// Gives each handle of the root the sub-shape at the same place in `shape` (the same structure).
void Reshape(ENTITY* root, const TopoDS_Shape& shape) {
    static const TopAbs_ShapeEnum kinds[] = {TopAbs_SOLID, TopAbs_SHELL,  TopAbs_FACE, TopAbs_WIRE,
                                             TopAbs_EDGE,  TopAbs_VERTEX, TopAbs_WIRE};
    Topology& topo = *Data(root).topology;
    for (HandleKind k : {kLump, kShell, kFace, kEdge, kVertex}) {
        TopTools_IndexedMapOfShape map;
        TopExp::MapShapes(shape, kinds[k], map);
        std::vector<ENTITY*>& list = topo.lists[k];
        for (size_t i = 0; i < list.size() && static_cast<int>(i) < map.Extent(); ++i)
            Data(list[i]).shape = k == kEdge ? map(static_cast<int>(i) + 1).Oriented(TopAbs_FORWARD)
                                             : map(static_cast<int>(i) + 1);
    }
    Data(root).shape = shape;
}

outcome Boolean(BoolOp op, BODY* tool, BODY* blank) {
    TopoDS_Shape toolShape;
    bool reshaped = false;
    outcome result = Guarded([&] {
        CheckBody(tool);
        CheckBody(blank);
        if (tool == blank)
            Fail(KERN_WRONG_TYPE, "a body cannot be combined with itself", tool);
        toolShape = Data(tool).shape;
        // The tool is brought into the blank's placement.
        SPAtransf relative = BodyTransf(tool) * BodyTransf(blank).inverse();
        TopoDS_Shape b = toolShape;
        if (!relative.identity()) {
            b = BRepBuilderAPI_Transform(toolShape, ToTrsf(relative), Standard_True).Shape();
            Reshape(tool, b);
            reshaped = true;
        }
        TopTools_ListOfShape args, tools;
        args.Append(Data(blank).shape);
        tools.Append(b);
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
        algo->SetToFillHistory(Standard_True);
        Handle(InterruptProgress) progress = new InterruptProgress;
        algo->Build(progress->Start());
        progress->RaiseIfInterrupted();
        if (algo->HasErrors() || !algo->IsDone()) {
            std::ostringstream why;
            algo->DumpErrors(why);
            Fail(KERN_BOOLEAN_FAILED, why.str().c_str(), blank);
        }
        Commit(blank, algo->Shape(), algo->History(), {tool});
    });
    if (!result.ok() && reshaped)
        Reshape(tool, toolShape);
    return result;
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
