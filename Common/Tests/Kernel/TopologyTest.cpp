// Topology queries in the fixed order, sheets made from faces, dead handles and empty results.
#include "KernelTestSupport.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_CurveOnSurface.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_ListIteratorOfListOfPointRepresentation.hxx>
#include <BRep_PointRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Takes the query as a function pointer, so one helper serves the `api_get_*` calls that share
// this signature. The list starts empty, so the number belongs to this query alone. A failed query
// is recorded without stopping the test, and the count is still returned.
int Count(outcome (*query)(ENTITY*, ENTITY_LIST&), ENTITY* e) {
    ENTITY_LIST list;
    EXPECT_TRUE(query(e, list).ok());
    return list.count();
}

// The expected numbers come from a cube's topology: 6 faces with 4 edges each give 24 coedges,
// which is also 12 edges times the 2 faces that meet at each.
TEST(KernelTopology, QueriesAroundACuboid) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    ENTITY* face = Faces(box)[0];
    ENTITY* edge = Edges(box)[0];
    ENTITY* vertex = Vertices(box)[0];
    EXPECT_EQ(Count(api_get_edges, face), 4);
    EXPECT_EQ(Count(api_get_vertices, face), 4);
    EXPECT_EQ(Count(api_get_faces, edge), 2);
    EXPECT_EQ(Count(api_get_coedges, edge), 2);
    EXPECT_EQ(Count(api_get_edges, vertex), 3);
    EXPECT_EQ(Count(api_get_faces, vertex), 3);
    EXPECT_EQ(Count(api_get_coedges, box), 24);
    ENTITY* owner = nullptr;
    ASSERT_TRUE(api_get_owner(vertex, owner).ok());
    EXPECT_EQ(owner, box);
    // Identity is asked by depth. Without an argument and at depth 1 a face answers FACE_TYPE; at
    // depth 2 there is no more derived type to name, so the answer is -1.
    EXPECT_EQ(face->identity(), FACE_TYPE);
    EXPECT_EQ(face->identity(1), FACE_TYPE);
    EXPECT_EQ(face->identity(2), -1);
    // The vectors hold handles, so equality demands the same pointers in the same places. Tests
    // that take `Faces(box)[0]` or compare list positions rest on this.
    EXPECT_EQ(Faces(box), Faces(box)); // one fixed order
    api_del_entity(box);
}

SPAposition PositionOf(const gp_Pnt& p) {
    return SPAposition(p.X(), p.Y(), p.Z());
}

// Bounds the distance between the points rather than comparing coordinates for equality, because
// one side may have passed through text in BodyOf and lost its last digits.
bool Same(const SPAposition& a, const SPAposition& b) {
    return (a - b).len() < 1e-9;
}

// A body of the engine's own shape, read as the engine's text that the kernel takes without our header.
BODY* BodyOf(const TopoDS_Shape& shape) {
    std::ostringstream os;
    BRepTools::Write(shape, os);
    const std::string text = os.str();
    // The text goes through a temporary file because the restore call reads from a FILE. The
    // rewind is needed twice over: reading must start at the first byte, and C requires a
    // repositioning between writing and reading on one stream.
    FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    ENTITY_LIST list;
    // The outcome is kept in a flag so that the file is closed on success and on failure alike.
    // The result is null unless exactly one entity was read, hence the callers' check for null; a
    // body that is returned is the caller's to delete.
    const bool read = api_restore_entity_list(file, 1, list).ok();
    std::fclose(file);
    return read && list.count() == 1 ? static_cast<BODY*>(list[0]) : nullptr;
}

// Shared and repeated sub-shapes, a reversed repeat, seams and poles, a free wire that is also a face's loop,
// and a free edge.
TopoDS_Shape MixedShapes() {
    // The three solids stand apart (the box reaches x = 1, the cylinder starts at x = 4, the
    // sphere at y = 5), so sharing arises through the repeated parts added below and not through
    // touching geometry.
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 2, 3).Shape();
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 0, 0), gp::DZ()), 1, 2).Shape();
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(gp_Pnt(0, 6, 0), 1).Shape();
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    // `box.Reversed()` is the same underlying shape with the opposite orientation. The engine's
    // shape maps ignore orientation, so four additions give three distinct solids, in the order
    // cylinder, box, sphere.
    for (const TopoDS_Shape& s : {cylinder, box, box.Reversed(), sphere})
        builder.Add(all, s);
    const TopoDS_Face face = TopoDS::Face(TopExp_Explorer(box, TopAbs_FACE).Current());
    // This wire is still the loop of a box face, but placed directly in the compound it is also
    // reached without passing through a face. It therefore counts once as a loop and once as a
    // free wire.
    builder.Add(all, TopExp_Explorer(face, TopAbs_WIRE).Current());
    // The edge stands outside a wire here, so it adds no coedge: the expected counts below walk
    // loops and free wires alone. It was already met inside the sphere, so it adds no new edge
    // either.
    builder.Add(all, TopExp_Explorer(sphere, TopAbs_EDGE).Current());
    return all;
}

// Compares counts first and then places. The engine's indexed maps number shapes from 1 in the
// order they are first met, while the handle lists start at 0, hence the `i + 1` in the loops
// below.
TEST(KernelTopology, SubShapesComeInTheEngineExplorersOrder) {
    const TopoDS_Shape all = MixedShapes();
    BODY* body = BodyOf(all);
    ASSERT_NE(body, nullptr);
    TopTools_IndexedMapOfShape vertices, edges, faces, shells, solids, wires;
    TopExp::MapShapes(all, TopAbs_VERTEX, vertices);
    TopExp::MapShapes(all, TopAbs_EDGE, edges);
    TopExp::MapShapes(all, TopAbs_FACE, faces);
    TopExp::MapShapes(all, TopAbs_SHELL, shells);
    TopExp::MapShapes(all, TopAbs_SOLID, solids);
    // The third argument makes the explorer skip whatever lies inside a face, which leaves the
    // free wires. For the mixed shapes that is the one wire added on its own.
    for (TopExp_Explorer x(all, TopAbs_WIRE, TopAbs_FACE); x.More(); x.Next())
        wires.Add(x.Current());
    ENTITY_LIST list;
    ASSERT_TRUE(api_get_lumps(body, list).ok());
    EXPECT_EQ(list.count(), solids.Extent());
    list.clear();
    ASSERT_TRUE(api_get_shells(body, list).ok());
    EXPECT_EQ(list.count(), shells.Extent());
    list.clear();
    ASSERT_TRUE(api_get_wires(body, list).ok());
    EXPECT_EQ(list.count(), wires.Extent());
    list.clear();
    ASSERT_TRUE(api_get_loops(body, list).ok());
    // Loops are counted over the map of distinct faces, so the reversed box adds none. The mixed
    // shapes give 3 for the cylinder, 6 for the box and 1 for the sphere, 10 in total.
    int loops = 0;
    for (int i = 1; i <= faces.Extent(); ++i)
        for (TopExp_Explorer x(faces(i), TopAbs_WIRE); x.More(); x.Next())
            ++loops;
    EXPECT_EQ(list.count(), loops);
    EXPECT_EQ(int(Faces(body).size()), faces.Extent());

    const std::vector<ENTITY*> ours = Vertices(body);
    // The sizes are asserted, not just expected, because the loop indexes both sides by the same
    // place.
    ASSERT_EQ(int(ours.size()), vertices.Extent());
    for (int i = 0; i < vertices.Extent(); ++i)
        EXPECT_TRUE(Same(static_cast<VERTEX*>(ours[size_t(i)])->geometry()->coords(),
                         PositionOf(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i + 1))))))
            << "vertex " << i;
    const std::vector<ENTITY*> ourEdges = Edges(body);
    ASSERT_EQ(int(ourEdges.size()), edges.Extent());
    for (int i = 0; i < edges.Extent(); ++i) {
        TopoDS_Vertex first, last;
        TopExp::Vertices(TopoDS::Edge(edges(i + 1)), first, last);
        const auto* edge = static_cast<EDGE*>(ourEdges[size_t(i)]);
        const SPAposition a = edge->start()->geometry()->coords(), b = edge->end()->geometry()->coords();
        const SPAposition p = PositionOf(BRep_Tool::Pnt(first)), q = PositionOf(BRep_Tool::Pnt(last));
        // The ends may match either way round. This check settles which edge stands at each place
        // and leaves its direction aside; direction is compared through the coedges in a later
        // test.
        EXPECT_TRUE((Same(a, p) && Same(b, q)) || (Same(a, q) && Same(b, p))) << "edge " << i;
    }
    api_del_entity(body);
}

// Checks two different numbers around an edge: the distinct faces it bounds and the times it is
// run. A cylinder's seam shows why they are kept apart, as it has one face but two coedges, since
// the loop runs it up and down.
TEST(KernelTopology, FacesAndCoedgesAroundEachEdgeAreTheEnginesOwn) {
    const TopoDS_Shape all = MixedShapes();
    BODY* body = BodyOf(all);
    ASSERT_NE(body, nullptr);
    // Loops and free wires go into separate maps on purpose. In a single map the wire that is both
    // would be held once, and its second run along the edges would be lost.
    TopTools_IndexedMapOfShape edges, faces, loops, wires;
    TopExp::MapShapes(all, TopAbs_EDGE, edges);
    TopExp::MapShapes(all, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i)
        for (TopExp_Explorer x(faces(i), TopAbs_WIRE); x.More(); x.Next())
            loops.Add(x.Current());
    for (TopExp_Explorer x(all, TopAbs_WIRE, TopAbs_FACE); x.More(); x.Next())
        wires.Add(x.Current());
    TopTools_IndexedDataMapOfShapeListOfShape around;
    TopExp::MapShapesAndAncestors(all, TopAbs_EDGE, TopAbs_FACE, around);
    const std::vector<ENTITY*> ourFaces = Faces(body);
    const std::vector<ENTITY*> ourEdges = Edges(body);
    ASSERT_EQ(int(ourEdges.size()), edges.Extent());
    for (int i = 0; i < edges.Extent(); ++i) {
        const TopoDS_Shape& edge = edges(i + 1);
        // The faces in the body's order, each once (a seam's face too).
        std::vector<int> expected;
        // Seek gives null for an edge without an entry, which leaves the expected list empty.
        // FindIndex counts from 1, so subtracting 1 turns its answer into a place in the handle
        // list.
        if (const TopTools_ListOfShape* list = around.Seek(edge))
            for (TopTools_ListOfShape::Iterator it(*list); it.More(); it.Next())
                expected.push_back(faces.FindIndex(it.Value()) - 1);
        // The engine lists a face again when it is met again, as with a seam or the reversed box.
        // Sorting brings the repeats together, which `std::unique` needs in order to drop them.
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        std::vector<int> found;
        // The found places are left unsorted, so the query must itself return the faces in the
        // body's order and without repeats. A handle that is not among the body's faces yields the
        // list's size as its place, which no expected entry equals.
        for (ENTITY* face : Faces(ourEdges[size_t(i)]))
            found.push_back(int(std::find(ourFaces.begin(), ourFaces.end(), face) - ourFaces.begin()));
        EXPECT_EQ(found, expected) << "edge " << i;
        // A coedge for every time a face's loop or a free wire runs the edge.
        int runs = 0;
        // An edge of the box face whose loop was also added as a free wire is run by two loops and
        // that wire, so it needs 3 coedges; the other box edges need 2. IsSame ignores
        // orientation, so runs in both directions count.
        for (const TopTools_IndexedMapOfShape* map : {&loops, &wires})
            for (int w = 1; w <= map->Extent(); ++w)
                for (TopoDS_Iterator it((*map)(w)); it.More(); it.Next())
                    runs += it.Value().IsSame(edge) ? 1 : 0;
        EXPECT_EQ(Count(api_get_coedges, ourEdges[size_t(i)]), runs) << "edge " << i;
    }
    api_del_entity(body);
}

// Like Count, but keeps the handles in the order the query returned them, so that callers can
// compare places. A failed query is recorded and whatever the list holds is still returned.
std::vector<ENTITY*> Listed(outcome (*query)(ENTITY*, ENTITY_LIST&), ENTITY* e) {
    ENTITY_LIST list;
    EXPECT_TRUE(query(e, list).ok());
    std::vector<ENTITY*> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list[i]);
    return out;
}

// Every query from a smaller handle to the larger ones around it, against the engine's own ancestors: the
// places in the body's order, each once, for shared, repeated and reversed sub-shapes, seams and poles.
TEST(KernelTopology, ShapesAroundEachVertexEdgeAndFaceAreTheEnginesOwn) {
    const TopoDS_Shape all = MixedShapes();
    BODY* body = BodyOf(all);
    ASSERT_NE(body, nullptr);
    using Query = outcome (*)(ENTITY*, ENTITY_LIST&);
    // Pairs an engine shape type with the kernel query that lists the same kind, so one loop can
    // drive both sides.
    struct Kind {
        TopAbs_ShapeEnum type;
        Query query;
    };
    const Kind kinds[] = {{TopAbs_SOLID, api_get_lumps},
                          {TopAbs_SHELL, api_get_shells},
                          {TopAbs_FACE, api_get_faces},
                          {TopAbs_EDGE, api_get_edges},
                          {TopAbs_VERTEX, api_get_vertices}};
    for (const Kind& inner : kinds)
        for (const Kind& outer : kinds) {
            // The engine numbers its shape types from the largest to the smallest, so an outer
            // kind must have the lower value: faces around edges are asked for, edges around faces
            // are skipped. The five kinds leave ten pairs.
            if (outer.type >= inner.type)
                continue;
            TopTools_IndexedMapOfShape inners, outers;
            TopExp::MapShapes(all, inner.type, inners);
            TopExp::MapShapes(all, outer.type, outers);
            TopTools_IndexedDataMapOfShapeListOfShape around;
            TopExp::MapShapesAndAncestors(all, inner.type, outer.type, around);
            const std::vector<ENTITY*> ourInners = Listed(inner.query, body);
            const std::vector<ENTITY*> ourOuters = Listed(outer.query, body);
            // Equal sizes make a place mean the same thing on both sides; without that the
            // indexing below could run past the handle list.
            ASSERT_EQ(int(ourInners.size()), inners.Extent());
            ASSERT_EQ(int(ourOuters.size()), outers.Extent());
            // Asked twice, so that the second answer comes from what the first one noted.
            for (int pass = 0; pass < 2; ++pass)
                for (int i = 0; i < inners.Extent(); ++i) {
                    std::vector<int> expected;
                    // A vertex of the box lists its solid more than once, because the box is in
                    // the compound twice. The box is the second solid met, so each entry becomes
                    // place 1, and the steps below reduce them to a single 1.
                    if (const TopTools_ListOfShape* list = around.Seek(inners(i + 1)))
                        for (TopTools_ListOfShape::Iterator it(*list); it.More(); it.Next())
                            expected.push_back(outers.FindIndex(it.Value()) - 1);
                    std::sort(expected.begin(), expected.end());
                    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
                    std::vector<int> found;
                    // Order and repeats in the answer are left as they come, so both are part of
                    // the comparison, on the first pass and on the second.
                    for (ENTITY* e : Listed(outer.query, ourInners[size_t(i)]))
                        found.push_back(
                            int(std::find(ourOuters.begin(), ourOuters.end(), e) - ourOuters.begin()));
                    EXPECT_EQ(found, expected)
                        << "kinds " << inner.type << " in " << outer.type << ", " << i << " pass " << pass;
                }
        }
    api_del_entity(body);
}

// Each coedge in the body's order, as the edge's place in the body's edge list and whether the coedge runs
// against its edge (for bodies with faces, whose edges run along their curves).
std::vector<std::pair<int, bool>> CoedgesOf(BODY* body) {
    const std::vector<ENTITY*> edges = Edges(body);
    ENTITY_LIST list;
    EXPECT_TRUE(api_get_coedges(body, list).ok());
    std::vector<std::pair<int, bool>> out;
    for (int i = 0; i < list.count(); ++i) {
        const auto* coedge = static_cast<COEDGE*>(list[i]);
        // A coedge whose edge is missing from the body's list is given place -1. The engine's side
        // numbers edges from a map that holds them all, so such an entry cannot match and shows up
        // as a failure.
        const auto at = std::find(edges.begin(), edges.end(), coedge->edge());
        out.emplace_back(at == edges.end() ? -1 : int(at - edges.begin()), coedge->sense() == REVERSED);
    }
    return out;
}

// The same from the engine: the edges of each face's loops in the faces' order, then of each free wire.
std::vector<std::pair<int, bool>> EngineCoedges(const TopoDS_Shape& all) {
    // The maps keep the first form in which a shape was met. When a face comes back reversed, the
    // orientation of its first appearance still decides the senses listed here.
    TopTools_IndexedMapOfShape edges, faces, loops, wires;
    TopExp::MapShapes(all, TopAbs_EDGE, edges);
    TopExp::MapShapes(all, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i)
        for (TopoDS_Iterator x(faces(i)); x.More(); x.Next())
            loops.Add(x.Value());
    for (TopExp_Explorer x(all, TopAbs_WIRE, TopAbs_FACE); x.More(); x.Next())
        wires.Add(x.Current());
    std::vector<std::pair<int, bool>> out;
    // Loops are walked before free wires, and a wire held in both maps is listed twice. The
    // iterator combines the wire's orientation with the edge's own, so a reversed wire flips the
    // flag of the edges in it.
    for (const TopTools_IndexedMapOfShape* map : {&loops, &wires})
        for (int w = 1; w <= map->Extent(); ++w)
            for (TopoDS_Iterator it((*map)(w)); it.More(); it.Next())
                out.emplace_back(edges.FindIndex(it.Value()) - 1,
                                 it.Value().Orientation() == TopAbs_REVERSED);
    return out;
}

TEST(KernelTopology, CoedgesRunEachLoopThenEachFreeWireInTheEnginesOrder) {
    // Loops met before free wires, a free wire met before the faces, and the mixed shapes with a free
    // wire that is also a loop.
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 2, 3).Shape();
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 0, 0), gp::DZ()), 1, 2).Shape();
    // The wire is taken from the cylinder. In `facesFirst` the cylinder itself is absent, so the
    // wire is purely free; in `wireFirst` the cylinder follows, so the same wire is a loop as
    // well.
    const TopoDS_Shape wire = TopExp_Explorer(cylinder, TopAbs_WIRE).Current();
    BRep_Builder builder;
    TopoDS_Compound facesFirst, wireFirst;
    builder.MakeCompound(facesFirst);
    builder.Add(facesFirst, box);
    builder.Add(facesFirst, wire);
    builder.MakeCompound(wireFirst);
    // With the free wire first, its edges take the lowest numbers although its coedges still come
    // last. That tells the edge order and the coedge order apart, and the reversal does the same
    // for the two senses of the wire.
    builder.Add(wireFirst, wire.Reversed());
    builder.Add(wireFirst, cylinder);
    builder.Add(wireFirst, box);
    // The casts to TopoDS_Shape give the braced list a single element type; a mix with
    // TopoDS_Compound would not compile.
    for (const TopoDS_Shape& shape :
         {box, cylinder, TopoDS_Shape(facesFirst), TopoDS_Shape(wireFirst), MixedShapes()}) {
        BODY* body = BodyOf(shape);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(CoedgesOf(body), EngineCoedges(shape));
        api_del_entity(body);
    }
}

TEST(KernelTopology, SheetFromAFaceIsOpenAndCarriesItsAttributes) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 2, 3, box).ok());
    // The ids are put on before the sheet is made, so that the sheet's face has something to carry
    // over. The face at place 3 is expected to bring the id 4.
    NumberBody(box);
    FACE* face = static_cast<FACE*>(Faces(box)[3]);
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, &face, sheet).ok());
    std::vector<ENTITY*> faces = Faces(sheet);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(IdOf(faces[0]), 4);
    EXPECT_EQ(Edges(sheet).size(), 4u);
    // In the box these edges had two coedges. In the sheet the neighbouring faces are gone, so one
    // remains, which is what makes the sheet open.
    for (ENTITY* e : Edges(sheet))
        EXPECT_EQ(Count(api_get_coedges, e), 1);
    FACE* f = static_cast<FACE*>(faces[0]);
    EXPECT_EQ(f->sides(), SINGLE_SIDED);
    // The conversion changes the face in place: `f` was fetched before the call and must show the
    // new sides and containment afterwards.
    ASSERT_TRUE(api_body_to_2d(sheet).ok());
    EXPECT_EQ(f->sides(), DOUBLE_SIDED);
    EXPECT_EQ(f->cont(), BOTH_OUTSIDE);
    // `face` still belongs to the box and not to the sheet. It is refused because of its type, and
    // both bodies are then deleted separately as wholes.
    EXPECT_EQ(api_del_entity(face).error_number(), KERN_WRONG_TYPE); // a part goes with its body
    api_del_entity(box);
    api_del_entity(sheet);
}

TEST(KernelTopology, DeadHandlesAreRefusedAndEmptyResultsMeasureZero) {
    BODY* a = nullptr;
    BODY* b = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, a).ok());
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, b).ok());
    // The unit cuboids are centred on the origin, so after the move `a` spans x from -0.5 to 0.5
    // and `b` from 4.5 to 5.5. They have no common part, and the intersection is empty.
    ASSERT_TRUE(api_apply_transf(b, translate_transf(SPAvector(5, 0, 0))).ok());
    // Fetched before the intersection on purpose, to hold a handle whose face is about to
    // disappear. The result replaces the contents of `a`, the second argument, which stays a valid
    // body without faces.
    ENTITY* face = Faces(a)[0];
    ASSERT_TRUE(api_intersect(b, a).ok());
    EXPECT_TRUE(face->is_dead());
    EXPECT_TRUE(Faces(a).empty());
    ENTITY_LIST list;
    // A dead handle can still be passed in: the query answers with an error code of its own. This
    // test relies on the handle staying readable after its face has gone.
    EXPECT_EQ(api_get_edges(face, list).error_number(), KERN_DEAD_ENTITY);
    EXPECT_EQ(Volume(a), 0);
    api_del_entity(a);
}

TEST(KernelTopology, ShearedPlacementIsRefused) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, box).ok());
    // The first two rows have a dot product of 0.5, so right angles are not kept, although the
    // determinant is 1 and volumes would be. The refusal must also leave the body without a
    // placement, which the null transform below confirms.
    SPAtransf shear = restore_transf(SPAmatrix(SPAvector(1, 0, 0), SPAvector(0.5, 1, 0), SPAvector(0, 0, 1)),
                                     SPAvector(), 1, 0, 0, 1);
    EXPECT_EQ(api_apply_transf(box, shear).error_number(), KERN_TRANSFORM_FAILED);
    EXPECT_EQ(box->transform(), nullptr);
    api_del_entity(box);
}

} // namespace

namespace {

TEST(KernelTopology, GeometryPointersStayValidAcrossQueries) {
    BODY* box = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, box).ok());
    VERTEX* v = static_cast<VERTEX*>(Vertices(box)[0]);
    FACE* f = static_cast<FACE*>(Faces(box)[0]);
    EDGE* e = static_cast<EDGE*>(Edges(box)[0]);
    // These pointers are kept while further queries run, then compared with fresh answers and
    // finally read. Code that stores a geometry pointer depends on the object staying at one
    // address while the body is unchanged.
    APOINT* p = v->geometry();
    SURFACE* s = f->geometry();
    CURVE* c = e->geometry();
    EXPECT_EQ(v->geometry(), p);
    EXPECT_EQ(f->geometry(), s);
    EXPECT_EQ(e->geometry(), c);
    // A cuboid of side 2 about the origin has corners at x = 1 and x = -1. The absolute value
    // leaves open which corner comes first.
    EXPECT_NEAR(std::fabs(p->coords().x()), 1, 1e-12);
    EXPECT_EQ(s->equation().type(), plane_type);
    EXPECT_EQ(c->equation().type(), straight_type);
    api_del_entity(box);
}

TEST(KernelTopology, EveryEdgeAndVertexOfAManySidedPrismIsFoundAgain) {
    // Far more sides than a short list holds: the handles are found through the table of places, across
    // several growths of it.
    const int sides = 40;
    BODY* prism = nullptr;
    ASSERT_TRUE(api_make_prism(2, 1, 1, sides, prism).ok());
    const std::vector<ENTITY*> edges = Edges(prism), vertices = Vertices(prism);
    // Each side gives one edge at the bottom, one at the top and one upright, so 40 sides make 120
    // edges and 80 vertices.
    ASSERT_EQ(int(edges.size()), 3 * sides);
    ASSERT_EQ(int(vertices.size()), 2 * sides);
    // Counts how many edges end at each vertex. Two outline edges and one upright meet at a
    // corner, so each entry should reach 3; the total of 240 is also 120 edges times 2 ends.
    std::vector<int> meets(vertices.size(), 0);
    for (ENTITY* e : edges) {
        const auto* edge = static_cast<EDGE*>(e);
        ASSERT_NE(edge->start(), edge->end());
        for (VERTEX* v : {edge->start(), edge->end()}) {
            const auto at = std::find(vertices.begin(), vertices.end(), v);
            ASSERT_NE(at, vertices.end());
            ++meets[size_t(at - vertices.begin())];
        }
        EXPECT_EQ(Count(api_get_coedges, e), 2);
    }
    // Counting the entries equal to 3 and asking for all 80 catches an end credited to the wrong
    // vertex, which the total alone would hide.
    EXPECT_EQ(std::count(meets.begin(), meets.end(), 3), 2 * sides);
    EXPECT_EQ(Count(api_get_coedges, prism), 6 * sides);
    api_del_entity(prism);
}

TEST(KernelTopology, HandlesStayTheirBodysWhileOtherBodiesComeAndGo) {
    // Far more handles than the kernel keeps room for at a time: deleted bodies give their handles' room
    // back in a mixed order and new bodies take it again, and no body's handles may change meanwhile.
    const int count = 40;
    std::vector<BODY*> boxes(count, nullptr);
    // The width marks the box: number `i` is 2(i + 1) wide, so its corners lie at |x| = i + 1. For
    // `i` = 4 that is a width of 10 and corners at 5 and -5.
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(api_make_cuboid(2.0 * (i + 1), 1, 1, boxes[size_t(i)]).ok());
    // Deleting every second box leaves gaps between living ones. The boxes made next have the same
    // widths as those they replace, so the final loop can check old and new ones by a single rule.
    for (int i = 0; i < count; i += 2)
        api_del_entity(boxes[size_t(i)]);
    for (int i = 0; i < count; i += 2)
        ASSERT_TRUE(api_make_cuboid(2.0 * (i + 1), 1, 1, boxes[size_t(i)]).ok());
    for (int i = 0; i < count; ++i) {
        BODY* box = boxes[size_t(i)];
        const std::vector<ENTITY*> vertices = Vertices(box);
        ASSERT_EQ(vertices.size(), 8u);
        // Two independent signs are checked: the owner the kernel reports, and the coordinate that
        // belongs to this box's width. A handle mixed up with another body's would fail at least
        // one of them.
        for (ENTITY* v : vertices) {
            ENTITY* owner = nullptr;
            ASSERT_TRUE(api_get_owner(v, owner).ok());
            EXPECT_EQ(owner, box);
            EXPECT_NEAR(std::fabs(static_cast<VERTEX*>(v)->geometry()->coords().x()), i + 1.0, 1e-9);
        }
        EXPECT_EQ(Count(api_get_coedges, box), 24);
    }
    for (BODY* box : boxes)
        api_del_entity(box);
}

} // namespace

namespace {

// Everything of a face's copy that later steps read: each part's flags, orientation and placement, the
// tolerances, and every representation of each edge and vertex with its ranges and points; parts and
// geometry are told by where they come, never by address.
class CopyDump {
public:
    std::string Of(const TopoDS_Shape& face) {
        // Set before the walk, because Surface compares against it. The text and the list of seen
        // parts are not cleared here, so an object serves for one dump; the test makes a new one
        // for each face.
        ownSurface_ = BRep_Tool::Surface(TopoDS::Face(face));
        Shape(face, 0);
        return out_.str();
    }

private:
    void Point(const gp_XYZ& p) { out_ << " (" << p.X() << ", " << p.Y() << ", " << p.Z() << ")"; }
    void Place(const TopLoc_Location& at) {
        if (at.IsIdentity())
            out_ << " here";
        else
            Point(at.Transformation().TranslationPart());
    }
    void Curve3d(const Handle(Geom_Curve) & c, double first, double last) {
        out_ << " " << c->DynamicType()->Name();
        // The curve is told by its type name and three points: both ends of the range and its
        // middle. Two separate copies can then give equal text although their addresses differ.
        for (double t : {first, 0.5 * (first + last), last})
            Point(c->Value(t).XYZ());
    }
    void Curve2d(const Handle(Geom2d_Curve) & c, double first, double last) {
        out_ << " " << c->DynamicType()->Name();
        for (double t : {first, 0.5 * (first + last), last})
            out_ << " (" << c->Value(t).X() << ", " << c->Value(t).Y() << ")";
    }
    // An address would differ between two copies, so a surface is described by its role: the
    // dumped face's own, or another one. An edge still tied to the original's surface would read
    // as "other".
    void Surface(const Handle(Geom_Surface) & s) { out_ << (s == ownSurface_ ? " own" : " other"); }
    void Shape(const TopoDS_Shape& s, int depth) {
        out_ << std::string(2 * depth, ' ') << s.ShapeType() << " " << s.Orientation();
        Place(s.Location());
        // A part met again prints its number instead of its contents, which makes sharing part of
        // the text. On a box side the face is 0, the wire 1, the first edge 2 and its vertices 3
        // and 4; the next edge is 5 and repeats one of those vertices. A copy that duplicated the
        // vertex would give different text.
        const auto seen = std::find(seen_.begin(), seen_.end(), s.TShape().get());
        if (seen != seen_.end()) {
            out_ << " again #" << (seen - seen_.begin()) << "\n";
            return;
        }
        seen_.push_back(s.TShape().get());
        out_ << " flags " << s.Free() << s.Modified() << s.Checked() << s.Orientable() << s.Closed()
             << s.Infinite() << s.Convex() << s.Locked();
        if (s.ShapeType() == TopAbs_FACE) {
            const auto& tf = Handle(BRep_TFace)::DownCast(s.TShape());
            out_ << " tol " << tf->Tolerance() << " natural " << tf->NaturalRestriction() << " "
                 << tf->Surface()->DynamicType()->Name() << " mesh " << !tf->Triangulation().IsNull();
            Place(tf->Location());
            // The surface is sampled without its location, which was printed just before. The two
            // are therefore compared separately.
            Point(tf->Surface()->Value(0.25, 0.5).XYZ());
        } else if (s.ShapeType() == TopAbs_EDGE) {
            const auto& te = Handle(BRep_TEdge)::DownCast(s.TShape());
            out_ << " tol " << te->Tolerance() << " same " << te->SameParameter() << te->SameRange()
                 << " degenerated " << te->Degenerated();
            for (BRep_ListIteratorOfListOfCurveRepresentation it(te->Curves()); it.More(); it.Next()) {
                const Handle(BRep_CurveRepresentation)& r = it.Value();
                out_ << "\n" << std::string(2 * depth + 2, ' ') << r->DynamicType()->Name();
                Place(r->Location());
                // Null for representations without a parameter range, such as a continuity between
                // two faces. The 3D curves and curves on surfaces handled below do have a range,
                // so `g` may be used there.
                const auto g = Handle(BRep_GCurve)::DownCast(r);
                if (g)
                    out_ << " range " << g->First() << " " << g->Last();
                // An edge can carry a 3D curve entry whose curve is null, as a degenerated edge at
                // a pole does, so the curve is tested before it is sampled.
                if (r->IsCurve3D() && !r->Curve3D().IsNull())
                    Curve3d(r->Curve3D(), g->First(), g->Last());
                if (r->IsCurveOnSurface()) {
                    Surface(r->Surface());
                    Curve2d(r->PCurve(), g->First(), g->Last());
                    gp_Pnt2d a, b;
                    // The end points in the surface's parameters are stored beside the curve, so
                    // they are printed on their own as well as being sampled through it.
                    Handle(BRep_CurveOnSurface)::DownCast(r)->UVPoints(a, b);
                    out_ << " uv (" << a.X() << ", " << a.Y() << ") (" << b.X() << ", " << b.Y() << ")";
                }
                // A seam has two curves on the same surface. It has also passed through the branch
                // above, which printed the first, so here the second is added.
                if (r->IsCurveOnClosedSurface())
                    Curve2d(r->PCurve2(), g->First(), g->Last());
                if (r->IsRegularity())
                    out_ << " continuity " << r->Continuity();
            }
        } else if (s.ShapeType() == TopAbs_VERTEX) {
            const auto& tv = Handle(BRep_TVertex)::DownCast(s.TShape());
            out_ << " tol " << tv->Tolerance();
            Point(tv->Pnt().XYZ());
            for (BRep_ListIteratorOfListOfPointRepresentation it(tv->Points()); it.More(); it.Next())
                out_ << " " << it.Value()->DynamicType()->Name() << " at " << it.Value()->Parameter();
        }
        out_ << "\n";
        // Both switches are off, so children appear with the orientation and location stored in
        // them and not combined with the parent's. A reversed face then differs in its own line
        // and not in the lines of its parts.
        for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next())
            Shape(it.Value(), depth + 1);
    }

    std::ostringstream out_;
    std::vector<const TopoDS_TShape*> seen_;
    Handle(Geom_Surface) ownSurface_;
};

// Every part, surface and curve of the shape, by address.
std::vector<const void*> PartsAndGeometry(const TopoDS_Shape& shape) {
    std::vector<const void*> all;
    TopTools_IndexedMapOfShape parts;
    // Without a type argument the map collects the shape itself and its sub-shapes of every kind,
    // so the face's own part is in the list too.
    TopExp::MapShapes(shape, parts);
    for (int i = 1; i <= parts.Extent(); ++i) {
        const TopoDS_Shape& s = parts(i);
        all.push_back(s.TShape().get());
        if (s.ShapeType() == TopAbs_FACE)
            all.push_back(BRep_Tool::Surface(TopoDS::Face(s)).get());
        if (s.ShapeType() == TopAbs_EDGE)
            for (BRep_ListIteratorOfListOfCurveRepresentation it(
                     Handle(BRep_TEdge)::DownCast(s.TShape())->Curves());
                 it.More(); it.Next()) {
                if (it.Value()->IsCurve3D())
                    all.push_back(it.Value()->Curve3D().get());
                if (it.Value()->IsCurveOnSurface())
                    all.push_back(it.Value()->PCurve().get());
            }
    }
    std::sort(all.begin(), all.end());
    // Nulls are dropped because a missing curve in both faces would otherwise count as shared.
    // Removal keeps the sorted order that `std::set_intersection` needs.
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    return all;
}

TEST(KernelTopology, AFaceCopiedOnItsOwnIsTheEnginesCopyOfIt) {
    struct Case {
        const char* name;
        TopoDS_Shape face;
        // The expected answer of CopiedFace: true where it must return a face, false where it must
        // return a null shape. The cases cover both, so copying too much fails as surely as
        // copying too little.
        bool direct; // made without the engine's copier
    };
    std::vector<Case> cases;
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 1, 1, 1).Shape();
    for (TopExp_Explorer ex(box, TopAbs_FACE); ex.More(); ex.Next())
        cases.push_back({"side of a box", ex.Current(), true});
    {
        const gp_Pln plane(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
        BRepBuilderAPI_MakeFace holed(plane,
                                      BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0),
                                                                 gp_Pnt(4, 4, 0), gp_Pnt(0, 4, 0), true)
                                          .Wire());
        TopoDS_Wire hole = BRepBuilderAPI_MakeWire(
                               BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(2, 2, 0), gp_Dir(0, 0, 1)), 1)))
                               .Wire();
        // The square and the circle both run counter-clockwise about +z. Turning the circle round
        // makes it bound a hole, with the face's material between the two loops.
        hole.Reverse();
        holed.Add(hole);
        cases.push_back({"square with a round hole", holed.Face(), true});
        // Shares its parts with the case before and differs in orientation alone, so it shows
        // whether the copy keeps the face's orientation.
        cases.push_back({"reversed square with a hole", holed.Face().Reversed(), true});
    }
    {
        TColgp_Array2OfPnt poles(1, 3, 1, 3);
        // The heights alternate between 0 and 0.3: pole (1, 1) has the sum 2 and lies at 0, pole
        // (1, 2) has the sum 3 and is raised. The patch is therefore truly curved.
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                poles(i, j) = gp_Pnt(i, j, 0.3 * ((i + j) % 2));
        Handle(Geom_BezierSurface) patch = new Geom_BezierSurface(poles);
        cases.push_back({"curved patch", BRepBuilderAPI_MakeFace(patch, 1e-7).Face(), true});
    }
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(1, 2).Shape();
    for (TopExp_Explorer ex(cylinder, TopAbs_FACE); ex.More(); ex.Next()) {
        // The side is recognised by its cylindrical surface; its loop runs one edge twice. It is
        // expected to be declined, while the flat ends of the same cylinder are copied directly.
        const bool seam =
            BRep_Tool::Surface(TopoDS::Face(ex.Current()))->IsKind(STANDARD_TYPE(Geom_CylindricalSurface));
        cases.push_back({seam ? "side of a cylinder" : "end of a cylinder", ex.Current(), !seam});
    }
    cases.push_back(
        {"sphere", TopExp_Explorer(BRepPrimAPI_MakeSphere(1).Shape(), TopAbs_FACE).Current(), false});
    {
        gp_Trsf along;
        along.SetTranslation(gp_Vec(5, 0, 0));
        // `Moved` puts a location on the face without touching its geometry. That alone turns a
        // box side, copied directly above, into one that is declined.
        cases.push_back(
            {"moved side of a box", TopExp_Explorer(box, TopAbs_FACE).Current().Moved(along), false});
    }
    // A kernel body's face, as the sheets of a stitched solid are collected.
    BODY* cuboid = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, cuboid).ok());
    // The move is followed by a change to a null placement, after which the faces are expected to
    // be copied directly, unlike the box side that carries a location.
    api_apply_transf(cuboid, translate_transf(SPAvector(3, 4, 5)));
    api_change_body_trans(cuboid, nullptr, 0);
    for (ENTITY* f : Faces(cuboid))
        cases.push_back({"side of a kernel cuboid", ShapeOf(f), true});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TopoDS_Shape direct = CopiedFace(c.face);
        // Asserted in both directions before the null case is skipped: a null shape is a valid
        // answer for the declined faces, and there is then nothing to compare.
        ASSERT_EQ(!direct.IsNull(), c.direct);
        if (direct.IsNull())
            continue;
        BRep_Builder builder;
        TopoDS_Compound group;
        builder.MakeCompound(group);
        builder.Add(group, c.face);
        // The engine copies the face inside a compound, with its geometry but without its mesh,
        // and the explorer then takes the copied face out again.
        const TopoDS_Shape engine =
            TopExp_Explorer(BRepBuilderAPI_Copy(group, true, false).Shape(), TopAbs_FACE).Current();
        // Each as the sheet holds it, which takes the face's free mark away.
        TopoDS_Shell directSheet, engineSheet;
        builder.MakeShell(directSheet);
        builder.Add(directSheet, direct);
        builder.MakeShell(engineSheet);
        builder.Add(engineSheet, engine);
        // The shells must be filled before this line, as the dump prints the free flag. Each side
        // gets a fresh CopyDump, so part numbers start at 0 in both texts.
        EXPECT_EQ(CopyDump().Of(direct), CopyDump().Of(engine));
        // A copy shares nothing that the healing of the sheets may change in place.
        const std::vector<const void*> original = PartsAndGeometry(c.face), copy = PartsAndGeometry(direct);
        std::vector<const void*> shared;
        std::set_intersection(original.begin(), original.end(), copy.begin(), copy.end(),
                              std::back_inserter(shared));
        // Equal text does not prove independence, since a face would also match itself. Comparing
        // the sorted addresses with the original's covers that: one shared part, surface or curve
        // fails the case.
        EXPECT_TRUE(shared.empty());
    }
    api_del_entity(cuboid);
}

} // namespace
