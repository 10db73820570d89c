// The profile pick and the steps of the profile commands that need no window: a selection made a profile
// (or refused with its message), extrusions, revolves, pipes and walls built from it in one undo group,
// typed values that change them or beep, and the start marker and edge curves the sweeps use.
#include "Solids/ProfileCommands.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFace.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/CommandState.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/ProfilePick.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <cmath>
#include <vector>

namespace {

// Carries out the steps behind the profile commands without their windows: a selection is turned
// into a profile, a solid is built from it, and typed values change that solid. SetUp puts an undo
// list, a selection and fresh command values in the globals those steps share. Most of the tests
// here select curves with Select, call BuildProfileFromSelection and LinkProfileCurves, and then
// finish a solid through FinishExtrusion or BuildProfileSolid. For the field callbacks the solid
// must first be made the edited one by FillProfileSolidFields. Volumes worked out by hand show
// whether the geometry is right.
class ProfileCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        gProfileValues = ProfileCommandValues();
        gEditedProfileSolid = nullptr;
        gCommandState = 0;
    }
    void TearDown() override {
        gCommandState = 0;
        // The edited solid belongs to the drawing, so the pointer is dropped before the base class
        // clears up.
        gEditedProfileSolid = nullptr;
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    LineEntity* Line(Vec3 a, Vec3 b) {
        auto* line = new LineEntity(a, b);
        drawing.AddEntity(line);
        return line;
    }
    // The sides of the 4 x 3 rectangle from the origin, in the drawing.
    std::vector<DrawingEntity*> Rectangle() {
        const Vec3 c[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
        std::vector<DrawingEntity*> sides;
        for (int i = 0; i < 4; ++i)
            sides.push_back(Line(c[i], c[(i + 1) % 4]));
        return sides;
    }
    // The entities become the selection, in order, as picks of the whole entity.
    void Select(const std::vector<DrawingEntity*>& entities) {
        // One blank record more than there are entities is kept after the last pick, and
        // recordCount leaves it out.
        selection.records.assign(entities.size() + 1, PickRecord());
        for (size_t i = 0; i < entities.size(); ++i) {
            selection.records[i].entity = entities[i];
            selection.records[i].pickKind = kPickWhole;
            entities[i]->attributes.selected = 1;
        }
        selection.recordCount = static_cast<int32_t>(entities.size());
    }
    void SelectFace(DrawingEntity* entity, int32_t faceId) {
        Select({entity});
        // Starts as a pick of the whole entity and is then turned into a face pick with a single
        // hit. A face id of 0 makes a face pick that names no face.
        selection.records[0].pickKind = kPickFace;
        selection.records[0].hitItems = {faceId};
        selection.records[0].hitCount = 1;
    }
    // The id of the block's face whose normal points along the direction.
    static int32_t FaceFacing(SolidEntity* solid, const Vec3& direction) {
        ENTITY_LIST faces;
        api_get_faces(solid->body, faces);
        for (int i = 0; i < faces.count(); ++i) {
            const int32_t id = AcisGetId(faces[i]);
            Vec3 point, normal;
            // Above 0.99 means within about 8 degrees of the direction, which leaves a single face
            // of a block. 0 is returned when none fits, so callers check for it before they use
            // the id.
            if (AcisEvalEntityFace(solid, id, 1000.5, 1000.5, point, normal) && Dot(normal, direction) > 0.99)
                return id;
        }
        return 0;
    }
    SurfaceEntity* RectangleProfile() {
        Select(Rectangle());
        DrawingEntity* profile = nullptr;
        int32_t faceId = -1;
        // Building and linking are two steps: the surface exists after this call, but only
        // LinkProfileCurves ties it to the selected lines, and that reads the selection, which
        // must still be as it was.
        EXPECT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
        LinkProfileCurves(profile, nullptr);
        return static_cast<SurfaceEntity*>(profile);
    }
    // Kind 15 is used for profile surfaces and 4 for solids. Erased entities are left out, so a
    // discarded profile counts as none.
    int Present(int kind) const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->Kind() == kind && !node->entity->IsErased() ? 1 : 0;
        return n;
    }
    static std::vector<String> Texts(std::vector<const char16_t*> values) {
        std::vector<String> texts(6);
        for (size_t i = 0; i < values.size(); ++i)
            texts[i] = String(values[i]);
        return texts;
    }
    static String Text(uint32_t number) { return StringRef(number).GetString(); }

    UndoList undo;
    SelectionSet selection;
};

TEST_F(ProfileCommandsTest, ALoopOfLinesBecomesAnOwnedProfileSurface) {
    std::vector<DrawingEntity*> sides = Rectangle();
    Select(sides);
    DrawingEntity* profile = nullptr;
    // Starts at -1 so that the 0 expected for a profile made from curves proves that the call
    // wrote it.
    int32_t faceId = -1;
    ASSERT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(faceId, 0);
    EXPECT_EQ(profile->Kind(), 15);
    EXPECT_EQ(profile->attributes.subtype, 36);
    EXPECT_EQ(profile->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(static_cast<SurfaceEntity*>(profile)->optionA, 10);
    EXPECT_NE(drawing.FindNode(profile), nullptr);
    LinkProfileCurves(profile, nullptr);
    for (int n = 1; n <= 4; ++n) {
        DrawingEntity* linked = nullptr;
        // Links are numbered from 1 within their kind, so the nth link must lead to the nth line
        // selected: the order of the picks is kept.
        ASSERT_TRUE(FindLinkedFrom(profile->links, 77, n, &linked)) << n;
        EXPECT_EQ(linked, sides[size_t(n - 1)]);
    }
    // Its regeneration rebuilds it from those lines.
    ASSERT_EQ(profile->Regenerate(), 1);
    EXPECT_NE(static_cast<SurfaceEntity*>(profile)->body, nullptr);
}

TEST_F(ProfileCommandsTest, AnOpenProfileIsRefusedWithItsMessageOrQuietly) {
    std::vector<DrawingEntity*> sides = Rectangle();
    // Without the side from (0, 3) back to the origin, two ends are left free.
    sides.pop_back();
    Select(sides);
    SYS_ScriptBoxAnswer(SysButtonOk);
    DrawingEntity* profile = nullptr;
    int32_t faceId = 0;
    EXPECT_FALSE(BuildProfileFromSelection(&profile, &faceId, false));
    EXPECT_EQ(profile, nullptr);
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(Text(1020).Text()));
    EXPECT_EQ(Present(15), 0) << "no profile surface was left";
    // A quiet pick (curves selected before the command) only clears the selection.
    Select(sides);
    // No answer waits from here on, since a quiet refusal is meant to put up no box.
    SYS_EndScriptedAnswers();
    EXPECT_FALSE(BuildProfileFromSelection(&profile, &faceId, true));
    EXPECT_EQ(selection.recordCount, 0);
    // So does a lone open curve among them, before anything is looked at.
    Select({sides[0]});
    EXPECT_FALSE(BuildProfileFromSelection(&profile, &faceId, true));
    EXPECT_EQ(selection.recordCount, 0);
}

TEST_F(ProfileCommandsTest, CurvesOutOfOnePlaneAreRefused) {
    std::vector<DrawingEntity*> sides = Rectangle();
    // The extra line rises from the corner at the origin to z 5. It also leaves a free end, yet
    // the message expected is the one for curves out of plane, so that test comes before the one
    // for an open profile.
    sides.push_back(Line(Vec3{0, 0, 0}, Vec3{0, 0, 5}));
    Select(sides);
    SYS_ScriptBoxAnswer(SysButtonOk);
    DrawingEntity* profile = nullptr;
    int32_t faceId = 0;
    EXPECT_FALSE(BuildProfileFromSelection(&profile, &faceId, false));
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(Text(5021).Text()));
    // This refusal clears the selection even though the pick was not a quiet one.
    EXPECT_EQ(selection.recordCount, 0);
}

TEST_F(ProfileCommandsTest, APickedFaceBecomesAFaceSheetThatExtrudes) {
    SolidEntity* block = MakeTenBlock(drawing);
    const int32_t top = FaceFacing(block, Vec3{0, 0, 1});
    ASSERT_NE(top, 0);
    SelectFace(block, top);
    DrawingEntity* profile = nullptr;
    int32_t faceId = 0;
    ASSERT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
    EXPECT_EQ(faceId, top);
    EXPECT_EQ(profile->attributes.subtype, 57);
    // The sheet remembers its face by id and its body by the link of kind 66, so it needs both to
    // find the face again.
    EXPECT_EQ(static_cast<SurfaceEntity*>(profile)->paramValues[0], top);
    DrawingEntity* owner = nullptr;
    EXPECT_TRUE(FindLinkedFrom(profile->links, 66, 1, &owner));
    EXPECT_EQ(owner, block);
    // A face sheet is not linked to the selection.
    LinkProfileCurves(profile, nullptr);
    EXPECT_FALSE(FindLinkedFrom(profile->links, 77, 1, &owner));

    SolidEntity* solid = MakeExtrusionSolid(0, Vec3{0, 0, 2});
    solid->optionWords[0] = 1;
    solid->optionWords[1] = 1;
    // The mode passed last agrees with optionWords[1]. The face is 10 x 10 and the vector 2 long,
    // hence the volume of 200.
    ASSERT_TRUE(FinishExtrusion(solid, profile, nullptr, Vec3{0, 0, 2}, 1));
    EXPECT_NEAR(BodyVolume(solid), 200, 1e-6);
    // A pick without a face makes no sheet.
    SelectFace(block, 0);
    EXPECT_FALSE(BuildProfileFromSelection(&profile, &faceId, false));
    // A refusal also sets the profile to null, so the sheet from the first pick is not mistaken
    // for a new one.
    EXPECT_EQ(profile, nullptr);
}

TEST_F(ProfileCommandsTest, TheDirectionAndDraftChecks) {
    SurfaceEntity* profile = RectangleProfile();
    struct Case {
        Vec3 vector;
        int16_t mode;
        bool accepted;
    };
    // Mode 1 accepts even a zero vector. Mode 2 needs a vector that leaves the profile's plane z =
    // 0: (1, 1, 0) lies in it and 1e-5 hardly leaves it, while (1, 0, 0.5) may slant and (0, 0,
    // -3) may point down.
    const Case cases[] = {
        {{0, 0, 0}, 1, true},     {{0, 0, 0}, 2, false},  {{1, 1, 0}, 2, false},
        {{0, 0, 1e-5}, 2, false}, {{1, 0, 0.5}, 2, true}, {{0, 0, -3}, 2, true},
    };
    for (const Case& c : cases) {
        if (!c.accepted)
            SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(CheckExtrudeDirection(profile, c.vector, c.mode), c.accepted)
            << c.vector.x << " " << c.vector.y << " " << c.vector.z << " mode " << c.mode;
        if (!c.accepted) {
            EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(Text(4125).Text()));
        }
        // Ends the script after each case, so an answer is available only to the case that expects
        // a box.
        SYS_EndScriptedAnswers();
    }
    SolidEntity* cone = MakeCone(drawing);
    int32_t side = 0;
    ENTITY_LIST faces;
    api_get_faces(cone->body, faces);
    Vec3 point, direction;
    double a = 0, b = 0;
    // The side is recognised by the geometry call returning 2 for it; 0 in side means not found
    // yet and is ruled out by the assertion below.
    for (int i = 0; i < faces.count() && !side; ++i)
        if (AcisGetFaceGeometry(cone, AcisGetId(faces[i]), &point, &direction, &a, &b, nullptr) == 2)
            side = AcisGetId(faces[i]);
    ASSERT_NE(side, 0);
    EXPECT_TRUE(CheckDraftFace(cone, side)) << "no draft, any face";
    // The same face that passed without a draft is now refused, so the angle is what makes the
    // difference.
    gProfileValues.draftAngle = 5;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(CheckDraftFace(cone, side));
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(Text(2046).Text()));
    EXPECT_TRUE(CheckDraftFace(profile, -1)) << "a planar face takes a draft";
}

TEST_F(ProfileCommandsTest, AnExtrusionAndItsProfileAreOneUndoGroup) {
    SurfaceEntity* profile = RectangleProfile();
    SolidEntity* solid = MakeExtrusionSolid(0, Vec3{0, 0, 1});
    solid->optionWords[0] = 1;
    solid->optionWords[1] = 1;
    ASSERT_TRUE(FinishExtrusion(solid, profile, nullptr, Vec3{0, 0, 1}, 1));
    EXPECT_NEAR(BodyVolume(solid), 12, 1e-6);
    // Solid and profile must share the group: if the profile had its own, one undo would leave it
    // behind without its solid.
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_TRUE(solid->IsErased());
    EXPECT_TRUE(profile->IsErased());
    undo.Redo(1, 0);
    EXPECT_FALSE(solid->IsErased());
    EXPECT_FALSE(profile->IsErased());
}

TEST_F(ProfileCommandsTest, TypedValuesChangeTheEditedExtrusionOrBeep) {
    SurfaceEntity* profile = RectangleProfile();
    SolidEntity* solid = MakeExtrusionSolid(0, Vec3{0, 0, 1});
    solid->optionWords[0] = 1;
    solid->optionWords[1] = 1;
    ASSERT_TRUE(FinishExtrusion(solid, profile, nullptr, Vec3{0, 0, 1}, 1));
    // Makes the extrusion the edited solid. ExtrudeFieldCallback needs that to change this solid.
    FillProfileSolidFields(solid);
    EXPECT_EQ(gEditedProfileSolid, solid);
    // Refused values change nothing and open no undo group.
    const std::vector<std::vector<const char16_t*>> refused = {
        {u"0", u"0", u"0", u"5", u"0"},
        {u"0", u"0", u"1", u"0", u"0"},
        {u"0", u"0", u"1", u"2", u"90"},
    };
    // The field each refused row is about, in the same order: 0 for the zero vector, 3 for the
    // distance of 0, 4 for the draft of 90 degrees.
    const uint8_t fields[3] = {0, 3, 4};
    for (size_t i = 0; i < refused.size(); ++i) {
        const std::vector<String> texts = Texts(refused[i]);
        ExtrudeFieldCallback(texts.data(), nullptr, fields[i], 0);
        EXPECT_NEAR(BodyVolume(solid), 12, 1e-6) << i;
        EXPECT_EQ(undo.CountGroups(), 1) << i;
    }
    const std::vector<String> three = Texts({u"0", u"0", u"1", u"3", u"0"});
    // With 1 as the last argument the distance is only stored, so the body must still have its old
    // height of 1.
    ExtrudeFieldCallback(three.data(), nullptr, 3, 1);
    EXPECT_NEAR(BodyVolume(solid), 12, 1e-6) << "a field left only stores its value";
    ExtrudeFieldCallback(three.data(), nullptr, 3, 0);
    // The unit vector along z is stretched to the distance 3, so the 4 x 3 rectangle gives 4 * 3 *
    // 3 = 36 and the stored vector becomes (0, 0, 3).
    EXPECT_NEAR(BodyVolume(solid), 36, 1e-6);
    EXPECT_NEAR(gProfileValues.extrusionVector.z, 3, 1e-12) << "the fields show the vector at the distance";
    EXPECT_EQ(undo.CountGroups(), 2);
    undo.Undo(1, 0);
    // The undo brings the values back; the body is then rebuilt from them before it is measured.
    solid->Regenerate();
    EXPECT_NEAR(BodyVolume(solid), 12, 1e-6);
}

TEST_F(ProfileCommandsTest, CommittedFieldsBuildFromTheSelection) {
    Select(Rectangle());
    // Tells the callback that an extrusion is running. With no solid being edited, this flag
    // decides whether committed fields build one.
    gProfileValues.commandActive = true;
    const std::vector<String> texts = Texts({u"0", u"0", u"1", u"2", u"0"});
    ExtrudeFieldCallback(texts.data(), nullptr, 3, 0);
    EXPECT_EQ(gCommandState, kProfileSolidFromFields);
    // The callback leaves the finished solid and a command state behind. Adopting hands over the
    // solid and sets the state back to 0, so it is done once for each build. The volume is 4 * 3 *
    // 2 = 24.
    SolidEntity* built = AdoptSolidFromFields();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(gCommandState, 0);
    EXPECT_EQ(built->attributes.subtype, 4);
    EXPECT_NEAR(BodyVolume(built), 24, 1e-6);
    EXPECT_EQ(undo.CountGroups(), 1);
    // Outside a running extrusion the same fields build nothing.
    gProfileValues.commandActive = false;
    Select(Rectangle());
    ExtrudeFieldCallback(texts.data(), nullptr, 3, 0);
    EXPECT_EQ(gCommandState, 0);
    // Still the one solid from the first part: the second call added none, although the selection
    // and the texts were the same.
    EXPECT_EQ(Present(4), 1);
}

TEST_F(ProfileCommandsTest, AThinWallStandsAlongItsVector) {
    LineEntity* line = Line(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    Select({line});
    SolidEntity* wall = MakeThinWallSolid(Vec3{0, 0, 2}, 0.1, 2);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->attributes.subtype, 241);
    EXPECT_EQ(wall->optionWords[0], 2);
    // The direction is not reduced to unit length, since the wall takes its height from it: 4
    // long, 2 high and 0.1 thick make 0.8.
    EXPECT_NEAR(wall->paramValues[6], 2, 1e-12) << "the direction keeps its length";
    // The wall finds its curves through links of kind 88, so they must be there before
    // BuildProfileSolid runs.
    ASSERT_TRUE(CreateLink(line, wall, 88, 0, 1));
    drawing.AddEntity(wall);
    ASSERT_TRUE(BuildProfileSolid(wall));
    EXPECT_NEAR(BodyVolume(wall), 4 * 2 * 0.1, 1e-3);
}

TEST_F(ProfileCommandsTest, AThinWallGoesRoundAClosedRectangle) {
    // 0.1 thick and 2 high round the 4 x 3 rectangle: the perimeter's 14 by 2 by 0.1, with the corners on
    // the outer side or less them on the inner one.
    double sum = 0;
    // The two values put the thickness on opposite sides of the line. Outside, the ring is 4.2 *
    // 3.2 - 12 = 1.44, so 2.88 at height 2; inside it is 12 - 3.8 * 2.8 = 1.36, so 2.72. Both lie
    // within 0.1 of 2.8.
    for (int16_t side : {2, 3}) {
        const std::vector<DrawingEntity*> sides = Rectangle();
        SolidEntity* wall = MakeThinWallSolid(Vec3{0, 0, 2}, 0.1, side);
        ASSERT_NE(wall, nullptr);
        for (DrawingEntity* line : sides)
            ASSERT_TRUE(CreateLink(line, wall, 88, 0, 1));
        drawing.AddEntity(wall);
        ASSERT_TRUE(BuildProfileSolid(wall)) << "side " << side;
        EXPECT_NEAR(BodyVolume(wall), 14 * 2 * 0.1, 0.1) << "side " << side;
        sum += BodyVolume(wall);
    }
    // 2.88 + 2.72 = 5.6 holds only with square corners. Rounded outer ones would give about 2.863
    // instead of 2.88, and the sum would miss the tolerance.
    EXPECT_NEAR(sum, 2 * 14 * 2 * 0.1, 1e-3)
        << "the corners added on one side are the ones taken on the other";
}

TEST_F(ProfileCommandsTest, AWallTypedOnTheBarShowsItsHeightThere) {
    // Committed fields with the curves selected: the wall stands 2 high, and the bar's values say so, so
    // that a thickness typed next keeps that height.
    Select(Rectangle());
    gProfileValues.extrusionVector = Vec3{0, 0, 1};
    // Vector and distance disagree on purpose: length 1 against 2. The distance wins, and the
    // stored vector is stretched to match it.
    gProfileValues.extrusionDistance = 2;
    ThinWallFromSelection();
    ASSERT_EQ(gCommandState, kProfileSolidFromFields);
    // The wall is not adopted in this test, so the state is set back by hand.
    gCommandState = 0;
    EXPECT_NEAR(gProfileValues.extrusionDistance, 2, 1e-12);
    EXPECT_NEAR(gProfileValues.extrusionVector.z, 2, 1e-12) << "the vector fields show the wall's vector";
}

TEST_F(ProfileCommandsTest, AnExtrusionUpToABodyStopsAtIt) {
    // The rectangle at z 0 and a 10-inch block over it from z 5: a vector of 20 goes up to the block only.
    SurfaceEntity* profile = RectangleProfile();
    auto* block = new SolidEntity;
    block->attributes.subtype = 16;
    BODY* body = nullptr;
    ASSERT_TRUE(api_make_cuboid(10, 10, 10, body).ok());
    // The cuboid is made about the origin, so after the move it spans z 5 to 15, x -3 to 7 and y
    // -3.5 to 6.5 and covers the whole rectangle from above.
    ASSERT_TRUE(api_apply_transf(body, translate_transf(SPAvector(2, 1.5, 10))).ok());
    AcisAttachBody(block, body, 1);
    drawing.AddEntity(block);
    SolidEntity* solid = MakeExtrusionSolid(0, Vec3{0, 0, 20});
    solid->optionWords[0] = 1;
    solid->optionWords[1] = 3;
    // Mode 3 together with the block as target makes the vector a limit and not the length: 12 * 5
    // = 60 where the full 20 would give 240.
    ASSERT_TRUE(FinishExtrusion(solid, profile, block, Vec3{0, 0, 20}, 3));
    EXPECT_NEAR(BodyVolume(solid), 12 * 5, 1e-6);
    EXPECT_NEAR(BodyVolume(block), 1000, 1e-6) << "the target stays as it was";
}

TEST_F(ProfileCommandsTest, ARevolvedCircleMakesATorus) {
    // The circle of radius 1 in the XZ plane about (3, 0, 0), turned about the Z axis.
    auto* circle = new CircleEntity(Vec3{3, 0, 0}, 1, Vec3{0, 1, 0});
    drawing.AddEntity(circle);
    const Vec3 axisPoints[2] = {{0, 0, -2}, {0, 0, 2}};
    auto* axis = new LineEntity(axisPoints, 2);
    drawing.AddEntity(axis);
    Select({circle});
    DrawingEntity* profile = nullptr;
    int32_t faceId = 0;
    ASSERT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
    auto* revolve = new SolidEntity;
    revolve->attributes.subtype = 1;
    revolve->paramValues[0] = 360;
    // Profile and axis are linked under the same kind 32 and are told apart by their order, the
    // profile first.
    ASSERT_TRUE(CreateLink(profile, revolve, 32, 0, 1));
    ASSERT_TRUE(CreateLink(axis, revolve, 32, 0, 1));
    drawing.AddEntity(revolve);
    ASSERT_TRUE(BuildProfileSolid(revolve));
    // Ring radius 3 and circle radius 1 give 2 pi^2 * 3, about 59.2.
    EXPECT_NEAR(BodyVolume(revolve), 2 * kPi * kPi * 3, 1e-2);

    // A full turn leaves no start and end faces apart from each other, and with a draft of 5 it is
    // refused; the same draft passes at 90 degrees.
    gProfileValues.revolveAngle = 360;
    gProfileValues.draftAngle = 5;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(CheckRevolveAngles());
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(Text(1037).Text()));
    gProfileValues.revolveAngle = 90;
    EXPECT_TRUE(CheckRevolveAngles());
}

TEST_F(ProfileCommandsTest, APipeTakesTypedDiametersUnlessTheyLeaveNoWall) {
    LineEntity* path = Line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    auto* pipe = new SolidEntity;
    pipe->attributes.subtype = 217;
    // The solid stores a radius, while the fields typed further down are diameters. A rod of
    // radius 0.5 and length 10 has 2.5 pi, about 7.85.
    pipe->paramValues[0] = 0.5;
    ASSERT_TRUE(CreateLink(path, pipe, 58, 0, 1));
    drawing.AddEntity(pipe);
    ASSERT_TRUE(BuildProfileSolid(pipe));
    EXPECT_NEAR(BodyVolume(pipe), 10 * kPi * 0.25, 1e-2);
    FillProfileSolidFields(pipe);
    ASSERT_EQ(gEditedProfileSolid, pipe);
    const std::vector<String> tube = Texts({u"1", u"0.5"});
    // Diameters 1 and 0.5 become radii 0.5 and 0.25, so the bore takes 0.0625 off 0.25 and about
    // 5.89 is left.
    PipeFieldCallback(tube.data(), nullptr, 1, 0);
    EXPECT_NEAR(BodyVolume(pipe), 10 * kPi * (0.25 - 0.0625), 1e-2);
    EXPECT_EQ(undo.CountGroups(), 1);
    SYS_ScriptBoxAnswer(SysButtonOk);
    const std::vector<String> equal = Texts({u"0.5", u"0.5"});
    PipeFieldCallback(equal.data(), nullptr, 1, 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(Text(5019).Text()));
    EXPECT_NEAR(BodyVolume(pipe), 10 * kPi * (0.25 - 0.0625), 1e-2) << "the pipe is as it was";
    // The refused diameters opened no undo group, so the next undo takes back the change to a
    // tube.
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(ProfileCommandsTest, TheSweepStartMarkerAndPathParameters) {
    auto* sweep = new SolidEntity;
    sweep->attributes.subtype = 3;
    drawing.AddEntity(sweep);
    DrawingEntity* marker = MakeSweepStartMarker(sweep, Vec3{1, 2, 3});
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Kind(), 8);
    EXPECT_EQ(marker->attributes.ownerState, kOwnerConsumed);
    // Only the low seven bits are compared; the top bit of the arrow byte may have either value.
    EXPECT_EQ(marker->attributes.lineAttributes.startArrow & 0x7F, 12);
    ASSERT_EQ(marker->pointCount, 1);
    EXPECT_EQ(marker->points[0].z, 3);
    DrawingEntity* linked = nullptr;
    EXPECT_TRUE(FindLinkedFrom(sweep->links, 72, 1, &linked));
    EXPECT_EQ(linked, marker);

    LineEntity* path = Line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    Select({path});
    const Vec3 ends[2] = {{2, 0, 0}, {7.5, 0, 0}};
    sweep->SetPoints(ends, 2);
    // The sweep's two points are turned into fractions along the selected path: on a line from x 0
    // to 10, the points at 2 and 7.5 give 0.2 and 0.75. Both the selection and the points must be
    // set before the call.
    SetSweepPathParameters(sweep);
    EXPECT_NEAR(sweep->paramValues[5], 0.2, 1e-9);
    EXPECT_NEAR(sweep->paramValues[6], 0.75, 1e-9);

    DynArray curves;
    curves.Append(path);
    // Marks are set and cleared through the same call, so a command that sets them must call it
    // again with 0.
    SetCurvesPickState(&curves, 1);
    EXPECT_EQ(path->attributes.auxState, 1);
    SetCurvesPickState(&curves, 0);
    EXPECT_EQ(path->attributes.auxState, 0);
}

TEST_F(ProfileCommandsTest, AnEdgeCurveFollowsItsOwnersEdge) {
    SolidEntity* block = MakeTenBlock(drawing);
    ENTITY_LIST edges;
    api_get_edges(block->body, edges);
    ASSERT_GT(edges.count(), 0);
    DrawingEntity* curve = MakeEdgeCurveEntity(block, AcisGetId(edges[0]));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Kind(), 16);
    EXPECT_EQ(curve->attributes.subtype, 1);
    EXPECT_EQ(curve->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(drawing.FindNode(curve), nullptr) << "not in the drawing";
    DrawingEntity* owner = nullptr;
    EXPECT_TRUE(FindLinkedFrom(curve->links, 65, 1, &owner));
    EXPECT_EQ(owner, block);
    // The curve is outside the drawing, so the test owns it. Its link to the block is cut before
    // the delete, so the block keeps no link to a curve that is gone.
    DetachAllLinks(curve, false, false);
    delete curve;
    // A line has no edges to follow, so the result is null whatever the edge id.
    EXPECT_EQ(MakeEdgeCurveEntity(Line(Vec3{0, 0, 0}, Vec3{1, 0, 0}), 1), nullptr);
}

TEST_F(ProfileCommandsTest, DiscardedProfilesGoButTextsStay) {
    SurfaceEntity* profile = RectangleProfile();
    DiscardProfile(profile);
    EXPECT_TRUE(profile->IsErased());
    // The links are cut as well, so the rectangle's lines are no longer tied to the erased
    // profile. A null profile is accepted, which lets callers discard without asking first.
    EXPECT_EQ(profile->links, nullptr);
    DiscardProfile(nullptr);
}

TEST_F(ProfileCommandsTest, OnlyProfileSolidsComeOnTheBar) {
    struct Case {
        uint8_t subtype;
        bool edited;
    };
    for (const Case& c : {Case{1, true}, Case{4, true}, Case{217, true}, Case{218, true}, Case{219, true},
                          Case{3, false}, Case{160, false}}) {
        // Cleared for each subtype, so a pointer left from an accepted one can't stand in for the
        // result of the next.
        gEditedProfileSolid = nullptr;
        auto* solid = new SolidEntity;
        solid->attributes.subtype = c.subtype;
        solid->paramValues[0] = 2;
        solid->paramValues[1] = 4;
        drawing.AddEntity(solid);
        FillProfileSolidFields(solid);
        EXPECT_EQ(gEditedProfileSolid == solid, c.edited) << int(c.subtype);
    }
    // The values come from the fields the loop filled in: paramValues[0] is 2 and paramValues[1]
    // is 4. The subtypes not shown on the bar come last and must not upset them.
    EXPECT_EQ(gProfileValues.pipeRadius, 2) << "the pipe's radius became the shared one";
    EXPECT_EQ(gProfileValues.draftAngle, 4);
}

TEST_F(ProfileCommandsTest, APickedProfileSweptAlongAPathMovesToItsStart) {
    // A circle's profile surface swept along a line beside it, the profile moved from the clicked point of
    // it (the start marker) to the path's start, over the whole path: a cylinder of radius 0.5 along it.
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 0.5, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    LineEntity* path = Line(Vec3{3, -3, 0}, Vec3{3, 3, 0});
    Select({circle});
    DrawingEntity* profile = nullptr;
    int32_t faceId = 0;
    ASSERT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
    auto* sweep = new SolidEntity;
    sweep->attributes.subtype = 3;
    // As with the revolve, profile and path share one link kind, 30, and the profile comes first.
    ASSERT_TRUE(CreateLink(profile, sweep, 30, 0, 1));
    ASSERT_TRUE(CreateLink(path, sweep, 30, 0, 1));
    // The marked point is on the circle's rim, 0.5 from the centre along x. Taking it to the
    // path's start at x 3 puts the centre at 2.5, which the centroid shows below.
    ASSERT_NE(MakeSweepStartMarker(sweep, Vec3{0.5, 0, 0}), nullptr);
    sweep->optionWords[0] = 0;
    sweep->optionWords[1] = 1;
    drawing.AddEntity(sweep);
    ASSERT_TRUE(BuildProfileSolid(sweep));
    // Radius 0.5 over the path's full length of 6 is 1.5 pi, about 4.71. The path runs from y -3
    // to 3, so the centroid's y must be 0.
    EXPECT_NEAR(BodyVolume(sweep), kPi * 0.25 * 6, 1e-3);
    Vec3 centroid;
    sweep->GetCentroid(centroid);
    EXPECT_NEAR(centroid.x, 2.5, 1e-6) << "the marked point went to the path's start";
    EXPECT_NEAR(centroid.y, 0, 1e-6);
}

TEST_F(ProfileCommandsTest, ATextIsItsOwnProfileWhenItsFontIsInstalled) {
    FontList fonts;
    fonts.Add(u"Liberation Sans", 7, 1, 0);
    // The list knows only font 7, so the text passes with that one and is refused with 9 further
    // down. It is a local, and the global must be cleared before the test returns.
    gFontList = &fonts;
    auto* text = new TextEntity(Vec3{0, 0, 0});
    drawing.AddEntity(text);
    text->SetFont(7);
    Select({text});
    DrawingEntity* profile = nullptr;
    int32_t faceId = -1;
    EXPECT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
    // The text itself comes back and no surface is made for it. That is why linking and discarding
    // must treat it differently: both would otherwise act on the user's own entity.
    EXPECT_EQ(profile, text);
    // A text is never linked to itself, nor discarded.
    LinkProfileCurves(profile, nullptr);
    EXPECT_EQ(text->links, nullptr);
    DiscardProfile(profile);
    EXPECT_FALSE(text->IsErased());
    text->SetFont(9);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_FALSE(BuildProfileFromSelection(&profile, &faceId, false));
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(Text(5023).Text()));
    EXPECT_EQ(profile, nullptr);
    gFontList = nullptr;
}

} // namespace
