// Cutting bodies apart and putting them together: slices, separation into pieces, closing shells into
// solids and the subtraction of a one-sided sheet.
#include "Kernel/Separate.h"

#include "Kernel/KernelPrivate.h"
#include "Kernel/SplitterRun.h"

#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

#include <memory>
#include <sstream>

void KeepSliceIntersection(std::unique_ptr<BOPAlgo_PaveFiller> filler, ENTITY* a, ENTITY* b,
                           const TopoDS_Shape& alignedA);

// The solids of a shape, then the shells that bound none of them: the pieces a body separates into and
// the cells it is given.
std::vector<TopoDS_Shape> Pieces(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> pieces;
    TopTools_IndexedMapOfShape inSolids;
    for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) {
        pieces.push_back(ex.Current());
        TopExp::MapShapes(ex.Current(), TopAbs_SHELL, inSolids);
    }
    for (TopExp_Explorer ex(shape, TopAbs_SHELL); ex.More(); ex.Next())
        if (!inSolids.Contains(ex.Current()))
            pieces.push_back(ex.Current());
    return pieces;
}

namespace {

// Each piece after the first becomes a new body of a copy of that piece alone, whose handles take copies
// of the data of the handles they were made from, and the body's own attributes and placement; the body
// keeps the first piece. Only the piece is copied, not the whole body once for every piece.
void SplitOffPieces(BODY* body, const std::vector<TopoDS_Shape>& pieces, std::vector<BODY*>& made) {
    // Which piece each sub-shape lies in.
    NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> pieceOf;
    for (size_t p = 1; p < pieces.size(); ++p) {
        TopTools_IndexedMapOfShape subs;
        TopExp::MapShapes(pieces[p], subs);
        for (int i = 1; i <= subs.Extent(); ++i)
            pieceOf.Bind(subs(i), static_cast<int>(p));
    }
    // The handles of each piece, kind by kind, in their order in the body.
    struct PieceHandles {
        std::vector<std::pair<int, ENTITY*>> handles;
        std::vector<ENTITY*> coedges;
    };
    std::vector<PieceHandles> handles(pieces.size());
    const Topology& topology = *Data(body).topology;
    for (int k = 0; k < kKindCount; ++k)
        for (ENTITY* h : topology.lists[k]) {
            if (!h || h == body)
                continue;
            const ENTITY* located = k == kCoedge ? Data(h).coedge_edge : h;
            const int* p = located ? pieceOf.Seek(Data(located).shape) : nullptr;
            if (!p)
                continue;
            if (k == kCoedge)
                handles[size_t(*p)].coedges.push_back(h);
            else
                handles[size_t(*p)].handles.emplace_back(k, h);
        }
    for (size_t p = 1; p < pieces.size(); ++p) {
        BRepBuilderAPI_Copy engine(pieces[p], Standard_True, Standard_False);
        BODY* copy = NewBody(engine.Shape());
        for (const auto& [kind, from] : handles[p].handles) {
            TopoDS_Shape copied;
            try {
                copied = engine.ModifiedShape(Data(from).shape);
            } catch (const Standard_Failure&) {
                continue; // a sub-shape the copy did not meet keeps no handle data
            }
            if (ENTITY* to = HandleOf(copy, copied, HandleKind(kind)))
                CopyOneHandleData(from, to);
        }
        // Coedges have no map of their own: the piece's coedges come in the same order in the copy, as
        // both are met walking the same structure; a count that differs leaves them out.
        const std::vector<ENTITY*>& coedges = Data(copy).topology->lists[kCoedge];
        if (coedges.size() == handles[p].coedges.size())
            for (size_t i = 0; i < coedges.size(); ++i)
                CopyOneHandleData(handles[p].coedges[i], coedges[i]);
        for (ATTRIB* at = body->attrib(); at; at = at->next())
            if (ATTRIB* attribute = at->make_copy())
                attribute->move(copy);
        if (Data(body).transform)
            SetPlacement(copy, &Data(body).transform->transform());
        made.push_back(copy);
    }
    Commit(body, pieces[0], nullptr);
}

double gBooleanSizeLimit = 0;

// True when the piece's centre of volume lies on the side the nearest face of the sheet faces.
bool InFrontOfSheet(const TopoDS_Shape& piece, const TopoDS_Shape& sheet) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(piece, props);
    const gp_Pnt centre = props.CentreOfMass();
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(centre).Vertex(), sheet);
    if (!distance.IsDone() || distance.NbSolution() == 0)
        return false;
    for (int i = 1; i <= distance.NbSolution(); ++i) {
        if (distance.SupportTypeShape2(i) != BRepExtrema_IsInFace)
            continue;
        double u = 0, v = 0;
        distance.ParOnFaceS2(i, u, v);
        BRepGProp_Face face(TopoDS::Face(distance.SupportOnShape2(i)));
        gp_Pnt at;
        gp_Vec normal;
        face.Normal(u, v, at, normal);
        return gp_Vec(at, centre).Dot(normal) > 0;
    }
    // The nearest point is on an edge or a vertex of the sheet: judged by the faces that meet there.
    const gp_Pnt foot = distance.PointOnShape2(1);
    for (TopExp_Explorer ex(sheet, TopAbs_FACE); ex.More(); ex.Next()) {
        BRepExtrema_DistShapeShape onFace(BRepBuilderAPI_MakeVertex(foot).Vertex(), ex.Current());
        if (!onFace.IsDone() || onFace.NbSolution() == 0 || onFace.Value() > 1e-6)
            continue;
        if (onFace.SupportTypeShape2(1) != BRepExtrema_IsInFace)
            continue;
        double u = 0, v = 0;
        onFace.ParOnFaceS2(1, u, v);
        BRepGProp_Face face(TopoDS::Face(ex.Current()));
        gp_Pnt at;
        gp_Vec normal;
        face.Normal(u, v, at, normal);
        return gp_Vec(at, centre).Dot(normal) > 0;
    }
    return false;
}

} // namespace

void set_boolean_size_limit(double size) {
    gBooleanSizeLimit = size > 0 ? size : 0;
}

// Called by every boolean before the engine runs.
void CheckBooleanSize(BODY* blank, BODY* tool) {
    if (gBooleanSizeLimit <= 0)
        return;
    for (BODY* body : {blank, tool})
        if (BoxSize(PlacedShape(body)) > gBooleanSizeLimit)
            Fail(KERN_BOOLEAN_FAILED, "the bodies are larger than the boolean's test limit", blank);
}

// A sheet whose faces are one-sided cuts the blank and takes away what lies in front of it (the side its
// faces face). Runs inside the boolean's guard; the tool is used up.
void SubtractSheet(BODY* tool, BODY* blank) {
    PlacementAlign aligned(tool, blank);
    BRepAlgoAPI_Splitter split;
    TopTools_ListOfShape tools;
    tools.Append(aligned.Shape());
    RunSplitter(split, Data(blank).shape, tools, blank);
    BRep_Builder builder;
    TopoDS_Compound kept;
    builder.MakeCompound(kept);
    int count = 0;
    TopoDS_Shape single;
    for (const TopoDS_Shape& piece : Pieces(split.Shape()))
        if (!InFrontOfSheet(piece, aligned.Shape())) {
            builder.Add(kept, piece);
            single = piece;
            ++count;
        }
    aligned.Keep();
    Commit(blank, count == 1 ? single : TopoDS_Shape(kept), split.History(), {tool});
}

// The section of a body with faces by a plane, as a new wire body; used by api_planar_slice.
BODY* PlanarSectionOfFaces(BODY* body, const SPAposition& root, const SPAunit_vector& normal) {
    BRepAlgoAPI_Section section(PlacedShape(body), gp_Pln(Pnt(root), gp_Dir(Vec(normal))), Standard_False);
    section.SetRunParallel(Standard_False);
    section.Build();
    if (section.HasErrors() || !section.IsDone())
        Fail(KERN_BOOLEAN_FAILED, "the plane's section could not be made", body);
    return NewBody(section.Shape());
}

outcome api_slice(BODY* a, BODY* b, const SPAunit_vector*, BODY*& graph) {
    graph = nullptr;
    return Guarded([&] {
        CheckBody(a);
        CheckBody(b);
        // The two are cut in b's space and the graph given b's placement: the same section, and the
        // shapes a boolean with b as its blank works on.
        const TopoDS_Shape shapeA = AlignedShape(a, b);
        const TopoDS_Shape shapeB = Data(b).shape;
        // The intersection is run as a boolean runs it, so that a boolean of the same two shapes next
        // (the touch test before an intersection) can build on it instead of intersecting again.
        auto filler = std::make_unique<BOPAlgo_PaveFiller>();
        TopTools_ListOfShape args;
        args.Append(shapeA);
        args.Append(shapeB);
        filler->SetArguments(args);
        filler->SetRunParallel(Standard_False);
        if (SPAresabs > 1e-6)
            filler->SetFuzzyValue(SPAresabs);
        Handle(InterruptProgress) progress = new InterruptProgress;
        filler->Perform(progress->Start());
        progress->RaiseIfInterrupted();
        BRepAlgoAPI_Section section(shapeA, shapeB, *filler, Standard_False);
        if (!filler->HasErrors())
            section.Build();
        if (filler->HasErrors() || section.HasErrors() || !section.IsDone()) {
            std::ostringstream why;
            if (filler->HasErrors())
                filler->DumpErrors(why);
            else
                section.DumpErrors(why);
            Fail(KERN_BOOLEAN_FAILED, why.str().c_str(), a);
        }
        graph = NewBody(section.Shape());
        const SPAtransf placement = BodyTransf(b);
        if (!placement.identity())
            SetPlacement(graph, &placement);
        KeepSliceIntersection(std::move(filler), a, b, shapeA);
    });
}

outcome api_separate_body(BODY* body, int& count, BODY**& bodies) {
    count = 0;
    bodies = nullptr;
    return Guarded([&] {
        CheckBody(body);
        const std::vector<TopoDS_Shape> pieces = Pieces(Data(body).shape);
        std::vector<BODY*> made{body};
        if (pieces.size() > 1)
            SplitOffPieces(body, pieces, made);
        count = static_cast<int>(made.size());
        bodies = new BODY*[made.size()];
        for (size_t i = 0; i < made.size(); ++i)
            bodies[i] = made[i];
    });
}

outcome api_enclose_void(FACE* face, logical, void*) {
    return Guarded([&] {
        CheckEntity(face);
        if (!is_FACE(face))
            Fail(KERN_WRONG_TYPE, "a face is needed", face);
        ENTITY* root = RootOf(face);
        CheckBody(root);
        const TopoDS_Shape& shape = Data(root).shape;
        const TopoDS_Shape& target = Data(face).shape;
        for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next())
            for (TopExp_Explorer f(ex.Current(), TopAbs_FACE); f.More(); f.Next())
                if (f.Current().IsSame(target))
                    return;
        for (TopExp_Explorer ex(shape, TopAbs_SHELL); ex.More(); ex.Next()) {
            bool holds = false;
            for (TopExp_Explorer f(ex.Current(), TopAbs_FACE); f.More() && !holds; f.Next())
                holds = f.Current().IsSame(target);
            if (!holds)
                continue;
            if (!BRep_Tool::IsClosed(ex.Current()))
                Fail(KERN_STITCH_FAILED, "the shell is not closed", face);
            BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(ex.Current()));
            if (!solid.IsDone())
                Fail(KERN_STITCH_FAILED, "the shell could not enclose a solid", face);
            TopoDS_Solid made = solid.Solid();
            BRepLib::OrientClosedSolid(made);
            // The other pieces of the body stay beside the new solid.
            BRep_Builder builder;
            TopoDS_Compound all;
            builder.MakeCompound(all);
            int others = 0;
            for (const TopoDS_Shape& piece : Pieces(shape))
                if (!piece.IsSame(ex.Current())) {
                    builder.Add(all, piece);
                    ++others;
                }
            builder.Add(all, made);
            Commit(root, others == 0 ? TopoDS_Shape(made) : TopoDS_Shape(all), nullptr);
            return;
        }
        Fail(KERN_STITCH_FAILED, "the face lies in no shell", face);
    });
}

void RunSplitter(BRepAlgoAPI_Splitter& split, const TopoDS_Shape& argument, const TopTools_ListOfShape& tools,
                 ENTITY* named) {
    TopTools_ListOfShape args;
    args.Append(argument);
    split.SetArguments(args);
    split.SetTools(tools);
    split.SetRunParallel(Standard_False);
    if (SPAresabs > 1e-6)
        split.SetFuzzyValue(SPAresabs);
    split.SetToFillHistory(Standard_True);
    Handle(InterruptProgress) progress = new InterruptProgress;
    split.Build(progress->Start());
    progress->RaiseIfInterrupted();
    if (split.HasErrors() || !split.IsDone()) {
        std::ostringstream why;
        split.DumpErrors(why);
        Fail(KERN_BOOLEAN_FAILED, why.str().c_str(), named);
    }
}
