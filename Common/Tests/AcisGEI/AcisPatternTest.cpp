// Pattern features: each subtype rebuilt through the solid regeneration from a seed solid, measured by
// volume, pieces and the faces they bring; the single report of a failure and the body it keeps; the ids
// of the copies; and the pass through "pattern.sab" in the private temporary folder.
#include "AcisGEI/AcisPattern.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Curves/LineEntity.h"
#include "Files/SystemFolders.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

BODY* Cylinder(const SPAposition& base, const SPAposition& top, double radius) {
    BODY* body = nullptr;
    // The one radius serves as both base radii and the top radius, which makes the cone a straight
    // round cylinder.
    EXPECT_TRUE(api_solid_cylinder_cone(base, top, radius, radius, radius, nullptr, body).ok());
    return body;
}

// ACIS keeps a cylinder as a cone surface, so CONE_TYPE picks out the walls of holes and hubs and
// passes over the plane faces of blocks.
std::vector<ENTITY*> CurvedFaces(BODY* body) {
    std::vector<ENTITY*> out;
    for (ENTITY* f : Faces(body))
        if (static_cast<FACE*>(f)->geometry()->identity(2) == CONE_TYPE)
            out.push_back(f);
    return out;
}

// A lump is one connected piece of a body, so copies that stand clear of each other are counted
// one by one, and a plate with holes counts as 1.
int Lumps(BODY* body) {
    ENTITY_LIST lumps;
    api_get_lumps(body, lumps);
    return lumps.count();
}

// True when the model point lies in or on the body.
bool Holds(BODY* body, const SPAposition& point) {
    APOINT probe(point);
    // Starting from the unknown relation, and testing the outcome first, a query that fails gives
    // false and cannot be taken for a point inside.
    point_entity_rel relation = point_unknown_entity;
    return api_ptent_rel(&probe, body, relation).ok() &&
           (relation == point_inside_entity || relation == point_on_entity);
}

std::string PatternFilePath() {
    String folder;
    EXPECT_TRUE(GetInstallFolder(-6, folder));
    String path;
    JoinFolderAndName(folder.Text(), u"pattern.sab", &path);
    return NativePath(path.Text());
}

// access follows links, so a link whose target is there counts as present.
bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

class AcisPatternTest : public AcisTest {
protected:
    void TearDown() override {
        SYS_EndScriptedAnswers();
        // CreateLink ties entities of this list together, so the pairs are unlinked while both
        // ends still exist. Only then does clear destroy them, ahead of the base class's own
        // teardown.
        for (auto& e : owned_)
            for (auto& other : owned_)
                if (e != other)
                    UnlinkPair(e.get(), other.get());
        owned_.clear();
        AcisTest::TearDown();
    }
    template <class T>
    T* Own(T* e) {
        // The fixture takes ownership here, so a test must not delete what it gets back.
        owned_.emplace_back(e);
        return e;
    }
    SolidEntity* Solid(BODY* body = nullptr) {
        auto* solid = Own(new SolidEntity);
        if (body)
            AcisAttachBody(solid, body, 1);
        return solid;
    }
    // A pattern feature of the seed, placed on the x-y plane about the origin, with a body of its own.
    SolidEntity* PatternOf(SolidEntity* seed, int subtype, std::vector<int16_t> words,
                           std::vector<double> values, int32_t faceId = -1) {
        // The starting body is a unit box from -100 to -99 on each axis, far from the seeds. A
        // rebuilt body can thus be told from it, and after a failure it must still be there with
        // volume 1.
        SolidEntity* feature = Solid(BoxAt(-100, -100, -100, 1, 1, 1));
        feature->attributes.subtype = static_cast<uint8_t>(subtype);
        // Only the words and values given are written; the rest keep what a new SolidEntity holds.
        // Nothing checks the lengths, so the lists must fit the entity's arrays.
        for (size_t i = 0; i < words.size(); ++i)
            feature->optionWords[i] = words[i];
        for (size_t i = 0; i < values.size(); ++i)
            feature->paramValues[i] = values[i];
        feature->xAxis = Vec3{1, 0, 0};
        feature->yAxis = Vec3{0, 1, 0};
        // With -1 the whole seed is repeated; a face id limits the pattern to that face, as the
        // hole test does. refId2 starts at -1 too, and tests that need an axis or sphere face set
        // it afterwards.
        feature->refId1 = faceId;
        feature->refId2 = -1;
        const Vec3 origin{0, 0, 0};
        feature->SetPoints(&origin, 1);
        // The seed is linked under 1; the edge pattern test adds its curve to the same feature
        // under 2.
        CreateLink(seed, feature, 130, 1, kLinkDependent);
        return feature;
    }
    std::vector<std::unique_ptr<DrawingEntity>> owned_;
};

TEST_F(AcisPatternTest, ALinearPatternOfAUnitBlockHasSixBlocksWithUniqueIds) {
    SolidEntity* seed = Solid(BoxAt(0, 0, 0, 1, 1, 1));
    // Three copies 10 apart along x, two 5 apart along y and a single layer give 3 * 2 * 1 = 6
    // blocks.
    SolidEntity* feature = PatternOf(seed, 57, {3, 2, 1}, {10, 5, 0});
    NoBoxesFromHereOn();
    ASSERT_EQ(RegenerateFeature(feature), 1);
    EXPECT_NEAR(Volume(feature->body), 6, 1e-9);
    EXPECT_EQ(Lumps(feature->body), 6);
    const SPAbox box = get_body_box(feature->body);
    // The last copy starts at x = 2 * 10 = 20 and y = 1 * 5 = 5, and the block adds 1 to each,
    // hence 21 and 6. The box would show a wrong step that volume and lump count miss.
    EXPECT_NEAR(box.high().x(), 21, 1e-6);
    EXPECT_NEAR(box.high().y(), 6, 1e-6);
    for (const std::vector<int32_t>& ids : {FaceIds(feature->body), EdgeIds(feature->body)}) {
        const std::set<int32_t> distinct(ids.begin(), ids.end());
        EXPECT_EQ(distinct.size(), ids.size());
        EXPECT_EQ(distinct.count(-1), 0u);
    }
    // The seed's own faces keep their ids in the first copy.
    for (int32_t id : FaceIds(seed->body))
        EXPECT_NE(AcisFindFaceById(feature->body, id, 0), nullptr);
    // The pattern works on copies, so the seed must come through with its volume unchanged.
    EXPECT_NEAR(Volume(seed->body), 1, 1e-9);
}

TEST_F(AcisPatternTest, AHoleFacePatternGivesAPlateSixHoles) {
    BODY* plate = BoxAt(0, 0, 0, 40, 30, 2);
    // The tool runs from z = -1 to 3, past both sides of the plate of thickness 2, so the hole
    // goes right through and leaves one curved wall.
    ASSERT_TRUE(api_subtract(Cylinder(SPAposition(5, 5, -1), SPAposition(5, 5, 3), 1), plate).ok());
    SolidEntity* seed = Solid(plate);
    const std::vector<ENTITY*> hole = CurvedFaces(seed->body);
    ASSERT_EQ(hole.size(), 1u);
    SolidEntity* feature = PatternOf(seed, 57, {3, 2, 1}, {10, 10, 0}, AcisGetId(hole[0]));
    NoBoxesFromHereOn();
    ASSERT_EQ(RegenerateFeature(feature), 1);
    // Each hole of radius 1 takes pi * 2 from the plate's 2400. The centres fall at x = 5, 15, 25
    // and y = 5, 15.
    EXPECT_NEAR(Volume(feature->body), 40 * 30 * 2 - 6 * M_PI * 2, 1e-6);
    EXPECT_EQ(CurvedFaces(feature->body).size(), 6u);
    EXPECT_EQ(Lumps(feature->body), 1);
    const std::vector<int32_t> ids = FaceIds(feature->body);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
    // (10, 10) lies midway between four holes and must still be material, while (25, 15) is the
    // centre of the last hole.
    EXPECT_TRUE(Holds(feature->body, SPAposition(10, 10, 1)));
    EXPECT_FALSE(Holds(feature->body, SPAposition(25, 15, 1)));
}

TEST_F(AcisPatternTest, AListPatternTurnsAWholeTurnInEqualStepsOfAtMostFortyNine) {
    struct Case {
        int16_t count;
        int copies;
    };
    // A count of 50 is still met in full, but 60 comes down to 49, and those 49 share the whole
    // turn evenly instead of leaving a gap.
    const Case cases[] = {{4, 4}, {50, 50}, {60, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SolidEntity* seed = Solid(BoxAt(10, -0.1, 0, 0.2, 0.2, 0.2));
        SolidEntity* feature = PatternOf(seed, 58, {c.count}, {});
        NoBoxesFromHereOn();
        ASSERT_EQ(RegenerateFeature(feature), 1);
        EXPECT_EQ(Lumps(feature->body), c.copies);
        EXPECT_NEAR(Volume(feature->body), c.copies * 0.008, 1e-9);
        // The copies stand where equal steps put them: a step off would show most halfway round.
        for (int k : {0, 1, c.copies / 2, c.copies - 1}) {
            // With 49 copies, steps of a fiftieth of a turn would put copy 24 at 172.8 degrees
            // instead of 176.3, about 0.6 away at radius 10.1 and outside a block 0.2 wide. Copy 1
            // would be only 0.03 off and still pass.
            const double angle = k * 2 * M_PI / c.copies;
            EXPECT_TRUE(
                Holds(feature->body, SPAposition(10.1 * std::cos(angle), 10.1 * std::sin(angle), 0.1)))
                << "copy " << k;
        }
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisPatternTest, GridsRingsAndCylindersByTheirSubtypes) {
    struct Case {
        const char* what;
        int subtype;
        std::vector<int16_t> words;
        std::vector<double> values;
        bool hub;
        int lumps;
        double volume;
    };
    // In the hub case the whole seed is copied. Four turns in two rows give 8 blocks, while the
    // hub's turns about its own axis coincide and leave one hub a row, each of volume 2 pi. The
    // rows are 3 apart and the hub is 2 high, so they stay separate: 8 + 2 = 10 lumps.
    const Case cases[] = {
        {"a hexagonal grid of two rows of two", 57, {2, 2, 1, 1}, {3, 0, 1}, false, 4, 4},
        {"two rings of four", 59, {2, 4}, {10}, false, 8, 8},
        {"a polar grid: the seed and a ring of six", 65, {2, 0, 0, 1}, {10}, false, 7, 7},
        {"four round a hub's axis in two rows along it", 60, {2, 4}, {3}, true, 10, 8 + 4 * M_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A unit block about the origin, or one beside a hub of radius 1 and height 2 along z.
        BODY* body = c.hub ? BoxAt(4, -0.5, 0, 1, 1, 1) : BoxAt(-0.5, -0.5, -0.5, 1, 1, 1);
        if (c.hub) {
            ASSERT_TRUE(api_unite(Cylinder(SPAposition(0, 0, 0), SPAposition(0, 0, 2), 1), body).ok());
        }
        // Moved to x from 4 to 5, the block is clear of the axis and its quarter turns are
        // separate pieces; about the origin they would fall on one another.
        if (c.subtype == 59)
            api_apply_transf(body, translate_transf(SPAvector(4.5, 0, 0)));
        SolidEntity* seed = Solid(body);
        SolidEntity* feature = PatternOf(seed, c.subtype, c.words, c.values);
        // The block has only plane faces, so the first curved face is the hub's side, whose axis
        // the copies turn about.
        if (c.hub)
            feature->refId2 = AcisGetId(CurvedFaces(seed->body)[0]);
        NoBoxesFromHereOn();
        ASSERT_EQ(RegenerateFeature(feature), 1);
        EXPECT_EQ(Lumps(feature->body), c.lumps);
        EXPECT_NEAR(Volume(feature->body), c.volume, 1e-6);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisPatternTest, AListPatternTurnsAboutTheNormalOfItsAxisFace) {
    // The seed's face at x = 0 faces -x: four turns about the x axis through the origin.
    SolidEntity* seed = Solid(BoxAt(0, 3, 0, 1, 1, 1));
    int32_t axisFace = -1;
    // Only the face lying wholly at x = 0 passes, since each other face of the block reaches x =
    // 1.
    for (ENTITY* f : Faces(seed->body))
        if (get_face_box(static_cast<FACE*>(f)).high().x() < 1e-6)
            axisFace = AcisGetId(f);
    SolidEntity* feature = PatternOf(seed, 58, {4}, {});
    feature->refId2 = axisFace;
    NoBoxesFromHereOn();
    ASSERT_EQ(RegenerateFeature(feature), 1);
    EXPECT_EQ(Lumps(feature->body), 4);
    // The seed's centre is (0.5, 3.5, 0.5). Quarter turns about x take (y, z) to (-z, y), giving
    // (-0.5, 3.5), (-3.5, -0.5) and (0.5, -3.5).
    for (const SPAposition& centre :
         {SPAposition(0.5, -0.5, 3.5), SPAposition(0.5, -3.5, -0.5), SPAposition(0.5, 0.5, -3.5)})
        EXPECT_TRUE(Holds(feature->body, centre));
}

TEST_F(AcisPatternTest, PointListsAndEdgesPlaceTheirCopies) {
    // A point list moves from its first point; one of more than 50 points takes the first 50.
    SolidEntity* seed = Solid(BoxAt(0, 0, 0, 1, 1, 1));
    SolidEntity* listed = PatternOf(seed, 64, {}, {});
    std::vector<Vec3> points;
    for (int i = 0; i < 60; ++i)
        points.push_back(Vec3{3.0 * i, 0, 0});
    listed->SetPoints(points.data(), static_cast<int>(points.size()));
    NoBoxesFromHereOn();
    ASSERT_EQ(RegenerateFeature(listed), 1);
    EXPECT_EQ(Lumps(listed->body), 50);
    // The 50th point is at 3 * 49 = 147 and the block adds 1; had all 60 points been used, the box
    // would end at 178.
    EXPECT_NEAR(get_body_box(listed->body).high().x(), 148, 1e-6);

    // An edge pattern without an edge id follows the second linked curve.
    SolidEntity* along = PatternOf(seed, 63, {3}, {});
    auto* line = Own(new LineEntity(Vec3{0, 0, 0}, Vec3{0, 20, 0}));
    CreateLink(line, along, 130, 2, kLinkDependent);
    ASSERT_EQ(RegenerateFeature(along), 1);
    EXPECT_EQ(Lumps(along->body), 3);
    // This point is the seed's centre moved by the full 20 of the line, so the last copy must
    // stand at the line's end.
    EXPECT_TRUE(Holds(along->body, SPAposition(0.5, 20.5, 0.5)));
}

TEST_F(AcisPatternTest, ASphericalPatternOnAFaceThatIsNotASphereCentresOnTheOrigin) {
    SolidEntity* seed = Solid(BoxAt(-0.1, -0.1, 4.9, 0.2, 0.2, 0.2));
    // The step is an arc length: 5 pi / 2 is a quarter of a circle of radius 5. Three rows
    // therefore fall at the pole, the equator and the opposite pole, and the equator's 10 pi has
    // room for four copies.
    SolidEntity* feature = PatternOf(seed, 61, {3}, {M_PI * 5 / 2});
    // This is a plane face of the seed, so it offers no sphere centre; the radius of 5 comes from
    // the root point's distance to the origin.
    feature->refId2 = FaceIds(seed->body)[0];
    const Vec3 root{0, 0, 5};
    feature->SetPoints(&root, 1);
    NoBoxesFromHereOn();
    ASSERT_EQ(RegenerateFeature(feature), 1);
    // The pole, four round the equator of radius 5 and the opposite pole.
    EXPECT_EQ(Lumps(feature->body), 6);
    EXPECT_TRUE(Holds(feature->body, SPAposition(0, 0, -5)));
    EXPECT_TRUE(Holds(feature->body, SPAposition(5, 0, 0)));
}

TEST_F(AcisPatternTest, FailuresReportOnceAndKeepTheFeaturesBody) {
    struct Case {
        const char* what;
        int subtype;
        bool seedBody;
    };
    const Case cases[] = {
        {"subtype 62 has no pattern", 62, true},
        {"a seed without a body cannot be copied", 57, false},
        {"a count of 0", 59, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolidEntity* seed = c.seedBody ? Solid(BoxAt(0, 0, 0, 1, 1, 1)) : Solid();
        // Only the case with subtype 59 gets a first count of 0; the others get usable counts, so
        // they fail for the reason they name.
        SolidEntity* feature =
            PatternOf(seed, c.subtype, {c.subtype == 59 ? int16_t(0) : int16_t(2), 1, 1}, {5, 5, 5});
        BODY* before = feature->body;
        const std::vector<int32_t> ids = FaceIds(before);
        OneReport report;
        EXPECT_EQ(RegenerateFeature(feature), 0);
        EXPECT_TRUE(report.Came());
        EXPECT_EQ(feature->body, before);
        // The same pointer could still hold an altered body, so the face ids and the volume are
        // compared as well.
        EXPECT_EQ(FaceIds(feature->body), ids);
        EXPECT_NEAR(Volume(feature->body), 1, 1e-9);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisPatternTest, TheBoundBodyPassesThroughAPrivateFileThatIsThenRemoved) {
    const std::string path = PatternFilePath();
    SolidEntity* seed = Solid(BoxAt(0, 0, 0, 1, 1, 1));
    SolidEntity* feature = PatternOf(seed, 57, {2, 1, 1}, {3, 0, 0});
    NoBoxesFromHereOn();
    // The driver is called directly here, without the solid regeneration around it.
    ASSERT_EQ(AcisPatternDriver(feature), 1);
    // What was bound is the body read back, with the ids the copy carried.
    EXPECT_NEAR(Volume(feature->body), 2, 1e-9);
    // Two separate blocks of six faces each.
    EXPECT_EQ(FaceIds(feature->body).size(), 12u);
    EXPECT_FALSE(Exists(path));

    // A link planted under the name is not written through: the pass replaces it with a file of its own.
    const std::string victim = path + ".victim";
    { std::ofstream(victim) << "keep"; }
    ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
    BODY* copy = nullptr;
    ASSERT_TRUE(api_copy_body(seed->body, copy).ok());
    ENTITY* read = AcisRestorePatternBody(copy);
    EXPECT_NE(read, copy);
    EXPECT_NEAR(Volume(static_cast<BODY*>(read)), 1, 1e-9);
    std::stringstream kept;
    kept << std::ifstream(victim).rdbuf();
    EXPECT_EQ(kept.str(), "keep");
    // The target still exists at this point, so a link left under the name would count as present;
    // the check therefore has to come before the target is removed.
    EXPECT_FALSE(Exists(path));
    std::remove(victim.c_str());
    // The body read back is a separate one and the body passed in is still the caller's, so both
    // are deleted.
    api_del_entity(copy);
    api_del_entity(read);
}

} // namespace
