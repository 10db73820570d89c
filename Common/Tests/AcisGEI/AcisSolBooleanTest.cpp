// Booleans of entity bodies: volumes against their closed forms, the retries and their one report, and
// the face ids that survive a subtraction.
#include "AcisGEI/AcisSolBoolean.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisTestSupport.h"
#include "Foundation/DynArray.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Separate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

using AcisSolBooleanTest = AcisTest;

// A wire body: copyable, but no boolean can use it at any resolution.
BODY* Wire() {
    const SPAposition points[] = {SPAposition(0, 0, 0), SPAposition(1, 0, 0), SPAposition(1, 1, 0)};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, 3, points, wire).ok());
    return wire;
}

// Two blocks of 2 overlapping in a unit cube, and a result solid that already holds a body.
struct Blocks {
    SolidEntity a, b, result;
    BODY* previous = nullptr;
    Blocks() {
        AcisAttachBody(&a, BoxAt(0, 0, 0, 2, 2, 2), 1);
        AcisAttachBody(&b, BoxAt(1, 1, 1, 2, 2, 2), 1);
        previous = BoxAt(10, 10, 10, 1, 1, 1);
        AcisAttachBody(&result, previous, 1);
    }
};

TEST_F(AcisSolBooleanTest, UnionSubtractionAndIntersectionGiveTheirVolumes) {
    struct Case {
        const char* name;
        std::function<int16_t(Blocks&)> run;
        double volume;
    };
    const Case cases[] = {
        {"union",
         [](Blocks& k) {
             DynArray tools;
             tools.Append(&k.b);
             return AcisUniteBodies(&k.a, &tools, &k.result);
         },
         15},
        {"subtraction",
         [](Blocks& k) {
             DynArray tools;
             tools.Append(&k.b);
             return AcisSubtractEntities(&k.a, &tools, &k.result);
         },
         7},
        {"intersection", [](Blocks& k) { return AcisIntersectBodies(&k.a, &k.b, &k.result, 1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks k;
        ASSERT_EQ(c.run(k), 1);
        EXPECT_NEAR(Volume(BodyOf(&k.result)), c.volume, 1e-6);
        EXPECT_EQ(k.result.optionWords[0], 1);
        // The inputs are read, never changed.
        EXPECT_NEAR(Volume(BodyOf(&k.a)), 8, 1e-9);
        EXPECT_NEAR(Volume(BodyOf(&k.b)), 8, 1e-9);
    }
}

TEST_F(AcisSolBooleanTest, AToolFailingAtBothResolutionsWarnsOnceAndKeepsTheResult) {
    Blocks k;
    SolidEntity bad;
    AcisAttachBody(&bad, Wire(), 1);
    const std::vector<int32_t> ids = FaceIds(k.previous);
    const double resabs = SPAresabs;

    DynArray tools;
    tools.Append(&k.b);
    tools.Append(&bad);
    MarkBoxes();
    EXPECT_EQ(AcisUniteBodies(&k.a, &tools, &k.result), 0);
    EXPECT_FALSE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(&k.result), k.previous);
    EXPECT_EQ(FaceIds(BodyOf(&k.result)), ids);
    EXPECT_EQ(SPAresabs, resabs);

    // The subtraction fails at both sizes alike: one report, naming the blank.
    MarkBoxes();
    EXPECT_EQ(AcisSubtractEntities(&k.a, &tools, &k.result), 0);
    EXPECT_FALSE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(&k.result), k.previous);
    EXPECT_EQ(SPAresabs, resabs);
}

TEST_F(AcisSolBooleanTest, ASubtractionPassingOnlyAtATenthBindsAFullSizeBody) {
    Blocks k;
    DynArray tools;
    tools.Append(&k.b);
    const double resabs = SPAresabs;
    // Bodies larger than 2 across fail: the blocks (3.46 across) pass only at a tenth of their size.
    set_boolean_size_limit(2.0);
    MarkBoxes();
    const int16_t made = AcisSubtractEntities(&k.a, &tools, &k.result);
    set_boolean_size_limit(0);
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_EQ(SPAresabs, resabs);
    BODY* body = BodyOf(&k.result);
    EXPECT_NEAR(Volume(body), 7, 1e-6);
    const SPAbox box = get_body_box(body);
    // Full size; the box grows by the tolerances the body was given.
    EXPECT_NEAR((box.high() - box.low()).len(), std::sqrt(12.0), 0.05);
    EXPECT_TRUE(AcisCheckBody(body));
}

TEST_F(AcisSolBooleanTest, FailuresWithoutAReport) {
    Blocks k;
    SolidEntity bad, empty;
    AcisAttachBody(&bad, Wire(), 1);
    // Reports off: -1, no box, the result unchanged.
    MarkBoxes();
    EXPECT_EQ(AcisIntersectBodies(&k.a, &bad, &k.result, 0), -1);
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(&k.result), k.previous);

    // A tool without a body fails the subtraction as it fails the union: 0, nothing bound, no box.
    DynArray tools;
    tools.Append(&empty);
    EXPECT_EQ(AcisSubtractEntities(&k.a, &tools, &k.result), 0);
    EXPECT_FALSE(AcisSubtractBodies(&k.a, &tools, &k.result, 1.0).ok());
    EXPECT_EQ(AcisUniteBodies(&k.a, &tools, &k.result), 0);
    DynArray none;
    EXPECT_EQ(AcisUniteBodies(&k.a, &none, &k.result), 0);
    EXPECT_EQ(AcisCombineBodies(&k.a, &empty, &k.result), 0);
    EXPECT_TRUE(NoBoxSinceMark());
    EXPECT_EQ(BodyOf(&k.result), k.previous);
}

TEST_F(AcisSolBooleanTest, TouchTestAndCombination) {
    Blocks k;
    SolidEntity apart;
    AcisAttachBody(&apart, BoxAt(5, 0, 0, 1, 1, 1), 1);
    AcisIntersectBodies(&k.a, &apart, &k.result, 0);
    EXPECT_EQ(k.result.optionWords[0], 0);

    ASSERT_EQ(AcisCombineBodies(&k.a, &apart, &k.result), 1);
    EXPECT_NEAR(Volume(BodyOf(&k.result)), 9, 1e-6);
    EXPECT_EQ(Faces(BodyOf(&k.result)).size(), 12u);
}

TEST_F(AcisSolBooleanTest, UntouchedFacesKeepTheirIdsAndSplitFacesGetUniqueCopies) {
    SolidEntity bar, cutter, result;
    AcisAttachBody(&bar, BoxAt(0, 0, 0, 4, 1, 1), 1);
    AcisAttachBody(&cutter, BoxAt(1.5, -1, -1, 1, 3, 3), 1);
    const std::vector<int32_t> before = FaceIds(BodyOf(&bar));
    DynArray tools;
    tools.Append(&cutter);
    ASSERT_EQ(AcisSubtractEntities(&bar, &tools, &result), 1);
    const std::vector<int32_t> after = FaceIds(BodyOf(&result));
    // Two end faces kept, four long faces each in two pieces, two new cut faces.
    ASSERT_EQ(after.size(), 12u);
    EXPECT_EQ(std::set<int32_t>(after.begin(), after.end()).size(), after.size());
    std::set<int32_t> bases;
    for (int32_t id : after)
        bases.insert(AcisBaseId(id));
    for (int32_t id : before)
        EXPECT_TRUE(bases.count(id)) << id;
    int kept = 0;
    for (int32_t id : before)
        kept += std::count(after.begin(), after.end(), id);
    EXPECT_EQ(kept, 6); // every old face keeps its own id on one piece; the other pieces have derived ids
}

TEST_F(AcisSolBooleanTest, EveryToolsFacesKeepTheirIdsThroughOneBooleanOfManyTools) {
    struct Case {
        const char* name;
        bool subtract;
        double volume;
        size_t faces;
        int keptOfEachTool; // ids of a tool's six faces found in the result, as their own or derived ones
    };
    // Three unit posts through a plate of 8 x 2 x 1, sticking out 1 above and below: a subtraction keeps
    // the plate's six faces and each post's four sides as hole walls; a union keeps all of every post's.
    const Case cases[] = {{"subtraction", true, 13, 18, 4}, {"union", false, 22, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity plate, posts[3], result;
        AcisAttachBody(&plate, BoxAt(0, 0, 0, 8, 2, 1), 1);
        DynArray tools;
        for (int i = 0; i < 3; ++i) {
            AcisAttachBody(&posts[i], BoxAt(1 + 2 * i, 0.5, -1, 1, 1, 3), 1);
            tools.Append(&posts[i]);
        }
        const int16_t made = c.subtract ? AcisSubtractEntities(&plate, &tools, &result)
                                        : AcisUniteBodies(&plate, &tools, &result);
        ASSERT_EQ(made, 1);
        EXPECT_NEAR(Volume(BodyOf(&result)), c.volume, 1e-6);
        const std::vector<int32_t> after = FaceIds(BodyOf(&result));
        if (c.faces)
            EXPECT_EQ(after.size(), c.faces);
        EXPECT_EQ(std::set<int32_t>(after.begin(), after.end()).size(), after.size());
        std::set<int32_t> bases;
        for (int32_t id : after)
            bases.insert(AcisBaseId(id));
        for (int32_t id : FaceIds(BodyOf(&plate)))
            EXPECT_EQ(std::count(after.begin(), after.end(), id), 1) << id;
        for (SolidEntity& post : posts) {
            int kept = 0;
            for (int32_t id : FaceIds(BodyOf(&post)))
                kept += bases.count(id) ? 1 : 0;
            EXPECT_EQ(kept, c.keptOfEachTool);
        }
    }
}

TEST_F(AcisSolBooleanTest, AOneSidedSheetAmongSeveralToolsIsTakenAwayOnItsOwn) {
    SolidEntity plate, post, result;
    SurfaceEntity sheet;
    AcisAttachBody(&plate, BoxAt(0, 0, 0, 8, 2, 1), 1);
    AcisAttachBody(&post, BoxAt(1, 0.5, -1, 1, 1, 3), 1);
    // A double-sided sheet across the plate at half its height; made one-sided it faces +z.
    AcisAttachBody(&sheet,
                   FlatSheet(SPAposition(-1, -1, 0.5), SPAposition(9, -1, 0.5), SPAposition(-1, 3, 0.5)), 1);
    api_body_to_2d(BodyOf(&sheet));
    DynArray tools;
    tools.Append(&post);
    tools.Append(&sheet);
    ASSERT_EQ(AcisSubtractEntities(&plate, &tools, &result), 1);
    // The post's hole and the half in front of the sheet are gone.
    EXPECT_NEAR(Volume(BodyOf(&result)), 7.5, 1e-6);
    EXPECT_NEAR(PlacedCentre(BodyOf(&result)).z(), 0.25, 1e-6);
}

TEST_F(AcisSolBooleanTest, AOneSidedSheetTakesAwayTheSideItFaces) {
    struct Case {
        uint8_t reversed;
        double keptCentreZ;
    };
    // The sheet at z = 1 faces +z: the part above goes. A surface reversed by the user holds its body
    // turned round and the flag set: the part below goes.
    for (const Case& c : {Case{0, 0.5}, Case{1, 1.5}}) {
        SolidEntity block, result;
        SurfaceEntity sheet;
        AcisAttachBody(&block, BoxAt(0, 0, 0, 2, 2, 2), 1);
        BODY* plate = BoxAt(-1, -1, 1, 4, 4, 1);
        ENTITY* top = nullptr;
        for (ENTITY* f : Faces(plate))
            if (FaceAtHeight(f, 1))
                top = f;
        ASSERT_NE(top, nullptr);
        // The bottom face of the plate faces -z: reversed, it faces +z.
        FACE* one[1] = {static_cast<FACE*>(top)};
        BODY* face = nullptr;
        ASSERT_TRUE(api_sheet_from_ff(1, one, face).ok());
        api_del_entity(plate);
        api_reverse_body(face);
        if (c.reversed)
            api_reverse_body(face);
        api_body_to_2d(face);
        AcisAttachBody(&sheet, face, 1);
        sheet.reversed = c.reversed;
        DynArray tools;
        tools.Append(&sheet);
        ASSERT_EQ(AcisSubtractEntities(&block, &tools, &result), 1);
        EXPECT_NEAR(Volume(BodyOf(&result)), 4, 1e-6);
        EXPECT_NEAR(PlacedCentre(BodyOf(&result)).z(), c.keptCentreZ, 1e-6);
        // The surface's own body stays double-sided.
        EXPECT_EQ(static_cast<FACE*>(Faces(BodyOf(&sheet))[0])->sides(), DOUBLE_SIDED);
    }
}

} // namespace
