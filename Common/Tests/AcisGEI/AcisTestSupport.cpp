// Helpers of the kernel-layer tests.
#include "AcisTestSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "Curves/CircleEntity.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "Shell/MessageBox.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/DialogBase.h"

#include "Kernel/FaceOps.h"

#include <algorithm>
#include <cmath>

// Gives the kernel tests their fixture, their shapes, their measurements and a way to tell whether
// a message box appeared. The fixture starts the modeller on a fresh application state and
// afterwards puts back the globals a test may have changed. Box checks rest on the last scripted
// box: a known one is shown first, and a different text later means that something was reported.
// Most measuring helpers turn a failed kernel call into a test failure, while a few just return an
// empty list or a start value.
std::u16string Text(const String& s) {
    return std::u16string(s.Text(), s.Length());
}

std::u16string Numbered(uint32_t number) {
    return Text(StringRef(number).GetString());
}

// Shows a box of its own that uses up the answer scripted for it, leaving "before" as the last
// text until another box appears.
void NoBoxesFromHereOn() {
    SYS_ScriptBoxAnswer(SysButtonOk);
    ShowMessageBox(1, String(u"before"), String(u""));
}

OneReport::OneReport() {
    NoBoxesFromHereOn();
    // This second answer waits for the one report the test expects.
    SYS_ScriptBoxAnswer(SysButtonOk);
}

bool OneReport::Came() const {
    return Text(SYS_LastScriptedBox().text) != u"before";
}

void AcisTest::SetUp() {
    // The resource folder has to be set before the string table is loaded.
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    state_ = new AppState;
    gAppState = state_;
    gCommandState = 0;
    ASSERT_EQ(AcisStartModeller(), 1);
}

void AcisTest::TearDown() {
    // The modeller stops first, while the application state and the string table still exist.
    AcisStopModeller();
    DeleteKernelDeltaState();
    AcisSetKeySource(nullptr);
    AcisEnableErrorReports(1);
    // 75 is put back so that a countdown set by one test does not reach the next.
    gAcisInterruptCountdown = 75;
    SYS_EndScriptedAnswers();
    // The global is cleared before the delete so that it never points at a freed state.
    gAppState = nullptr;
    delete state_;
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

namespace {
// Must equal the text shown for KERN_BOOLEAN_FAILED, because NoBoxSinceMark compares the last box
// with it.
const char16_t kMarker[] = u"the boolean operation failed";
} // namespace

void MarkBoxes() {
    // A report puts the tool's cursor back after its box; a stock one needs no window system.
    if (gAppState)
        gAppState->toolCursorId = 7;
    // This answer is for the marker's own box; the one scripted after the report is left for a
    // single box from the code under test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    AcisReportError(outcome(KERN_BOOLEAN_FAILED), nullptr);
    SYS_ScriptBoxAnswer(SysButtonOk);
}

bool NoBoxSinceMark() {
    // Tells boxes apart by text alone, so it suits reports whose wording differs from the
    // marker's.
    return Text(SYS_LastScriptedBox().text) == kMarker;
}

// A full circle in a plane normal to z, with its angles in degrees. The caller owns it.
std::unique_ptr<CircleEntity> Circle(const Vec3& centre, double radius) {
    auto circle = std::make_unique<CircleEntity>();
    circle->data.center = centre;
    circle->data.normal = Vec3{0, 0, 1};
    circle->data.xAxis = Vec3{1, 0, 0};
    circle->data.radius = radius;
    circle->data.angle = 360;
    circle->data.startAngle = 0;
    circle->data.endAngle = 360;
    return circle;
}

// The point is the low corner, and w, d and h run along x, y and z. BoxAt(-5, -5, 5, 20, 20, 10)
// moves the centred cuboid by (5, 5, 10).
BODY* BoxAt(double x, double y, double z, double w, double d, double h) {
    BODY* box = nullptr;
    EXPECT_TRUE(api_make_cuboid(w, d, h, box).ok());
    // The cuboid is made centred at the origin; its geometry is moved into place.
    EXPECT_TRUE(api_apply_transf(box, translate_transf(SPAvector(x + w / 2, y + d / 2, z + h / 2))).ok());
    // A null transform folds the placement into the geometry. Helpers such as FaceAtHeight read
    // raw vertex coordinates and would otherwise miss the move.
    EXPECT_TRUE(api_change_body_trans(box, nullptr).ok());
    return box;
}

namespace {

std::vector<ENTITY*> ToVector(const ENTITY_LIST& list) {
    std::vector<ENTITY*> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list[i]);
    return out;
}

} // namespace

std::vector<ENTITY*> Faces(ENTITY* e) {
    ENTITY_LIST list;
    api_get_faces(e, list);
    return ToVector(list);
}

std::vector<ENTITY*> Edges(ENTITY* e) {
    ENTITY_LIST list;
    api_get_edges(e, list);
    return ToVector(list);
}

// Ids come in the body's face order, so comparing two such lists compares the order as well.
std::vector<int32_t> FaceIds(ENTITY* e) {
    std::vector<int32_t> ids;
    for (ENTITY* f : Faces(e))
        ids.push_back(AcisGetId(f));
    return ids;
}

std::vector<int32_t> EdgeIds(ENTITY* e) {
    std::vector<int32_t> ids;
    for (ENTITY* f : Edges(e))
        ids.push_back(AcisGetId(f));
    return ids;
}

// Looks at vertices only: each must lie within 1e-6 of z, and a face without vertices gives false.
bool FaceAtHeight(ENTITY* face, double z) {
    ENTITY_LIST vertices;
    api_get_vertices(face, vertices);
    for (int i = 0; i < vertices.count(); ++i)
        if (std::fabs(static_cast<VERTEX*>(vertices[i])->geometry()->coords().z() - z) > 1e-6)
            return false;
    return vertices.count() > 0;
}

double Volume(BODY* body) {
    // The result of the call is not checked; -1, which no real volume equals, remains if nothing
    // is written.
    double volume = -1, accuracy = 0;
    SPAposition centroid;
    tensor inertia;
    double moments[3];
    SPAunit_vector axes[3];
    api_body_mass_pr(body, SPAposition(), z_axis, 2, 0.001, volume, centroid, inertia, moments, axes,
                     accuracy);
    return volume;
}

SPAposition PlacedCentre(BODY* body) {
    // Stays the identity for a body without a transform.
    SPAtransf placement;
    if (body->transform())
        placement = body->transform()->transform();
    return get_body_box(body, &placement, 1).mid();
}

// Joins the points in order and closes only if the first is repeated at the end, as FlatSheet
// does.
BODY* WireThrough(std::vector<SPAposition> points) {
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, int(points.size()), points.data(), wire).ok());
    return wire;
}

double DistanceTo(ENTITY* e, const SPAposition& p) {
    SPAposition foot;
    double distance = -1;
    EXPECT_TRUE(api_entity_point_distance(e, p, foot, distance).ok());
    return distance;
}

double NormalAngleAt(ENTITY* a, ENTITY* b, const SPAposition& p) {
    auto normal = [&](ENTITY* face) {
        const surface& s = static_cast<FACE*>(face)->geometry()->equation();
        return s.eval_normal(s.param(p));
    };
    const SPAunit_vector na = normal(a), nb = normal(b);
    // Faces may point in opposite senses, so the sign is dropped and the angle lies between 0 and
    // 90 degrees.
    const double cosine = std::fabs(na.x() * nb.x() + na.y() * nb.y() + na.z() * nb.z());
    // Rounding can lift the cosine of parallel normals just above 1, where acos would give NaN;
    // min prevents that.
    return std::acos(std::min(1.0, cosine)) * 180 / 3.14159265358979323846;
}

// The fourth corner follows from the other three: a (0,0,0), b (2,0,0) and d (0,3,0) give (2,3,0).
// Covering the closed wire turns that same body into the sheet.
BODY* FlatSheet(const SPAposition& a, const SPAposition& b, const SPAposition& d) {
    BODY* sheet = WireThrough({a, b, b + (d - a), d, a});
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(sheet, nullptr, faces).ok());
    return sheet;
}

SurfaceEntity* AcisEntitiesTest::Holding(BODY* body) {
    auto* surface = Own(new SurfaceEntity);
    if (body)
        AcisAttachBody(surface, body, 1);
    return surface;
}

void AcisEntitiesTest::TearDown() {
    // The entities must go before the base class stops the modeller.
    entities_.clear();
    AcisTest::TearDown();
}

double Area(ENTITY* e) {
    double area = 0, accuracy = 0;
    EXPECT_TRUE(api_ent_area(e, 0.001, area, accuracy).ok());
    return area;
}

void ExpectPoint(const Vec3& p, double x, double y, double z, double tolerance) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

void ExpectNear(const Vec3& a, const Vec3& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Returns the first match, or -1 if no face lies at that height.
int32_t FaceIdAt(BODY* body, double z) {
    for (ENTITY* face : Faces(body))
        if (FaceAtHeight(face, z))
            return AcisGetId(face);
    return -1;
}

SPAbox PlacedBox(BODY* body) {
    return get_body_box(body, body->transform() ? &body->transform()->transform() : nullptr);
}

// An entity without a body gives null, which tests use to check that nothing was bound.
BODY* BodyOf(DrawingEntity* entity) {
    return static_cast<BODY*>(AcisGetEntity(entity));
}

double BodyVolume(DrawingEntity* entity) {
    return Volume(static_cast<BODY*>(AcisGetEntity(entity)));
}
