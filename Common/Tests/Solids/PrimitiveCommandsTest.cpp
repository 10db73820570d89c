// The primitive commands' typed values, refusals, first-use defaults and edited solids.
#include "Foundation/SafeMath.h"
#include "SolidFixture.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/QuickBar.h"
#include "Solids/ConeCommand.h"
#include "Solids/PrimitiveCommands.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidRegeneration.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Feeds typed strings to the primitive commands' field callbacks and checks what becomes of the
// drawing, the remembered defaults and the undo list. SetUp points the globals the commands work
// through at this fixture and puts fresh defaults in them, so a test starts as a run in which no
// primitive command has been used. A test then passes six strings from Texts to a callback, often
// after EditSolidOnQuickBar has chosen a solid to edit, and reads the outcome through Count, Last
// and CountGroups. The callbacks' last argument decides between keeping the values (1) and
// carrying them out (0).
class PrimitiveCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gBlockDefaults = BlockDefaults();
        gEllipsoidDefaults = EllipsoidDefaults();
        gSphereTorusDefaults = SphereTorusDefaults();
        // A fresh PolygonSolidDefaults has a side count below zero. RefusedValuesChangeNothing
        // relies on that to see that a refused prism left the defaults untouched.
        gPrismDefaults = gPyramidDefaults = PolygonSolidDefaults();
        gCylinderDefaults = ConeDefaults();
        gEditedBlock = gEditedEllipsoid = gEditedSphere = gEditedTorus = nullptr;
        gEditedPrism = gEditedPyramid = gEditedCylinder = nullptr;
    }
    void TearDown() override {
        // The undo groups go first, while the drawing and its entities still stand; the base
        // class's TearDown has to come last.
        undo.ClearAll();
        gUndoList = nullptr;
        // MetricFirstUseDefaults points this at a local of its own, which is gone once the test
        // body ends, so the pointer must not reach the next test.
        gPrefsManager = nullptr;
        gCommandState = 0;
        SolidTest::TearDown();
    }
    static std::vector<String> Texts(std::vector<const char16_t*> values) {
        // The vector has six strings whatever the number of values, so a callback can index a
        // field the test did not give and finds a default String there. More than six values would
        // run past the end.
        std::vector<String> texts(6);
        for (size_t i = 0; i < values.size(); ++i)
            texts[i] = String(values[i]);
        return texts;
    }
    // Erased entities are passed over because they can stay in the list: after an undo the node
    // may still be there while the count is back to 0.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && !node->entity->IsErased())
                ++n;
        return n;
    }
    // Takes the tail of the list as it is, erased or not, and casts without a check, so it may be
    // used only where the newest entity is known to be a solid.
    SolidEntity* Last() const {
        return drawing.tail ? static_cast<SolidEntity*>(drawing.tail->entity) : nullptr;
    }

    UndoList undo;
};

using Callback = void (*)(const String*, const uint8_t*, uint8_t, int16_t);

TEST_F(PrimitiveCommandsTest, TypedValuesMakeOneSolidInOneUndoGroup) {
    struct Case {
        const char* what;
        Callback callback;
        std::vector<const char16_t*> texts;
        double volume;
    };
    // Typed diameters 2, 4 and 1 give the semi-axes 1, 2 and 0.5, whose product is 1, so the
    // volume is 4/3 pi, about 4.189.
    const double ellipsoid = 4.0 / 3 * kPi * 1 * 2 * 0.5;
    // In the rows the first three texts are the position and the rest are sizes, with diameters
    // where the volumes use radii. The cylinder's 2 and 3 are radius 1 and height 3, so 3 pi. The
    // torus's 4 and 1 are radii 2 and 0.5, so 2 pi^2 * 2 * 0.25, about 9.87.
    const Case cases[] = {
        {"block", BlockFieldsOnePoint, {u"0", u"0", u"0", u"2", u"3", u"4"}, 24},
        {"cylinder", CylinderFieldsOnePoint, {u"0", u"0", u"0", u"2", u"3"}, kPi * 3},
        {"sphere, a negative diameter taken as positive",
         SphereFieldsOnePoint,
         {u"1", u"1", u"1", u"-2"},
         4.0 / 3 * kPi},
        {"ellipsoid", EllipsoidFieldsCallback, {u"0", u"0", u"0", u"2", u"4", u"1"}, ellipsoid},
        {"ellipsoid, negative diameters",
         EllipsoidFieldsCallback,
         {u"0", u"0", u"0", u"-2", u"4", u"-1"},
         ellipsoid},
        {"torus", TorusFieldsOnePoint, {u"0", u"0", u"0", u"4", u"1"}, 2 * kPi * kPi * 2 * 0.25},
    };
    for (const Case& c : cases) {
        const std::vector<String> texts = Texts(c.texts);
        // The same texts go in twice and differ only in the last argument. If the first call
        // already built the solid, the count after the second would not tell which of them did it.
        c.callback(texts.data(), nullptr, 3, 1);
        EXPECT_EQ(Count(), 0) << c.what << ": a lost focus only keeps the values";
        c.callback(texts.data(), nullptr, 3, 0);
        ASSERT_EQ(Count(), 1) << c.what;
        // The kernel approximates the ellipsoid a little.
        EXPECT_NEAR(BodyVolume(Last()), c.volume, 1e-2 * c.volume) << c.what;
        EXPECT_EQ(undo.CountGroups(), 1) << c.what;
        // The undo is checked before ClearAll throws the groups away. Both the groups and the
        // prompt entity must be reset here, since the cases share one fixture and the next one
        // expects exactly one group.
        undo.Undo(1, 0);
        EXPECT_EQ(Count(), 0) << c.what << ": undone in one step";
        undo.ClearAll();
        SetPromptEntity(nullptr);
    }
}

TEST_F(PrimitiveCommandsTest, RefusedValuesChangeNothing) {
    struct Case {
        const char* what;
        Callback callback;
        std::vector<const char16_t*> texts;
    };
    // Each row has one bad value among good ones, so the refusal can come only from that value.
    // The two torus rows cover both sides of the limit: equal diameters and a minor one larger
    // than the major one.
    const Case cases[] = {
        {"block size below the least", BlockFieldsOnePoint, {u"0", u"0", u"0", u"1", u"0.0000001", u"1"}},
        {"sphere diameter 0", SphereFieldsOnePoint, {u"0", u"0", u"0", u"0"}},
        {"sphere offset 0", SphereFieldsTwoPoint, {u"0", u"0", u"0", u"0", u"0", u"0"}},
        {"ellipsoid diameter 0", EllipsoidFieldsCallback, {u"0", u"0", u"0", u"1", u"0", u"1"}},
        {"torus diameters 1.0 and 1.0", TorusFieldsOnePoint, {u"0", u"0", u"0", u"1.0", u"1.0"}},
        {"torus minor larger", TorusFieldsTwoPoint, {u"0", u"0", u"0", u"1", u"2"}},
        {"prism sides 2", PrismFields, {u"0", u"0", u"0", u"2", u"1", u"2"}},
        {"pyramid height 0", PyramidFields, {u"0", u"0", u"0", u"2", u"0", u"5"}},
    };
    // Read before the first callback runs and compared exactly afterwards, because a refused value
    // must not be written to the defaults at all.
    const double sphere = gSphereTorusDefaults.sphereDiameter, major = gSphereTorusDefaults.torusMajorRadius;
    for (const Case& c : cases) {
        const std::vector<String> texts = Texts(c.texts);
        c.callback(texts.data(), nullptr, 3, 0);
        EXPECT_EQ(Count(), 0) << c.what;
        EXPECT_EQ(undo.CountGroups(), 0) << c.what;
    }
    EXPECT_EQ(gSphereTorusDefaults.sphereDiameter, sphere);
    EXPECT_EQ(gSphereTorusDefaults.torusMajorRadius, major);
    EXPECT_EQ(gBlockDefaults.width, 1.0);
    EXPECT_LT(gPrismDefaults.sides, 0);
}

TEST_F(PrimitiveCommandsTest, PrismSidesAreCutToAWholeNumber) {
    // 3.9 tells cutting from rounding: rounded, it would be a square with area 2 in the circle of
    // radius 1, while the triangle has about 1.299.
    const std::vector<String> texts = Texts({u"0", u"0", u"0", u"2", u"1", u"3.9"});
    PrismFields(texts.data(), nullptr, 5, 0);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Last()->GetPrimitiveOption(), 3);
    EXPECT_EQ(gPrismDefaults.sides, 3);
    // A triangle in a circle of radius 1: (3 sqrt 3 / 4) r^2, one high.
    EXPECT_NEAR(BodyVolume(Last()), 3 * std::sqrt(3.0) / 4, 1e-3);
}

// A block the command made, and one as a drawing read from a file holds it: a plain solid of the block's
// subtype, which must not be taken for the command's class.
class EditedBlockTest : public PrimitiveCommandsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EditedBlockTest, NewSizesForAnEditedBlockKeepItsCentre) {
    SolidEntity* block = new BlockSolid(Vec3{1, 2, 3}, 2, 2, 2);
    if (GetParam()) {
        // The copy's C++ class is SolidEntity, so only the subtype can tell that it is a block; a
        // cast to BlockSolid would be wrong here. The original is deleted before the edit, so the
        // copy has to stand on its own data.
        auto* plain = new SolidEntity;
        plain->CopyFrom(block);
        plain->attributes.subtype = block->attributes.subtype;
        delete block;
        block = plain;
    }
    drawing.AddEntity(block);
    double sizes[3];
    Vec3 before, after;
    // Only the centre is compared later; the sizes array is filled because the call hands back
    // both, and it is overwritten by the second call.
    GetBlockPlacement(block, sizes, before);
    EditSolidOnQuickBar(block);
    EXPECT_EQ(gEditedBlock, block);

    const std::vector<String> texts = Texts({u"4", u"6", u"8"});
    // Sizes 4, 6 and 8 replace 2, 2 and 2, so the volume goes from 8 to 192. The count stays 1
    // because the edited block is changed in place and no second one is made.
    BlockSizeFieldsCallback(texts.data(), nullptr, 0, 0);
    EXPECT_EQ(Count(), 1);
    EXPECT_NEAR(BodyVolume(block), 4 * 6 * 8, 1e-6);
    GetBlockPlacement(block, sizes, after);
    EXPECT_NEAR(PointDistance(before, after), 0, 1e-9);
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_NEAR(BodyVolume(block), 8, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(MadeOrRead, EditedBlockTest, ::testing::Bool());

TEST_F(PrimitiveCommandsTest, AnEllipsoidReadFromADrawingTakesTypedDiameters) {
    // As a drawing read from a file holds it: a plain solid of the ellipsoid's subtype.
    EllipsoidSolid made(Vec3{0, 0, 0}, 1, 1, 1);
    auto* ellipsoid = new SolidEntity;
    // The solid on the stack serves only as the source of the copy and never enters the drawing.
    ellipsoid->CopyFrom(&made);
    ellipsoid->attributes.subtype = made.attributes.subtype;
    drawing.AddEntity(ellipsoid);
    EditSolidOnQuickBar(ellipsoid);
    ASSERT_EQ(gEditedEllipsoid, ellipsoid);

    const std::vector<String> texts = Texts({u"0", u"0", u"0", u"2", u"4", u"1"});
    EllipsoidFieldsCallback(texts.data(), nullptr, 0, 0);
    // One entity still, so the typed diameters went to the edited solid and did not start a new
    // ellipsoid.
    EXPECT_EQ(Count(), 1);
    EXPECT_NEAR(BodyVolume(ellipsoid), 4.0 / 3 * kPi * 1 * 2 * 0.5, 1e-3);
}

TEST_F(PrimitiveCommandsTest, AThreePointTorusOffsetAlongNoXIsExplained) {
    // The answer has to be waiting before the callback runs, since the message box comes up inside
    // it.
    SYS_ScriptBoxAnswer(SysButtonOk);
    const std::vector<String> texts = Texts({u"0", u"0", u"0", u"0", u"2", u"1"});
    TorusFieldsThreePoint(texts.data(), nullptr, 3, 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
    // Text and caption are looked up by number in the string table, so the test does not depend on
    // their wording.
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(3356).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(2388).GetString());
}

TEST_F(PrimitiveCommandsTest, EditingABoxTorusTakesItsRadiiAsDefaults) {
    const Vec3 x{1, 0, 0}, y{0, 1, 0};
    // The second point lies 6 off along both x and y, and the expected major radius is 6, not the
    // diagonal's 8.49. The defaults hold radii, whereas the one-point fields take diameters.
    auto* torus = new TorusSolid(Vec3{0, 0, 0}, Vec3{6, 6, 0}, 0.5, x, y);
    drawing.AddEntity(torus);
    EditSolidOnQuickBar(torus);
    EXPECT_EQ(gEditedTorus, torus);
    EXPECT_NEAR(gSphereTorusDefaults.torusMajorRadius, 6, 1e-9);
    EXPECT_NEAR(gSphereTorusDefaults.torusMinorRadius, 0.5, 1e-9);
}

TEST_F(PrimitiveCommandsTest, AnEditedSolidThatIsGoneIsNotTouched) {
    auto* sphere = new SphereSolid(Vec3{0, 0, 0}, 1.0);
    drawing.AddEntity(sphere);
    EditSolidOnQuickBar(sphere);
    ASSERT_EQ(gEditedSphere, sphere);
    // Purged: no longer in the drawing, and no longer to be read.
    drawing.RemoveEntity(sphere);
    SetPromptEntity(nullptr);
    const std::vector<String> texts = Texts({u"5", u"0", u"0", u"4"});
    // The values describe a different sphere, centre (5, 0, 0) and diameter 4, so a write to the
    // old one would show. The purged sphere left the list, so the single entity counted afterwards
    // is the new one.
    SphereFieldsOnePoint(texts.data(), nullptr, 3, 0);
    EXPECT_EQ(gEditedSphere, nullptr);
    EXPECT_NEAR(sphere->paramValues[0], 1.0, 1e-12) << "the purged sphere is left alone";
    ASSERT_EQ(Count(), 1);
    EXPECT_NE(Last(), sphere);
    // Removing the sphere from the drawing left it to the test to delete, and that must wait until
    // its radius and address have been compared.
    delete sphere;

    // Another drawing made current: the pointer into the first one is dropped.
    auto* block = new BlockSolid(Vec3{0, 0, 0}, 1, 1, 1);
    drawing.AddEntity(block);
    EditSolidOnQuickBar(block);
    EntityList other;
    // The block is still alive in the first drawing, so this checks that membership of the current
    // drawing decides, not whether the pointer could still be read. A width of 3 instead of 1
    // would show that the block had been edited.
    gDrawing = &other;
    const std::vector<String> sizes = Texts({u"3", u"3", u"3"});
    BlockSizeFieldsCallback(sizes.data(), nullptr, 0, 0);
    EXPECT_EQ(gEditedBlock, nullptr);
    EXPECT_NEAR(block->paramValues[0], 1.0, 1e-12);
    // Put back before the local list goes out of scope and before TearDown works on the fixture's
    // drawing.
    gDrawing = &drawing;
}

TEST_F(PrimitiveCommandsTest, MetricFirstUseDefaults) {
    PreferencesManager prefs;
    ASSERT_NE(prefs.unitsGroup, nullptr);
    prefs.unitsGroup->unit = kUnitMillimetre;
    gPrefsManager = &prefs;
    // A command chosen already: each command takes its defaults and ends at once.
    gCommandState = 1;
    BlockCommand();
    EllipsoidCommand();
    SphereCommand();
    TorusCommand();
    PrismCommand();
    // One millimetre in inches, the unit the defaults are stored in: 10 mm is expected as about
    // 0.3937.
    const double mm = 1 / 25.4;
    EXPECT_NEAR(gBlockDefaults.length, 10 * mm, 1e-12);
    EXPECT_NEAR(gBlockDefaults.height, 10 * mm, 1e-12);
    EXPECT_NEAR(gEllipsoidDefaults.diameters[0], 20 * mm, 1e-12);
    EXPECT_NEAR(gEllipsoidDefaults.diameters[2], 10 * mm, 1e-12);
    EXPECT_NEAR(gSphereTorusDefaults.sphereDiameter, 10 * mm, 1e-12);
    EXPECT_NEAR(gSphereTorusDefaults.torusMinorRadius, 5 * mm, 1e-12);
    EXPECT_NEAR(gPrismDefaults.radius, 10 * mm, 1e-12);
    EXPECT_EQ(gPrismDefaults.sides, 6);

    // Only the first use of the run: a later unit changes nothing.
    prefs.unitsGroup->unit = kUnitInch;
    // A length that differs from the metric default of about 0.394, so a second run of the
    // first-use step would be seen to overwrite it.
    gBlockDefaults.length = 3;
    BlockCommand();
    EXPECT_EQ(gBlockDefaults.length, 3);
}

} // namespace
