// Covers of loose planar edges, the loops of the regions they enclose, and planar disks.
#include "Kernel/KernelPrivate.h"

#include <BOPAlgo_Tools.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Copies of the edges of the list's entities (bare edges, edges of bodies, whole wire bodies), placed in
// model space, so that the work below never touches the caller's shapes.
TopoDS_Compound PlacedEdges(const ENTITY_LIST& entities) {
    BRep_Builder builder;
    TopoDS_Compound edges;
    builder.MakeCompound(edges);
    int count = 0;
    for (int i = 0; i < entities.count(); ++i) {
        ENTITY* e = entities[i];
        CheckEntity(e);
        ENTITY* root = RootOf(e);
        TopoDS_Shape shape = Data(e).shape;
        if (root != e && Data(root).transform)
            shape = BRepBuilderAPI_Transform(shape, ToTrsf(BodyTransf(root)), Standard_True).Shape();
        else if (root == e)
            shape = PlacedShape(e);
        for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next(), ++count)
            builder.Add(edges, ex.Current());
    }
    if (count == 0)
        Fail(KERN_EMPTY_LIST, "there are no edges to cover");
    BRepBuilderAPI_Copy copy(edges, Standard_True, Standard_False);
    return TopoDS::Compound(copy.Shape());
}

// The planar regions bounded by the edges: crossing edges split each other, a loop inside another makes a
// hole in the region around it. False when the edges enclose nothing or do not lie in one plane.
bool Regions(const TopoDS_Shape& edges, TopoDS_Shape& faces) {
    TopoDS_Shape wires;
    if (BOPAlgo_Tools::EdgesToWires(edges, wires, Standard_False) != 0)
        return false;
    if (!BOPAlgo_Tools::WiresToFaces(wires, faces))
        return false;
    return TopExp_Explorer(faces, TopAbs_FACE).More();
}

// A key of a wire by its edges, whichever face it came from.
std::set<const void*> WireKey(const TopoDS_Shape& wire) {
    std::set<const void*> key;
    for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next())
        key.insert(ex.Current().TShape().get());
    return key;
}

} // namespace

outcome api_cover_planar_edges(const ENTITY_LIST& edges, BODY*& body, ENTITY_LIST& faces, logical) {
    return Guarded([&] {
        TopoDS_Shape regions;
        if (!Regions(PlacedEdges(edges), regions))
            Fail(KERN_COVER_FAILED, "the edges enclose no planar region");
        BODY* made = NewBody(regions);
        for (TopExp_Explorer ex(regions, TopAbs_FACE); ex.More(); ex.Next())
            faces.add(HandleOf(made, ex.Current(), kFace));
        body = made;
    });
}

outcome api_heal_edges_to_regions(const ENTITY_LIST& entities, double, double heal_tol, BODY*& body, logical,
                                  FILE*) {
    return Guarded([&] {
        if (!std::isfinite(heal_tol) || heal_tol < 0)
            Fail(KERN_BAD_SIZE, "healing tolerance");
        TopoDS_Compound edges = PlacedEdges(entities);
        // Ends closer than the healing tolerance are taken as one point by the splitting that follows.
        BRep_Builder builder;
        TopTools_IndexedMapOfShape vertices;
        TopExp::MapShapes(edges, TopAbs_VERTEX, vertices);
        for (int i = 1; i <= vertices.Extent(); ++i) {
            const TopoDS_Vertex& v = TopoDS::Vertex(vertices(i));
            if (BRep_Tool::Tolerance(v) < heal_tol / 2)
                builder.UpdateVertex(v, heal_tol / 2);
        }
        TopoDS_Compound loops;
        builder.MakeCompound(loops);
        TopoDS_Shape regions;
        if (Regions(edges, regions)) {
            // Each loop once, though it bounds the regions on both its sides.
            std::set<std::set<const void*>> seen;
            for (TopExp_Explorer f(regions, TopAbs_FACE); f.More(); f.Next())
                for (TopExp_Explorer w(f.Current(), TopAbs_WIRE); w.More(); w.Next())
                    if (seen.insert(WireKey(w.Current())).second)
                        builder.Add(loops, w.Current().Oriented(TopAbs_FORWARD));
        } else {
            // No region: the healed chains themselves, so that joined open outlines still come back whole.
            TopoDS_Shape wires;
            if (BOPAlgo_Tools::EdgesToWires(edges, wires, Standard_False) != 0)
                Fail(KERN_FAILED, "the edges cannot be joined");
            for (TopExp_Explorer w(wires, TopAbs_WIRE); w.More(); w.Next())
                builder.Add(loops, w.Current());
        }
        if (!TopExp_Explorer(loops, TopAbs_EDGE).More())
            Fail(KERN_FAILED, "the edges cannot be joined");
        body = NewBody(loops);
    });
}

outcome api_make_planar_disk(const SPAposition& centre, const SPAunit_vector& normal, double radius,
                             FACE*& face, int) {
    return Guarded([&] {
        CheckFinite(centre, "centre");
        CheckFinite(normal, "normal");
        if (normal.len() < 0.5)
            Fail(KERN_ZERO_VECTOR, "the disk has no normal");
        if (!std::isfinite(radius) || radius <= SPAresabs || radius > 1e9)
            Fail(KERN_BAD_SIZE, "disk radius");
        const gp_Ax3 frame(Pnt(centre), gp_Dir(Vec(normal)));
        const TopoDS_Edge rim = BRepBuilderAPI_MakeEdge(gp_Circ(frame.Ax2(), radius)).Edge();
        BRepBuilderAPI_MakeFace make(gp_Pln(frame), BRepBuilderAPI_MakeWire(rim).Wire(), Standard_True);
        if (!make.IsDone())
            Fail(KERN_FAILED, "no disk");
        FACE* made = new FACE;
        Data(made).topology = NewTopology();
        NoteCreated(made);
        Commit(made, make.Face(), nullptr);
        face = made;
    });
}
