// The text parts of radial and length dimensions: the value in the other unit beside or under the value,
// and the group kept at the leader end of a radial dimension whichever way the leader points.
#include "Drafting/DimensionTextParts.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "DimensionTestStyle.h"
#include "Drafting/Fonts.h"
#include "Drafting/LengthDimension.h"
#include "Drafting/RadialDimension.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

void SetTextStyle(DimensionEntity& d, int16_t index, int16_t toleranceType, uint8_t placement) {
    StrokeDimensionStyle(d.style);
    d.style.textPlacement = placement;
    d.style.textToleranceType = toleranceType;
    d.style.index = index;
}

std::unique_ptr<DimensionEntity> Radial(CircleEntity& circle, uint8_t subtype, const Vec3& pick,
                                        int16_t index, uint8_t placement) {
    auto d = std::make_unique<RadialDimension>();
    SetTextStyle(*d, index, 1, placement);
    d->attributes.subtype = subtype;
    d->SetPoints(&pick, 1);
    d->SetSubText(0, u"#");
    EXPECT_TRUE(CreateLink(&circle, d.get(), 11, 0, kLinkPlain));
    return d;
}

std::unique_ptr<DimensionEntity> LengthAt(LineEntity& line, int16_t index) {
    return LengthAlong(line, 0, index);
}

std::u16string TextOfSlot(const DimensionEntity& d, int slot) {
    const TextEntity* text = d.GetSubEntity(slot);
    return text ? std::u16string(text->GetText()) : std::u16string(u"(none)");
}

class DimensionTextPartsTest : public DraftingFixture {};

} // namespace

TEST_F(DimensionTextPartsTest, DualSideValueInBrackets) {
    LineEntity line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    auto length = LengthAt(line, kStandardDualSide);
    ASSERT_EQ(length->Regenerate(), 1);
    EXPECT_EQ(TextOfSlot(*length, 0), u"5.00 [127.00]");
    length->DetachLinks(false, false);

    struct Case {
        uint8_t subtype;
        const char16_t* text;
    };
    for (const Case c : {Case{92, u"2.00 [R50.80]"}, Case{93, u"2.00 [R50.80]"},
                         Case{94, u"4.00 [\u00D8101.60]"}, Case{95, u"4.00 [\u00D8101.60]"}}) {
        CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
        auto radial = Radial(circle, c.subtype, Vec3{0, 2, 0}, kStandardDualSide, 1);
        ASSERT_EQ(radial->Regenerate(), 1);
        EXPECT_EQ(TextOfSlot(*radial, 0), c.text) << int(c.subtype);
        radial->DetachLinks(false, false);
    }

    // A metric dimension shows inches beside it.
    SetUnit(kUnitMillimetre);
    LineEntity metricLine(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    auto metric = LengthAt(metricLine, kStandardDualSide);
    metric->style.units = kUnitDrawing;
    ASSERT_EQ(metric->Regenerate(), 1);
    EXPECT_EQ(TextOfSlot(*metric, 0), u"127.00 [5.00]");
    metric->DetachLinks(false, false);
}

TEST_F(DimensionTextPartsTest, DualStackedLineUnderTheOthers) {
    constexpr int16_t kDualStacked = 9;
    LineEntity line(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    auto length = LengthAt(line, kDualStacked);
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    auto radial = Radial(circle, 92, Vec3{0, 2, 0}, kDualStacked, 1);
    for (DimensionEntity* d : {length.get(), radial.get()}) {
        ASSERT_EQ(d->Regenerate(), 1);
        const std::u16string expected = d == length.get() ? u" [127.00]" : u" [R50.80]";
        EXPECT_EQ(TextOfSlot(*d, 7), expected);
        const TextEntity* second = d->GetSubEntity(7);
        ASSERT_NE(second, nullptr);
        Vec3 others[5];
        ASSERT_EQ(d->GetTextBox(0x10, others), 1);
        EXPECT_NEAR(second->points[0].y, others[0].y - 1.2 * second->GetHeight(nullptr, true), 1e-9);
        EXPECT_NEAR(second->points[0].x + second->GetWidth() / 2, 0.5 * (others[0].x + others[3].x), 1e-9);
        d->DetachLinks(false, false);
    }
    // The length group is centred on its text point; the radial one starts at its text point.
    Vec3 box[5];
    ASSERT_EQ(length->GetTextBox(0, box), 1);
    EXPECT_NEAR(0.5 * (box[0].x + box[2].x), length->points[2].x, 1e-9);
    EXPECT_NEAR(0.5 * (box[0].y + box[2].y), length->points[2].y, 1e-9);
    ASSERT_EQ(radial->GetTextBox(0, box), 1);
    EXPECT_NEAR(box[0].x, radial->points[2].x, 1e-9);
}

TEST_F(DimensionTextPartsTest, RadialTextsStayAtTheLeaderEnd) {
    // Break In on a horizontal radius: the leader ends at the text point, and the texts with their
    // prefix and suffix end there (leader to the left) or start there (to the right).
    struct Case {
        Vec3 pick;
        double leaderEnd;
        bool left;
    };
    for (const Case c : {Case{{-2, 0, 0}, -2.75, true}, Case{{2, 0, 0}, 2.75, false}}) {
        CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
        auto d = Radial(circle, 92, c.pick, 3, 2);
        d->SetSubText(6, u"R");
        d->SetSubText(5, u" TYP");
        ASSERT_EQ(d->Regenerate(), 1);
        ASSERT_NEAR(RadialDimension::GetLeaderEnd(*d, 1).x, c.leaderEnd, 1e-9);
        Vec3 box[5];
        ASSERT_EQ(d->GetTextBox(0, box), 1);
        const double right = std::max({box[0].x, box[1].x, box[2].x, box[3].x});
        const double left = std::min({box[0].x, box[1].x, box[2].x, box[3].x});
        EXPECT_NEAR(c.left ? right : left, c.leaderEnd, 1e-9) << c.pick.x;
        // The prefix comes first and the suffix last, whichever way the group runs.
        const TextEntity* prefix = d->GetSubEntity(6);
        const TextEntity* value = d->GetSubEntity(0);
        const TextEntity* suffix = d->GetSubEntity(5);
        EXPECT_LT(prefix->points[0].x, value->points[0].x);
        EXPECT_LT(value->points[0].x, suffix->points[0].x);
        d->DetachLinks(false, false);
    }
}

TEST_F(DimensionTextPartsTest, RadialTolerancesFractionAndParagraphSuffix) {
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    // Limits: the upper value one box height above where the value stood, the lower one below it.
    auto limits = Radial(circle, 92, Vec3{2, 0, 0}, 3, 2);
    limits->style.textToleranceType = 4;
    limits->style.upperTolerance = 0.01;
    limits->style.lowerTolerance = -0.01;
    ASSERT_EQ(limits->Regenerate(), 1);
    const TextEntity* first = limits->GetSubEntity(0);
    const TextEntity* second = limits->GetSubEntity(1);
    ASSERT_NE(second, nullptr);
    Vec3 own[5];
    first->GetBoxCorners(0, first->points[0], own);
    EXPECT_NEAR(first->points[0].y - second->points[0].y, 2 * (own[1].y - own[0].y), 1e-9);
    // The group still starts at the leader end.
    Vec3 box[5];
    ASSERT_EQ(limits->GetTextBox(3, box), 1);
    EXPECT_NEAR(std::min(box[0].x, box[1].x), 2.75, 1e-9);
    limits->DetachLinks(false, false);

    // A stacked fraction's texts take 0.6666 of the font height.
    auto fraction = Radial(circle, 92, Vec3{2, 0, 0}, 3, 1);
    fraction->style.textToleranceType = 9;
    fraction->SetSubText(3, u"1");
    fraction->SetSubText(4, u"2");
    PlaceStackedFraction(*fraction);
    EXPECT_NEAR(fraction->GetSubEntity(3)->GetHeight(nullptr, true), 0.125 * 0.6666, 1e-7);
    EXPECT_NEAR(fraction->GetSubEntity(4)->GetHeight(nullptr, true), 0.125 * 0.6666, 1e-7);
    fraction->DetachLinks(false, false);

    // A suffix brought in with a paragraph break goes back by the value's length; the others stay.
    auto plain = Radial(circle, 92, Vec3{2, 0, 0}, 3, 2);
    ASSERT_EQ(plain->Regenerate(), 1);
    const Vec3 valueAt = plain->GetSubEntity(0)->points[0];
    auto broken = Radial(circle, 92, Vec3{2, 0, 0}, 3, 2);
    broken->SetSubText(5, u"\\PTYP");
    ASSERT_EQ(broken->Regenerate(), 1);
    const TextEntity* value = broken->GetSubEntity(0);
    EXPECT_NEAR(value->points[0].x, valueAt.x, 1e-9);
    EXPECT_NEAR(broken->GetSubEntity(5)->points[0].x, value->points[0].x, 1e-9);
    plain->DetachLinks(false, false);
    broken->DetachLinks(false, false);
}
