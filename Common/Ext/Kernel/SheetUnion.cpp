// The union of a sheet of one-sided faces with a solid: the sheet bounds material on the side behind its
// faces, so the regions it closes against the solid join the solid (a cap on a face makes a boss).
#include "Kernel/KernelPrivate.h"

#include <BOPAlgo_MakerVolume.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <sstream>
#include <vector>

bool UniteSheetWithSolid(BODY* tool, BODY* blank);
bool UnitesAsSheetWithSolid(BODY* tool, BODY* blank);

namespace {

bool UnionHasSolid(const TopoDS_Shape& s) {
    return TopExp_Explorer(s, TopAbs_SOLID).More();
}

bool UnionSheetOneSided(BODY* body) {
    if (UnionHasSolid(Data(body).shape) || Data(body).topology->lists[kFace].empty())
        return false;
    for (ENTITY* face : Data(body).topology->lists[kFace])
        if (Data(face).sides != SINGLE_SIDED)
            return false;
    return true;
}

// Where each face the volumes are built of came from: a face of the input as it lies there, and whether
// that input is the sheet.
struct UnionOrigin {
    TopoDS_Shape face;
    bool sheet = false;
};

} // namespace

// Runs inside the boolean's guard when one body is a solid and the other a sheet of one-sided faces:
// false (nothing done) for any other pair. The result goes into the blank; the tool is used up.
bool UnitesAsSheetWithSolid(BODY* tool, BODY* blank) {
    return (UnionSheetOneSided(tool) && UnionHasSolid(Data(blank).shape)) ||
           (UnionSheetOneSided(blank) && UnionHasSolid(Data(tool).shape));
}

bool UniteSheetWithSolid(BODY* tool, BODY* blank) {
    const bool sheetIsTool = UnionSheetOneSided(tool) && UnionHasSolid(Data(blank).shape);
    const bool sheetIsBlank = UnionSheetOneSided(blank) && UnionHasSolid(Data(tool).shape);
    if (!sheetIsTool && !sheetIsBlank)
        return false;
    PlacementAlign aligned(tool, blank);
    const TopoDS_Shape& blankShape = Data(blank).shape;
    const TopoDS_Shape& toolShape = aligned.Shape();
    BOPAlgo_MakerVolume volumes;
    TopTools_ListOfShape args;
    args.Append(blankShape);
    args.Append(toolShape);
    volumes.SetArguments(args);
    volumes.SetIntersect(Standard_True);
    // The sheet's parts inside the solid are no faces of the union.
    volumes.SetAvoidInternalShapes(Standard_True);
    volumes.SetRunParallel(Standard_False);
    if (SPAresabs > 1e-6)
        volumes.SetFuzzyValue(SPAresabs);
    Handle(InterruptProgress) progress = new InterruptProgress;
    volumes.Perform(progress->Start());
    progress->RaiseIfInterrupted();
    if (volumes.HasErrors()) {
        std::ostringstream why;
        volumes.DumpErrors(why);
        Fail(KERN_BOOLEAN_FAILED, why.str().c_str(), blank);
    }
    // Each piece the volumes are bounded by, with the input face it was cut from.
    std::vector<UnionOrigin> origins;
    TopTools_IndexedMapOfShape pieces;
    for (const TopoDS_Shape* input : {&blankShape, &toolShape}) {
        const bool sheet = input == &blankShape ? sheetIsBlank : sheetIsTool;
        for (TopExp_Explorer f(*input, TopAbs_FACE); f.More(); f.Next()) {
            TopTools_ListOfShape images = volumes.Modified(f.Current());
            if (images.IsEmpty() && !volumes.IsDeleted(f.Current()))
                images.Append(f.Current());
            for (TopTools_ListOfShape::Iterator it(images); it.More(); it.Next())
                if (pieces.Add(it.Value()) > static_cast<int>(origins.size()))
                    origins.push_back({f.Current(), sheet});
        }
    }
    // A volume lies behind a face that bounds it as the face lies in its input (a piece shares its
    // input face's surface, so the orientations tell): inside the solid, or behind the sheet.
    TopTools_ListOfShape kept;
    bool closed = false;
    for (TopExp_Explorer v(volumes.Shape(), TopAbs_SOLID); v.More(); v.Next()) {
        bool inside = false, behind = false;
        for (TopExp_Explorer f(v.Current(), TopAbs_FACE); f.More(); f.Next()) {
            const int i = pieces.FindIndex(f.Current());
            if (i == 0 || f.Current().Orientation() != origins[i - 1].face.Orientation())
                continue;
            (origins[i - 1].sheet ? behind : inside) = true;
        }
        if (inside || behind)
            kept.Append(v.Current());
        closed = closed || (behind && !inside);
    }
    if (!closed)
        Fail(KERN_BOOLEAN_FAILED, "the sheet closes no region against the solid", blank);
    Handle(BRepTools_History) history = volumes.History();
    TopoDS_Shape result = kept.First();
    if (kept.Extent() > 1) {
        TopTools_ListOfShape first, rest;
        first.Append(kept.First());
        for (TopTools_ListOfShape::Iterator it(kept); it.More(); it.Next())
            if (!it.Value().IsSame(kept.First()))
                rest.Append(it.Value());
        BRepAlgoAPI_Fuse join;
        join.SetArguments(first);
        join.SetTools(rest);
        join.SetRunParallel(Standard_False);
        join.SetToFillHistory(Standard_True);
        join.Build(progress->Start());
        progress->RaiseIfInterrupted();
        if (join.HasErrors() || !join.IsDone())
            Fail(KERN_BOOLEAN_FAILED, "the regions the sheet closes cannot be joined to the solid", blank);
        history->Merge(join.History());
        result = join.Shape();
    }
    aligned.Keep();
    Commit(blank, result, history, {tool});
    return true;
}
