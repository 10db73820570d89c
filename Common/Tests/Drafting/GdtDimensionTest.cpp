// Feature control frame dimensions laid out with the recording platform's fixed font metrics (ascent 13,
// descent 3, every character 8 pixels wide): the anchor, the feature line, stacked limits, one- and
// two-row frames, unit bases and datums, the lines drawn, and explode.
#include "Drafting/GdtDimension.h"

#include "Curves/LineEntity.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/TextEntity.h"
#include "DraftingTestSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Units.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Lays out feature control frame dimensions and checks where their texts and lines land. Each test
// alters a one-row sample frame, builds a dimension from it along a leader, and reads the texts
// back by slot and the geometry from the dimension's own frame. Expected positions are computed
// from the font height and the fixed metrics, so they hold only for the recording platform. Lines
// are checked by exploding the dimension or by counting recorded drawing calls.
constexpr double kFontHeight = 0.2;
constexpr double kAbove = kFontHeight * 13 / 16; // h_a
constexpr double kBelow = kFontHeight - kAbove;  // h_b

// Characters outside ASCII come back as question marks, so a plus-minus sign before 0.1 reads
// "?0.1" in the expectations.
std::string Text(const DimensionEntity& d, int slot) {
    const TextEntity* text = d.GetSubEntity(slot);
    if (!text)
        return "(none)";
    std::string out;
    for (const char16_t* c = text->GetText(); *c; ++c)
        out += *c < 128 ? char(*c) : '?';
    return out;
}

// The text's first point. A missing text gives the origin.
Vec3 At(const DimensionEntity& d, int slot) {
    const TextEntity* text = d.GetSubEntity(slot);
    return text && text->pointCount > 0 ? text->points[0] : Vec3{0, 0, 0};
}

class GdtDimensionTest : public TopViewFixture {
protected:
    void SetUp() override {
        TopViewFixture::SetUp();
        // A symbol font that is not installed: the symbols are plain texts of the platform's font 0.
        const std::string ini = "[_Header_]\r\nFontName=Shapes\r\n[Shapes]\r\nDiameter=216\r\nPosition=80\r\n"
                                "Flatness=70\r\nModMaxMC=77\r\nProjTolZone=80\r\n";
        // The numbers in the file are character codes: Position=80 shows up as "P" in the slots,
        // Flatness=70 as "F" and ModMaxMC=77 as "M".
        ResetGdtSymbols(folder.File("gdt.ini", &ini).Text());
    }
    void TearDown() override {
        ResetGdtSymbols();
        TopViewFixture::TearDown();
    }

    // A frame dimension from (1, 1) to (3, 2): the leader runs right, the landing 0.5 long.
    std::unique_ptr<GdtDimension> Make(const GdtFrame& frame, Vec3 tip = {1, 1, 0}, Vec3 elbow = {3, 2, 0}) {
        DimensionStyle style;
        style.Init(-1);
        style.InitStandard(3);
        style.fontId = 1;
        style.fontHeight = kFontHeight;
        style.arrowLeader = 0.5;
        style.arrowLength = 0.18;
        style.arrowHeight = 0.06;
        style.arrowType = 1;
        style.units = kUnitInch;
        // Two decimals without trailing zeros show 2.50 as "2.5". The unit-basis test changes both
        // settings and updates again.
        style.linearNumDec = 2;
        style.dimLeadingZeros = 1;
        style.dimTrailingZeros = 0;
        style.tolLeadingZeros = 1;
        style.tolTrailingZeros = 0;
        style.textPlacement = 1;
        style.textToleranceType = frame.toleranceType;
        // The style's slot takes a pointer to a frame that can be changed, so it gets a local copy
        // of the caller's.
        GdtFrame source = frame;
        style.gdtFrameSlot = &source;
        auto d = std::make_unique<GdtDimension>(style);
        // The dimension has its own frame by now, and the slot pointed at a local, so the
        // temporary style lets go of it before it is destroyed.
        style.gdtFrameSlot = nullptr;
        const Vec3 points[2] = {tip, elbow};
        // The points must be set before the update, which places the frame and the texts from
        // them.
        d->SetPoints(points, 2);
        EXPECT_EQ(GdtDimension::FamilyUpdate(*d, 1), 1);
        GdtDimension::FamilyRebuild(*d, 1);
        return d;
    }

    // The sample the tests start from: nominal 2.5, and one row with the position symbol, a
    // diameter zone of 0.05 and datum A.
    static GdtFrame OneRow() {
        GdtFrame frame;
        frame.toleranceType = 1;
        frame.nominalValue = 2.5;
        frame.rows[0].characteristic = 8;
        frame.rows[0].diameterZone = 1;
        frame.rows[0].tolerance = 0.05;
        frame.rows[0].datums[0].kind = 1;
        frame.rows[0].datums[0].letter = u"A";
        return frame;
    }

    // Explodes the dimension and sorts the new entities, which belong to the caller. Texts are
    // deleted at once; the lines are handed out, and the test must delete them. The answer is the
    // count that Explode gives, texts included.
    static int LinesOf(GdtDimension& d, std::vector<LineEntity*>& lines) {
        DynArray list(sizeof(DrawingEntity*), 8);
        const int32_t count = d.Explode(list);
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            DrawingEntity* entity = *static_cast<DrawingEntity**>(list.At(i));
            if (entity->Kind() == kTextKind)
                entity->DeleteThis(1);
            else
                lines.push_back(static_cast<LineEntity*>(entity));
        }
        return count;
    }

    ScratchFolder folder;
};

TEST_F(GdtDimensionTest, AnchorAndDisplayPointsFollowTheLeader) {
    auto right = Make(OneRow());
    ASSERT_EQ(right->floatPointCount, 3);
    Vec3 anchor;
    anchor.FromFloats(right->floatPoints[2]);
    // The landing continues the leader's direction by 0.5: from the elbow at x = 3 to 3.5, and for
    // the leader running left from 1 to 0.5, with a negative side.
    EXPECT_NEAR(anchor.x, 3.5, 1e-6);
    EXPECT_NEAR(anchor.y, 2.0, 1e-6);
    auto left = Make(OneRow(), Vec3{3, 1, 0}, Vec3{1, 2, 0});
    double side = 0;
    const Vec3 a = GdtDimension::ComputeAnchor(*left, &side);
    EXPECT_LT(side, 0);
    EXPECT_NEAR(a.x, 0.5, 1e-9);
}

TEST_F(GdtDimensionTest, FirstRowWithoutCharacteristicDrawsOnlyLeaderLandingAndFeatureLine) {
    GdtFrame frame = OneRow();
    frame.rows[0].characteristic = -1;
    auto d = Make(frame);
    EXPECT_EQ(Text(*d, 2), "2.5");
    // Slots 0 to 7 hold the feature line and those from 8 on the frame, so a first row without a
    // characteristic leaves all of the latter empty.
    for (int slot = 8; slot < kDimensionTextSlots; ++slot)
        EXPECT_EQ(d->GetSubEntity(slot), nullptr) << slot;
    std::vector<LineEntity*> lines;
    LinesOf(*d, lines);
    ASSERT_EQ(lines.size(), 2u) << "the leader and the landing";
    for (LineEntity* line : lines)
        line->DeleteThis(1);
    // Drops earlier recorded calls, so that only this drawing is counted.
    Clear();
    d->Draw(1);
    EXPECT_EQ(Calls("FillEllipse").size(), 0u);
}

TEST_F(GdtDimensionTest, FrameOnlyPutsTheAnchorInTheMiddleOfTheRow) {
    GdtFrame frame = OneRow();
    frame.frameOnly = 1;
    // The count and the reference flag belong to the feature line, which a frame on its own leaves
    // out.
    frame.featureCount = 3;
    frame.isReference = 1;
    auto d = Make(frame);
    for (int slot = 0; slot <= 7; ++slot)
        EXPECT_EQ(d->GetSubEntity(slot), nullptr) << slot;
    const GdtFrame& f = *GdtDimension::FrameOf(*d);
    // The origin is the frame's top left corner. The row is 2 * 0.1625 = 0.325 high, so the corner
    // lies at y = 2.1625 and the middle of the row at 2, level with the elbow. With two rows the
    // corner moves up to 2.325.
    EXPECT_NEAR(f.origin.y - 0.5 * f.rowHeight, 2.0, 1e-9);
    EXPECT_NEAR(f.origin.x, 3.5, 1e-9);
    EXPECT_NEAR(f.rowHeight, 2 * kAbove, 1e-9);
    EXPECT_NEAR(f.symbolWidth, 3 * kAbove, 1e-9);
    frame.frameKind = 3;
    frame.rows[1].characteristic = 2;
    auto composite = Make(frame);
    const GdtFrame& c = *GdtDimension::FrameOf(*composite);
    EXPECT_NEAR(c.origin.y - c.rowHeight, 2.0, 1e-9) << "the middle of both rows";
}

TEST_F(GdtDimensionTest, RightToLeftLeaderEndsTheBlockAtTheAnchor) {
    GdtFrame frame = OneRow();
    frame.featureCount = 4;
    auto d = Make(frame, Vec3{3, 1, 0}, Vec3{1, 2, 0});
    const GdtFrame& f = *GdtDimension::FrameOf(*d);
    double total = 0;
    // The five columns are the symbol, the tolerance compartment and up to three datums.
    for (int c = 0; c < 5; ++c)
        total += GdtDimension::ColumnWidth(*d, c, 0);
    EXPECT_NEAR(f.origin.x + total, 0.5, 1e-9) << "the frame is wider than the feature line";
    EXPECT_LT(At(*d, 0).x, 0.5);
    EXPECT_LT(At(*d, 2).x, 0.5);
    // The same frame to the right starts at the anchor.
    auto right = Make(frame);
    EXPECT_NEAR(GdtDimension::FrameOf(*right)->origin.x, 3.5, 1e-9);
    // The text stands a third of the font height, about 0.067, inside the block's left edge.
    EXPECT_NEAR(At(*right, 0).x, 3.5 + kFontHeight / 3, 1e-9);
}

TEST_F(GdtDimensionTest, StackedLimitsLineUpTheirDecimalPoints) {
    GdtFrame frame = OneRow();
    // With limits, the two values in slots 3 and 4 take the place of the nominal value in slot 2.
    frame.toleranceType = 4;
    frame.upperValue = 10.5;
    frame.lowerValue = 9.25;
    auto d = Make(frame);
    EXPECT_EQ(Text(*d, 2), "(none)");
    EXPECT_EQ(Text(*d, 3), "10.5");
    EXPECT_EQ(Text(*d, 4), "9.25");
    TextEntity* upper = d->GetSubEntity(3);
    TextEntity* lower = d->GetSubEntity(4);
    // The start plus the width up to the decimal point must agree. "10" is one character wider
    // than "9", so the lower value starts further right.
    EXPECT_NEAR(At(*d, 3).x + GdtDimension::DecimalWidth(upper),
                At(*d, 4).x + GdtDimension::DecimalWidth(lower), 1e-9);
    EXPECT_EQ(Text(*d, 3), "10.5") << "measuring restores the text";
    // Capitals centred 0.5 h_a above and below the feature line (y = 2).
    const double a = kAbove; // the texts' own height above the baseline
    // With half of 0.1625 being 0.08125, the upper baseline is at 2 + 0.08125 - 0.08125 = 2 and
    // the lower one at 1.8375.
    EXPECT_NEAR(At(*d, 3).y, 2 + 0.5 * kAbove - 0.5 * a, 1e-6);
    EXPECT_NEAR(At(*d, 4).y, 2 - 0.5 * kAbove - 0.5 * a, 1e-6);
    frame.toleranceType = 1;
    auto single = Make(frame);
    // The stacked texts reach half a capital height further down, so their frame starts lower: at
    // 1.8 instead of 1.88125.
    EXPECT_NEAR(GdtDimension::FrameOf(*single)->origin.y - GdtDimension::FrameOf(*d)->origin.y, 0.5 * kAbove,
                1e-9);
    EXPECT_NEAR(GdtDimension::FrameOf(*single)->origin.y, 2 - (0.5 * kAbove + kBelow), 1e-9);
}

TEST_F(GdtDimensionTest, FeatureLineTextsByForm) {
    struct Case {
        int16_t form;
        const char *nominal, *first, *second;
    };
    const Case cases[] = {
        {1, "2.5", "(none)", "(none)"},
        {2, "2.5", "?0.1", "(none)"},
        {3, "2.5", "+0.1", "-0.02"},
        {5, "(none)", "0.1", " - 0.02"},
    };
    for (const Case& c : cases) {
        GdtFrame frame = OneRow();
        frame.toleranceType = c.form;
        frame.upperValue = 0.1;
        frame.lowerValue = 0.02;
        // The suffix has its own slot, so it reads the same in each form.
        frame.valueSuffix = 4;
        auto d = Make(frame);
        EXPECT_EQ(Text(*d, 2), c.nominal) << c.form;
        EXPECT_EQ(Text(*d, 3), c.first) << c.form;
        EXPECT_EQ(Text(*d, 4), c.second) << c.form;
        EXPECT_EQ(Text(*d, 5), " THRU");
    }
}

TEST_F(GdtDimensionTest, CompositeFrameSharesOneCentredSymbol) {
    GdtFrame frame = OneRow();
    frame.frameKind = 3;
    frame.rows[1].characteristic = 2; // ignored: the rows share the first row's symbol
    frame.rows[1].tolerance = 0.01;
    auto d = Make(frame);
    const GdtFrame& f = *GdtDimension::FrameOf(*d);
    EXPECT_EQ(Text(*d, 8), "P");
    // The second row's slots lie 19 after the first row's: symbols in 8 and 27, tolerances in 10
    // and 29.
    EXPECT_EQ(d->GetSubEntity(27), nullptr);
    EXPECT_EQ(Text(*d, 29), "0.01");
    // The symbol's capitals sit on the line between the rows.
    const TextEntity* symbol = d->GetSubEntity(8);
    double a = 0;
    symbol->GetHeightParts(&a, nullptr, true);
    // Half the capital height above the baseline is the symbol's middle, which must fall on the
    // boundary between the rows, one row height below the top.
    EXPECT_NEAR(At(*d, 8).y + 0.5 * a, f.origin.y - f.rowHeight, 1e-9);
    EXPECT_NEAR(At(*d, 8).x + 0.5 * symbol->GetWidth(), f.origin.x + 0.5 * f.symbolWidth, 1e-9);
    // The second row starts after the symbol column.
    EXPECT_GE(At(*d, 29).x, f.origin.x + f.symbolWidth);
    // The second row still counts the symbol column, although its own symbol slot is empty;
    // otherwise its compartments would start too far left.
    EXPECT_TRUE(GdtDimension::HasColumn(*d, 0, 1));
    EXPECT_NEAR(GdtDimension::ColumnWidth(*d, 0, 1), f.symbolWidth, 1e-12);
}

TEST_F(GdtDimensionTest, UnitBasisAndDatumsInTheirSlots) {
    GdtFrame frame = OneRow();
    frame.rows[0].tolerance = 0.1;
    frame.rows[0].unitBasis = GdtUnitBasis{2, 25, 25};
    // Kind 2 is a pair of letters: the "A" left from the sample frame and "B", each with a slot of
    // its own.
    frame.rows[0].datums[0].kind = 2;
    frame.rows[0].datums[0].secondLetter = u"B";
    frame.rows[0].datums[0].modifier = 1;
    // The third datum is filled in on purpose, to show that the gap before it hides it.
    frame.rows[0].datums[1].kind = -1;
    frame.rows[0].datums[2].kind = 1;
    frame.rows[0].datums[2].letter = u"C";
    auto d = Make(frame);
    d->style.linearNumDec = 1;
    d->style.dimTrailingZeros = 1;
    // The texts were made with the old settings, so the changed decimals appear only after another
    // update.
    GdtDimension::FamilyUpdate(*d, 1);
    EXPECT_EQ(Text(*d, 10), "0.1 / 25.0 X 25.0") << "each number with the dimension's decimals";
    EXPECT_EQ(Text(*d, 15), "A");
    EXPECT_EQ(Text(*d, 16), "M");
    EXPECT_EQ(Text(*d, 17), " - B");
    EXPECT_EQ(d->GetSubEntity(19), nullptr);
    EXPECT_EQ(d->GetSubEntity(23), nullptr) << "a datum of kind -1 hides those after it";
    const GdtFrame& f = *GdtDimension::FrameOf(*d);
    EXPECT_GT(f.datumWidths[0], 0);
    EXPECT_EQ(f.datumWidths[1], 0);
    EXPECT_FALSE(GdtDimension::HasColumn(*d, 3, 0));
    // The datum text starts half a height into its compartment.
    const double x1 = f.origin.x + f.symbolWidth + f.toleranceWidth + f.modifierWidth + f.projectedWidth;
    EXPECT_NEAR(At(*d, 15).x, x1 + 0.5 * kAbove, 1e-9);
}

TEST_F(GdtDimensionTest, TwoRowsOfDifferentWidthsStepTheOutline) {
    GdtFrame frame = OneRow();
    frame.frameKind = 2;
    frame.showAllAround = 1;
    frame.rows[1].characteristic = 1;
    // The second row has no datum, which makes it the shorter one.
    frame.rows[1].tolerance = 0.01;
    auto d = Make(frame);
    EXPECT_EQ(Text(*d, 27), "F");
    std::vector<LineEntity*> lines;
    const int32_t count = LinesOf(*d, lines);
    // Texts first, then leader, landing, circle, outline, row divider, symbol line, one datum line.
    ASSERT_EQ(lines.size(), 7u);
    // The count takes in the texts that were already deleted, so it exceeds the seven lines.
    EXPECT_GT(count, 7);
    EXPECT_TRUE(lines[0]->attributes.lineAttributes.GetStartArrowFlag());
    EXPECT_EQ(lines[2]->pointCount, 33);
    EXPECT_EQ(lines[3]->pointCount, 8) << "the outline steps at the row boundary";
    const GdtFrame& f = *GdtDimension::FrameOf(*d);
    double w0 = 0, w1 = 0;
    for (int c = 0; c < 5; ++c) {
        w0 += GdtDimension::ColumnWidth(*d, c, 0);
        w1 += GdtDimension::ColumnWidth(*d, c, 1);
    }
    EXPECT_GT(w0, w1) << "the second row has no datum";
    EXPECT_NEAR(lines[4]->points[1].x, f.origin.x + w1, 1e-6) << "the divider ends at the shorter row";
    for (LineEntity* line : lines)
        line->DeleteThis(1);
    Clear();
    d->Draw(1);
    EXPECT_EQ(Calls("FillEllipse").size(), 1u) << "the all-around circle";
}

TEST_F(GdtDimensionTest, NoFrameFailsTheRegeneration) {
    auto d = Make(OneRow());
    // The dimension's style owns its frame on the heap. The pointer is cleared after the delete,
    // so that neither the update nor the destructor meets a freed frame.
    delete d->style.gdtFrameSlot;
    d->style.gdtFrameSlot = nullptr;
    EXPECT_EQ(GdtDimension::FamilyUpdate(*d, 1), 0);
    Clear();
    d->Draw(1);
    // Without a frame the update answers 0, and drawing leaves no strokes, not even the leader.
    EXPECT_EQ(Strokes(), 0u);
}

} // namespace
