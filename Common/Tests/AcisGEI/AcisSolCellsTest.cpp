// Cellular splits and cuts with a tool: the regions of two blocks and their order, the fall-back's lumps,
// lumps healed or left out, the piece kept near a point, and cuts by a curve beside the base and by a
// plane whose origin lies far from it.
#include "AcisGEI/AcisSolCells.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Cells.h"
#include "Kernel/FaceOps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using AcisSolCellsTest = AcisTest;

// Makes every cellular union fail while it lives.
struct CellsFailing {
    CellsFailing() { set_cellular_union_failing(1); }
    ~CellsFailing() { set_cellular_union_failing(0); }
};

// The volumes of the pieces in order; the pieces are deleted.
std::vector<double> TakeVolumes(DynArray& pieces) {
    std::vector<double> volumes;
    for (int i = 0; i < pieces.GetCount(); ++i) {
        auto* piece = static_cast<BODY*>(pieces.At(i));
        volumes.push_back(Volume(piece));
        api_del_entity(piece);
    }
    pieces.RemoveAll();
    return volumes;
}

void ExpectVolumes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-6) << "piece " << i;
}

// A: x 0..4, y 0..2, z 0..2 (16). B: x 3..6, y 0..2, z 0..3 (18). They share x 3..4, z 0..2 (4).
void MakeBlocks(SolidEntity& a, SolidEntity& b) {
    AcisAttachBody(&a, BoxAt(0, 0, 0, 4, 2, 2), 1);
    AcisAttachBody(&b, BoxAt(3, 0, 0, 3, 2, 3), 1);
}

TEST_F(AcisSolCellsTest, TwoOverlappingBlocksGiveTheirRegionsInOrder) {
    struct Case {
        const char* name;
        int16_t filter;
        std::vector<double> volumes;
    };
    // A minus B, A and B, B minus A; the filter keeps only the regions that lie within A.
    const Case cases[] = {{"all regions", 0, {12, 4, 14}}, {"within A", 1, {12, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity a, b;
        MakeBlocks(a, b);
        DynArray pieces;
        EXPECT_EQ(AcisSubtractOrIntersect(&a, &b, c.filter, &pieces), 1);
        ExpectVolumes(TakeVolumes(pieces), c.volumes);
        EXPECT_NEAR(BodyVolume(&a), 16, 1e-6);
        EXPECT_NEAR(BodyVolume(&b), 18, 1e-6);
    }
}

TEST_F(AcisSolCellsTest, WithoutCellsTheFallBackGivesTheLumpsOfEachBooleanInTurn) {
    CellsFailing failing;
    // A: x 0..6 (24); B a 1 x 4 x 4 slab through it at x 2..3 (16): A minus B falls in two lumps.
    SolidEntity a, b;
    AcisAttachBody(&a, BoxAt(0, 0, 0, 6, 2, 2), 1);
    AcisAttachBody(&b, BoxAt(2, -1, -1, 1, 4, 4), 1);
    DynArray pieces;
    outcome cellular(0);
    EXPECT_EQ(AcisCellularBoolean(&a, &b, 0, &pieces, cellular), 0);
    EXPECT_EQ(pieces.GetCount(), 0);
    EXPECT_EQ(AcisSubtractOrIntersect(&a, &b, 0, &pieces), 4);
    std::vector<double> volumes = TakeVolumes(pieces);
    ASSERT_EQ(volumes.size(), 4u);
    // The two lumps of A minus B in whichever order they separate, then A and B, then B minus A.
    std::sort(volumes.begin(), volumes.begin() + 2);
    ExpectVolumes(volumes, {8, 12, 4, 12});
    EXPECT_NEAR(BodyVolume(&a), 24, 1e-6);
}

TEST_F(AcisSolCellsTest, ALumpThatFailsTheCheckIsHealedOrLeftOut) {
    auto twoLumps = [] {
        BODY* body = BoxAt(0, 0, 0, 1, 1, 1);
        // The second lump has a face turned inside out, which the check finds.
        BODY* faulty = BoxAt(5, 0, 0, 2, 2, 2);
        ENTITY_LIST faces;
        api_get_faces(faulty, faces);
        EXPECT_TRUE(api_reverse_face(static_cast<FACE*>(faces[0])).ok());
        EXPECT_EQ(AcisCheckBody(faulty), 0);
        EXPECT_TRUE(api_combine_body(faulty, body).ok());
        return body;
    };
    DynArray pieces;
    EXPECT_EQ(AcisSeparateIntoArray(twoLumps(), &pieces), 1);
    std::vector<double> volumes = TakeVolumes(pieces);
    ExpectVolumes(volumes, {1, 8});

    // Where nothing can vouch for a lump, neither the check nor the healing passes it: both are left out.
    String path;
    ASSERT_NE(GetFolderFilePath(-6, u"checkEntity.log", &path), nullptr);
    std::string log;
    for (const char16_t* c = path.Text(); *c; ++c)
        log += char(*c);
    std::filesystem::create_directories(std::filesystem::path(log).parent_path());
    std::filesystem::remove(log);
    ASSERT_TRUE(std::filesystem::create_directory(log));
    EXPECT_EQ(AcisSeparateIntoArray(twoLumps(), &pieces), 1);
    EXPECT_EQ(pieces.GetCount(), 0);
    std::filesystem::remove(log);
}

TEST_F(AcisSolCellsTest, ASolidToolKeepsTheRegionNearThePickOrOneCountedOnFromIt) {
    struct Case {
        const char* name;
        int16_t secondOption;
        int16_t step;
        double volume;
        int16_t stepAfter;
    };
    // The pick lies in A minus B, the first region; A and B, then B minus A, follow it.
    const Case cases[] = {
        {"nearest", 1, 0, 12, 0},
        {"one on", 1, 1, 4, 1},
        {"two on", 1, 2, 14, 2},
        {"past the last", 1, 3, 12, 0},
        {"one on, by the sheet path", 0, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity base, tool, feature;
        MakeBlocks(base, tool);
        feature.optionWords[0] = c.step;
        feature.optionWords[1] = c.secondOption;
        feature.paramValues[2] = 0.5;
        feature.paramValues[3] = 1;
        feature.paramValues[4] = 1;
        DynArray tools;
        tools.Append(&tool);
        ASSERT_EQ(AcisCutWithTool(&base, &tools, &feature), 1);
        EXPECT_NEAR(BodyVolume(&feature), c.volume, 1e-6);
        EXPECT_EQ(feature.optionWords[0], c.stepAfter);
        EXPECT_NEAR(BodyVolume(&base), 16, 1e-6);
    }
}

TEST_F(AcisSolCellsTest, ACurveBesideTheBaseStillCutsAcrossIt) {
    struct Case {
        const char* name;
        int16_t reverse;
        double volume;
    };
    // The sheet swept along y from a line at x = 1 far beside the block: the side behind its normal
    // (direction x tangent = +x) is kept, the other when the tool is reversed.
    const Case cases[] = {{"kept behind", 0, 4}, {"reversed", 1, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity base, feature;
        AcisAttachBody(&base, BoxAt(0, 0, 0, 4, 2, 2), 1);
        LineEntity line(Vec3{1, 100, -1}, Vec3{1, 100, 3});
        feature.xAxis = Vec3{0, 1, 0};
        feature.optionWords[0] = c.reverse;
        feature.optionWords[1] = 1;
        DynArray tools;
        tools.Append(&line);
        ASSERT_EQ(AcisCutWithTool(&base, &tools, &feature), 1);
        EXPECT_NEAR(BodyVolume(&feature), c.volume, 1e-6);
    }
    // Without the turning round: one side or the other, but cut right across.
    SolidEntity base, feature;
    AcisAttachBody(&base, BoxAt(0, 0, 0, 4, 2, 2), 1);
    LineEntity line(Vec3{1, 100, -1}, Vec3{1, 100, 3});
    feature.xAxis = Vec3{0, 1, 0};
    ASSERT_EQ(AcisCutWithSheet(&base, &line, &feature), 1);
    const double kept = BodyVolume(&feature);
    EXPECT_TRUE(std::fabs(kept - 4) < 1e-6 || std::fabs(kept - 12) < 1e-6) << kept;
}

TEST_F(AcisSolCellsTest, APlaneCutsABaseFarFromItsOrigin) {
    struct Case {
        const char* name;
        int16_t secondOption, reverse;
        double volume;
    };
    // The plane x = 0 through the origin; the block lies 500 away from it along y, beyond a disk of 300.
    // The side the plane's normal points to is kept, the other when the tool is reversed.
    const Case cases[] = {{"sheet path", 0, 0, 12},
                          {"sheet path reversed", 0, 1, 4},
                          {"own path", 1, 0, 12},
                          {"own path reversed", 1, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity base, feature;
        AcisAttachBody(&base, BoxAt(-1, 500, 0, 4, 2, 2), 1);
        InfinitePlaneEntity plane;
        plane.attributes.subtype = 10;
        const Vec3 origin{0, 0, 0};
        plane.SetPoints(&origin, 1);
        plane.normal = Vec3{1, 0, 0};
        feature.optionWords[0] = c.reverse;
        feature.optionWords[1] = c.secondOption;
        DynArray tools;
        tools.Append(&plane);
        ASSERT_EQ(AcisCutWithTool(&base, &tools, &feature), 1);
        EXPECT_NEAR(BodyVolume(&feature), c.volume, 1e-6);
    }
}

TEST_F(AcisSolCellsTest, ASheetCutKeepsTheSideBehindTheSurfacesNormal) {
    struct Case {
        const char* name;
        int16_t secondOption, reverse;
        double volume;
    };
    // A sheet across the block at x = 1 facing +x: behind it 4, in front 12. Reversing the tool or (second
    // option word 2) the surface keeps the other side; both keep the first again.
    const Case cases[] = {{"behind", 1, 0, 4},
                          {"tool reversed", 1, 1, 12},
                          {"surface reversed", 2, 0, 12},
                          {"both reversed", 2, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity base, feature;
        AcisAttachBody(&base, BoxAt(0, 0, 0, 4, 2, 2), 1);
        FACE* disk = nullptr;
        ASSERT_TRUE(api_make_planar_disk(SPAposition(1, 1, 1), SPAunit_vector(1, 0, 0), 10, disk).ok());
        BODY* sheet = nullptr;
        ASSERT_TRUE(api_mk_by_faces(nullptr, 1, &disk, sheet).ok());
        SurfaceEntity surface;
        AcisAttachBody(&surface, sheet, 1);
        feature.optionWords[0] = c.reverse;
        feature.optionWords[1] = c.secondOption;
        DynArray tools;
        tools.Append(&surface);
        ASSERT_EQ(AcisCutWithTool(&base, &tools, &feature), 1);
        EXPECT_NEAR(BodyVolume(&feature), c.volume, 1e-6);
    }
}

TEST_F(AcisSolCellsTest, NoToolOrNoBaseBindsNothing) {
    SolidEntity base, feature, empty;
    AcisAttachBody(&base, BoxAt(0, 0, 0, 1, 1, 1), 1);
    InfinitePlaneEntity unplaced; // subtype 0: no disk can stand for it
    for (int16_t path : {0, 1}) {
        feature.optionWords[1] = path;
        DynArray tools;
        tools.Append(&unplaced);
        EXPECT_EQ(AcisCutWithTool(&base, &tools, &feature), 0);
        EXPECT_EQ(AcisGetEntity(&feature), nullptr);
        EXPECT_EQ(AcisCutWithTool(&empty, &tools, &feature), 0);
    }
}

} // namespace
