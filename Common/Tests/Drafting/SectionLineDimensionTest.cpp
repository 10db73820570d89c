// Section lines: legs and arrows on either side of the cutting line, the letters beyond the legs, an end
// dragged along the line, explode into three lines, and the caption letter given to the section view.
#include "Drafting/SectionLineDimension.h"

#include "Curves/LineEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "DraftingTestSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a vertical cutting line with its ends at (0, 0) and (0, 4) and a middle point at (0, 2).
// The firstOffset of 0.25 is the leg length, so the tips expected below lie at x = -0.25 or,
// reversed, at x = 0.25. The line is returned without being regenerated, so a test calls
// Regenerate before it reads float points or sub-entities.
std::unique_ptr<SectionLineDimension> MakeSectionLine(bool reversed) {
    DimensionStyle style;
    style.fontId = int16_t(kStrokeFontId);
    style.fontHeight = 0.25;
    style.firstOffset = 0.25;
    style.arrowType = 1;
    style.arrowLength = 0.18;
    style.arrowHeight = 0.06;
    auto d = std::make_unique<SectionLineDimension>(style);
    SectionLineDimension::SetReversed(*d, reversed);
    const Vec3 points[3] = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}};
    d->SetPoints(points, 3);
    d->SetSubText(0, u"A");
    d->SetSubText(1, u"A");
    return d;
}

// Stands for the section view the line defines: only its link is looked at.
class SectionView : public DrawingEntity {
public:
    SectionView() { attributes.kind = 31; }
};

class SectionLineDimensionTest : public DraftingFixture {};

TEST_F(SectionLineDimensionTest, LegsStandOnTheChosenSide) {
    auto d = MakeSectionLine(false);
    EXPECT_EQ(d->attributes.subtype, 100);
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectFloatPoint(*d, 0, -0.25, 0, "the first leg's tip along -X");
    ExpectFloatPoint(*d, 1, 0, 0, "the first end");
    ExpectFloatPoint(*d, 2, 0, 4, "the second end");
    ExpectFloatPoint(*d, 3, -0.25, 4, "the second leg's tip");
    // The letter ends at the leg's tip.
    const TextEntity* letter = d->GetSubEntity(0);
    // points[0] is the left end of the letter, so on this side the letter's own width is taken off
    // as well. On the reversed side the text already runs away from the line, and points[0] is the
    // tip itself.
    EXPECT_NEAR(letter->points[0].x, -0.25 - letter->GetWidth(), 1e-9);

    auto reversed = MakeSectionLine(true);
    ASSERT_EQ(reversed->Regenerate(), 1);
    ExpectFloatPoint(*reversed, 0, 0.25, 0, "reversed: along +X");
    ExpectFloatPoint(*reversed, 3, 0.25, 4, "reversed: the second tip");
    EXPECT_NEAR(reversed->GetSubEntity(1)->points[0].x, 0.25, 1e-9) << "the letter starts at the tip";
}

TEST_F(SectionLineDimensionTest, ExplodeGivesThreeLinesTheOuterWithOneArrowEach) {
    auto d = MakeSectionLine(false);
    ASSERT_EQ(d->Regenerate(), 1);
    DynArray list(sizeof(DrawingEntity*), 8);
    ASSERT_EQ(d->Explode(list), 5) << "two letters and three lines";
    std::vector<DrawingEntity*> parts;
    // The list stores pointers, so At gives the address of a pointer and one more dereference
    // gives the part.
    for (int i = 0; i < list.GetCount(); ++i)
        parts.push_back(*static_cast<DrawingEntity**>(list.At(i)));
    // The letters come first at 0 and 1, then the two outer lines, and the middle line last, so
    // the parts do not follow the order along the cutting line.
    const LineAttributes& first = parts[2]->attributes.lineAttributes;
    const LineAttributes& last = parts[3]->attributes.lineAttributes;
    const LineAttributes& middle = parts[4]->attributes.lineAttributes;
    // The first line starts at its leg's tip and the last line ends at its own, so the arrow flags
    // sit on opposite ends.
    EXPECT_TRUE(first.GetStartArrowFlag());
    EXPECT_FALSE(first.GetEndArrowFlag());
    EXPECT_TRUE(last.GetEndArrowFlag());
    EXPECT_FALSE(last.GetStartArrowFlag());
    EXPECT_FALSE(middle.GetStartArrowFlag() || middle.GetEndArrowFlag());
    EXPECT_NEAR(parts[2]->points[0].x, -0.25, 1e-6) << "the arrow at the leg's tip";
    // Explode hands the parts to the caller and they were not added to any drawing, so they are
    // released here, after the last read of them.
    for (DrawingEntity* part : parts)
        part->DeleteThis(1);
}

TEST_F(SectionLineDimensionTest, AnEndDraggedSlidesAlongTheLine) {
    auto d = MakeSectionLine(false);
    ASSERT_EQ(d->Regenerate(), 1);
    // Marks point 2, the second end. The mark is declared after the dimension and so is destroyed
    // before it; the pointer and count are cleared below so that the dimension is not left holding
    // a dangling pointer.
    VertexMark mark{2, 0};
    d->vertexMarks = &mark;
    d->vertexMarkCount = 1;
    ::Transform move;
    move.SetIdentity();
    // Row 3 of the matrix holds the translation, here (1, 1).
    move.m[3][0] = 1;
    move.m[3][1] = 1;
    d->Transform(1, move, nullptr);
    d->vertexMarks = nullptr;
    d->vertexMarkCount = 0;
    // The part of the move across the line is dropped: of (1, 1) just the y part is kept, so (0,
    // 4) goes to (0, 5) and not to (1, 5).
    EXPECT_NEAR(d->points[2].x, 0, 1e-9) << "the line keeps its direction";
    EXPECT_NEAR(d->points[2].y, 5, 1e-9);
    EXPECT_NEAR(d->points[0].y, 0, 1e-9) << "the other end stays";
}

TEST_F(SectionLineDimensionTest, OnlyALabelOfAtMostThreeCharactersCaptionsTheView) {
    // The limit lies between "ABC" and "ABCD"; both sides of it are in the table.
    const struct {
        const char16_t* label;
        bool captions;
    } cases[] = {{u"A", true}, {u"AB", true}, {u"ABC", true}, {u"ABCD", false}, {u"SECTION", false}};
    for (const auto& c : cases) {
        const std::u16string label(c.label);
        auto d = MakeSectionLine(false);
        d->SetSubText(0, c.label);
        d->SetSubText(1, c.label);
        DrawingEntity* view = nullptr;
        EXPECT_EQ(SectionLineDimension::CaptionLetter(*d, &view), nullptr) << "no view, no caption";
        SectionView sectionView;
        // The link is what ties the view to the line: the same call to CaptionLetter found no view
        // before it.
        ASSERT_TRUE(CreateLink(d.get(), &sectionView, 95, 0, 1));
        const char16_t* letter = SectionLineDimension::CaptionLetter(*d, &view);
        // The view is reported even when the label is too long, so a null letter alone does not
        // mean that no view is linked.
        EXPECT_EQ(view, &sectionView);
        if (c.captions) {
            ASSERT_NE(letter, nullptr) << label.size();
            EXPECT_EQ(std::u16string(letter), label);
        } else {
            EXPECT_EQ(letter, nullptr) << label.size() << " characters leave the caption alone";
        }
        // Whatever the caption, the line regenerates with its letters beyond the legs.
        ASSERT_EQ(d->Regenerate(), 1);
        const TextEntity* first = d->GetSubEntity(0);
        EXPECT_NEAR(first->points[0].x, -0.25 - first->GetWidth(), 1e-9) << label.size();
        // The link is taken away while both ends still exist; sectionView is destroyed before the
        // dimension at the end of each pass.
        UnlinkPair(d.get(), &sectionView);
    }
}

} // namespace
