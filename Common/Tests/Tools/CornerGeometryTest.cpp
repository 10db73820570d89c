// The corner geometry on real curves: fillets that touch both lines at the radius and trim them, lines
// that stop short lengthened first, radius 0 as a trim to the corner, chamfers by one distance and by an
// angle, curves in parallel planes filleted on their projections and trimmed on themselves, the
// three-curve trim, the fill curve's handles and ends, the links that move to the kept pieces, and the
// fillet by offsets and the lengthening of lines and arcs beneath them.
#include "CornerFixture.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CornerCurveOps.h"
#include "Foundation/DynArray.h"
#include "Foundation/PolylineGeometry.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SurfaceEntity.h"
#include "Tools/CornerGeometry.h"
#include "Tools/CornerTools.h"

#include <functional>
#include <string>

namespace {

using CornerGeometry = CornerFixture;

enum class Build { Fillet, Chamfer, AngledChamfer };

// A line in the x-y plane by its two ends.
struct Ends {
    double x0, y0, x1, y1;
    Vec3 A() const { return Vec3{x0, y0, 0}; }
    Vec3 B() const { return Vec3{x1, y1, 0}; }
};

// Two lines meeting at the origin (along +x and +y), picked at (6, 0) and (0, 6): the lines as drawn, what
// is built with which value (radius or distance) in which mode, the arc's or line's ends when one comes
// back (from curve1's side), and the two live lines afterwards.
struct TwoLineCase {
    const char* name;
    Ends first, second;
    Build build;
    double value;
    uint8_t mode;
    bool made;
    Ends result, kept1, kept2;
};

const Ends kAlongX{0, 0, 10, 0}, kAlongY{0, 0, 0, 10};
const Ends kShortX{3, 0, 10, 0}, kShortY{0, 3, 0, 10};
const Ends kCrossX{-4, 0, 10, 0}, kCrossY{0, -4, 0, 10};
const Ends kFillet2{2, 0, 0, 2}, kFrom2X{2, 0, 10, 0}, kFrom2Y{0, 2, 0, 10};
const Ends kChamfer3{3, 0, 0, 3}, kFrom3X{3, 0, 10, 0}, kFrom3Y{0, 3, 0, 10};
const Ends kNone{0, 0, 0, 0};

const TwoLineCase kTwoLineCases[] = {
    {"fillet r 2 trims both lines at 2", kAlongX, kAlongY, Build::Fillet, 2, 3, true, kFillet2, kFrom2X,
     kFrom2Y},
    {"lines that stop short are lengthened first", kShortX, kShortY, Build::Fillet, 2, 3, true, kFillet2,
     kFrom2X, kFrom2Y},
    {"lines that cross keep the picked parts", kCrossX, kCrossY, Build::Fillet, 2, 3, true, kFillet2, kFrom2X,
     kFrom2Y},
    {"fillet without trimming leaves the lines", kAlongX, kAlongY, Build::Fillet, 2, 1, true, kFillet2,
     kAlongX, kAlongY},
    {"radius 0 ends both lines at the corner", kCrossX, kCrossY, Build::Fillet, 0, 3, false, kNone, kAlongX,
     kAlongY},
    {"radius 0 lengthens lines that stop short", kShortX, kShortY, Build::Fillet, 0, 3, false, kNone, kAlongX,
     kAlongY},
    {"chamfer d 3", kAlongX, kAlongY, Build::Chamfer, 3, 3, true, kChamfer3, kFrom3X, kFrom3Y},
    {"angled chamfer at 45 equals the chamfer", kAlongX, kAlongY, Build::AngledChamfer, 3, 3, true, kChamfer3,
     kFrom3X, kFrom3Y},
    {"chamfer of lines that cross", kCrossX, kCrossY, Build::Chamfer, 3, 3, true, kChamfer3, kFrom3X,
     kFrom3Y},
};

TEST_F(CornerGeometry, TwoLinesAtARightAngle) {
    for (const TwoLineCase& c : kTwoLineCases) {
        SCOPED_TRACE(c.name);
        undo.ClearAll();
        list.Clear(true);
        CurveEntity* a = Segment(c.first.A(), c.first.B());
        CurveEntity* b = Segment(c.second.A(), c.second.B());
        const Vec3 picks[2] = {{6, 0, 0}, {0, 6, 0}};
        const Vec3 hint = 0.5 * (picks[0] + picks[1]);
        undo.InitList(u"corner");
        CurveEntity* made = nullptr;
        if (c.build == Build::Fillet)
            made = FilletCorner(a, b, c.value, hint, picks, c.mode);
        else
            made =
                ChamferCorner(a, b, c.value, c.build == Build::AngledChamfer ? 45 : 0, hint, picks, c.mode);
        undo.CloseList();
        ASSERT_EQ(made != nullptr, c.made);
        if (made) {
            EXPECT_TRUE(Near(At(made, 0), c.result.A())) << At(made, 0).x << ", " << At(made, 0).y;
            EXPECT_TRUE(Near(At(made, 1), c.result.B())) << At(made, 1).x << ", " << At(made, 1).y;
            if (c.build == Build::Fillet) {
                EXPECT_EQ(made->Kind(), 10);
                Vec3 centre;
                double radius = 0;
                ArcCircle(made, &centre, &radius);
                EXPECT_NEAR(radius, c.value, 1e-6);
                EXPECT_TRUE(Near(centre, Vec3{c.value, c.value, 0}));
                const double inward = c.value * (1 - std::sqrt(0.5));
                EXPECT_TRUE(Near(At(made, 0.5), Vec3{inward, inward, 0})) << "the short way round the corner";
            }
            made->DeleteThis(1);
        }
        EXPECT_EQ(Live(9).size(), 2u);
        EXPECT_NE(LineBetween(c.kept1.A(), c.kept1.B()), nullptr);
        EXPECT_NE(LineBetween(c.kept2.A(), c.kept2.B()), nullptr);
    }
}

TEST_F(CornerGeometry, OneUndoStepBringsTheTrimmedLinesBack) {
    CurveEntity* a = Segment({3, 0, 0}, {10, 0, 0});
    CurveEntity* b = Segment({0, 3, 0}, {0, 10, 0});
    const Vec3 picks[2] = {{6, 0, 0}, {0, 6, 0}};
    undo.InitList(u"corner");
    a->RecordUndo(2, 0);
    b->RecordUndo(2, 0);
    CurveEntity* arc = FilletCorner(a, b, 2, 0.5 * (picks[0] + picks[1]), picks, kCornerTrim);
    ASSERT_NE(arc, nullptr);
    list.AddEntity(arc);
    arc->RecordUndo(6, 5);
    undo.CloseList();
    undo.Undo(1, 0);
    EXPECT_EQ(Live(10).size(), 0u) << "undo takes the arc out of the drawing";
    ASSERT_EQ(Live(9).size(), 2u);
    EXPECT_NE(LineBetween({3, 0, 0}, {10, 0, 0}), nullptr) << "the line as it was drawn, not lengthened";
    EXPECT_NE(LineBetween({0, 3, 0}, {0, 10, 0}), nullptr);
    undo.Redo(1, 0);
    EXPECT_EQ(Live(10).size(), 1u);
    EXPECT_NE(LineBetween({2, 0, 0}, {10, 0, 0}), nullptr);
}

TEST_F(CornerGeometry, CurvesThatNeverMeetChangeNothing) {
    CurveEntity* a = Segment({0, 0, 0}, {10, 0, 0});
    CurveEntity* b = Segment({0, 5, 0}, {10, 5, 0});
    const Vec3 picks[2] = {{4, 0, 0}, {4, 5, 0}};
    const Vec3 hint = 0.5 * (picks[0] + picks[1]);
    EXPECT_EQ(ChamferCorner(a, b, 1, 0, hint, picks, kCornerTrim), nullptr);
    EXPECT_EQ(FilletCorner(a, b, 0, hint, picks, kCornerTrim), nullptr);
    ASSERT_EQ(Live(9).size(), 2u);
    EXPECT_TRUE(HasEnds(a, {0, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(HasEnds(b, {0, 5, 0}, {10, 5, 0}));
}

TEST_F(CornerGeometry, NoFilletWarnsAndLeavesTheCurves) {
    // Parallel lines 4 apart have no fillet of radius 1 in the kernel or by offsets.
    CurveEntity* a = Segment({0, 0, 0}, {10, 0, 0});
    CurveEntity* b = Segment({0, 4, 0}, {10, 4, 0});
    const Vec3 picks[2] = {{4, 0, 0}, {4, 4, 0}};
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(FilletCorner(a, b, 1, 0.5 * (picks[0] + picks[1]), picks, kCornerTrim), nullptr);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(608).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(609).GetString());
    ASSERT_EQ(Live(9).size(), 2u);
    EXPECT_TRUE(HasEnds(a, {0, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(HasEnds(b, {0, 4, 0}, {10, 4, 0}));
}

TEST_F(CornerGeometry, CurvesInParallelPlanesAreFilletedOnTheirProjectionsAndTrimmedOnThemselves) {
    // A quarter arc of radius 5 about (0, 0, 3) and the line y = 4 three units below its plane; seen from
    // above they cross at (3, 4). The fillet of radius 1 outside the arc and below the line has its centre
    // 6 from the arc's axis and 1 below the line.
    CurveEntity* arc = Put(new CircleEntity(Vec3{0, 0, 3}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 5, 0, 90));
    CurveEntity* line = Segment({0, 4, 0}, {10, 4, 0});
    const double cx = std::sqrt(27.0);
    const Vec3 picks[2] = {{5 * std::cos(0.35), 5 * std::sin(0.35), 3}, {8, 4, 0}};
    undo.InitList(u"corner");
    CurveEntity* fillet = FilletCorner(arc, line, 1, 0.5 * (picks[0] + picks[1]), picks, kCornerTrim);
    undo.CloseList();
    ASSERT_NE(fillet, nullptr);
    Vec3 centre;
    double radius = 0;
    ArcCircle(fillet, &centre, &radius);
    EXPECT_NEAR(radius, 1, 1e-6);
    EXPECT_TRUE(Near(centre, Vec3{cx, 3, 3}, 1e-5)) << centre.x << ", " << centre.y << ", " << centre.z;
    fillet->DeleteThis(1);
    // The arc keeps its part from 0 to 30 degrees in its own plane; the line its part right of the fillet,
    // at its own height.
    const auto arcs = Live(10);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(HasEnds(arcs[0], {5, 0, 3}, {5 * std::cos(M_PI / 6), 2.5, 3}, 1e-5));
    const auto lines = Live(9);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(HasEnds(lines[0], {cx, 4, 0}, {10, 4, 0}, 1e-5))
        << At(lines[0], 0).x << ", " << At(lines[0], 0).y << ", " << At(lines[0], 0).z;
}

TEST_F(CornerGeometry, ThreeCurveFilletRemovesTheCrossingLine) {
    CurveEntity* curves[3] = {Segment({0, 0, 0}, {20, 0, 0}), Segment({5, -5, 0}, {5, 15, 0}),
                              Segment({0, 10, 0}, {20, 10, 0})};
    Vec3 starts[3] = {{12, 0, 0}, {5, 5, 0}, {12, 10, 0}};
    Vec3 centre, touch[3];
    ASSERT_TRUE(FitCircleTangentToThreeCurves(curves, starts, &centre, touch));
    EXPECT_TRUE(Near(centre, Vec3{10, 5, 0}, 1e-5));
    undo.InitList(u"fillet");
    TrimThreeCurveFillet(touch, curves);
    undo.CloseList();
    const auto lines = Live(9);
    ASSERT_EQ(lines.size(), 2u) << "the crossing line goes, the parallels stay";
    EXPECT_NE(LineBetween({10, 0, 0}, {20, 0, 0}, 1e-5), nullptr);
    EXPECT_NE(LineBetween({10, 10, 0}, {20, 10, 0}, 1e-5), nullptr);
    undo.Undo(1, 0);
    EXPECT_EQ(Live(9).size(), 3u);
}

TEST_F(CornerGeometry, LinksMoveToTheKeptPieces) {
    CurveEntity* a = Segment({0, 0, 0}, {10, 0, 0});
    CurveEntity* b = Segment({0, 0, 0}, {0, 10, 0});
    CurveEntity* follower = Segment({20, 20, 0}, {30, 20, 0});
    ASSERT_TRUE(CreateLink(a, follower, 27, 0, kLinkPlain));
    const Vec3 picks[2] = {{6, 0, 0}, {0, 6, 0}};
    undo.InitList(u"corner");
    CurveEntity* arc = FilletCorner(a, b, 2, 0.5 * (picks[0] + picks[1]), picks, kCornerTrim);
    undo.CloseList();
    ASSERT_NE(arc, nullptr);
    CurveEntity* kept = LineBetween({2, 0, 0}, {10, 0, 0});
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(FindLinkNode(kept, follower, 27), nullptr) << "the follower now links to the kept piece";
    EXPECT_EQ(FindLinkNode(a, follower, 27), nullptr);
    arc->DeleteThis(1);
}

TEST_F(CornerGeometry, AFilletOfProjectedCurvesGetsAProjectionOfItsOwn) {
    // Curve a is the projection of a source curve onto a target: the projection record links the source,
    // the target and the projected curve, and holds the direction points.
    CurveEntity* a = Segment({0, 0, 0}, {10, 0, 0});
    CurveEntity* b = Segment({0, 0, 0}, {0, 10, 0});
    CurveEntity* source = Segment({0, 0, 5}, {10, 0, 5});
    CurveEntity* target = Segment({0, -5, 0}, {10, -5, 0});
    auto* record = new SurfaceEntity;
    record->attributes.subtype = 50;
    const Vec3 direction[2] = {{0, 0, 5}, {0, 0, 0}};
    record->SetPoints(direction, 2);
    list.AddEntity(record);
    ASSERT_TRUE(CreateLink(source, record, 40, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(target, record, 40, 0, kLinkDependent));
    ASSERT_TRUE(CreateLink(record, a, 40, 0, kLinkDependent));
    const Vec3 picks[2] = {{6, 0, 0}, {0, 6, 0}};
    undo.InitList(u"corner");
    CurveEntity* arc = FilletCorner(a, b, 2, 0.5 * (picks[0] + picks[1]), picks, kCornerTrim);
    undo.CloseList();
    ASSERT_NE(arc, nullptr);
    CurveEntity* kept = LineBetween({2, 0, 0}, {10, 0, 0});
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(FindLinkNode(record, kept, 40), nullptr) << "the record now projects onto the kept piece";
    SurfaceEntity* strip = nullptr;
    for (EntityListNode* node = list.head; node; node = node->next)
        if (node->entity != record && node->entity->Kind() == 15)
            strip = static_cast<SurfaceEntity*>(node->entity);
    ASSERT_NE(strip, nullptr) << "a projection record of the arc";
    EXPECT_EQ(strip->attributes.subtype, 50);
    EXPECT_EQ(strip->attributes.ownerState, 1);
    ASSERT_EQ(strip->pointCount, 2);
    EXPECT_TRUE(Near(strip->points[0], direction[0]) && Near(strip->points[1], direction[1]));
    EXPECT_NE(FindLinkNode(arc, strip, 40), nullptr) << "the arc is the strip's source";
    EXPECT_NE(FindLinkNode(target, strip, 40), nullptr) << "onto the same target";
    DetachAllLinks(arc, false, false);
    arc->DeleteThis(1);
}

TEST_F(CornerGeometry, FilletByOffsetsRoundsTheCornerOnTheHintsSide) {
    // Two lines crossing at the origin: the hint's quarter gets the arc; a line and a circle whose lowest
    // point lies 1 above it: the arc of radius 1 has its centre at (sqrt 5, 1), 3 from the circle's.
    struct Case {
        const char* name;
        bool circle;
        Vec3 hint, centre, end1, end2;
    };
    const double r5 = std::sqrt(5.0);
    const Case cases[] = {
        {"upper right", false, {3, 3, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}},
        {"lower left", false, {-3, -1, 0}, {-2, -2, 0}, {-2, 0, 0}, {0, -2, 0}},
        {"line and circle", true, {3, 0.5, 0}, {r5, 1, 0}, {r5, 0, 0}, {2 * r5 / 3, 3 - 4.0 / 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear(true);
        CurveEntity* curves[2] = {Segment({-10, 0, 0}, {10, 0, 0}), nullptr};
        curves[1] = c.circle
                        ? static_cast<CurveEntity*>(Put(new CircleEntity(Vec3{0, 3, 0}, 2, Vec3{0, 0, 1})))
                        : Segment({0, -10, 0}, {0, 10, 0});
        const double radius = c.circle ? 1 : 2;
        CurveEntity* arc = FilletByOffsets(radius, curves, c.hint);
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->Kind(), 10);
        Vec3 centre;
        double r = 0;
        ArcCircle(arc, &centre, &r);
        EXPECT_NEAR(r, radius, 1e-6);
        EXPECT_TRUE(Near(centre, c.centre, 1e-6)) << centre.x << ", " << centre.y;
        EXPECT_TRUE(Near(At(arc, 0), c.end1, 1e-6)) << "from the foot on the first curve";
        EXPECT_TRUE(Near(At(arc, 1), c.end2, 1e-6)) << At(arc, 1).x << ", " << At(arc, 1).y;
        arc->DeleteThis(1);
    }
    // Parallel lines farther apart than the diameter have none.
    list.Clear(true);
    CurveEntity* apart[2] = {Segment({0, 0, 0}, {10, 0, 0}), Segment({0, 5, 0}, {10, 5, 0})};
    EXPECT_EQ(FilletByOffsets(1, apart, Vec3{5, 2.5, 0}), nullptr);
}

TEST_F(CornerGeometry, LinesAndArcsAreLengthenedAtTheEndNearerThePoint) {
    CurveEntity* line = Segment({0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(ExtendCurveToPoint(line, Vec3{5, 0, 0}), 0) << "a point on the line";
    EXPECT_EQ(ExtendCurveToPoint(line, Vec3{15, 0, 0}), 1);
    EXPECT_TRUE(HasEnds(line, {0, 0, 0}, {15, 0, 0}));
    EXPECT_EQ(ExtendCurveToPoint(line, Vec3{-5, 0, 0}), 1);
    EXPECT_TRUE(HasEnds(line, {-5, 0, 0}, {15, 0, 0}));
    // A quarter arc of radius 5 lengthened to 120 degrees.
    CurveEntity* arc = Put(new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 5, 0, 90));
    const Vec3 at120{5 * std::cos(2 * M_PI / 3), 5 * std::sin(2 * M_PI / 3), 0};
    EXPECT_EQ(ExtendCurveToPoint(arc, at120), 1);
    EXPECT_TRUE(HasEnds(arc, {5, 0, 0}, at120, 1e-6));
    EXPECT_TRUE(Near(At(arc, 0.5), Vec3{5 * std::cos(M_PI / 3), 5 * std::sin(M_PI / 3), 0}, 1e-6));
    // Other kinds stay as they are.
    const Vec3 control[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    auto* spline = Put(new BSplineEntity(control, 4, 3));
    spline->Regenerate();
    EXPECT_EQ(ExtendCurveToPoint(spline, Vec3{8, -3, 0}), 0);
    EXPECT_TRUE(HasEnds(spline, {0, 0, 0}, {4, 0, 0}, 1e-6));
}

TEST_F(CornerGeometry, FillCurveHandlesEndAThirdOfTheWayToTheCrossing) {
    // The line along y = 0 ends at (10, 0); the line along x = 20 starts at (20, 10): their extensions meet
    // at (20, 0).
    CurveEntity* a = Segment({0, 0, 0}, {10, 0, 0});
    CurveEntity* b = Segment({20, 10, 0}, {20, 20, 0});
    Vec3 control[4] = {{10, 0, 0}, {11, 0, 0}, {20, 11, 0}, {20, 10, 0}};
    Vec3 crossing{0, 0, 0};
    FillCurveHandles(1, 0, control, &crossing);
    EXPECT_TRUE(Near(crossing, Vec3{20, 0, 0}));
    EXPECT_TRUE(Near(control[1], Vec3{10 + 0.33 * 10, 0, 0}));
    EXPECT_TRUE(Near(control[2], Vec3{20, 10 - 0.33 * 10, 0}));

    CurveEntity* fill = MakeFillCurve(a, Vec3{9, 0, 0}, b, Vec3{20, 11, 0});
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(fill->pointCount, 6) << "split twice, the cubic has six control points";
    const Vec3* p = fill->points;
    EXPECT_TRUE(Near(p[0], Vec3{10, 0, 0}));
    EXPECT_TRUE(Near(p[1], Vec3{13.3, 0, 0}));
    EXPECT_TRUE(Near(p[4], Vec3{20, 6.7, 0}));
    EXPECT_TRUE(Near(p[5], Vec3{20, 10, 0}));
    // Straight curves: three collinear control points at each end, on the lines' own directions.
    EXPECT_NEAR(p[2].y, 0, 1e-9);
    EXPECT_GT(p[2].x, p[1].x);
    EXPECT_NEAR(p[3].x, 20, 1e-9);
    EXPECT_LT(p[3].y, p[4].y);
    // The curve leaves the first line along it and reaches the second along it.
    Vec3 start, tangentStart, end, tangentEnd;
    fill->Evaluate(2, 0, &start, &tangentStart);
    fill->Evaluate(2, 1, &end, &tangentEnd);
    EXPECT_NEAR(tangentStart.y, 0, 1e-6);
    EXPECT_GT(tangentStart.x, 0);
    EXPECT_NEAR(tangentEnd.x, 0, 1e-6);
    EXPECT_GT(tangentEnd.y, 0);
    fill->DeleteThis(1);
}

TEST_F(CornerGeometry, FillHandlesWithoutACrossingRunAThirdOfTheChord) {
    // Parallel ends: the tangent lines never meet.
    Vec3 control[4] = {{0, 0, 0}, {1, 0, 0}, {10, 3, 0}, {9, 3, 0}};
    FillCurveHandles(1, 1, control, nullptr);
    const double h = 0.333 * std::sqrt(9.0 * 9 + 3 * 3);
    EXPECT_TRUE(Near(control[1], Vec3{h, 0, 0}));
    // The second curve ends at (9, 3) running towards +x: its handle goes on away from it, towards +x.
    EXPECT_TRUE(Near(control[2], Vec3{9 + h, 3, 0}));
}

} // namespace
