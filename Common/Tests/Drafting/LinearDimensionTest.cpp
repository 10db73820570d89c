// Linear dimensions: their lines, measured value and texts laid out exactly for the stroke font, the
// dimension line fitted to the text, transforms, explode and extents, and the dimension following the
// objects it measures.
#include "Drafting/LinearDimension.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextStyle.h"
#include "DraftingFixture.h"
#include "DraftingTestSupport.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/SysFonts.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void ExpectPointXYZ(const Vec3& p, double x, double y, double z, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
    EXPECT_NEAR(p.z, z, 1e-9) << what;
}

// The stroke font has glyphs only below character 256; every other character is 0.7 heights wide, so
// that the boxes of texts made of them are known exactly.
constexpr char16_t kLetter = u'\u0416';
constexpr const char16_t* kFive = u"\u0416\u0416\u0416\u0416\u0416";

void StrokeStyle(DimensionEntity& d, double fontHeight) {
    DimensionStyle& s = d.style;
    s.fontId = int16_t(kStrokeFontId);
    s.fontHeight = fontHeight;
    s.extensionGap = 0.0625;
    s.extensionOver = 0.125;
    s.firstOffset = 2;
    s.textOffset = 0.09;
    s.arrowLength = 0.18;
    s.arrowHeight = 0.06;
    s.arrowLeader = 0.3;
    s.arrowType = 1;
    s.textPlacement = 1;
    s.textToleranceType = 1;
    s.units = kUnitInch;
    s.linearNumDec = 2;
    s.dimLeadingZeros = 1;
    s.dimTrailingZeros = 1;
    s.dimFlags = 0;
}

std::unique_ptr<LinearDimension> MakeLinear(uint8_t subtype, std::initializer_list<Vec3> points) {
    auto d = std::make_unique<LinearDimension>();
    d->attributes.subtype = subtype;
    StrokeStyle(*d, 0.25);
    const std::vector<Vec3> list(points);
    d->SetPoints(list.data(), int32_t(list.size()));
    return d;
}

// A dimension showing a fixed text instead of its value.
std::unique_ptr<LinearDimension> WithText(std::unique_ptr<LinearDimension> d, const char16_t* text,
                                          double fontHeight) {
    d->style.fontHeight = fontHeight;
    d->style.showMeasuredValue = 0;
    d->SetSubText(0, text);
    return d;
}

const Vec3* Lines(const DimensionEntity& d) {
    return d.dimensionLinePoints;
}

class LinearDimensionTest : public DraftingFixture {};

} // namespace

TEST_F(LinearDimensionTest, ThreePointLayoutAndFirstOffset) {
    auto d = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 1, 0}, Vec3{2, 3, 0}});
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectPointXYZ(Lines(*d)[0], 0, 3, 0, "D0");
    ExpectPointXYZ(Lines(*d)[3], 4, 3, 0, "D3");
    ExpectPointXYZ(d->extensionLinePoints[0], 0, 0.0625, 0, "E0");
    ExpectPointXYZ(d->extensionLinePoints[1], 0, 3.125, 0, "E1");
    ExpectPointXYZ(d->extensionLinePoints[2], 4, 1.0625, 0, "E2");
    ExpectPointXYZ(d->extensionLinePoints[3], 4, 3.125, 0, "E3");
    EXPECT_NEAR(d->GetMeasurement(), 4.0, 1e-12);

    // Below the points: the nearer point is now P0 and the offset turns negative.
    d->points[2] = Vec3{2, -3, 0};
    LinearDimension::UpdateFirstOffset(*d);
    EXPECT_NEAR(d->style.firstOffset, -3.0, 1e-12);
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectPointXYZ(Lines(*d)[0], 0, -3, 0, "D0 below");
    ExpectPointXYZ(Lines(*d)[3], 4, -3, 0, "D3 below");
    EXPECT_NEAR(d->GetMeasurement(), 4.0, 1e-12);

    // A tie measures from P1.
    auto tie = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{2, 1, 0}});
    tie->points[1] = Vec3{4, 0, 0};
    tie->style.firstOffset = 0.5;
    LinearDimension::ComputeLines(*tie);
    ExpectPointXYZ(Lines(*tie)[1], 4, 0.5, 0, "tie");
}

TEST_F(LinearDimensionTest, TwoPointDimensionBecomesThreePoint) {
    auto d = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 1, 0}});
    d->style.firstOffset = 1;
    ASSERT_EQ(d->Regenerate(), 1);
    ASSERT_EQ(d->pointCount, 3);
    ExpectPointXYZ(d->points[2], 2, 2, 0, "P2 on the middle of the line");
    ExpectPointXYZ(Lines(*d)[0], 0, 2, 0, "D0");
    ExpectPointXYZ(Lines(*d)[3], 4, 2, 0, "D3");
    EXPECT_NEAR(d->style.firstOffset, 1.0, 1e-12);
}

TEST_F(LinearDimensionTest, MeasureAxesOfAVerticalDimension) {
    Vec3 m, n;
    auto down = MakeLinear(kDimVertical, {Vec3{0, 4, 0}, Vec3{1, 0, 0}, Vec3{3, 2, 0}});
    ASSERT_TRUE(LinearDimension::GetMeasureAxes(*down, m, n));
    ExpectPointXYZ(n, 1, 0, 0, "P1 below P0");
    auto up = MakeLinear(kDimVertical, {Vec3{0, 0, 0}, Vec3{1, 4, 0}, Vec3{3, 2, 0}});
    ASSERT_TRUE(LinearDimension::GetMeasureAxes(*up, m, n));
    ExpectPointXYZ(n, -1, 0, 0, "P1 above P0");
    auto other = MakeLinear(kDimAngular, {Vec3{0, 0, 0}, Vec3{1, 4, 0}});
    EXPECT_FALSE(LinearDimension::GetMeasureAxes(*other, m, n));
}

TEST_F(LinearDimensionTest, AnchorsOfTheMainText) {
    const Vec3 at{2, 3, 0};
    struct Case {
        uint8_t placement;
        bool stacked;
        double x, y;
    } cases[] = {
        {3, false, 1.5, 3.09},  {4, false, 1.5, 2.66},         {1, false, 1.5, 2.875},
        {2, false, 1.5, 2.875}, {3, true, 1.5, 3.09 + 0.0495}, {4, true, 1.5, 2.66 - 0.0495},
        {0, false, 1.5, 3.0},
    };
    for (const Case& c : cases) {
        auto d = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, at});
        d->style.textPlacement = c.placement;
        if (c.stacked)
            d->style.dimFlags |= kDimFlagStackedFraction;
        const Vec3 anchor = LinearDimension::PlaceTextHorizontal(*d, at, 1, 0.25);
        ExpectPointXYZ(anchor, c.x, c.y, 0, "placement " + std::to_string(c.placement));
    }

    auto vertical = MakeLinear(kDimVertical, {Vec3{0, 0, 0}, Vec3{0, 4, 0}, at});
    vertical->SetSubText(0, u"1.25");
    vertical->style.textPlacement = 2;
    ExpectPointXYZ(LinearDimension::PlaceTextVertical(*vertical, at, 1, 0.25), 2.125, 2.5, 0, "vertical");
    EXPECT_FLOAT_EQ(vertical->GetSubEntity(0)->GetAngle(), 90.0f);
    vertical->style.textPlacement = 1;
    ExpectPointXYZ(LinearDimension::PlaceTextVertical(*vertical, at, 1, 0.25), 1.5, 2.875, 0,
                   "vertical across");
    EXPECT_FLOAT_EQ(vertical->GetSubEntity(0)->GetAngle(), 0.0f);

    // Aligned texts read from left to right, or upwards.
    struct Aligned {
        Vec3 p0, p1;
        float angle;
    } aligned[] = {
        {Vec3{4, 0, 0}, Vec3{0, 4, 0}, 315.0f},
        {Vec3{1, 0, 0}, Vec3{1, 4, 0}, 90.0f},
        {Vec3{1, 4, 0}, Vec3{1, 0, 0}, 90.0f},
    };
    for (const Aligned& a : aligned) {
        auto d = MakeLinear(kDimParallel, {a.p0, a.p1});
        d->SetSubText(0, u"1.25");
        d->style.textPlacement = 3;
        d->dimensionLinePoints[0] = a.p0;
        d->dimensionLinePoints[1] = a.p1;
        LinearDimension::PlaceTextAligned(*d, at, 1, 0.25);
        EXPECT_NEAR(d->GetSubEntity(0)->GetAngle(), a.angle, 1e-4);
    }
}

TEST_F(LinearDimensionTest, FittingTheLineToTheText) {
    // Five letters at 0.25 are 0.875 wide; grown by its margin, their box is 1 wide. 25 letters make 4.5,
    // and five at 0.225 make 0.9.
    const std::u16string wide(25, kLetter);
    struct Case {
        const char* name;
        double length;
        const char16_t* text;
        double height;
        uint8_t placement;
        double d1, d2;  // x of D1 and D2; D0 and D3 stay at the extension lines
        double anchorX; // where the main text starts after the fitting
    } cases[] = {
        {"broken around the text", 4, kFive, 0.25, 1, 1.5, 2.5, 2 - 0.4375},
        // Too wide: the first segment runs 0.3 past the second extension line and the text's near
        // corner lies one gap (0.0375) short of its end.
        {"text outside", 4, wide.c_str(), 0.25, 1, 4.3, 0, 4.3 - 0.0375 + 0.0625},
        {"text and terminators outside", 0.5, wide.c_str(), 0.25, 1, -0.3, 0.8, 0.8 - 0.0375 + 0.0625},
        {"terminators outside", 1, kFive, 0.225, 1, -0.3, 1.3, 0.5 - 0.39375},
        {"split in the middle", 4, kFive, 0.25, 5, 2, 2, 2 - 0.4375},
    };
    for (const Case& c : cases) {
        auto d = WithText(
            MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{c.length, 0, 0}, Vec3{c.length / 2, 1, 0}}),
            c.text, c.height);
        d->style.firstOffset = 1;
        d->style.textPlacement = c.placement;
        ASSERT_EQ(d->Regenerate(), 1) << c.name;
        ExpectPointXYZ(Lines(*d)[0], 0, 1, 0, c.name);
        ExpectPointXYZ(Lines(*d)[3], c.length, 1, 0, c.name);
        ExpectPointXYZ(Lines(*d)[1], c.d1, 1, 0, c.name);
        ExpectPointXYZ(Lines(*d)[2], c.d2, 1, 0, c.name);
        if (c.placement != 5) {
            // Texts keep their height in single precision.
            EXPECT_NEAR(d->GetSubEntity(0)->points[0].x, c.anchorX, 1e-6) << c.name;
        }
        EXPECT_NEAR(d->GetMeasurement(), c.length, 1e-12) << c.name;
    }

    // An aligned dimension enters its horizontal text where the line crosses the box; a vertical one
    // with a horizontal text compares the text's height, not its width, with the line.
    struct Other {
        const char* name;
        uint8_t subtype;
        Vec3 p1, p2;
        const char16_t* text;
        Vec3 d1, d2;
        double anchorX;
    } others[] = {
        {"aligned text outside", kDimParallel, Vec3{4, 0, 0}, Vec3{2, 1, 0}, wide.c_str(), Vec3{4.3, 1, 0},
         Vec3{0, 1, 0}, 4.325},
        {"vertical text across", kDimVertical, Vec3{0, 1, 0}, Vec3{-1, 0.5, 0}, kFive, Vec3{-1, 0.3125, 0},
         Vec3{-1, 0.6875, 0}, -1.4375},
    };
    for (const Other& c : others) {
        auto d = WithText(MakeLinear(c.subtype, {Vec3{0, 0, 0}, c.p1, c.p2}), c.text, 0.25);
        d->style.firstOffset = 1;
        ASSERT_EQ(d->Regenerate(), 1) << c.name;
        ExpectPointXYZ(Lines(*d)[1], c.d1.x, c.d1.y, 0, c.name);
        ExpectPointXYZ(Lines(*d)[2], c.d2.x, c.d2.y, 0, c.name);
        EXPECT_NEAR(d->GetSubEntity(0)->points[0].x, c.anchorX, 1e-6) << c.name;
        EXPECT_NEAR(d->GetMeasurement(), PointDistance(Vec3{0, 0, 0}, c.p1), 1e-12) << c.name;
    }

    // P2 before the first extension line, the text over the line: the line runs from the second
    // extension line back past the first to the foot of P2, and the text starts one gap (0.025) before it.
    auto over =
        WithText(MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{-1, 1, 0}}), kFive, 0.25);
    over->style.firstOffset = 1;
    over->style.textPlacement = 3;
    ASSERT_EQ(over->Regenerate(), 1);
    ExpectPointXYZ(Lines(*over)[0], 4, 1, 0, "first segment from the second extension line");
    ExpectPointXYZ(Lines(*over)[1], -1, 1, 0, "to the foot of P2");
    ExpectPointXYZ(Lines(*over)[3], 0, 1, 0, "second terminator at the first extension line");
    ExpectPointXYZ(over->GetSubEntity(0)->points[0], -1.025, 1.09, 0, "the text over the line");
    EXPECT_NEAR(over->GetMeasurement(), 4.0, 1e-12);
}

TEST_F(LinearDimensionTest, TextsBesideTheValue) {
    // Dual Side in a millimetre drawing: the value in inches follows in square brackets.
    SetUnit(kUnitMillimetre);
    auto dual = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.5, 1, 0}});
    dual->style.units = kUnitDrawing;
    dual->style.textToleranceType = 11;
    dual->SetSubText(0, u"#");
    ASSERT_EQ(dual->Regenerate(), 1);
    EXPECT_EQ(std::u16string(dual->GetSubEntity(0)->GetText()), u"25.40 [1.00]");

    // Dual Stacked makes its second line anew at every regeneration.
    SetUnit(kUnitInch);
    auto stacked = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{2, 1, 0}});
    stacked->style.textToleranceType = 10;
    stacked->SetSubText(0, u"#");
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(stacked->Regenerate(), 1);
        ASSERT_NE(stacked->GetSubEntity(7), nullptr);
        EXPECT_EQ(std::u16string(stacked->GetSubEntity(7)->GetText()), u" [101.60]");
    }
    // Centred on the placement point, the second line under the first.
    Vec3 box[5];
    ASSERT_EQ(stacked->GetTextBox(0, box), 1);
    ExpectPointXYZ(0.5 * (box[0] + box[2]), 2, 1, 0, "the two lines' centre");
    EXPECT_LT(stacked->GetSubEntity(7)->points[0].y, stacked->GetSubEntity(0)->points[0].y);

    // Limit1 centres the two limits on P2, whatever the placement.
    for (uint8_t placement : {1, 3}) {
        auto limits = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{1, 1, 0}});
        limits->style.textToleranceType = 4;
        limits->style.textPlacement = placement;
        limits->style.upperTolerance = 0.01;
        limits->style.lowerTolerance = -0.01;
        limits->SetSubText(0, u"#");
        ASSERT_EQ(limits->Regenerate(), 1);
        ASSERT_NE(limits->GetSubEntity(1), nullptr);
        Vec3 b[5];
        ASSERT_EQ(limits->GetTextBox(3, b), 1);
        ExpectPointXYZ(0.5 * (b[0] + b[2]), 1, 1, 0, "limits centred");
    }

    // UpperLower over the line: the lower tolerance's base line ends on the main text's own.
    auto tolerances = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{1, 1, 0}});
    tolerances->style.textToleranceType = 3;
    tolerances->style.textPlacement = 3;
    tolerances->style.tolTextSizePct = 1.0;
    tolerances->SetSubText(0, u"#");
    ASSERT_EQ(tolerances->Regenerate(), 1);
    ASSERT_NE(tolerances->GetSubEntity(2), nullptr);
    EXPECT_NEAR(tolerances->GetSubEntity(2)->points[0].y, 1.09, 1e-9);
    EXPECT_GT(tolerances->GetSubEntity(1)->points[0].y, tolerances->GetSubEntity(0)->points[0].y);

    // A suffix holding a line break goes back under the value and leaves the group where it was.
    auto suffix = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{1, 1, 0}});
    suffix->SetSubText(0, u"#");
    suffix->SetSubText(5, u"\\PTYP");
    ASSERT_EQ(suffix->Regenerate(), 1);
    const TextEntity* value = suffix->GetSubEntity(0);
    EXPECT_NEAR(value->points[0].x, 1 - value->GetWidth() / 2, 1e-9);
    EXPECT_NEAR(suffix->GetSubEntity(5)->points[0].x, value->points[0].x, 1e-9);
}

TEST_F(LinearDimensionTest, ExplodeAndExtents) {
    auto d = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{2, 1, 0}});
    d->style.firstOffset = 1;
    d->style.witnessStart = 0;
    d->style.witnessEnd = 1;
    d->SetSubText(0, u"#");
    ASSERT_EQ(d->Regenerate(), 1);
    DynArray list(sizeof(DrawingEntity*), 8);
    ASSERT_EQ(d->Explode(list), 4);
    std::vector<DrawingEntity*> parts;
    for (int i = 0; i < list.GetCount(); ++i)
        parts.push_back(*static_cast<DrawingEntity**>(list.At(i)));
    EXPECT_EQ(parts[0]->Kind(), kTextKind);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(parts[size_t(i)]->Kind(), 9) << i;
    const LineAttributes& first = parts[1]->attributes.lineAttributes;
    EXPECT_EQ(first.GetStartArrow(), 1);
    EXPECT_TRUE(first.GetStartArrowFlag());
    EXPECT_FLOAT_EQ(first.arrowLength, 0.18f);
    EXPECT_TRUE(parts[2]->attributes.lineAttributes.GetEndArrowFlag());
    ExpectPointXYZ(parts[3]->points[0], 4, 0.0625, 0, "the second extension line");
    for (DrawingEntity* part : parts)
        part->DeleteThis(1);

    // Into a plain pointer list, as the exports, Change Type and the kernel translators pass it, the same
    // parts come as the entities themselves.
    DynArray pointers;
    ASSERT_EQ(d->Explode(pointers), 4);
    EXPECT_EQ(EntityAt(&pointers, 0)->Kind(), kTextKind);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(EntityAt(&pointers, i)->Kind(), 9) << i;
    ExpectPointXYZ(EntityAt(&pointers, 3)->points[0], 4, 0.0625, 0, "the second extension line");
    for (int i = 0; i < pointers.GetCount(); ++i)
        EntityAt(&pointers, i)->DeleteThis(1);

    // The slanted terminator grows the box by 0.1 along its diagonal at both ends.
    Vec3 low{1e12, 1e12, 1e12}, high{-1e12, -1e12, -1e12};
    LinearDimension::FamilyExtents(*d, 0, low, high);
    Vec3 slashLow{1e12, 1e12, 1e12}, slashHigh{-1e12, -1e12, -1e12};
    d->SetArrowType(6);
    LinearDimension::FamilyExtents(*d, 0, slashLow, slashHigh);
    EXPECT_NEAR(PointDistance(low, slashLow), 0.1, 1e-12);
    EXPECT_NEAR(PointDistance(high, slashHigh), 0.1, 1e-12);
}

// The display points are floats: stored lines beyond their range (a damaged file's huge coordinate) leave
// the dimension without display points, as the reader regenerates it, rather than with infinite ones.
TEST_F(LinearDimensionTest, DisplayPointsBeyondFloatRangeAreDropped) {
    for (const double y : {3.0, 1e39}) {
        SCOPED_TRACE(y);
        auto d = MakeLinear(kDimHorizontal, {Vec3{-4, 2, 0}});
        for (int i = 0; i < 4; ++i) {
            d->dimensionLinePoints[i] = Vec3{double(i), 2, 0};
            d->extensionLinePoints[i] = Vec3{double(i), 1, 0};
        }
        d->dimensionLinePoints[1].y = y;
        d->RegenGeometry(1, 0, 0);
        ASSERT_EQ(d->floatPointCount, y < 1e38 ? 8 : 0);
        if (d->floatPointCount > 0) {
            EXPECT_FLOAT_EQ(d->floatPoints[1].y, 3.0f) << "the stored lines are shown";
        }
    }
}

TEST_F(LinearDimensionTest, DraggingPointsKeepsThePlacementAlongTheLine) {
    auto d = MakeLinear(kDimHorizontal, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{2, 1, 0}});
    d->style.firstOffset = 1;
    ASSERT_EQ(d->Regenerate(), 1);
    ::Transform shift;
    shift.Translate(shift, 2, 0, 0);
    shift.SetKind(kTransformTranslation);
    d->AddVertexMark(1, 0);
    d->Transform(1, shift, nullptr);
    ExpectPointXYZ(d->points[1], 6, 0, 0, "P1 moved");
    ExpectPointXYZ(d->points[2], 3, 1, 0, "P2 halfway along the new line");
    ExpectPointXYZ(Lines(*d)[3], 6, 1, 0, "D3");

    // Dragging the dimension line moves P2 alone and sets the offset from it.
    d->SetVertexMarks(0, nullptr, 0);
    ::Transform lift;
    lift.Translate(lift, 0, 1, 0);
    lift.SetKind(kTransformTranslation);
    d->Transform(1, lift, nullptr);
    EXPECT_NEAR(d->style.firstOffset, 2.0, 1e-12);
    ExpectPointXYZ(Lines(*d)[0], 0, 2, 0, "D0 at the new offset");
}

TEST_F(LinearDimensionTest, SmartDimensionFollowsTheObjectsItMeasures) {
    auto circle = std::make_unique<CircleEntity>(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    auto line = std::make_unique<LineEntity>(Vec3{3, -2, 0}, Vec3{3, 2, 0});
    auto d = MakeLinear(kDimLinearSmart, {Vec3{0, 0, 0}, Vec3{3, 0, 0}, Vec3{1.5, 1, 0}});
    d->style.firstOffset = 1;
    d->assocPointCodes[0] = kPointCentre;
    d->assocPointCodes[1] = kPointNone;
    ASSERT_TRUE(CreateLink(circle.get(), d.get(), 78, 0, kLinkPlain));
    ASSERT_TRUE(CreateLink(line.get(), d.get(), 78, 0, kLinkPlain));
    d->points[1] = Vec3{9, 9, 0};
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectPointXYZ(d->points[0], 0, 0, 0, "the circle's centre");
    ExpectPointXYZ(d->points[1], 3, 0, 0, "the line's point nearest to it");
    EXPECT_NEAR(d->GetMeasurement(), 3.0, 1e-9);

    const Vec3 moved[2] = {Vec3{5, -2, 0}, Vec3{5, 2, 0}};
    line->SetPoints(moved, 2);
    line->Regenerate();
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectPointXYZ(d->points[1], 5, 0, 0, "followed the line");
    EXPECT_NEAR(d->GetMeasurement(), 5.0, 1e-9);
    UnlinkPair(circle.get(), d.get());
    UnlinkPair(line.get(), d.get());

    // Without a centre or an end named, the smart dimension measures between the nearest points.
    auto upright = std::make_unique<LineEntity>(Vec3{0, 0, 0}, Vec3{0, 4, 0});
    auto slanted = std::make_unique<LineEntity>(Vec3{2, 1, 0}, Vec3{5, 4, 0});
    auto nearest = MakeLinear(kDimLinearSmart, {Vec3{0, 0, 0}, Vec3{3, 0, 0}, Vec3{1.5, -1, 0}});
    nearest->assocPointCodes[0] = kPointNone;
    nearest->assocPointCodes[1] = kPointNone;
    ASSERT_TRUE(CreateLink(upright.get(), nearest.get(), 78, 0, kLinkPlain));
    ASSERT_TRUE(CreateLink(slanted.get(), nearest.get(), 78, 0, kLinkPlain));
    ASSERT_EQ(nearest->Regenerate(), 1);
    EXPECT_NEAR(PointDistance(nearest->points[0], Vec3{0, 1, 0}), 0, 0.01);
    EXPECT_NEAR(PointDistance(nearest->points[1], Vec3{2, 1, 0}), 0, 0.01);
    EXPECT_NEAR(nearest->GetMeasurement(), 2.0, 0.01);
    UnlinkPair(upright.get(), nearest.get());
    UnlinkPair(slanted.get(), nearest.get());
}

namespace {

class LinearDimensionDrawTest : public TopViewFixture {};

} // namespace

TEST_F(LinearDimensionDrawTest, WithoutTextsItRegeneratesDrawsAndExplodes) {
    auto d = MakeLinear(kDimHorizontal, {Vec3{1, 1, 0}, Vec3{5, 1, 0}, Vec3{3, 2, 0}});
    d->style.showMeasuredValue = 0;
    d->style.firstOffset = 1;
    // Never laid out: drawing it lays it out first.
    d->Draw(1);
    ExpectPointXYZ(Lines(*d)[0], 1, 2, 0, "D0");
    ExpectPointXYZ(Lines(*d)[1], 5, 2, 0, "the line whole");
    ExpectPointXYZ(Lines(*d)[3], 5, 2, 0, "D3");
    EXPECT_GT(Strokes(), 0u);
    DynArray list(sizeof(DrawingEntity*), 8);
    EXPECT_EQ(d->Explode(list), 4);
    for (int i = 0; i < list.GetCount(); ++i)
        (*static_cast<DrawingEntity**>(list.At(i)))->DeleteThis(1);
}

namespace {

// Writes the drawing into a drawing file and reads a file into it.
class LinearDimensionDrawingFileTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        savedLayers = gLayers;
        gLayers = &layers;
        savedView = gWindowView;
        gWindowView = &view;
        savedVersion = GetSaveFileVersion();
        savedStyles = gLineStyleTable;
        gLineStyleTable = &styles;
    }
    void TearDown() override {
        gLineStyleTable = savedStyles;
        SetSaveFileVersion(savedVersion);
        SetBinaryCharWidth(3);
        gWindowView = savedView;
        gLayers = savedLayers;
        DraftingFixture::TearDown();
    }
    static std::u16string Wide(const std::string& path) { return std::u16string(path.begin(), path.end()); }

    // A binary drawing that asks to be shown zoomed to its extents.
    bool Write(const std::string& path) {
        SetSaveFileVersion(13);
        SetHeaderVersion(HeaderVersionOf(13));
        std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, Wide(path).c_str(), nullptr);
        if (!file)
            return false;
        const long header = std::ftell(file);
        DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
        if (!WriteDrawingFile(reference, false, file, kFileBinaryDrawing)) {
            CloseDrawingFile(file, kFileBinaryDrawing);
            return false;
        }
        // The byte after the four of the background colour.
        std::FILE* patch = std::fopen(path.c_str(), "r+b");
        const unsigned char zoom = 1;
        const bool patched =
            patch && std::fseek(patch, header + 4, SEEK_SET) == 0 && std::fwrite(&zoom, 1, 1, patch) == 1;
        if (patch)
            std::fclose(patch);
        return patched;
    }
    bool Read(const std::string& path) {
        double version = 0;
        std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeRead, Wide(path).c_str(), &version);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
        reference.stream = file;
        const bool ok = ReadDrawingEntities(reference, kFileBinaryDrawing, nullptr, version, 101, 1, 1);
        CloseDrawingFile(file, kFileBinaryDrawing);
        return ok;
    }

    LayerTree layers{true};
    LineStyleTable styles;
    LineStyleTable* savedStyles = nullptr;
    ViewRecord view;
    LayerTree* savedLayers = nullptr;
    ViewRecord* savedView = nullptr;
    int16_t savedVersion = 13;
};

// Two blue lines 3 apart, and over them a magenta horizontal dimension between their upper ends that
// follows them, its text large enough to read on the screen; two short grey lines widen the drawing's box
// round them, and to the right, where the right-hand line will be dragged.
void AddMeasuredLines(EntityList& list) {
    for (const Vec3& at : {Vec3{-1.5, -1, 0}, Vec3{5.5, 5, 0}}) {
        const Vec3 mark[2] = {at, at + Vec3{0.1, 0, 0}};
        auto* grey = new LineEntity(mark, 2);
        grey->attributes.lineAttributes.SetColor(RgbColor{128, 128, 128});
        list.AddEntity(grey);
    }
    const Vec3 a[2] = {Vec3{0, 0, 0}, Vec3{0, 2, 0}};
    const Vec3 b[2] = {Vec3{3, 0, 0}, Vec3{3, 2, 0}};
    LineEntity* lines[2] = {new LineEntity(a, 2), new LineEntity(b, 2)};
    for (LineEntity* line : lines) {
        line->attributes.lineAttributes.SetColor(RgbColor{0, 0, 255});
        line->attributes.lineAttributes.lineWidth = 5;
        list.AddEntity(line);
    }
    auto* d = new LinearDimension;
    d->attributes.subtype = kDimHorizontal;
    DimensionStyle& s = d->style;
    s.fontId = FontNameToId(W("Arial"));
    s.fontHeight = 0.4;
    s.extensionGap = 0.0625;
    s.extensionOver = 0.125;
    s.firstOffset = 1;
    s.textOffset = 0.09;
    s.arrowType = 1;
    s.arrowLength = 0.25;
    s.arrowHeight = 0.1;
    s.arrowLeader = 0.3;
    s.textPlacement = 3;
    s.textToleranceType = 1;
    s.units = kUnitInch;
    s.linearNumDec = 2;
    s.dimLeadingZeros = 1;
    s.dimTrailingZeros = 1;
    d->attributes.lineAttributes.SetColor(RgbColor{255, 0, 255});
    d->attributes.lineAttributes.lineWidth = 3;
    const Vec3 picked[3] = {Vec3{0, 2, 0}, Vec3{3, 2, 0}, Vec3{1.5, 3, 0}};
    d->SetPoints(picked, 3);
    d->SetText(u"GAP #");
    d->assocPointCodes[0] = kPointEnd;
    d->assocPointCodes[1] = kPointEnd;
    d->SetAssociative(true);
    CreateLink(lines[0], d, 78, 0, kLinkPlain);
    CreateLink(lines[1], d, 78, 0, kLinkPlain);
    d->Regenerate();
    list.AddEntity(d);
}

DimensionEntity* FirstDimension(const EntityList& list) {
    for (EntityListNode* node = list.head; node; node = node->next)
        if (node->entity->Kind() == kDimensionKind)
            return static_cast<DimensionEntity*>(node->entity);
    return nullptr;
}

} // namespace

// The drawing the acceptance suite opens to move a measured line. Run the tests with
// MORVELTA_UPDATE_FIXTURES=1 to write it again.
TEST_F(LinearDimensionDrawingFileTest, TheShippedDrawingOfMeasuredLinesFollowsItsLines) {
    const String families[] = {W("Arial")};
    const bool trueType[] = {true};
    SYS_FillFontList(families, trueType, 1);
    const std::string shipped = std::string(MORVELTA_TEST_DATA) + "/Drafting/MeasuredLines.mvu";
    if (std::getenv("MORVELTA_UPDATE_FIXTURES")) {
        AddMeasuredLines(drawing);
        ASSERT_TRUE(Write(shipped));
        drawing.Clear(true);
    }
    ASSERT_TRUE(Read(shipped));
    DimensionEntity* d = FirstDimension(drawing);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Regenerate(), 1);
    EXPECT_NEAR(d->GetMeasurement(), 3.0, 1e-9);
    DrawingEntity* second = nullptr;
    ASSERT_EQ(FindLinkedFrom(d->links, 78, 2, &second), 1) << "the links to the lines are kept";
    const Vec3 moved[2] = {Vec3{4, 0, 0}, Vec3{4, 2, 0}};
    second->SetPoints(moved, 2);
    second->Regenerate();
    ASSERT_EQ(d->Regenerate(), 1);
    EXPECT_NEAR(d->GetMeasurement(), 4.0, 1e-9);
    EXPECT_EQ(std::u16string(d->GetSubEntity(0)->GetText()), u"4.00");
    EXPECT_EQ(std::u16string(d->GetSubEntity(6)->GetText()), u"GAP ");
}
