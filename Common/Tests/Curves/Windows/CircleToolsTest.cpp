// The circle and arc tools: the previews build the circle the picks describe (tangent to curves picked
// with Ctrl held), typed fields make or edit circles and arcs in one undo step each, and points that make
// no circle end in the method's box with nothing added.
#include "Curves/CircleTools.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveTools.h"
#include "Curves/LineEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysSound.h"
#include "ToolFixture.h"
#include "UserIo/InputContext.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <vector>

namespace {

// Runs the circle and arc tools without their user interface: typed fields go straight to the
// handlers as arrays of strings, and picks go through an InputContext to the preview callback. The
// tools keep their state in globals such as the chosen subtype, default radius, tangent mode and
// tangent curves, so each test starts from known values and the pointers are cleared afterwards.
// Whether a typed entry edits or creates depends on the entity attached to the prompt. Results are
// read from the drawing list, the undo groups, the beep counter and the scripted message box.
class CircleToolsTest : public ToolFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the globals set here change only
        // while it is in place.
        ToolFixture::SetUp();
        savedPlane = gCurrentCoordSystem;
        // The work plane is a member of the fixture, so the saved pointer has to be put back
        // before the fixture is destroyed.
        gCurrentCoordSystem = &plane;
        gDefaultCircleRadius = 1;
        gTangentMode = 0;
        for (CurveEntity*& slot : gTangentCurves)
            slot = nullptr;
    }
    void TearDown() override {
        gCircleSubtype = 0;
        gTangentMode = 0;
        // These globals may point to entities or an input context of the finished test, which must
        // not be reached from the next one.
        gLastCircle = nullptr;
        gActiveCircleInput = nullptr;
        for (CurveEntity*& slot : gTangentCurves)
            slot = nullptr;
        gCurrentCoordSystem = savedPlane;
        ToolFixture::TearDown();
    }
    // Gives the full kPromptFields strings, filled from the first field on with the rest left
    // empty, as the handlers take a whole array. The list may not hold more values than there are
    // fields.
    static std::vector<String> Texts(std::initializer_list<double> values) {
        std::vector<String> texts(kPromptFields);
        int i = 0;
        for (double value : values)
            texts[i++].Format(u"%.12g", value);
        return texts;
    }
    // Counts the nodes of the list, erased or consumed entities included, so it tells whether
    // something was added rather than what is visible.
    int Count() const {
        int count = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            ++count;
        return count;
    }
    CircleEntity* Only() const {
        return drawing.head ? static_cast<CircleEntity*>(drawing.head->entity) : nullptr;
    }
    // The preview as the input would drive it: each point accepted in turn, then the cursor at the last.
    static void Drive(InputContext& context, InputPreviewCallback preview, const std::vector<Vec3>& picks,
                      const Vec3& cursor) {
        // Picks go in at context.count, so repeated calls on one context add to the earlier picks;
        // together they must fit the number the context was made for.
        for (const Vec3& p : picks) {
            context.points[context.count] = p;
            context.AppendPoint();
            preview(&context, p, kPreviewPress);
        }
        // The closing move is not accepted as a point; it only lets the preview rebuild for the
        // cursor.
        preview(&context, cursor, kPreviewMove);
    }
    static double DistanceToLine(const Vec3& p, const Vec3& a, const Vec3& b) {
        Vec3 d;
        // With d of unit length, the length of (p - a) x d is the distance to the unbounded line.
        // For p = (2, 2, 0) and the x axis it is 2. The points a and b must differ.
        Vec3(b - a).Normalize(d);
        return Cross(p - a, d).Length();
    }

    CoordSystem plane;
    CoordSystem* savedPlane = nullptr;
};

} // namespace

TEST_F(CircleToolsTest, TypedDiameterMakesACircleOfEachSubtypeInOneUndoStep) {
    for (uint8_t subtype : {kCircleCentrePoint, kCircleThreePoints, kCircleDiameter}) {
        // With nothing attached to the prompt the fields make a new circle instead of editing one.
        SetPromptEntity(nullptr);
        gCircleSubtype = subtype;
        // The fields are centre x, y, z and the diameter, so 6 gives radius 3.
        const auto texts = Texts({1, 2, 0, 6});
        CircleFieldsTyped(texts.data(), nullptr, 3, 0);
        ASSERT_NE(drawing.tail, nullptr);
        auto* circle = static_cast<CircleEntity*>(drawing.tail->entity);
        EXPECT_NEAR(circle->GetRadius(), 3, 1e-9) << int(subtype);
        ExpectPoint(circle->GetCenter(), Vec3{1, 2, 0});
    }
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(undo.CountGroups(), 3);
    EXPECT_DOUBLE_EQ(gDefaultCircleRadius, 3) << "a typed diameter becomes the default";
    undo.Undo(1, 0);
    // Undo marks the entity as erased but leaves it in the list, so the tail is still the last
    // circle.
    EXPECT_NE(drawing.tail->entity->attributes.erased, kErasedNone) << "undo takes the last circle away";
}

TEST_F(CircleToolsTest, TypedFieldsEditTheAttachedCircleAndUndoRestoresIt) {
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    // Attaching the circle turns the same typed fields into an edit in place: the diameter 10
    // gives radius 5 and the count stays at 1.
    AttachCircleToPromptBar(circle);
    const auto texts = Texts({5, 1, 0, 10});
    CircleFieldsTyped(texts.data(), nullptr, 3, 0);
    EXPECT_NEAR(circle->GetRadius(), 5, 1e-9);
    ExpectPoint(circle->GetCenter(), Vec3{5, 1, 0});
    EXPECT_EQ(undo.CountGroups(), 1);
    EXPECT_EQ(Count(), 1);
    undo.Undo(1, 0);
    // Regenerated after the undo so that radius and centre are worked out from the restored data.
    circle->Regenerate();
    EXPECT_NEAR(circle->GetRadius(), 2, 1e-9);
    ExpectPoint(circle->GetCenter(), Vec3{0, 0, 0});
}

TEST_F(CircleToolsTest, ADiameterOfZeroOrLessIsRefusedWithABoxAndChangesNothing) {
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    drawing.AddEntity(circle);
    gDefaultCircleRadius = 1;
    // 1e-7 is positive but still counts as zero, so the refusal works with a tolerance and not
    // just a sign test.
    for (double d : {-5.0, 0.0, 1e-7}) {
        // Covers both paths of the handler, the edit of an attached circle and the making of a new
        // one.
        for (CircleEntity* attached : {circle, static_cast<CircleEntity*>(nullptr)}) {
            SetPromptEntity(attached);
            gCircleSubtype = kCircleCentrePoint;
            // The answer has to be queued before the call that opens the box.
            SYS_ScriptBoxAnswer(SysButtonOk);
            CircleFieldsTyped(Texts({5, 1, 0, d}).data(), nullptr, 3, 0);
            EXPECT_TRUE(SYS_LastScriptedBox().caption == StringRef(948).GetString()) << d;
            EXPECT_NE(SYS_LastScriptedBox().text.FindText(u"Diameter"), -1) << d;
            SYS_EndScriptedAnswers();
        }
        // The radius field also takes a diameter, as its only value; it has to refuse the same
        // values.
        const auto texts = Texts({d});
        SYS_ScriptBoxAnswer(SysButtonOk);
        RadiusFieldTyped(texts.data(), nullptr, 0, 0);
        EXPECT_TRUE(SYS_LastScriptedBox().caption == StringRef(948).GetString()) << d;
        SYS_EndScriptedAnswers();
    }
    EXPECT_NEAR(circle->GetRadius(), 2, 1e-9);
    ExpectPoint(circle->GetCenter(), Vec3{0, 0, 0});
    EXPECT_EQ(Count(), 1) << "a refused diameter made a circle";
    EXPECT_EQ(undo.CountGroups(), 0);
    EXPECT_DOUBLE_EQ(gDefaultCircleRadius, 1) << "a refused diameter became the default";
}

TEST_F(CircleToolsTest, ANegativeSweepGivesTheArcFromStartPlusSweepToStart) {
    auto* arc = new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90);
    drawing.AddEntity(arc);
    AttachCircleToPromptBar(arc);
    // Arc fields are centre, radius, start angle and sweep, so 2 is a radius here and not a
    // diameter. Start 90 with sweep -60 is stored as the arc from 90 - 60 = 30 to 90 degrees, with
    // a positive direction.
    const auto texts = Texts({0, 0, 0, 2, 90, -60});
    ArcFieldsTyped(texts.data(), nullptr, 5, 0);
    EXPECT_NEAR(arc->GetStartAngle(), 30, 1e-6);
    EXPECT_NEAR(arc->GetEndAngle(), 90, 1e-6);
    Vec3 start, end;
    arc->GetEndPoints(&start, &end);
    ExpectPoint(start, Vec3{2 * std::cos(M_PI / 6), 2 * std::sin(M_PI / 6), 0});
    EXPECT_NEAR(end.x, 0, 1e-9);
    EXPECT_NEAR(end.y, 2, 1e-9);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(CircleToolsTest, AWholeCircleGivenItsFieldsBackWithANewRadiusStaysWhole) {
    // Regenerated, the circle counts its angles from an axis of its own choosing, not from where its
    // start point lies; the fields show those angles.
    for (const Vec3& normal : {Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{0, 0, 1}}) {
        auto* circle = new CircleEntity(Vec3{0, 0, 0}, normal, Vec3{1, 0, 0}, 2, 0, 360);
        drawing.AddEntity(circle);
        AttachCircleToPromptBar(circle);
        // The angles are read back from the circle, as the prompt would show them, and only the
        // radius changes from 2 to 1. The sweep must come back as 360 and not collapse to 0,
        // although start and end coincide.
        const auto texts = Texts({0, 0, 0, 1, circle->GetStartAngle(), circle->GetSweepAngle()});
        ArcFieldsTyped(texts.data(), nullptr, 3, 0);
        EXPECT_NEAR(circle->GetRadius(), 1, 1e-9);
        EXPECT_NEAR(circle->GetSweepAngle(), 360, 1e-9) << normal.x << normal.y << normal.z;
    }
}

TEST_F(CircleToolsTest, AZeroRadiusOrSweepBeepsAndChangesNothing) {
    gCircleSubtype = kArcCentreStartEndAlt;
    // The first set has radius 0 with a good sweep, the second radius 2 with sweep 0, so each
    // check is met on its own.
    for (const auto& texts : {Texts({0, 0, 0, 0, 0, 90}), Texts({0, 0, 0, 2, 0, 0})}) {
        const int beeps = SYS_BeepCount();
        ArcFieldsTyped(texts.data(), nullptr, 3, 0);
        EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(CircleToolsTest, TypedArcsOfEachSubtypeRunFromStartThroughTheSweep) {
    for (uint8_t subtype : {kArcThreePoints, kArcThreePointsAlt, kArcCentreStartEndAlt, kArcTangent}) {
        // The arc is returned without being added to the drawing, so the test owns it and deletes
        // it. Centre (1, 1), radius 2 and angles 0 to 90 give the ends (3, 1) and (1, 3) whichever
        // way the subtype stores its points.
        CircleEntity* arc = MakeArcFromFields(subtype, Vec3{1, 1, 0}, 2, 0, 90);
        ASSERT_NE(arc, nullptr) << int(subtype);
        ASSERT_TRUE(arc->Regenerate()) << int(subtype);
        Vec3 start, end;
        arc->GetEndPoints(&start, &end);
        ExpectPoint(start, Vec3{3, 1, 0});
        ExpectPoint(end, Vec3{1, 3, 0});
        EXPECT_NEAR(arc->GetRadius(), 2, 1e-9) << int(subtype);
        delete arc;
    }
    // A full-circle subtype is not an arc, and the result is null.
    EXPECT_EQ(MakeArcFromFields(kCircleCentrePoint, Vec3{0, 0, 0}, 1, 0, 90), nullptr);
}

TEST_F(CircleToolsTest, AMillimetreDrawingStartsWithATenMillimetreRadius) {
    UnitsPrefs units;
    units.unit = kUnitMillimetre;
    PreferencesManager prefs;
    prefs.unitsGroup = &units;
    PreferencesManager* saved = gPrefsManager;
    gPrefsManager = &prefs;
    // Zeroed first, so that the value checked below can only come from the call.
    gDefaultCircleRadius = 0;
    InitDefaultCircleRadius();
    // Ten millimetres are 10 / 25.4 = 0.3937 inches, the unit the radius is held in.
    EXPECT_NEAR(gDefaultCircleRadius, 10 / 25.4, 1e-12);
    gPrefsManager = saved;
    // The units group is a local of this test, so it is detached before prefs is destroyed.
    prefs.unitsGroup = nullptr;
}

TEST_F(CircleToolsTest, TheStartEndArcPassesThroughAllPicksAndEndsAtTheSecond) {
    InputContext context(3, 3);
    // The caller value carries the subtype, which tells the shared three-point preview how to read
    // the picks.
    context.callerValue = kArcThreePointsAlt;
    context.callback = ThreePointCirclePreview;
    // All three lie on the circle of radius 2 about the origin, the third at 45 degrees. It is
    // picked last but lies between the ends, so the arc must be the 90 degree one and not the
    // remaining 270.
    const Vec3 first{2, 0, 0}, second{0, 2, 0}, third{std::sqrt(2.0), std::sqrt(2.0), 0};
    Drive(context, ThreePointCirclePreview, {first, second, third}, third);
    auto* arc = static_cast<CircleEntity*>(context.previewEntity);
    ASSERT_NE(arc, nullptr);
    Vec3 start, end;
    arc->GetEndPoints(&start, &end);
    ExpectPoint(start, first);
    ExpectPoint(end, second);
    EXPECT_NEAR(PointDistance(arc->GetCenter(), third), 2, 1e-9);
    // The sign depends on the direction of the arc, so only the size is compared.
    EXPECT_NEAR(std::fabs(arc->GetSweepAngle()), 90, 1e-6) << "the third pick lies between the other two";
}

TEST_F(CircleToolsTest, CtrlPickedLinesMakeTheThreePointCircleTangentToBoth) {
    auto* bottom = new LineEntity(Vec3{-10, 0, 0}, Vec3{10, 0, 0});
    auto* left = new LineEntity(Vec3{0, -10, 0}, Vec3{0, 10, 0});
    drawing.AddEntity(bottom);
    drawing.AddEntity(left);
    InputContext context(3, 3);
    context.callerValue = kCircleThreePoints;
    // Stands for Ctrl being held: while it is set, a pick gives the curve under it to be tangent
    // to instead of a point to pass through.
    gTangentMode = 1;
    const Vec3 onBottom{3, 0, 0}, onLeft{0, 2, 0}, through{4, 5, 0};
    // The snapped entity must be set before the pick is driven, because the preview runs within
    // that call.
    context.lastSnapEntity = bottom;
    Drive(context, ThreePointCirclePreview, {onBottom}, onBottom);
    context.lastSnapEntity = left;
    Drive(context, ThreePointCirclePreview, {onLeft}, onLeft);
    // Mode and snap are cleared before the third pick, so it is an ordinary point on the circle.
    gTangentMode = 0;
    context.lastSnapEntity = nullptr;
    Drive(context, ThreePointCirclePreview, {through}, through);
    auto* circle = static_cast<CircleEntity*>(context.previewEntity);
    ASSERT_NE(circle, nullptr);
    const double r = circle->GetRadius();
    // Tangency means that the distance from centre to line equals the radius; the circle need not
    // touch the lines where they were picked.
    EXPECT_NEAR(DistanceToLine(circle->GetCenter(), bottom->points[0], bottom->points[1]), r, 1e-6);
    EXPECT_NEAR(DistanceToLine(circle->GetCenter(), left->points[0], left->points[1]), r, 1e-6);
    EXPECT_NEAR(PointDistance(circle->GetCenter(), through), r, 1e-6);
    EXPECT_EQ(Count(), 2) << "the preview is not in the drawing";
}

TEST_F(CircleToolsTest, CollinearPicksLeaveNoPreviewAndTheFinishRefuses) {
    InputContext context(3, 3);
    context.callerValue = kCircleThreePoints;
    Drive(context, ThreePointCirclePreview, {Vec3{0, 0, 0}, Vec3{1, 1, 0}, Vec3{2, 2, 0}}, Vec3{2, 2, 0});
    EXPECT_EQ(context.previewEntity, nullptr);
    // The finish has no preview entity to add, so it returns 0 and opens no undo group that would
    // remain.
    EXPECT_EQ(CircleTool_CreateCircle(nullptr), 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(undo.CountGroups(), 0);
}

TEST_F(CircleToolsTest, ATypedRadiusRemakesTheTangentCircleOrBeepsWithoutOne) {
    const int beeps = SYS_BeepCount();
    const auto texts = Texts({4});
    RadiusFieldTyped(texts.data(), nullptr, 0, 0);
    EXPECT_EQ(SYS_BeepCount(), beeps + 1) << "no earlier radius-tangent circle";
    // The typed diameter 4 becomes the default radius 2 even though there was no circle to remake.
    EXPECT_DOUBLE_EQ(gDefaultCircleRadius, 2);

    auto* bottom = new LineEntity(Vec3{-10, 0, 0}, Vec3{10, 0, 0});
    auto* left = new LineEntity(Vec3{0, -10, 0}, Vec3{0, 10, 0});
    drawing.AddEntity(bottom);
    drawing.AddEntity(left);
    auto* old = new CircleEntity(Vec3{1, 1, 0}, 1, Vec3{0, 0, 1});
    drawing.AddEntity(old);
    SetPromptEntity(old);
    // The remake needs both the earlier circle on the prompt and the two curves it was tangent to.
    gTangentCurves[0] = bottom;
    gTangentCurves[1] = left;
    RadiusFieldTyped(texts.data(), nullptr, 0, 0);
    auto* made = static_cast<CircleEntity*>(drawing.tail->entity);
    ASSERT_NE(made, old);
    EXPECT_NEAR(made->GetRadius(), 2, 1e-6);
    // Four circles of radius 2 touch both axes, centred at (±2, ±2); the expected one is in the
    // quadrant of the old circle at (1, 1).
    ExpectPoint(made->GetCenter(), Vec3{2, 2, 0});
    // The old circle is consumed rather than deleted, and both changes belong to one undo step.
    EXPECT_EQ(old->attributes.ownerState, kOwnerConsumed);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(CircleToolsTest, TheTangentCurveMethodRefusesACurvePickedTwice) {
    LineEntity a(Vec3{0, 0, 0}, Vec3{10, 0, 0}), b(Vec3{0, 0, 0}, Vec3{0, 10, 0}),
        c(Vec3{10, 0, 0}, Vec3{0, 10, 0});
    // The repeated curve sits in places 1 and 2, 2 and 3, then 1 and 3, so each pair has to be
    // compared.
    CurveEntity* const twice[3][3] = {{&a, &a, &b}, {&a, &b, &b}, {&a, &b, &a}};
    for (const auto& picks : twice) {
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_FALSE(TangentCurvesDiffer(picks));
        EXPECT_TRUE(SYS_LastScriptedBox().text == StringRef(406).GetString());
        SYS_EndScriptedAnswers();
    }
    CurveEntity* const three[3] = {&a, &b, &c};
    EXPECT_TRUE(TangentCurvesDiffer(three));
    EXPECT_EQ(Count(), 0);
}

TEST_F(CircleToolsTest, ATypedEditThatDoesNotRegenerateIsUndoneAtOnce) {
    // The circle is made from a three-point circle whose points lie on a line: it cannot regenerate.
    const Vec3 inLine[3] = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}};
    auto* maker = new CircleEntity();
    maker->attributes.subtype = kCircleThreePoints;
    maker->SetPoints(inLine, 3);
    drawing.AddEntity(maker);
    for (bool arc : {false, true}) {
        auto* circle = arc ? new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90)
                           : new CircleEntity(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
        drawing.AddEntity(circle);
        // The link makes the circle depend on the maker, which is how a sound circle comes to fail
        // its regeneration.
        ASSERT_TRUE(CreateLink(maker, circle, kLinkCopy, 0, kLinkPlain));
        // Set on each pass, so the maker is due for regeneration again when the second edit runs.
        maker->attributes.dirty = 1;
        AttachCircleToPromptBar(circle);
        // Arcs and circles have separate handlers, and both must take the edit back. The arc
        // fields ask for radius 3 and the circle fields for diameter 10, so a leftover of either
        // would show against the original radius 2.
        if (arc)
            ArcFieldsTyped(Texts({5, 1, 0, 3, 10, 45}).data(), nullptr, 5, 0);
        else
            CircleFieldsTyped(Texts({5, 1, 0, 10}).data(), nullptr, 3, 0);
        EXPECT_NEAR(circle->GetRadius(), 2, 1e-9) << arc;
        ExpectPoint(circle->GetCenter(), Vec3{0, 0, 0});
        EXPECT_NEAR(circle->GetSweepAngle(), arc ? 90 : 360, 1e-9);
        EXPECT_EQ(undo.CountGroups(), 0) << "the failed edit leaves no undo step";
        // The maker stays in the list, plus one circle after the first pass and an arc after the
        // second.
        EXPECT_EQ(Count(), arc ? 3 : 2);
    }
}
