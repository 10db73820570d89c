// Bodies made straight from triangles, quadrilaterals and meshes, and the bodies hidden-line views
// gather from entities and meshes.
#include "AcisGEI/AcisPolygonBodies.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisHiddenLineBodies.h"
#include "AcisTestSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"
#include "Model/EntityList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <set>

namespace {

// Makes sheet bodies from corner points and from mesh entities, checks their faces, normals and
// corners, and then checks the bodies gathered for a hidden-line view. Test meshes are written as
// points plus index quadruples, which a helper packs into the arrays a MeshEntity takes. Finished
// bodies are read back through the normal of their one planar face or through a set of rounded
// corners that doesn't depend on vertex order. Bodies returned straight to a test are deleted with
// api_del_entity, and meshes with DeleteThis(1).
struct Point {
    double x, y, z;
};

// A mesh of the points and polygons (four indices each, the fourth -1 for a triangle).
MeshEntity* MakeMesh(const std::vector<Point>& points, const std::vector<std::array<int32_t, 4>>& polygons) {
    // The mesh lives on the heap and passes to the caller, who ends it with DeleteThis(1).
    auto* mesh = new MeshEntity;
    std::vector<double> xyz;
    for (const Point& p : points)
        xyz.insert(xyz.end(), {p.x, p.y, p.z});
    mesh->SetPoints(xyz.data(), int32_t(points.size()));
    std::vector<int32_t> records;
    for (const auto& polygon : polygons) {
        records.insert(records.end(), polygon.begin(), polygon.end());
        // Six zeros after the four indices fill each record up to ten values. SetFacets is given
        // the number of polygons, not of values: two polygons make 20 values and a count of 2.
        records.insert(records.end(), {0, 0, 0, 0, 0, 0});
    }
    mesh->SetFacets(records.data(), int32_t(polygons.size()));
    return mesh;
}

SPAunit_vector FaceNormal(BODY* body) {
    const std::vector<ENTITY*> faces = Faces(body);
    // EXPECT records a wrong count but goes on to read faces[0], so the body must have at least
    // one planar face.
    EXPECT_EQ(faces.size(), 1u);
    return planar_face_normal(static_cast<FACE*>(faces[0]));
}

// The corners of a one-face body, as a set of rounded coordinates.
std::set<std::array<long, 3>> Corners(BODY* body) {
    std::set<std::array<long, 3>> out;
    ENTITY_LIST vertices;
    api_get_vertices(body, vertices);
    for (int i = 0; i < vertices.count(); ++i) {
        const SPAposition p = static_cast<VERTEX*>(vertices[i])->geometry()->coords();
        // Rounding to thousandths lets sets be compared exactly despite tiny errors: 0.9999999 and
        // 1 both become 1000.
        out.insert({std::lround(p.x() * 1000), std::lround(p.y() * 1000), std::lround(p.z() * 1000)});
    }
    return out;
}

using AcisPolygonBodiesTest = AcisTest;

TEST_F(AcisPolygonBodiesTest, TriangleNormalFollowsItsCornerOrder) {
    const Vec3f a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    // The right-hand rule gives (1, 0, 0) x (0, 1, 0) = (0, 0, 1) for a, b, c; swapping the last
    // two corners reverses it.
    BODY* counter = AcisBodyFromTriangle(a, b, c);
    BODY* clockwise = AcisBodyFromTriangle(a, c, b);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(clockwise, nullptr);
    EXPECT_NEAR(FaceNormal(counter).z(), 1.0, 1e-12);
    EXPECT_NEAR(FaceNormal(clockwise).z(), -1.0, 1e-12);
    EXPECT_EQ(Edges(counter).size(), 3u);
    EXPECT_EQ(AcisBodyFromTriangle(a, b, Vec3f{2, 0, 0}), nullptr) << "collinear corners make nothing";
    // The corners go round the square in order. Four edges mean one undivided outline, since two
    // triangles sharing a diagonal would have five.
    BODY* quad = AcisBodyFromQuad(a, b, Vec3f{1, 1, 0}, c);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(Edges(quad).size(), 4u);
    for (BODY* body : {counter, clockwise, quad})
        api_del_entity(body);
}

TEST_F(AcisPolygonBodiesTest, MeshPolygonsBecomeTriangles) {
    struct Case {
        const char* what;
        std::vector<Point> points;
        std::vector<std::array<int32_t, 4>> polygons;
        int mode;
        size_t faces; // 0: no body
    };
    // The fifth point lies on the line through the first two, so indices 0, 1, 4 make a triangle
    // without area. Valid indices run from 0 to 4, which puts 9 outside.
    const std::vector<Point> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
    const Case cases[] = {
        {"a lone triangle stays an open sheet even in mode 0", square, {{0, 1, 2, -1}}, 0, 1},
        {"mode 3 skips healing; the collinear triangle is left out",
         square,
         {{0, 1, 2, -1}, {0, 2, 3, -1}, {0, 1, 4, -1}},
         3,
         2},
        {"a quadrilateral gives two triangles", square, {{0, 1, 2, 3}}, 3, 2},
        {"a quadrilateral with collinear first corners gives its second triangle",
         square,
         {{0, 1, 4, 2}},
         3,
         1},
        {"polygons that point outside the mesh are skipped", square, {{0, 1, 9, -1}}, 3, 0},
    };
    for (const Case& c : cases) {
        MeshEntity* mesh = MakeMesh(c.points, c.polygons);
        BODY* body = AcisBodyFromMeshEntity(mesh, c.mode);
        // When no polygon is usable the answer must be null, not an empty body, so there is
        // nothing to delete.
        if (c.faces == 0) {
            EXPECT_EQ(body, nullptr) << c.what;
        } else {
            ASSERT_NE(body, nullptr) << c.what;
            EXPECT_EQ(Faces(body).size(), c.faces) << c.what;
            api_del_entity(body);
        }
        mesh->DeleteThis(1);
    }
    // The collinear quadrilateral's one triangle is (P2, P3, P0).
    MeshEntity* mesh = MakeMesh(square, {{0, 1, 4, 2}});
    BODY* body = AcisBodyFromMeshEntity(mesh, 3);
    ASSERT_NE(body, nullptr);
    // Indices 4, 2, 0 are the points (2, 0, 0), (1, 1, 0) and (0, 0, 0), here times 1000 as
    // Corners gives them.
    const std::set<std::array<long, 3>> expected = {{2000, 0, 0}, {1000, 1000, 0}, {0, 0, 0}};
    EXPECT_EQ(Corners(body), expected);
    api_del_entity(body);
    mesh->DeleteThis(1);
}

TEST_F(AcisPolygonBodiesTest, MeshToBodyAndSurfacesFromPickedPoints) {
    MeshEntity* mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, -1}});
    SolidEntity target;
    EXPECT_EQ(AcisMeshToBody(mesh, &target, 3), 1) << "a sheet has no volume";
    EXPECT_NE(AcisGetEntity(&target), nullptr);
    mesh->DeleteThis(1);

    SolidEntity surface;
    EXPECT_EQ(AcisMakeTriangleSurface(&surface, Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{2, 0, 0}), 0);
    // The refused triangle must leave the solid empty; the same solid then takes the quadrilateral
    // below.
    EXPECT_EQ(AcisGetEntity(&surface), nullptr);
    EXPECT_EQ(AcisMakeTriangleSurface(nullptr, Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}), 0);
    EXPECT_EQ(AcisMakeQuadSurface(&surface, Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{1, 1, 0}, Vec3f{0, 1, 0}),
              1);
    ASSERT_NE(AcisGetEntity(&surface), nullptr);
    // Four picked points give a single face, whereas a mesh quadrilateral gives two triangles in
    // mode 3.
    EXPECT_EQ(Faces(AcisGetEntity(&surface)).size(), 1u);
}

TEST_F(AcisPolygonBodiesTest, HiddenLineBodiesOfGivenEntities) {
    ViewRecord view;
    view.SetCamera(Vec3{0, 0, 40}, Vec3{0, 0, 0}, Vec3{0, 1, 0}); // looking down -z
    auto* solid = new SolidEntity;
    ASSERT_EQ(AcisAttachBody(solid, BoxAt(0, 0, 0, 1, 1, 1), 1), 1);
    // Counter-clockwise seen from the eye: the quadrilateral's normal points at the eye already, so both
    // triangles keep their order; the clockwise one is turned.
    MeshEntity* mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}, {0, 3, 2, -1}});
    DynArray given;
    given.Append(solid);
    // Given a second time on purpose: the solid's body must still be listed only once.
    given.Append(solid);
    given.Append(mesh);
    ENTITY_LIST bodies, temporary;
    DynArray programEntities;
    AcisCollectHiddenLineBodies(&view, &given, bodies, temporary, &programEntities);
    EXPECT_EQ(bodies.count(), 4) << "the solid once, and three triangles";
    // The list holds the solid's own body, not a copy, so only the entries of the temporary list
    // are deleted below.
    EXPECT_EQ(bodies[0], AcisGetEntity(solid));
    EXPECT_EQ(temporary.count(), 3);
    EXPECT_EQ(programEntities.GetCount(), 0);
    for (int i = 0; i < temporary.count(); ++i) {
        // The % operator is the dot product. The second triangle starts with normal (0, 0, -1) and
        // must come out as (0, 0, 1), against a view normal that points away from the eye.
        EXPECT_LT(FaceNormal(static_cast<BODY*>(temporary[i])) %
                      SPAvector(view.viewNormal.x, view.viewNormal.y, view.viewNormal.z),
                  0)
            << "turned away from the view normal";
        EXPECT_EQ(static_cast<FACE*>(Faces(temporary[i])[0])->sides(), DOUBLE_SIDED);
        api_del_entity(temporary[i]);
    }
    mesh->DeleteThis(1);
    solid->DeleteThis(1);
}

} // namespace
