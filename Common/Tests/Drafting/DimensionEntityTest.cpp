// The dimension entity: its first state, the text slots and what they own, the style accessors, names,
// transform, copies, undo of its style, and the value texts built in its slots.
#include "Drafting/DimensionEntity.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"

#include "Drafting/DimensionValueText.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "DraftingTestSupport.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A dimension of a fixed measurement, standing in for a family's measured value.
class MeasuredDimension : public DimensionEntity {
public:
    explicit MeasuredDimension(double value) : value_(value) {}
    double GetMeasurement() override { return value_; }

private:
    // Kept in inches whatever unit the dimension shows: 18.5 is displayed as 1' 6 1/2", and a
    // typed 12.5 in a millimetre drawing comes back as 12.5 / 25.4.
    double value_;
};

// A text that cannot be copied.
class UncopyableText : public TextEntity {
public:
    // A null copy makes the owning dimension's Duplicate take its failure path: the slot of the
    // copy must end up empty, not pointing at the source's text.
    DrawingEntity* Duplicate(const ::Transform*) override { return nullptr; }
};

class DimensionEntityTest : public DraftingFixture {};

} // namespace

TEST_F(DimensionEntityTest, NewDimensionHasTheStandardValuesAndNothingElse) {
    DimensionEntity dimension;
    DimensionStyle standard = DimensionStyle().Init(-1);
    // The expected style is built by running Init and then InitStandard, so this test follows
    // those two when a standard value changes and pins none of them itself.
    standard.InitStandard(3);
    EXPECT_EQ(dimension.Kind(), kDimensionKind);
    EXPECT_TRUE(dimension.style.Equals(standard));
    for (int i = 0; i < kDimensionTextSlots; ++i)
        EXPECT_EQ(dimension.GetSubEntity(i), nullptr) << i;
    EXPECT_EQ(dimension.style.gdtFrameSlot, nullptr);
    EXPECT_EQ(dimension.attributes.lineAttributes.startArrow, 0);
    EXPECT_EQ(dimension.attributes.lineAttributes.endArrow, 0);
    for (int i = 0; i < 4; ++i) {
        // A length of zero holds only at the origin, so one check covers x, y and z.
        EXPECT_EQ(dimension.extensionLinePoints[i].Length(), 0.0);
        EXPECT_EQ(dimension.dimensionLinePoints[i].Length(), 0.0);
    }
}

TEST_F(DimensionEntityTest, SlotNumbersOutsideTheSlotsAreIgnored) {
    DimensionEntity dimension;
    dimension.SetSubText(0, u"12");
    // The slots run from 0 to 54, so 55 is the first number past the end. 0x8000 turns into -32768
    // if it is narrowed to 16 bits, which a check of the upper bound alone would let through.
    for (int slot : {55, -1, 0x8000})
        EXPECT_EQ(dimension.GetSubEntity(slot), nullptr) << slot;
    // A refused slot gives back null instead of a text, so a caller must test the result before
    // using it.
    EXPECT_EQ(dimension.SetSubText(60, u"x"), nullptr);
    EXPECT_EQ(dimension.GetSubEntity(54), nullptr);
    // A null string empties the slot, while an empty string leaves a text with no characters in
    // it; TextBoxOfTheTexts depends on that difference.
    dimension.SetSubText(0, nullptr);
    EXPECT_EQ(dimension.GetSubEntity(0), nullptr);
}

TEST_F(DimensionEntityTest, ReplacingASlotFreesTheTextItHeld) {
    DimensionEntity dimension;
    TextEntity* first = dimension.SetSubText(3, u"a");
    // Setting a slot to the text it already holds must not free it first, or the slot would keep a
    // dangling pointer and the next line would read freed memory.
    dimension.SetSubEntity(3, first); // the same text stays
    EXPECT_EQ(TextOf(dimension, 3), u"a");
    dimension.SetSubEntity(3, new TextEntity); // the sanitizer reports the first text if it leaks
    EXPECT_EQ(TextOf(dimension, 3), u"");
}

TEST_F(DimensionEntityTest, AccessorsStoreWhatTheirRulesSay) {
    DimensionEntity dimension;
    // Only the low byte is kept: 0x10D is 269, and 269 - 256 leaves 13.
    dimension.SetArrowType(0x10D);
    EXPECT_EQ(dimension.style.arrowType, 13);
    EXPECT_EQ(dimension.GetArrowType(), 13);
    SetUnit(kUnitMillimetre);
    // -1 stands for the unit of the drawing. GetUnits(true) resolves it to the unit set just
    // above, and GetUnits(false) returns the stored -1.
    dimension.SetUnits(-1);
    EXPECT_EQ(dimension.GetUnits(true), kUnitMillimetre);
    EXPECT_EQ(dimension.GetUnits(false), -1);
    dimension.SetAssociative(true);
    EXPECT_TRUE(dimension.IsAssociative());
    EXPECT_TRUE(dimension.style.dimFlags & kDimFlagAssociative);
    dimension.SetAssociative(false);
    EXPECT_FALSE(dimension.style.dimFlags & kDimFlagAssociative);
    // The normal is the cross product of the two axes and is not brought to unit length: (2, 0, 0)
    // x (0, 3, 0) = (0, 0, 6).
    dimension.SetTextPlane(Vec3{2, 0, 0}, Vec3{0, 3, 0});
    EXPECT_DOUBLE_EQ(dimension.style.textNormal.z, 6.0);
}

TEST_F(DimensionEntityTest, FontHeightScalesTheSizesOfAnAssociativeDimension) {
    DimensionEntity dimension;
    dimension.attributes.subtype = kDimHorizontal;
    dimension.SetSubText(0, u"1");
    // A reference to the live style, so the checks on s further down see what SetFontHeight
    // changed.
    DimensionStyle& s = dimension.style;
    s.fontHeight = 0.1;
    s.arrowLength = s.arrowHeight = s.arrowLeader = s.extensionGap = s.extensionOver = 1;
    s.textOffset = s.nextOffset = s.firstOffset = 1;

    DimensionEntity plain;
    plain.style = s;
    // The assignment above also carried over the pointer to the text in slot 0. It is cleared here
    // so that a single dimension owns that text and frees it.
    plain.style.textSlots[0] = nullptr;
    // Without the associative flag only the height changes; the arrow length stays at 1.
    plain.SetFontHeight(0.2, true);
    EXPECT_DOUBLE_EQ(plain.style.fontHeight, 0.2);
    EXPECT_DOUBLE_EQ(plain.style.arrowLength, 1.0);

    dimension.SetAssociative(true);
    dimension.SetFontHeight(0.2, true);
    // The new height also reaches the text in the slot, which holds it in single precision.
    // Comparing with a plain 0.2 would fail, as float(0.2) differs from it by about 3e-9.
    EXPECT_DOUBLE_EQ(dimension.GetSubEntity(0)->GetHeight(nullptr, true), double(float(0.2)));
    // The factor is the new height over the old one, 0.2 / 0.1 = 2, so each of these sizes goes
    // from 1 to 2. firstOffset is left out of the scaling and is checked on its own below.
    for (double size : {s.arrowLength, s.arrowHeight, s.arrowLeader, s.extensionGap, s.extensionOver,
                        s.textOffset, s.nextOffset})
        EXPECT_DOUBLE_EQ(size, 2.0);
    EXPECT_DOUBLE_EQ(s.firstOffset, 1.0);

    // A dimension without a height takes the new one and scales nothing.
    s.fontHeight = 0;
    // With an old height of 0 the factor 0.3 / 0 would be infinite, so the sizes must stay at the
    // 2.0 reached in the step before.
    dimension.SetFontHeight(0.3, true);
    EXPECT_DOUBLE_EQ(s.fontHeight, 0.3);
    EXPECT_DOUBLE_EQ(s.arrowLength, 2.0);
}

TEST_F(DimensionEntityTest, NamesOfSubtypes) {
    DimensionEntity dimension;
    dimension.attributes.subtype = kDimHorizontal;
    dimension.attributes.entityId = 42;
    String name;
    dimension.GetDefaultName(name, true);
    std::u16string text = name.Text();
    // Stops the test on a short name, for which size() - 3 would wrap round to a huge index and
    // substr would throw.
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), u"_42");
    String upper = name;
    upper.SetCase(1);
    // Upper-casing the name changes nothing, so the default name asked for with true is already in
    // capitals.
    EXPECT_EQ(std::u16string(upper.Text()), text);
    String horizontal;
    GetSubtypeName(kDimHorizontal, horizontal);
    EXPECT_EQ(SubtypeFromName(horizontal.Text()), kDimHorizontal);
    EXPECT_EQ(SubtypeFromName(u"no such dimension name"), 0);
    // Goes through each value a subtype byte can hold. Whatever name comes out, looking it up must
    // not give kDimLinearSmart, so that subtype cannot be reached through a name.
    for (int subtype = 0; subtype < 256; ++subtype) {
        String each;
        GetSubtypeName(subtype, each);
        EXPECT_NE(SubtypeFromName(each.Text()), kDimLinearSmart);
    }
}

TEST_F(DimensionEntityTest, UniformScaleDoublesSizesButNotFirstOffsetOrTolerances) {
    DimensionEntity dimension;
    dimension.attributes.subtype = kDimGdtFrame; // moved by the plain transform
    const Vec3 points[2] = {{1, 1, 0}, {2, 1, 0}};
    dimension.SetPoints(points, 2);
    // The text slots and the frame slot are still empty here, so copying the whole style shares no
    // owned object between the two.
    DimensionStyle before = dimension.style;
    dimension.style.upperTolerance = 0.1;
    ::Transform scale;
    scale.ScaleUniform(scale, 2);
    scale.SetKind(kTransformScaling);
    dimension.Transform(2, scale, nullptr);
    const DimensionStyle& s = dimension.style;
    EXPECT_DOUBLE_EQ(s.arrowLength, 2 * before.arrowLength);
    EXPECT_DOUBLE_EQ(s.extensionGap, 2 * before.extensionGap);
    EXPECT_DOUBLE_EQ(s.nextOffset, 2 * before.nextOffset);
    EXPECT_DOUBLE_EQ(s.fontHeight, 2 * before.fontHeight);
    EXPECT_DOUBLE_EQ(s.firstOffset, before.firstOffset);
    EXPECT_DOUBLE_EQ(s.upperTolerance, 0.1);
    // The points scale about the origin along with the sizes: x = 2 becomes 4.
    EXPECT_DOUBLE_EQ(dimension.points[1].x, 4.0);
}

TEST_F(DimensionEntityTest, CopiesNeverShareTextsOrFrame) {
    // A subtype no family rebuilds, so that the texts set here stay as they are.
    DimensionEntity source;
    source.attributes.subtype = 80;
    source.SetSubText(0, u"main");
    // Written straight into the slot, and still owned by the source, which frees it like a text
    // set through SetSubText.
    source.style.textSlots[1] = new UncopyableText;
    source.style.gdtFrameSlot = new GdtFrame;
    source.style.gdtFrameSlot->nominalValue = 3.5;

    DrawingEntity* made = source.Duplicate(nullptr);
    ASSERT_NE(made, nullptr);
    auto* copy = static_cast<DimensionEntity*>(made);
    EXPECT_NE(copy->GetSubEntity(0), source.GetSubEntity(0));
    EXPECT_EQ(TextOf(*copy, 0), u"main");
    EXPECT_EQ(copy->GetSubEntity(1), nullptr) << "a text that cannot be copied leaves its slot empty";
    ASSERT_NE(copy->style.gdtFrameSlot, nullptr);
    EXPECT_NE(copy->style.gdtFrameSlot, source.style.gdtFrameSlot);
    EXPECT_DOUBLE_EQ(copy->style.gdtFrameSlot->nominalValue, 3.5);
    EXPECT_NE(copy->attributes.entityId, source.attributes.entityId);

    DimensionEntity other;
    // SetStyleRecord must clone the texts and the frame just as Duplicate does. Taking over the
    // pointers would leave two dimensions owning the same objects.
    other.SetStyleRecord(source.style);
    EXPECT_NE(other.GetSubEntity(0), source.GetSubEntity(0));
    EXPECT_NE(other.style.gdtFrameSlot, source.style.gdtFrameSlot);
    made->DeleteThis(1); // each frees its own: the sanitizer reports a double free
}

TEST_F(DimensionEntityTest, UndoOfAStyleChangeRestoresTextsAndFrame) {
    UndoList undo;
    UndoList* saved = gUndoList;
    // Recording goes through this global, so it points at the local list for the length of the
    // test and is put back before that list is destroyed.
    gUndoList = &undo;
    // Allocated on the heap because the drawing takes it over in AddEntity; the test does not
    // delete it.
    auto* dimension = new DimensionEntity;
    dimension->attributes.subtype = 80; // no family rebuilds its texts
    drawing.AddEntity(dimension);
    dimension->SetSubText(0, u"before");
    dimension->style.gdtFrameSlot = new GdtFrame;
    dimension->style.gdtFrameSlot->nominalValue = 1;

    undo.InitList(u"Style");
    // The state is captured here, so this call has to come after InitList opens the step, before
    // CloseList ends it, and ahead of the changes that the undo is to take back.
    dimension->RecordUndo(7, 0);
    undo.CloseList();
    dimension->SetSubText(0, u"after");
    dimension->SetSubText(4, u"added");
    // Changes the frame in place, through the same pointer. If the undo item held that pointer and
    // not a copy of the frame, the undo would read 2 here where 1 is expected.
    dimension->style.gdtFrameSlot->nominalValue = 2;

    // Undo and redo exchange the live style with the stored one. Repeating the pair shows that
    // neither side is used up or freed by an exchange, which a single round might not reveal.
    for (int cycle = 0; cycle < 10; ++cycle) {
        undo.Undo(1, 0);
        EXPECT_EQ(TextOf(*dimension, 0), u"before");
        // Slot 4 was empty when the state was recorded, so undo has to remove the added text as
        // well as restore the changed one.
        EXPECT_EQ(dimension->GetSubEntity(4), nullptr);
        ASSERT_NE(dimension->style.gdtFrameSlot, nullptr);
        EXPECT_DOUBLE_EQ(dimension->style.gdtFrameSlot->nominalValue, 1.0);
        undo.Redo(1, 0);
        EXPECT_EQ(TextOf(*dimension, 0), u"after");
        EXPECT_EQ(TextOf(*dimension, 4), u"added");
        EXPECT_DOUBLE_EQ(dimension->style.gdtFrameSlot->nominalValue, 2.0);
    }
    undo.ClearAll(); // frees the copies the items hold
    gUndoList = saved;
}

TEST_F(DimensionEntityTest, TheRestoreRefusesOtherKindsAndNoData) {
    DimensionEntity dimension;
    TextEntity text;
    // The data is valid but the target is a text, so the restore reports 0. The reverse case, a
    // snapshot of something that is not a dimension, gives null, which the restore refuses too.
    EXPECT_EQ(RestoreStyleUndo(&text, SnapshotStyle(&dimension)), 0);
    EXPECT_EQ(SnapshotStyle(&text), nullptr);
    EXPECT_EQ(RestoreStyleUndo(&dimension, nullptr), 0);
}

TEST_F(DimensionEntityTest, TextWithPlaceholderPrefixAndSuffix) {
    DimensionEntity diameter;
    diameter.attributes.subtype = kDimDiameter;
    // The # marks the place of the measured value. What stands before it goes to slot 6 and what
    // follows it to slot 5; nothing follows here, so slot 5 stays empty. GetText joins the parts
    // again.
    diameter.SetText(u"\u00D8#");
    EXPECT_TRUE(diameter.style.showMeasuredValue);
    EXPECT_EQ(TextOf(diameter, 6), u"\u00D8");
    EXPECT_EQ(diameter.GetSubEntity(5), nullptr);
    char16_t buffer[kValueTextChars];
    EXPECT_EQ(std::u16string(diameter.GetText(buffer)), u"\u00D8#");

    DimensionEntity linear;
    linear.attributes.subtype = kDimHorizontal;
    // With no # in it the string replaces the measurement: it goes whole into the main slot and
    // showMeasuredValue is switched off.
    linear.SetText(u"12.5");
    EXPECT_FALSE(linear.style.showMeasuredValue);
    EXPECT_EQ(TextOf(linear, 0), u"12.5");
    EXPECT_EQ(std::u16string(linear.GetText(buffer)), u"12.5");

    DimensionEntity target;
    target.attributes.subtype = kDimDatumTarget;
    // For a datum target the bar separates two texts, "A1" for slot 0 and "8" for slot 1, and
    // GetText puts the bar back.
    target.SetText(u"A1|8");
    EXPECT_EQ(TextOf(target, 0), u"A1");
    EXPECT_EQ(TextOf(target, 1), u"8");
    EXPECT_EQ(std::u16string(target.GetText(buffer)), u"A1|8");
}

TEST_F(DimensionEntityTest, ValueTextsBuiltFromTheMeasurement) {
    MeasuredDimension fraction(18.5);
    fraction.attributes.subtype = kDimHorizontal;
    fraction.style.dimFlags |= kDimFlagFraction;
    fraction.style.linearNumDec = 1;
    fraction.SetUnits(kUnitFeetInches);
    // 18.5 inches are one foot of 12 and 6.5 over, written as a single text in the main slot.
    BuildValueText(fraction);
    EXPECT_EQ(TextOf(fraction, 0), u"1' 6 1/2\"");

    MeasuredDimension stacked(2.75);
    stacked.attributes.subtype = kDimHorizontal;
    stacked.style.dimFlags |= kDimFlagStackedFraction;
    stacked.style.linearNumDec = 2;
    stacked.SetUnits(kUnitInch);
    // A stacked fraction is spread over three slots: 2.75 gives the whole number 2 in slot 0, the
    // numerator 3 in slot 3 and the denominator 4 in slot 4.
    BuildValueText(stacked);
    EXPECT_EQ(TextOf(stacked, 0), u"2");
    EXPECT_EQ(TextOf(stacked, 3), u"3");
    EXPECT_EQ(TextOf(stacked, 4), u"4");

    MeasuredDimension limits(1.0);
    limits.attributes.subtype = kDimHorizontal;
    limits.SetUnits(kUnitInch);
    limits.style.textToleranceType = 5;
    limits.style.linearTol = 2;
    limits.style.upperTolerance = 0.01;
    // The lower tolerance carries its own sign and is added: 1.0 + 0.01 = 1.01 and 1.0 - 0.01 =
    // 0.99, printed with the upper limit first.
    limits.style.lowerTolerance = -0.01;
    limits.style.tolLeadingZeros = limits.style.tolTrailingZeros = 1;
    limits.SetSubText(0, u"#");
    // Both limits go into the main text, so a tolerance text left in slot 1 by an earlier build
    // has to be removed or it would be drawn beside them.
    limits.SetSubText(1, u"stale");
    BuildValueText(limits);
    EXPECT_EQ(TextOf(limits, 0), u"1.01 - 0.99");
    EXPECT_EQ(limits.GetSubEntity(1), nullptr);

    MeasuredDimension upperLower(2.0);
    upperLower.attributes.subtype = kDimHorizontal;
    upperLower.SetUnits(kUnitInch);
    upperLower.style.textToleranceType = 3;
    // Zero tolerances are still printed, and each keeps the sign of its side: slot 1 gets the plus
    // and slot 2 the minus, though both values are 0.
    upperLower.style.upperTolerance = upperLower.style.lowerTolerance = 0;
    BuildValueText(upperLower);
    EXPECT_EQ(TextOf(upperLower, 1), u"+.0");
    EXPECT_EQ(TextOf(upperLower, 2), u"-.0");
}

TEST_F(DimensionEntityTest, ParseTheValueTheUserTyped) {
    SetUnit(kUnitMillimetre);
    MeasuredDimension radial(7.0);
    radial.attributes.subtype = kDimRadialFirst;
    // The typed text counts only while this flag is set; once it is cleared below, the same "R
    // 12.5" yields the measured 7.0.
    radial.style.dimFlags |= kDimFlagTypedValue;
    radial.SetSubText(0, u"R 12.5");
    TextEntity* main = nullptr;
    // The leading "R " is skipped and 12.5 is read in the drawing's millimetres, then converted to
    // inches. The text it came from is handed back through the second argument, which may be null.
    EXPECT_NEAR(ParseDimensionValue(radial, &main, false), 12.5 / 25.4, 1e-12);
    EXPECT_EQ(main, radial.GetSubEntity(0));
    radial.SetSubText(0, u"");
    // An empty text counts as a value of 0, whereas a text without a number, such as "about"
    // below, falls back to the measurement.
    EXPECT_EQ(ParseDimensionValue(radial, nullptr, false), 0.0);
    radial.SetSubText(0, u"about");
    EXPECT_EQ(ParseDimensionValue(radial, nullptr, false), 7.0);
    radial.style.dimFlags = 0;
    radial.SetSubText(0, u"R 12.5");
    EXPECT_EQ(ParseDimensionValue(radial, nullptr, false), 7.0);
}

TEST_F(DimensionEntityTest, ACopyMovesItsTextsOnce) {
    // A subtype no family rebuilds, so that the texts set here stay as they are.
    DimensionEntity source;
    source.attributes.subtype = 80; // moved by the plain transform
    const Vec3 at{1, 1, 0};
    source.SetPoints(&at, 1);
    TextEntity* text = source.SetSubText(0, u"A");
    const Vec3 textAt{2, 3, 0};
    text->SetPoints(&textAt, 1);
    ::Transform shift;
    shift.Translate(shift, 10, 0, 0);
    shift.SetKind(kTransformTranslation);
    std::unique_ptr<DrawingEntity> copy(source.Duplicate(&shift));
    ASSERT_NE(copy, nullptr);
    auto* dimension = static_cast<DimensionEntity*>(copy.get());
    EXPECT_DOUBLE_EQ(dimension->points[0].x, 11.0);
    ASSERT_NE(dimension->GetSubEntity(0), nullptr);
    // The text starts at x = 2 and the shift is 10, so 12 means it moved once; 22 would mean that
    // both the copying of the text and the move of the dimension had shifted it.
    EXPECT_DOUBLE_EQ(dimension->GetSubEntity(0)->points[0].x, 12.0);
    EXPECT_DOUBLE_EQ(source.GetSubEntity(0)->points[0].x, 2.0);
}

TEST_F(DimensionEntityTest, TextBoxOfTheTexts) {
    DimensionEntity dimension;
    // Five points make a closed outline: the four corners, then the first one again.
    Vec3 box[5];
    dimension.SetSubText(3, u"");
    EXPECT_EQ(dimension.GetTextBox(0, box), 0) << "only empty texts and no main text: no box";
    dimension.SetSubText(0, u"");
    ASSERT_EQ(dimension.GetTextBox(0, box), 1) << "the main text takes part even when empty";
    dimension.SetSubText(0, u"12.5");
    dimension.SetSubText(6, u"PREFIX");
    // Puts the prefix well to the left of the main text, so that leaving it out changes the left
    // edge of the box.
    const Vec3 prefixAt{-5, 0, 0};
    dimension.GetSubEntity(6)->SetPoints(&prefixAt, 1);
    Vec3 without[5];
    // Bit 0x01 leaves the prefix out of the box, and bit 0x20 further down pushes the first corner
    // outwards in x and y.
    ASSERT_EQ(dimension.GetTextBox(0x01, without), 1);
    ASSERT_EQ(dimension.GetTextBox(0, box), 1);
    EXPECT_LT(box[0].x, without[0].x) << "the prefix widens the box to its left";
    EXPECT_DOUBLE_EQ(box[4].x, box[0].x);
    Vec3 grown[5];
    ASSERT_EQ(dimension.GetTextBox(0x20, grown), 1);
    EXPECT_LT(grown[0].x, box[0].x);
    EXPECT_LT(grown[0].y, box[0].y);
}

TEST_F(DimensionEntityTest, PointCodesOnCurves) {
    CircleEntity circle(Vec3{1, 1, 0}, 2, Vec3{0, 0, 1});
    EXPECT_EQ(FindPointCode(&circle, Vec3{1, 1, 0}), kPointCentre);
    const Vec3 centre = PointFromCode(&circle, kPointCentre);
    EXPECT_DOUBLE_EQ(centre.x, 1.0);
    LineEntity line(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    EXPECT_EQ(FindPointCode(&line, Vec3{0, 0, 0}), kPointStart);
    EXPECT_EQ(FindPointCode(&line, Vec3{4, 0, 0}), kPointEnd);
    // This point lies 3 away from the line and matches neither end, so there is no code for it.
    EXPECT_EQ(FindPointCode(&line, Vec3{1, 3, 0}), kPointNone);
    EXPECT_DOUBLE_EQ(PointFromCode(&line, kPointEnd).x, 4.0);
    EXPECT_DOUBLE_EQ(PointFromCode(&line, 1).x, 4.0);
    DimensionEntity notACurve;
    // An entity that is not a curve has no such points, and the result is the zero vector.
    EXPECT_DOUBLE_EQ(PointFromCode(&notACurve, kPointEnd).x, 0.0);
}

namespace {

class DimensionDrawTest : public TopViewFixture {};

} // namespace

TEST_F(DimensionDrawTest, DragImagesLeaveTheTextsOut) {
    DimensionEntity dimension;
    dimension.attributes.subtype = kDimGdtFrame;
    const Vec3 at{5, 5, 0};
    dimension.SetPoints(&at, 1);
    TextEntity* text = dimension.SetSubText(0, u"12.5");
    text->SetPoints(&at, 1);
    text->SetHeight(1.0, true);
    // Counts the recorded drawing calls whose text contains "Text"; it reads the record anew each
    // time it is called.
    auto texts = [&] {
        size_t n = 0;
        for (const std::string& call : Calls(""))
            n += call.find("Text") != std::string::npos ? 1 : 0;
        return n;
    };
    dimension.Draw(1);
    const size_t shown = texts();
    // Shows that the normal drawing does produce text calls, without which the zero expected below
    // would prove nothing.
    EXPECT_GT(shown, 0u);
    // Drops the calls of the first drawing, so that the second count covers Draw(2) alone.
    Clear();
    dimension.Draw(2);
    EXPECT_EQ(texts(), 0u);
}
