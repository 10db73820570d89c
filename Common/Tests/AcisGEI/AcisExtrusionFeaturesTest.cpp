// Extrusion features: linked profiles extruded by depth, direction, draft, both sides or up to a body;
// profiles swept along paths; the extrusion dispatcher, drafted cuts and drafted bosses.
#include "AcisGEI/AcisExtrusionFeatures.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisSol.h"
#include "AcisTestSupport.h"
#include "Curves/CircleEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFonts.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SurfaceEntity.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A one-face sheet of the outline through the points (closed), facing +z when they run counter-clockwise.
BODY* Sheet(const std::vector<SPAposition>& outline) {
    std::vector<SPAposition> points = outline;
    points.push_back(outline.front());
    BODY* sheet = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, int(points.size()), points.data(), sheet).ok());
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(sheet, nullptr, faces).ok());
    return sheet;
}

// The 2 x 3 rectangle from the origin in the plane z.
BODY* Rectangle(double z = 0) {
    return Sheet({SPAposition(0, 0, z), SPAposition(2, 0, z), SPAposition(2, 3, z), SPAposition(0, 3, z)});
}

class AcisExtrusionFeaturesTest : public AcisTest {
protected:
    // A surface entity holding the body.
    SurfaceEntity* Holder(BODY* body) {
        auto* surface = new SurfaceEntity;
        AcisAttachBody(surface, body, 1);
        owned_.emplace_back(surface);
        return surface;
    }
    SolidEntity* Solid(BODY* body = nullptr) {
        auto* solid = new SolidEntity;
        if (body)
            AcisAttachBody(solid, body, 1);
        owned_.emplace_back(solid);
        return solid;
    }
    void TearDown() override {
        // Links first: each entity's destruction unhooks only its own chain.
        for (auto& e : owned_)
            for (auto& other : owned_)
                if (e != other)
                    UnlinkPair(e.get(), other.get());
        owned_.clear();
        AcisTest::TearDown();
    }
    std::vector<std::unique_ptr<DrawingEntity>> owned_;
};

TEST_F(AcisExtrusionFeaturesTest, ExtrusionByDepthDirectionDraftSidesAndStop) {
    const double k = std::tan(5 * M_PI / 180);
    struct Case {
        const char* name;
        int16_t extent;
        Vec3 direction;
        double draftDegrees;
        bool stopBox;
        double volume;
        double zLow, zHigh, xHigh;
    } cases[] = {
        {"draft 90 is no draft", 0, {0, 0, 1}, 90.0, false, 60, 0, 10, 2},
        {"draft 0 is a zero draft", 0, {0, 0, 1}, 0.0, false, 60, 0, 10, 2},
        // The outline grows by 10 tan 5 on every side over the depth.
        {"draft 5", 0, {0, 0, 1}, 5.0, false, 60 + 500 * k + 4000 * k * k / 3, 0, 10, 2 + 10 * k},
        {"both sides", 4, {0, 0, 1}, 90.0, false, 60, -5, 5, 2},
        {"along a slanted direction", 2, {0.5, 0, 1}, 90.0, false, 60, 0, 10, 7},
        // A parallel direction pointing the other way: along the normal by the negated depth.
        {"along an opposed parallel direction", 2, {0, 0, -1}, 90.0, false, 60, -10, 0, 2},
        {"up to the second profile's body", 3, {0, 0, 1}, 90.0, true, 30, 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceEntity* profile = Holder(Rectangle());
        SolidEntity* feature = Solid();
        CreateLink(profile, feature, 31, 0, kLinkDependent);
        if (c.stopBox)
            CreateLink(Solid(BoxAt(-5, -5, 5, 12, 12, 3)), feature, 31, 0, kLinkDependent);
        feature->optionWords[0] = 1;
        feature->optionWords[1] = c.extent;
        feature->paramValues[0] = 10;
        feature->paramValues[1] = c.draftDegrees;
        feature->paramValues[4] = c.direction.x;
        feature->paramValues[5] = c.direction.y;
        feature->paramValues[6] = c.direction.z;
        ASSERT_EQ(AcisExtrudeFeature(profile, nullptr, feature), 1);
        ASSERT_NE(feature->body, nullptr);
        EXPECT_NEAR(Volume(feature->body), c.volume, 1e-3 * c.volume);
        const SPAbox box = PlacedBox(feature->body);
        EXPECT_NEAR(box.low().z(), c.zLow, 1e-4);
        EXPECT_NEAR(box.high().z(), c.zHigh, 1e-4);
        EXPECT_NEAR(box.high().x(), c.xHigh, 1e-4);
        // The profile is copied, never swept itself.
        EXPECT_EQ(Faces(profile->body).size(), 1u);
    }
}

TEST_F(AcisExtrusionFeaturesTest, SweepAlongNormalOrVectorAndRigidProfiles) {
    BODY* flat = Rectangle();
    BODY* round = nullptr;
    ASSERT_TRUE(api_solid_sphere(SPAposition(0, 0, 0), 1, round).ok());
    struct Case {
        const char* name;
        BODY* profile;
        Vec3 vector;
        int16_t alongVector, rigid;
        double distance;
    } cases[] = {
        {"along the normal", flat, {0, 0, 10}, 0, 0, 10},
        {"against the normal", flat, {0, 0, -10}, 0, 0, -10},
        {"cosine just above the limit", flat, {0, 1.3e-4, 1}, 0, 0, 10},
        {"cosine just below the limit", flat, {0, 1.5e-4, 1}, 1, 0, 10},
        {"curved first face", round, {0, 0, 10}, 1, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double distance = 10;
        int16_t rigid = 0;
        EXPECT_EQ(AcisCheckSweepAlongNormal(c.profile, c.vector, &distance, &rigid), c.alongVector);
        EXPECT_EQ(rigid, c.rigid);
        EXPECT_EQ(distance, c.distance);
    }
    api_del_entity(flat);
    api_del_entity(round);
}

TEST_F(AcisExtrusionFeaturesTest, PathSweepsWholeOrAPortionAndStopsOnlyAtARealBody) {
    const SPAposition line[] = {SPAposition(1, 1, 0), SPAposition(1, 1, 10)};
    for (int16_t extent : {0, 3}) {
        SCOPED_TRACE(extent);
        BODY* profile = Rectangle();
        BODY* path = nullptr;
        ASSERT_TRUE(api_make_wire(nullptr, 2, line, path).ok());
        SolidEntity* feature = Solid();
        feature->paramValues[1] = 90.0;
        feature->optionWords[1] = extent;
        const Vec3 ends[] = {{1, 1, 2}, {1, 1, 7}};
        feature->SetPoints(ends, 2);
        const outcome result = AcisExtrudeProfile(profile, path, feature, nullptr, 1);
        ASSERT_TRUE(result.ok());
        ASSERT_NE(feature->body, nullptr);
        EXPECT_NEAR(Volume(feature->body), extent == 3 ? 30 : 60, 1e-3);
        api_del_entity(profile);
        api_del_entity(path);
    }
    // A stop entity without a body fails the sweep, which binds nothing.
    BODY* profile = Rectangle();
    BODY* path = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 2, line, path).ok());
    SolidEntity* feature = Solid();
    feature->optionWords[1] = 2;
    const outcome result = AcisExtrudeProfile(profile, path, feature, Solid(), 1);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(feature->body, nullptr);
    api_del_entity(profile);
    api_del_entity(path);
}

TEST_F(AcisExtrusionFeaturesTest, ASheetSweepWithoutTheSurfacesSettingsRefusesAndKeepsItsBody) {
    const SPAposition line[] = {SPAposition(1, 1, 0), SPAposition(1, 1, 10)};
    BODY* profile = Rectangle();
    BODY* path = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 2, line, path).ok());
    BODY* before = BoxAt(0, 0, 0, 1, 1, 1);
    SurfaceEntity* surface = Holder(before);
    EXPECT_FALSE(AcisSweepProfileSheet(profile, path, surface, nullptr, 0).ok());
    EXPECT_EQ(surface->body, before);
    EXPECT_FALSE(AcisSweepProfileSheet(profile, path, nullptr, nullptr, 0).ok());
    // The caller's bodies are left as they were.
    EXPECT_EQ(Faces(profile).size(), 1u);
    api_del_entity(profile);
    api_del_entity(path);
}

TEST_F(AcisExtrusionFeaturesTest, FacesAtTheProfilesEdgesAreKeptInOneBody) {
    // The box a 2 x 3 rectangle swept up by 10 would make, and the rectangle at its foot.
    BODY* swept = BoxAt(0, 0, 0, 2, 3, 10);
    const SPAposition corners[] = {SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAposition(2, 3, 0),
                                   SPAposition(0, 3, 0), SPAposition(0, 0, 0)};
    BODY* profile = nullptr;
    ASSERT_TRUE(api_make_wire(nullptr, 5, corners, profile).ok());
    BODY* kept = AcisKeepFacesAtEdges(swept, profile);
    ASSERT_NE(kept, nullptr);
    // The foot and the four sides meet the rectangle; the top does not.
    EXPECT_EQ(Faces(kept).size(), 5u);
    EXPECT_EQ(Faces(swept).size(), 6u);
    EXPECT_EQ(AcisKeepFacesAtEdges(nullptr, profile), nullptr);
    for (BODY* body : {swept, profile, kept})
        api_del_entity(body);
}

TEST_F(AcisExtrusionFeaturesTest, CurveProfilesAndFacesExtrude) {
    // A circle through the extrusion's regeneration: its profile is the first extrusion input.
    auto circle = Circle({0, 0, 0}, 1);
    SolidEntity* feature = Solid();
    feature->attributes.subtype = 4;
    feature->paramValues[0] = 10;
    CreateLink(circle.get(), feature, 31, 0, kLinkDependent);
    ASSERT_EQ(RegenerateSweptProfile(feature), 1);
    EXPECT_NEAR(Volume(feature->body), M_PI * 10, 0.05);
    EXPECT_NEAR(PlacedBox(feature->body).high().z(), 10, 1e-4);
    // Second option word 2 extrudes against the normal.
    feature->optionWords[1] = 2;
    ASSERT_EQ(RegenerateSweptProfile(feature), 1);
    EXPECT_NEAR(PlacedBox(feature->body).low().z(), -10, 1e-4);
    UnlinkPair(circle.get(), feature);

    // The face of a sheet swept along the feature direction by the depth.
    SurfaceEntity* sheet = Holder(Rectangle());
    SolidEntity* faceFeature = Solid();
    faceFeature->refId1 = 0; // no face named: the first
    faceFeature->paramValues[0] = 4;
    faceFeature->paramValues[6] = 2; // the direction is scaled to the depth
    ASSERT_EQ(AcisExtrudeFeature(sheet, nullptr, faceFeature), 1);
    EXPECT_NEAR(Volume(faceFeature->body), 24, 1e-6);

    // Up to the face of another body whose id is the third value: the block's bottom at z = 5.
    SolidEntity* block = Solid(BoxAt(-5, -5, 5, 12, 12, 3));
    int32_t bottom = 0, top = 0;
    for (ENTITY* face : Faces(block->body)) {
        if (FaceAtHeight(face, 5))
            bottom = AcisGetId(face);
        if (FaceAtHeight(face, 8))
            top = AcisGetId(face);
    }
    faceFeature->paramValues[0] = 20;
    faceFeature->paramValues[2] = bottom;
    ASSERT_EQ(AcisExtrudeFeature(sheet, block, faceFeature), 1);
    EXPECT_NEAR(Volume(faceFeature->body), 30, 1e-3);

    // The face of a solid named by the face id grows the solid out of it.
    SolidEntity* grown = Solid();
    grown->refId1 = top;
    grown->paramValues[0] = 2;
    grown->paramValues[6] = 1;
    ASSERT_EQ(AcisExtrudeFeature(block, nullptr, grown), 1);
    EXPECT_NEAR(Volume(grown->body), 12 * 12 * 5, 1e-3);
}

TEST_F(AcisExtrusionFeaturesTest, ATextProfileExtrudesTheFacesOfItsLetters) {
    // "I" in an outline font is one closed outline: its face swept 10 deep, its hole-free area times 10.
    const String families[] = {u"Arial"};
    const bool trueType[] = {true};
    SYS_FillFontList(families, trueType, 1);
    TextEntity letter(Vec3{0, 0, 0}, u"I");
    letter.SetFont(uint16_t(FontNameToId(u"Arial")));
    letter.SetHeight(1.0, true);
    letter.Regenerate();
    SolidEntity* feature = Solid();
    feature->attributes.subtype = 4;
    feature->paramValues[0] = 10;
    CreateLink(&letter, feature, 31, 0, kLinkDependent);
    ASSERT_EQ(RegenerateSweptProfile(feature), 1);
    EXPECT_GT(Volume(feature->body), 0.5);
    EXPECT_NEAR(PlacedBox(feature->body).high().z() - PlacedBox(feature->body).low().z(), 10, 1e-4);
    UnlinkPair(&letter, feature);

    // A text with no letters gives no curves to cover: the rebuild fails and keeps the body it had.
    TextEntity blank(Vec3{0, 0, 0}, u" ");
    blank.SetFont(uint16_t(FontNameToId(u"Arial")));
    blank.Regenerate();
    BODY* before = feature->body;
    CreateLink(&blank, feature, 31, 0, kLinkDependent);
    EXPECT_EQ(RegenerateSweptProfile(feature), 0);
    EXPECT_EQ(feature->body, before);
    UnlinkPair(&blank, feature);
}

TEST_F(AcisExtrusionFeaturesTest, AFaceExtrusionWhoseTargetCannotBeHadFailsOnceAndKeepsItsBody) {
    SurfaceEntity* sheet = Holder(Rectangle());
    SolidEntity* feature = Solid(BoxAt(20, 0, 0, 1, 1, 1));
    BODY* before = feature->body;
    feature->refId1 = 0;
    feature->paramValues[0] = 4;
    feature->paramValues[2] = 7; // the up-to entity's face 7
    feature->paramValues[6] = 1;
    NoBoxesFromHereOn();
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisExtrudeFeature(sheet, Solid(), feature), 0);
    EXPECT_NE(Text(SYS_LastScriptedBox().text), u"before");
    EXPECT_EQ(feature->body, before);
}

// A 10 x 10 x 10 block from z 0 to 10 about the z axis, and a radius-1 circle above its middle.
struct CutSetUp {
    SolidEntity* base;
    std::unique_ptr<CircleEntity> circle;
    SolidEntity* feature;
};

class AcisDraftedSweepsTest : public AcisExtrusionFeaturesTest {
protected:
    CutSetUp Make(double circleZ, int16_t mode, double depth) {
        CutSetUp s;
        s.base = Solid(BoxAt(-5, -5, 0, 10, 10, 10));
        s.circle = Circle({0, 0, circleZ}, 1);
        s.feature = Solid();
        s.feature->optionWords[0] = mode;
        s.feature->paramValues[0] = depth;
        return s;
    }
};

TEST_F(AcisDraftedSweepsTest, DraftedCutSubtractsOrIntersectsAndRewritesItsMode) {
    const double hole = M_PI * 4;
    struct Case {
        const char* name;
        int16_t mode, second;
        double depth;
        double volume;
        int16_t modeAfter;
        double directionZ;
    } cases[] = {
        {"mode 2 cuts along the negated normal", 2, 0, 4, 1000 - hole, 0, -1},
        {"second option word 10 keeps the intersection", 2, 10, 4, hole, 0, -1},
        {"mode 1 along the normal cuts nothing above", 1, 0, 4, 1000, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutSetUp s = Make(10, c.mode, c.depth);
        s.feature->optionWords[1] = c.second;
        ASSERT_EQ(AcisSweepWithDraft(s.base, s.circle.get(), s.feature), 1);
        EXPECT_NEAR(Volume(s.feature->body), c.volume, 0.01);
        EXPECT_EQ(s.feature->optionWords[0], c.modeAfter);
        EXPECT_NEAR(s.feature->paramValues[6], c.directionZ, 1e-12);
        // The base is read, never changed.
        EXPECT_NEAR(Volume(s.base->body), 1000, 1e-6);
    }
    // The base's faces keep their ids in the cut.
    CutSetUp s = Make(10, 2, 4);
    const std::vector<int32_t> baseIds = FaceIds(s.base->body);
    ASSERT_EQ(AcisSweepWithDraft(s.base, s.circle.get(), s.feature), 1);
    const std::vector<int32_t> ids = FaceIds(s.feature->body);
    for (int32_t id : baseIds)
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // A later regeneration sweeps along the stored direction even after the profile turned over.
    s.circle->data.normal = Vec3{0, 0, -1};
    ASSERT_EQ(AcisSweepWithDraft(s.base, s.circle.get(), s.feature), 1);
    EXPECT_NEAR(Volume(s.feature->body), 1000 - hole, 0.01);
}

TEST_F(AcisDraftedSweepsTest, ModeThreeStoresTheNormalAndSweepsTheProfilesOwnBody) {
    CutSetUp s = Make(10, 3, 4);
    // The profile is a covered disk sheet, as a covered text would be.
    FACE* disk = nullptr;
    ASSERT_TRUE(api_make_planar_disk(SPAposition(0, 0, 10), SPAunit_vector(0, 0, -1), 1, disk).ok());
    FACE* faces[] = {disk};
    BODY* sheet = nullptr;
    ASSERT_TRUE(api_sheet_from_ff(1, faces, sheet).ok());
    api_del_entity(disk);
    SurfaceEntity* profile = Holder(sheet);
    ASSERT_EQ(AcisSweepWithDraft(s.base, profile, s.feature), 1);
    // The disk faces down: that is the stored direction, and its own body is swept down by the depth.
    EXPECT_EQ(s.feature->optionWords[0], 4);
    EXPECT_NEAR(s.feature->paramValues[6], -1, 1e-9);
    EXPECT_NEAR(Volume(s.feature->body), 1000 - M_PI * 4, 0.05);
}

TEST_F(AcisDraftedSweepsTest, DraftedBossUnitesUpToTheBodyAFaceOrByTheDepth) {
    struct Case {
        const char* name;
        double circleZ;
        int32_t target; // 0 none, -1 the base body, 1 the base's top face
        double volume;
    } cases[] = {
        {"by the depth", 10, 0, 1000 + M_PI * 5},
        {"up to the base body", 20, -1, 1000 + M_PI * 10},
        {"up to the base's top face", 20, 1, 1000 + M_PI * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 1 sweeps up from the top; the others come down from above along the negated normal.
        CutSetUp s = Make(c.circleZ, c.target == 0 ? 1 : 2, 5);
        int32_t top = 0;
        for (ENTITY* face : Faces(s.base->body))
            if (FaceAtHeight(face, 10))
                top = AcisGetId(face);
        s.feature->refId1 = c.target == 1 ? top : c.target;
        ASSERT_EQ(AcisSweepToFace(s.base, s.circle.get(), s.feature), 1);
        EXPECT_NEAR(Volume(s.feature->body), c.volume, 0.05);
        EXPECT_NEAR(Volume(s.base->body), 1000, 1e-6);
    }
    // A target face the base does not have: nothing, and nothing said.
    CutSetUp s = Make(20, 2, 5);
    s.feature->refId1 = 987654;
    NoBoxesFromHereOn();
    EXPECT_EQ(AcisSweepToFace(s.base, s.circle.get(), s.feature), 0);
    EXPECT_EQ(s.feature->body, nullptr);
}

TEST_F(AcisDraftedSweepsTest, AnUncoverableProfileBuildsNothing) {
    CutSetUp s = Make(10, 2, 4);
    auto arc = std::make_unique<CircleEntity>(Vec3{0, 0, 10}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1.0, 0.0, 90.0);
    SolidEntity* feature = s.feature;
    AcisAttachBody(feature, BoxAt(30, 0, 0, 1, 1, 1), 1);
    BODY* before = feature->body;
    // The cover says once that the wire cannot be covered; neither operation adds a word of its own.
    NoBoxesFromHereOn();
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisSweepWithDraft(s.base, arc.get(), feature), 0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(AcisSweepToFace(s.base, arc.get(), feature), 0);
    EXPECT_EQ(feature->body, before);
    EXPECT_NEAR(Volume(s.base->body), 1000, 1e-6);
}

} // namespace
