// Primitive solids' bodies: their volumes against the closed forms, where the solid's points and frame
// put them, the sizes whose sign does not matter, and a refused primitive that keeps the old body.
#include "AcisGEI/AcisSol.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisTestSupport.h"
#include "Foundation/SafeMath.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Maker = int16_t (*)(SolidEntity*);

// One row of the table: the maker and the fields MakeSolid copies into the solid, then the volume
// and box expected of the finished body.
struct PrimitiveCase {
    const char* name;
    Maker make;
    // MakeSolid narrows this to uint8_t, so it has to stay within 0..255.
    int subtype;
    // These lists do not own their elements. Copies of a case remain usable because the arrays
    // behind kCases live as long as the program; a case built inside a function and kept beyond it
    // would dangle.
    std::initializer_list<Vec3> points;
    std::initializer_list<double> values;
    // Number of sides of a pyramid or prism, stored in optionWords[0]; 0 for the other solids.
    int16_t sides;
    Vec3 xAxis, yAxis;
    double volume;
    Vec3 low, high; // of the placed body's box
    // Relative for the volume, but ten times this number is an absolute length for the box.
    double tolerance;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

// A square of circumradius 1 has area 2, a regular hexagon 3√3/2.
const PrimitiveCase kCases[] = {
    {"sphere by radius",
     AcisMakeSphere,
     100,
     {{1, 2, 3}},
     {2},
     0,
     X,
     Y,
     4.0 / 3 * kPi * 8,
     {-1, 0, 1},
     {3, 4, 5},
     1e-3},
    {"sphere by two points",
     AcisMakeSphere,
     101,
     {{0, 0, 0}, {0, 3, 0}},
     {},
     0,
     X,
     Y,
     36 * kPi,
     {-3, -3, -3},
     {3, 3, 3},
     1e-3},
    {"sphere resting in a rectangle",
     AcisMakeSphere,
     102,
     {{0, 0, 0}, {4, 6, 0}},
     {},
     0,
     X,
     Y,
     4.0 / 3 * kPi * 8,
     {0, 1, 0},
     {4, 5, 4},
     1e-3},
    {"block on its base centre",
     AcisMakeCuboid,
     120,
     {{1, 1, 1}},
     {2, 3, 4},
     0,
     X,
     Y,
     24,
     {0, -0.5, 1},
     {2, 2.5, 5},
     1e-6},
    {"block with negative base extents",
     AcisMakeCuboid,
     120,
     {{1, 1, 1}},
     {-2, -3, 4},
     0,
     X,
     Y,
     24,
     {0, -0.5, 1},
     {2, 2.5, 5},
     1e-6},
    {"block with a negative height hangs below its base",
     AcisMakeCuboid,
     120,
     {{1, 1, 1}},
     {2, 3, -4},
     0,
     X,
     Y,
     24,
     {0, -0.5, -3},
     {2, 2.5, 1},
     1e-6},
    {"block between two points",
     AcisMakeCuboid,
     121,
     {{0, 0, 0}, {0, 0, 3}},
     {1, 2, 3},
     0,
     X,
     Y,
     6,
     {-0.5, -1, 0},
     {0.5, 1, 3},
     1e-6},
    {"block by three points",
     AcisMakeCuboid,
     122,
     {{0, 0, 0}, {2, 4, 0}, {2, 4, 5}},
     {2, 4, 5},
     0,
     X,
     Y,
     40,
     {0, 0, 0},
     {2, 4, 5},
     1e-6},
    // The work plane turned a quarter about z: the block's x extent lies along the world's y axis.
    {"block on a turned work plane",
     AcisMakeCuboid,
     120,
     {{0, 0, 0}},
     {2, 3, 4},
     0,
     Y,
     {-1, 0, 0},
     24,
     {-1.5, -1, 0},
     {1.5, 1, 4},
     1e-6},
    {"cylinder",
     AcisMakeCylinderCone,
     140,
     {{0, 0, 0}},
     {1, 1, 1, 3},
     0,
     X,
     Y,
     3 * kPi,
     {-1, -1, 0},
     {1, 1, 3},
     1e-3},
    {"pointed cone",
     AcisMakeCylinderCone,
     160,
     {{0, 0, 0}},
     {1, 1, 0, 3},
     0,
     X,
     Y,
     kPi,
     {-1, -1, 0},
     {1, 1, 3},
     1e-3},
    {"elliptic cylinder, major axis along x",
     AcisMakeCylinderCone,
     140,
     {{0, 0, 0}},
     {2, 0.5, 2, 1},
     0,
     X,
     Y,
     2 * kPi,
     {-2, -1, 0},
     {2, 1, 1},
     1e-3},
    // Turning the work plane turns only the elliptic base's major axis; the points stay.
    {"elliptic cylinder, major axis along y",
     AcisMakeCylinderCone,
     140,
     {{0, 0, 0}},
     {2, 0.5, 2, 1},
     0,
     Y,
     {-1, 0, 0},
     2 * kPi,
     {-1, -2, 0},
     {1, 2, 1},
     1e-3},
    {"cylinder between two points",
     AcisMakeCylinderCone,
     141,
     {{0, 0, 0}, {3, 0, 0}},
     {1, 1, 1, 3},
     0,
     X,
     Y,
     3 * kPi,
     {0, -1, -1},
     {3, 1, 1},
     1e-3},
    {"cylinder by three points",
     AcisMakeCylinderCone,
     142,
     {{0, 0, 0}, {2, 2, 0}, {2, 2, 3}},
     {1, 1, 1, 3},
     0,
     X,
     Y,
     3 * kPi,
     {0, 0, 0},
     {2, 2, 3},
     1e-3},
    {"square pyramid",
     AcisMakePyramid,
     130,
     {{0, 0, 0}},
     {2, 1, 1, 0},
     4,
     X,
     Y,
     4.0 / 3,
     {-1, -1, 0},
     {1, 1, 2},
     1e-3},
    {"square pyramid with a negative height",
     AcisMakePyramid,
     130,
     {{0, 0, 0}},
     {-2, 1, 1, 0},
     4,
     X,
     Y,
     4.0 / 3,
     {-1, -1, -2},
     {1, 1, 0},
     1e-3},
    {"pyramid by three points",
     AcisMakePyramid,
     132,
     {{0, 0, 0}, {2, 2, 0}, {2, 2, 3}},
     {3, 1, 1, 0},
     4,
     X,
     Y,
     2,
     {0, 0, 0},
     {2, 2, 3},
     1e-3},
    {"hexagonal prism",
     AcisMakePrism,
     135,
     {{0, 0, 0}},
     {2, 1, 1},
     6,
     X,
     Y,
     3 * std::sqrt(3.0),
     {-1, -std::sqrt(3.0) / 2, 0},
     {1, std::sqrt(3.0) / 2, 2},
     1e-3},
    {"hexagonal prism with a negative height",
     AcisMakePrism,
     135,
     {{0, 0, 0}},
     {-2, 1, 1},
     6,
     X,
     Y,
     3 * std::sqrt(3.0),
     {-1, -std::sqrt(3.0) / 2, -2},
     {1, std::sqrt(3.0) / 2, 0},
     1e-3},
    {"torus",
     AcisMakeTorus,
     150,
     {{0, 0, 1}},
     {3, 1},
     0,
     X,
     Y,
     2 * kPi* kPi * 3,
     {-4, -4, 0},
     {4, 4, 2},
     1e-3},
    {"torus with a negative minor radius",
     AcisMakeTorus,
     150,
     {{0, 0, 1}},
     {3, -1},
     0,
     X,
     Y,
     2 * kPi* kPi * 3,
     {-4, -4, 0},
     {4, 4, 2},
     1e-3},
    {"torus by three points",
     AcisMakeTorus,
     152,
     {{0, 0, 0}, {8, 8, 0}, {8, 8, 2}},
     {3, 1},
     0,
     X,
     Y,
     2 * kPi* kPi * 3,
     {0, 0, 0},
     {8, 8, 2},
     1e-3},
    // A work plane standing upright: the torus's axis is the plane's normal x × z = −y.
    {"torus on an upright work plane",
     AcisMakeTorus,
     150,
     {{0, 0, 0}},
     {3, 1},
     0,
     X,
     Z,
     2 * kPi* kPi * 3,
     {-4, -1, -4},
     {4, 1, 4},
     1e-3},
    {"ellipsoid",
     AcisLawSolid,
     163,
     {{1, 1, 1}},
     {1, 2, 3},
     0,
     X,
     Y,
     4.0 / 3 * kPi * 6,
     {0, -1, -2},
     {2, 3, 4},
     1e-2},
    {"ellipsoid by three points",
     AcisLawSolid,
     165,
     {{0, 0, 0}, {2, 4, 0}, {2, 4, 6}},
     {1, 2, 3},
     0,
     X,
     Y,
     4.0 / 3 * kPi * 6,
     {0, 0, 0},
     {2, 4, 6},
     1e-2},
};

// Builds the input only; the caller then runs the maker that goes with the subtype. The subtype
// also decides how the points are read: block 120 has its base centre in one point, 121 runs
// between two points and 122 takes three.
std::unique_ptr<SolidEntity> MakeSolid(const PrimitiveCase& c) {
    auto solid = std::make_unique<SolidEntity>();
    solid->attributes.subtype = static_cast<uint8_t>(c.subtype);
    std::vector<Vec3> points(c.points);
    solid->SetPoints(points.data(), static_cast<int32_t>(points.size()));
    // Copies only as many values as the case lists, and nothing checks the length, so a list must
    // not outgrow paramValues. The meaning of a slot depends on the maker: the height is third for
    // a block, fourth for a cylinder and first for a pyramid or prism.
    std::copy(c.values.begin(), c.values.end(), solid->paramValues);
    solid->optionWords[0] = c.sides;
    // The two axes span the work plane, and its normal is their cross product. Swapping them would
    // flip that normal, and with it the side on which a block or prism rises.
    solid->xAxis = c.xAxis;
    solid->yAxis = c.yAxis;
    return solid;
}

// The body's own transform is passed along so that the box comes out in world coordinates, which
// is how the low and high corners of the cases are given.
SPAbox TightPlacedBox(BODY* body) {
    // A default transform is the identity, so a body that carries none is boxed where it stands.
    SPAtransf placement;
    if (body->transform())
        placement = body->transform()->transform();
    return get_body_box(body, &placement, 1);
}

// A class rather than an alias like the other fixtures: TEST_P needs the parameter interface on
// top of what AcisTest sets up.
class AcisSolPrimitivesTest : public AcisTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(AcisSolPrimitivesTest, BuildsTheClosedFormVolumeWhereTheSolidsFrameSays) {
    const PrimitiveCase& c = GetParam();
    auto solid = MakeSolid(c);
    ASSERT_EQ(c.make(solid.get()), 1);
    ASSERT_NE(solid->body, nullptr);

    // The tolerance is scaled by the volume: the cylinder of 3π, about 9.42, may be off by 0.0094,
    // the block of 24 by 0.000024.
    EXPECT_NEAR(Volume(solid->body), c.volume, c.tolerance * c.volume);
    // Curved faces may carry a box a little wider than the surface; the law faces are fitted.
    const double slack = c.tolerance * 10;
    // The volume alone cannot show a wrong placement or direction. Both elliptic cylinders have
    // the volume 2π and differ only in reaching 2 along x or along y; the block of negative height
    // has the same 24 but spans z -3..1 instead of 1..5.
    const SPAbox box = TightPlacedBox(solid->body);
    EXPECT_NEAR(box.low().x(), c.low.x, slack);
    EXPECT_NEAR(box.low().y(), c.low.y, slack);
    EXPECT_NEAR(box.low().z(), c.low.z, slack);
    EXPECT_NEAR(box.high().x(), c.high.x, slack);
    EXPECT_NEAR(box.high().y(), c.high.y, slack);
    EXPECT_NEAR(box.high().z(), c.high.z, slack);
    // Every face and edge of a new body gets an id.
    for (int32_t id : FaceIds(solid->body))
        EXPECT_GT(id, 0);
    // An empty list passes, so a body without edges is accepted here.
    for (int32_t id : EdgeIds(solid->body))
        EXPECT_GT(id, 0);
}

INSTANTIATE_TEST_SUITE_P(Primitives, AcisSolPrimitivesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) {
                             std::string name;
                             // GoogleTest allows no spaces or punctuation in a parameter's name,
                             // so "sphere by radius" becomes "spherebyradius". The names must
                             // still differ after this, so two cases may not be told apart by
                             // punctuation alone. The cast is needed because isalnum is undefined
                             // for negative char values.
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

using AcisSolPrimitiveRebuildTest = AcisTest;

TEST_F(AcisSolPrimitiveRebuildTest, ANewSizeKeepsTheFaceAndEdgeIds) {
    // Picks the 2 x 3 x 4 block on its base centre by position; a case inserted ahead of it in
    // kCases would silently change what these tests build.
    auto solid = MakeSolid(kCases[3]);
    ASSERT_EQ(AcisMakeCuboid(solid.get()), 1);
    const std::vector<int32_t> faces = FaceIds(solid->body);
    const std::vector<int32_t> edges = EdgeIds(solid->body);

    // The height goes from 4 to 7, so the volume becomes 2 * 3 * 7 = 42. The faces and edges
    // correspond one to one with the old ones, and their ids must come back in the same order so
    // that references to them still hold.
    solid->paramValues[2] = 7;
    ASSERT_EQ(AcisMakeCuboid(solid.get()), 1);
    EXPECT_NEAR(Volume(solid->body), 42, 1e-6);
    EXPECT_EQ(FaceIds(solid->body), faces);
    EXPECT_EQ(EdgeIds(solid->body), edges);
}

TEST_F(AcisSolPrimitiveRebuildTest, ARefusedPrimitiveWarnsOnceAndKeepsTheOldBody) {
    auto solid = MakeSolid(kCases[3]);
    ASSERT_EQ(AcisMakeCuboid(solid.get()), 1);
    // Taken before the failing call, so that the old body can be compared by address, by ids and
    // by volume afterwards.
    BODY* before = solid->body;
    const std::vector<int32_t> faces = FaceIds(before);
    const std::vector<int32_t> edges = EdgeIds(before);
    const double volume = Volume(before);

    // A box shown first, so that the box checked below can only come from the failed call.
    SYS_ScriptBoxAnswer(SysButtonOk);
    ShowMessageBox(1, String(u"before"), String(u""));
    ASSERT_EQ(Text(SYS_LastScriptedBox().text), std::u16string(u"before"));

    // One answer only: a second box would stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    // Zero is refused, whereas a negative width would not do for this test: the case with negative
    // base extents builds a normal block.
    solid->paramValues[0] = 0;
    EXPECT_EQ(AcisMakeCuboid(solid.get()), 0);

    // The warning is the kernel's own message for the error, a colon and the solid's name.
    String expected;
    expected.AssignNarrow(find_err_mess(KERN_BAD_SIZE));
    expected.AppendFormat(u":%s", solid->GetNameText());
    EXPECT_EQ(Text(SYS_LastScriptedBox().text), Text(expected));
    EXPECT_EQ(SYS_LastScriptedBox().icon, SysIconWarning);
    // The new body has to be made successfully before the old one is let go; dropping the old one
    // first would lose it here.
    EXPECT_EQ(solid->body, before);
    EXPECT_EQ(FaceIds(solid->body), faces);
    EXPECT_EQ(EdgeIds(solid->body), edges);
    EXPECT_NEAR(Volume(solid->body), volume, 1e-9);
}

TEST_F(AcisSolPrimitiveRebuildTest, ARefusedFirstBodyLeavesTheSolidWithout) {
    auto solid = MakeSolid(kCases[0]);
    // The sign of a sphere's radius does matter, unlike that of a block's base extents or a
    // torus's minor radius.
    solid->paramValues[0] = -2;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisMakeSphere(solid.get()), 0);
    // There was no earlier body to fall back on, so the pointer must stay null and not hold a
    // half-made one.
    EXPECT_EQ(solid->body, nullptr);
}

TEST_F(AcisSolPrimitiveRebuildTest, NoSolidFailsWithoutAWarning) {
    // Covers each maker used in kCases. No answer is queued, because without a solid there is no
    // name to report and the call must fail quietly.
    for (Maker make : {AcisLawSolid, AcisMakeSphere, AcisMakeCuboid, AcisMakeCylinderCone, AcisMakePyramid,
                       AcisMakePrism, AcisMakeTorus})
        EXPECT_EQ(make(nullptr), 0);
}

} // namespace
