// The point, line, circle, arc and ellipse pages: shared values shown, differing ones blank, what the
// user typed written to every entity and undone in one step, lengths in the drawing's unit.
#include "Dialogs/CurvePages.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/PageFields.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "PageTestSupport.h"
#include "UserIo/CheckBoxes.h"

#include <algorithm>
#include <cmath>

namespace {

// Puts small selections of points and curves with known geometry through their pages and reads the
// entities back after an Apply. Fill() runs a selection through the whole dialog and returns the
// tabs that come up, while Offer() tells whether one page takes it. Either call has to come before
// a control is read or typed into, as it loads the values. Where a test counts undo groups, it
// does so after the Apply, and Undo(1, 0) takes the last one back.
class CurvePagesTest : public PageTest {};

// The normal is +z. The new circle is in no drawing until the caller passes it to Add().
CircleEntity* Circle(const Vec3& centre, double radius) {
    return new CircleEntity(centre, radius, Vec3{0, 0, 1});
}

// The centre is the origin and the reference direction +x, so the angles, in degrees, count from
// the x axis. As with Circle(), the caller passes the result to Add().
CircleEntity* Arc(double radius, double start, double end) {
    return new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, start, end);
}

TEST_F(CurvePagesTest, TheyAreRegisteredInTheDialogsFixedOrder) {
    std::vector<int32_t> codes;
    for (EditPage* page : dialog->Pages())
        codes.push_back(page->TypeCode());
    // These are the pages' type codes in the order of registration, which is not numeric: 17 comes
    // after 48. The comparison covers order and length, so a page added, dropped or moved needs
    // the same change here.
    const std::vector<int32_t> expected = {
        5,  11, 12, 13, 14, 15, 16, 79, 56, 48, 17, 59, 18, 19, 20, 21, 22, 23,  53,  54,  62,  66,  78,  83,
        84, 87, 88, 89, 90, 25, 27, 26, 28, 29, 30, 31, 32, 33, 34, 57, 58, 36,  37,  38,  39,  40,  41,  67,
        68, 70, 80, 81, 82, 95, 96, 42, 43, 44, 45, 85, 97, 91, 92, 94, 99, 100, 101, 108, 102, 103, 104, 106,
        46, 47, 72, 73, 76, 86, 55, 98, 64, 65, 74, 75, 50, 49, 51, 52, 77, 109, 110, 111, 113, 112, 24,  10};
    EXPECT_EQ(codes, expected);
}

TEST_F(CurvePagesTest, CirclesOfDifferentRadiiShowTheDiameterBlankAndTakeATypedOneKeepingTheirCentres) {
    // Three different centres, so that a centre written along with the diameter would show up as a
    // moved circle.
    const Vec3 centres[3] = {{0, 0, 0}, {5, 0, 0}, {0, 7, 1}};
    CircleEntity* circles[3] = {Add(Circle(centres[0], 1)), Add(Circle(centres[1], 1)),
                                Add(Circle(centres[2], 2))};
    const std::vector<int32_t> tabs = Fill({circles[0], circles[1], circles[2]});
    EXPECT_EQ(tabs, (std::vector<int32_t>{kCirclePageCode, kEntDataPageCode}));
    EXPECT_TRUE(TextOf(350).IsEmpty()) << "radii 1, 1 and 2 differ";
    EXPECT_TRUE(TextOf(353).IsEmpty()) << "centre z 0, 0 and 1 differ";

    // Control 350 holds the diameter: 3 gives a radius of 1.5 to the circles of radius 1 and to
    // the one of radius 2. The blank centre field is left alone and so writes nothing.
    Type(350, u"3");
    dialog->ApplyChanges();
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(circles[i]->GetRadius(), 1.5);
        EXPECT_DOUBLE_EQ(PointDistance(circles[i]->GetCenter(), centres[i]), 0) << i;
    }
    // All three circles share one group, so a single undo step brings back both old radii.
    ASSERT_EQ(UndoGroups(), 1);
    gUndoList->Undo(1, 0);
    EXPECT_DOUBLE_EQ(circles[0]->GetRadius(), 1);
    EXPECT_DOUBLE_EQ(circles[2]->GetRadius(), 2);
}

TEST_F(CurvePagesTest, InMillimetresAnInchRadiusShows50_8AndOnlyANewDiameterIsWritten) {
    SetUnit(kUnitMillimetre);
    struct Case {
        const char16_t* typed;
        bool written;
        // A radius of 1 inch is a diameter of 2 inches, or 50.8 mm. Typing that same figure is no
        // change and records nothing; 50 mm gives 50 / 25.4 / 2 = 0.98425 inches.
        double radius;
    } cases[] = {{u"50.8", false, 1}, {u"50", true, 0.984251968503937}};
    for (const Case& c : cases) {
        // Each row gets a fresh circle, so the second does not start from a radius left by the
        // first.
        CircleEntity* circle = Add(Circle(Vec3{0, 0, 0}, 1));
        auto* page = PageOf<CircleEditPage>(kCirclePageCode);
        ASSERT_TRUE(Offer(page, {circle}));
        double shown = 0;
        ASSERT_TRUE(dialog->GetControlDouble(350, &shown));
        EXPECT_NEAR(shown, 50.8, 1e-9);
        Type(350, c.typed);
        // Clearing here leaves just the groups of the Apply below to be counted.
        gUndoList->ClearAll();
        dialog->ApplyChanges();
        EXPECT_EQ(UndoGroups(), c.written ? 1 : 0) << Narrow(String(c.typed));
        EXPECT_NEAR(circle->GetRadius(), c.radius, 1e-12) << Narrow(String(c.typed));
    }
}

TEST_F(CurvePagesTest, ALineEditedInLengthAndFirstPointTakesOnlyTheLength) {
    const Vec3 ends[2] = {{0, 0, 0}, {4, 0, 0}};
    auto* line = Add(new LineEntity(ends[0], ends[1]));
    ASSERT_TRUE(Offer(PageOf<LineEditPage>(kLinePageCode), {line}));
    Type(300, u"10");
    // Control 302 is the first point's x. Had it been written as well, points[0].x would be 2 and
    // not 0.
    Type(302, u"2");
    dialog->ApplyChanges();
    EXPECT_NEAR(line->GetTotalLength(), 10, 1e-9);
    EXPECT_DOUBLE_EQ(line->points[0].x, 0) << "the first point is not written with the length";
}

TEST_F(CurvePagesTest, LinesShowTheirAngleOnlyWhenItIsTheSameForAll) {
    // The angle is that of the line's direction in the xy plane, so a rise in z does not matter:
    // (1, 1, 3) still gives 45 degrees. Direction does matter: the line from (5, 5) to (4, 4)
    // points to 225 degrees and blanks the field. In the third row 0.78541 radians is about 0.0007
    // degrees more than 45, which is already enough to differ.
    struct Case {
        const char* what;
        Vec3 otherEnd; // of a line from (5, 5, 0); the first runs from the origin to (1, 1, 0)
        bool blank;
    } cases[] = {
        {"parallel, longer", {8, 8, 0}, false},
        {"parallel, rising out of the plane", {6, 6, 3}, false},
        {"turned by a thousandth of a degree", {5 + std::cos(0.78541), 5 + std::sin(0.78541), 0}, true},
        {"opposite", {4, 4, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* first = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 1, 0}));
        auto* second = Add(new LineEntity(Vec3{5, 5, 0}, c.otherEnd));
        ASSERT_TRUE(Offer(PageOf<LineEditPage>(kLinePageCode), {first, second}));
        EXPECT_EQ(TextOf(301).IsEmpty(), c.blank);
        if (!c.blank) {
            double angle = 0;
            ASSERT_TRUE(dialog->GetControlDouble(301, &angle));
            EXPECT_NEAR(angle, 45, 1e-6);
        }
    }
}

TEST_F(CurvePagesTest, ALineKeepsItsTabBesideAPointWhichThePointPageRefusesTheLineFor) {
    auto* line = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{3, 4, 0}));
    auto* point = Add(new PointEntity(1, 1, 1));
    // The line page drops the point and keeps the line, while the point page turns the mixed
    // selection down, so no point tab appears.
    EXPECT_EQ(Fill({line, point}), (std::vector<int32_t>{kLinePageCode, kEntDataPageCode}));
    EXPECT_EQ(PageOf<LineEditPage>(kLinePageCode)->Entities(), std::vector<DrawingEntity*>{line});
    double length = 0;
    ASSERT_TRUE(dialog->GetControlDouble(300, &length));
    // The line from the origin to (3, 4, 0) has length 5, shown although a point is selected with
    // it.
    EXPECT_NEAR(length, 5, 1e-9);
}

TEST_F(CurvePagesTest, PointsThatDifferInZMoveInXOnlyAndTheirMarkerStyleIsUndoneWithThem) {
    auto* a = Add(new PointEntity(0, 0, 0));
    auto* b = Add(new PointEntity(0, 0, 5));
    // A point keeps its marker style in the start-arrow attribute.
    a->attributes.lineAttributes.SetStartArrow(10);
    b->attributes.lineAttributes.SetStartArrow(12);
    ASSERT_TRUE(Offer(PageOf<PointEditPage>(kPointPageCode), {a, b}));
    auto* styles = ControlOf<ComboBox>(253);
    int32_t item = 0;
    // No selection may come back as a failed call or as a negative index; both count as blank.
    EXPECT_FALSE(styles->NativeGetSelection(&item, nullptr) && item >= 0) << "the styles differ";
    EXPECT_TRUE(TextOf(252).IsEmpty());

    Type(250, u"1");
    // The item with index 3 is stored as style 13, so the index is not the stored number.
    ASSERT_TRUE(styles->NativeSelectIndex(3));
    dialog->ApplyChanges();
    EXPECT_DOUBLE_EQ(a->points[0].x, 1);
    EXPECT_DOUBLE_EQ(b->points[0].x, 1);
    // The z field was blank and nobody typed in it, so b keeps its 5.
    EXPECT_DOUBLE_EQ(b->points[0].z, 5);
    EXPECT_EQ(a->attributes.lineAttributes.GetStartArrow(), 13);
    // Position and marker style have to be in the same undo group, or this one step would bring
    // back just one of them.
    gUndoList->Undo(1, 0);
    EXPECT_DOUBLE_EQ(b->points[0].x, 0);
    EXPECT_EQ(a->attributes.lineAttributes.GetStartArrow(), 10);
    EXPECT_EQ(b->attributes.lineAttributes.GetStartArrow(), 12);
}

TEST_F(CurvePagesTest, TwoArcsTakeTheRadiusAndABlankedStartAngleOf0) {
    // An arc by its centre and one through three points on a circle of radius 2, from 30 and 45 degrees.
    const auto on = [](double degrees) {
        const double a = degrees * 3.14159265358979323846 / 180;
        return Vec3{2 * std::cos(a), 2 * std::sin(a), 0};
    };
    const Vec3 start = on(45), middle = on(120), end = on(200), normal{0, 0, 1};
    // The two arcs are built in different ways, so the page has to write a radius and an angle to
    // either kind. The second runs from 45 to 200 degrees by way of 120.
    CircleEntity* arcs[2] = {Add(Arc(2, 30, 200)),
                             Add(new CircleEntity(kArcThreePoints, &middle, nullptr, &start, &end, &normal))};
    ASSERT_TRUE(Offer(PageOf<ArcEditPage>(kArcPageCode), {arcs[0], arcs[1]}));
    // The start angles 30 and 45 differ, which leaves the field blank. The 0 typed below must
    // count as a value and not as a field left empty.
    EXPECT_TRUE(TextOf(401).IsEmpty());
    Type(400, u"3");
    Type(401, u"0");
    dialog->ApplyChanges();
    for (CircleEntity* arc : arcs) {
        EXPECT_DOUBLE_EQ(arc->GetRadius(), 3);
        EXPECT_NEAR(arc->GetStartAngle(), 0, 1e-9);
        Vec3 first;
        // Radius 3 at angle 0 puts the start point at (3, 0). Checking the point as well as the
        // two values shows that the arc's geometry followed them.
        arc->GetStartPoint(&first);
        EXPECT_NEAR(first.x, 3, 1e-9) << "subtype " << int(arc->attributes.subtype);
        EXPECT_NEAR(first.y, 0, 1e-9) << "subtype " << int(arc->attributes.subtype);
    }
}

TEST_F(CurvePagesTest, AnArcOfAnAuxiliaryViewTakesTheArcTabAwayFromTheSelection) {
    CircleEntity* model = Add(Arc(1, 0, 90));
    CircleEntity* inView = Add(Arc(1, 0, 90));
    inView->attributes.auxViewId = 77;
    // The same model arc alone does get the tab, so its absence below comes from the second arc's
    // view id.
    EXPECT_EQ(Fill({model}), (std::vector<int32_t>{kArcPageCode, kEntDataPageCode}));
    const std::vector<int32_t> tabs = Fill({model, inView});
    EXPECT_EQ(std::count(tabs.begin(), tabs.end(), kArcPageCode), 0);
}

TEST_F(CurvePagesTest, AnEllipsesNewDiameterAndCentreSurviveItsRegeneration) {
    // The major axis vector (2, 0, 0) gives a major radius of 2, shown as a diameter of 4. Typing
    // 6 must then give a radius of 3.
    auto* ellipse = Add(new EllipseEntity(Vec3{1, 1, 0}, Vec3{2, 0, 0}, Vec3{0, 0, 1}, 0.5, 0, 360, 3));
    ASSERT_TRUE(Offer(PageOf<EllipseEditPage>(kEllipsePageCode), {ellipse}));
    double major = 0;
    ASSERT_TRUE(dialog->GetControlDouble(450, &major));
    EXPECT_NEAR(major, 4, 1e-9);
    Type(450, u"6");
    // Control 454 is the centre's x. It moves from 1 to 3, and y stays at 1 because its field was
    // not touched.
    Type(454, u"3");
    dialog->ApplyChanges();
    EXPECT_NEAR(ellipse->GetMajorRadius(), 3, 1e-9);
    EXPECT_NEAR(ellipse->center.x, 3, 1e-9);
    EXPECT_NEAR(ellipse->center.y, 1, 1e-9);
}

} // namespace
