// Checks and properties of bodies: the closed test, the check log and its scan, volumes, areas, planar
// region properties, counts and the point test.
#include "AcisGEI/AcisChecks.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Files/SystemFolders.h"
#include "Solids/SolidEntity.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using AcisChecksTest = AcisTest;

// Gives the full path of checkEntity.log, the file that both the tests here and the log scan use.
// Tests that want to plant a log line, or to block the log, do it at this path.
std::string LogPath() {
    String path;
    EXPECT_NE(GetFolderFilePath(-6, u"checkEntity.log", &path), nullptr);
    std::string narrow;
    for (const char16_t* c = path.Text(); *c; ++c)
        narrow += char(*c); // the temporary folder's path is plain ASCII here
    // fopen makes no missing folders, so the parent folder has to exist before a test writes the
    // log. The call does nothing when the folder is already there.
    std::filesystem::create_directories(std::filesystem::path(narrow).parent_path());
    return narrow;
}

// Builds an open sheet: a closed wire through four points, covered by one face whose normal is +z.
// It has an area but encloses no volume. The caller deletes it.
BODY* SquareSheet() {
    const Vec3 square[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    BODY* sheet = nullptr;
    EXPECT_EQ(AcisMakeWireFromPoints(square, 4, 1, &sheet), 1);
    FACE* face = nullptr;
    EXPECT_EQ(AcisCoverWires(sheet, Vec3{0, 0, 1}, &face), 1);
    return sheet;
}

// Three answers are told apart: a solid is closed, a sheet is not, and a null body answers 0. An
// entity with no body is not closed either. Only the sphere and the sheet are deleted here,
// because the cube's body was attached to its entity.
TEST_F(AcisChecksTest, ClosedBodiesAndOpenSheets) {
    BODY* sphere = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 2, sphere).ok());
    ENTITY_LIST sphereEdges;
    api_get_edges(sphere, sphereEdges);
    EXPECT_EQ(AcisIsBodyClosed(sphere, 0), 1);
    BODY* sheet = SquareSheet();
    EXPECT_EQ(AcisIsBodyClosed(sheet, 1), 0);
    BODY* empty = nullptr;
    EXPECT_EQ(AcisIsBodyClosed(empty, 0), 0);

    SolidEntity cube;
    AcisAttachBody(&cube, BoxAt(0, 0, 0, 1, 1, 1), 1);
    double volume = 0;
    EXPECT_EQ(AcisCheckClosedBody(&cube, &volume), 1);
    EXPECT_NEAR(volume, 1.0, 0.001);
    SolidEntity bare;
    EXPECT_EQ(AcisCheckClosedBody(&bare, &volume), 0);
    api_del_entity(sphere);
    api_del_entity(sheet);
}

TEST_F(AcisChecksTest, LogLinesFailOrWarnWhateverTheirCase) {
    struct Case {
        const char* line;
        int16_t error, warning;
    };
    const Case cases[] = {
        {"Warning: a short edge\n", 0, 1}, {"warning: a short edge\n", 0, 1},
        {"WARNING: a short edge\n", 0, 1}, {"Error: face 2\n", 1, 0},
        {"an error in face 2\n", 1, 0},    {"ERROR: face 2\n", 1, 0},
        {"0 faults found\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Mode "wb" empties the file, so each case is scanned without the line of the case before
        // it.
        std::FILE* log = std::fopen(LogPath().c_str(), "wb");
        ASSERT_NE(log, nullptr);
        std::fputs(c.line, log);
        std::fclose(log);
        int16_t warning = 0;
        EXPECT_EQ(AcisScanCheckLog(&warning), c.error);
        EXPECT_EQ(warning, c.warning);
    }
}

TEST_F(AcisChecksTest, ALogThatCannotBeMadeFailsTheCheck) {
    BODY* box = BoxAt(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(AcisCheckBody(box), 1);
    // A folder where the log should go: the log cannot be written, so nothing vouches for the body.
    const std::string path = LogPath();
    std::filesystem::remove(path);
    // create_directory answers true only when it makes something new, which is why the log file
    // left by the first check is removed beforehand.
    ASSERT_TRUE(std::filesystem::create_directory(path));
    // Starts at 1, so the 0 expected below shows that a failed check clears the flag too.
    int16_t warning = 1;
    EXPECT_EQ(AcisCheckEntity(box, &warning, nullptr), 0);
    EXPECT_EQ(warning, 0);
    // With the folder left in place every later check in this run would fail. The check of the
    // same box that follows shows that the failure came from the log and not from the body.
    std::filesystem::remove(path);
    EXPECT_EQ(AcisCheckBody(box), 1);
    api_del_entity(box);
}

TEST_F(AcisChecksTest, AreasCountsAndTolerantEdgesOfABox) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 1, 2, 3), 1);
    double area = 0;
    ASSERT_EQ(AcisGetEntityArea(&solid, &area), 1);
    // The sides of a 1 by 2 by 3 box add up to 22, and the allowance of 0.022 is a thousandth of
    // that.
    EXPECT_NEAR(area, 2 * (2 + 3 + 6), 0.022);
    int32_t faces = 0, edges = 0;
    EXPECT_EQ(AcisCountFacesAndEdges(&solid, &faces, &edges), 1);
    EXPECT_EQ(faces, 6);
    EXPECT_EQ(edges, 12);
    double largest = -1;
    int32_t count = -1;
    EXPECT_EQ(AcisCheckTolerantEdges(&solid, &largest, &count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(largest, 0);
    SolidEntity bare;
    EXPECT_EQ(AcisGetEntityArea(&bare, &area), 0);
    // The variable still held about 22 from the box, so a zero here means the failed call wrote
    // it.
    EXPECT_EQ(area, 0);
    EXPECT_EQ(AcisCheckTolerantEdges(&bare, &largest, &count), 0);
}

TEST_F(AcisChecksTest, PlanarPropertiesOfACircleAndOfAFace) {
    CircleEntity circle;
    circle.data.center = Vec3{3, 4, 0};
    circle.data.normal = Vec3{0, 0, 1};
    circle.data.xAxis = Vec3{1, 0, 0};
    circle.data.radius = 1;
    circle.data.angle = 360;
    PlanarAreaProperties props{};
    const Vec3 up{0, 0, 1};
    ASSERT_EQ(AcisGetPlanarFaceProperties(&circle, &up, &props), 1);
    EXPECT_NEAR(props.area, M_PI, M_PI * 0.001);
    EXPECT_NEAR(props.centroid[0], 3, 1e-6);
    EXPECT_NEAR(props.centroid[1], 4, 1e-6);
    EXPECT_NEAR(props.centroid[2], 0, 1e-6);
    EXPECT_NEAR(props.perimeter, 2 * M_PI, 2 * M_PI * 0.001);
    // For a disc both moments are pi * r^4 / 4, about 0.785 at radius 1.
    EXPECT_NEAR(props.firstMoment, M_PI / 4, 0.001);
    EXPECT_NEAR(props.secondMoment, M_PI / 4, 0.001);

    // The first face of a placed solid (its 4 by 1 side at x = 0): its centroid where the face stands.
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 2, 4, 1), 1);
    // The move goes onto the body after it was attached, so a centroid taken without the body's
    // transform would give x = 0 instead of 10.
    ASSERT_TRUE(api_apply_transf(AcisGetEntity(&solid), translate_transf(SPAvector(10, 0, 0))).ok());
    ASSERT_EQ(AcisGetPlanarFaceProperties(&solid, nullptr, &props), 1);
    EXPECT_NEAR(props.area, 4, 1e-6);
    EXPECT_NEAR(props.perimeter, 10, 1e-6);
    EXPECT_NEAR(props.firstMoment, 4 * 1 / 12.0, 1e-6);
    EXPECT_NEAR(props.secondMoment, 1 * 64 / 12.0, 1e-6);
    EXPECT_NEAR(props.centroid[0], 10, 1e-6);
    EXPECT_NEAR(props.centroid[1], 2, 1e-6);
    EXPECT_NEAR(props.centroid[2], 0.5, 1e-6);

    // A curved face gives its area and perimeter only.
    SolidEntity cylinder;
    BODY* body = nullptr;
    ASSERT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1, 1, 1, nullptr, body).ok());
    AcisAttachBody(&cylinder, body, 1);
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    ASSERT_EQ(faces.count(), 3);
    // The kernel decides the order of the faces. These checks run only when the curved side comes
    // first; with a flat end first they are skipped.
    if (static_cast<FACE*>(faces[0])->geometry()->equation().type() != plane_type) {
        ASSERT_EQ(AcisGetPlanarFaceProperties(&cylinder, nullptr, &props), 1);
        EXPECT_NEAR(props.area, 4 * M_PI, 0.02);
        // Two rims of 2 * pi each, plus the seam of length 2 counted once. The centroid and moment
        // still held the box's values, so the zeros below show they are reset.
        EXPECT_NEAR(props.perimeter, 4 * M_PI + 2, 0.02);
        EXPECT_EQ(props.centroid[0], 0);
        EXPECT_EQ(props.firstMoment, 0);
    }
}

TEST_F(AcisChecksTest, PointsOffABodyAreTold) {
    SolidEntity solid;
    AcisAttachBody(&solid, BoxAt(0, 0, 0, 2, 2, 2), 1);
    struct Case {
        Vec3 point;
        int16_t answer;
    };
    const Case cases[] = {
        {{1, 1, 1}, 1}, {{1, 1, 2}, 1}, {{1, 1, 2.0005}, 1}, {{1, 1, 2.01}, 0}, {{5, 5, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.z);
        EXPECT_EQ(AcisTestPointAgainstEntity(c.point, &solid), c.answer);
    }
    // The point 0.0005 above the top passes although that is 500 times this kernel tolerance. The
    // point test must therefore work with a wider tolerance of its own and leave the global one as
    // it was.
    EXPECT_EQ(SPAresabs, 1e-6);
    SolidEntity bare;
    // With no body there is nothing to be off, so even a far point answers 1.
    EXPECT_EQ(AcisTestPointAgainstEntity(Vec3{5, 5, 5}, &bare), 1);
}

} // namespace
