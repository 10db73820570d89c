// The dimension page: differing texts left blank and a typed one written to all, lengths typed in the
// drawing's unit stored in inches, the tolerance size in per cent, a unit chosen for mixed dimensions
// written to all, and no tab for a selection with a balloon; the offsets of a dimension inside a view
// go through that view's scale.
#include "Dialogs/DimensionPage.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionValueText.h"
#include "Foundation/StringTable.h"
#include "PageTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/AuxViewEntity.h"

#include <gtest/gtest.h>

namespace {

// Offers detail callouts to the dimension page, types into its controls by number, applies that
// page and compares what each dimension then stores. The tests cover conversion between the
// drawing's unit and inches, the scale of a view and fields whose values differ. This constant is
// used both as the drawing's unit and as a dimension's own. A page is offered its dimensions again
// when a test needs the fields reloaded from them.
constexpr int16_t kMillimetres = 4;

class DimensionPageTest : public PageTest {
protected:
    // A detail callout: its text is its first sub-text alone.
    DimensionEntity* Callout(const char16_t* text, int16_t units = -1) {
        // Units of -1, the default here, make the dimension follow the drawing's unit.
        auto* dimension = Add(new DimensionEntity);
        dimension->attributes.subtype = 102;
        dimension->SetText(text);
        dimension->SetUnits(units);
        return dimension;
    }
    static std::string TextOfDimension(const DimensionEntity* d) {
        // The text is copied into the returned string before the local buffer goes out of scope.
        char16_t buffer[kValueTextChars] = {};
        return Narrow(String(d->GetText(buffer)));
    }
};

TEST_F(DimensionPageTest, DifferingTextsShowBlankAndATypedTextGoesToBoth) {
    DimensionEntity* a = Callout(u"A");
    DimensionEntity* b = Callout(u"B");
    auto* page = PageOf<DimensionEditPage>(kDimensionPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    EXPECT_EQ(Narrow(TextOf(2050)), "");
    ApplyOnly(page);
    EXPECT_EQ(TextOfDimension(a), "A") << "an untouched blank keeps both";
    EXPECT_EQ(TextOfDimension(b), "B");
    // The second round starts from freshly loaded fields, blank again because both texts were
    // kept.
    ASSERT_TRUE(Offer(page, {a, b}));
    Type(2050, u"C");
    ApplyOnly(page);
    EXPECT_EQ(TextOfDimension(a), "C");
    EXPECT_EQ(TextOfDimension(b), "C");
    // Both texts were written in one Apply, and one step back restores b's own "B".
    gUndoList->Undo(1, 0);
    EXPECT_EQ(TextOfDimension(b), "B");
}

TEST_F(DimensionPageTest, LengthsTypedInMillimetresAreStoredInInchesAndTheToleranceSizeAsAFraction) {
    SetUnit(kMillimetres);
    DimensionEntity* d = Callout(u"A");
    auto* page = PageOf<DimensionEditPage>(kDimensionPageCode);
    ASSERT_TRUE(Offer(page, {d}));
    // 25.4 mm is stored as 1 inch and 12.7 mm as 0.5. The 75 in field 2064 is per cent and is
    // stored as 0.75, whatever the unit.
    Type(2051, u"25.4");
    Type(2056, u"12.7");
    Type(2064, u"75");
    ApplyOnly(page);
    EXPECT_NEAR(d->GetTextOffset(true), 1, 1e-12);
    EXPECT_NEAR(d->GetUpperTolerance(), 0.5, 1e-12);
    EXPECT_NEAR(d->GetTolTextSizePct(), 0.75, 1e-12);
}

TEST_F(DimensionPageTest, OffsetsAreStoredDividedByEachDimensionsViewScaleAndTolerancesUnscaled) {
    SetUnit(kMillimetres);
    DimensionEntity* onSheet = Callout(u"A");
    onSheet->attributes.auxViewId = 0;
    auto* view = Add(new AuxViewEntity);
    // With scale 2 a typed 25.4 mm is 1 inch on the sheet and 1 / 2 = 0.5 in the view; 50.8 mm
    // gives 2 and 1 in the same way. The tolerance of 12.7 mm is 0.5 inches in both.
    view->settings.scale = 2;
    DimensionEntity* inView = Callout(u"A");
    inView->attributes.auxViewId = view->attributes.entityId;
    // The user works inside the view, as when a dimension of it is picked.
    struct EditedView {
        AppState& state;
        ~EditedView() { state.activeAuxView = nullptr; }
    } edited{state};
    state.activeAuxView = view;

    auto* page = PageOf<DimensionEditPage>(kDimensionPageCode);
    ASSERT_TRUE(Offer(page, {onSheet, inView}));
    Type(2051, u"25.4");
    Type(2055, u"50.8");
    Type(2056, u"12.7");
    ApplyOnly(page);
    EXPECT_NEAR(onSheet->GetTextOffset(true), 1, 1e-12);
    EXPECT_NEAR(inView->GetTextOffset(true), 0.5, 1e-12);
    EXPECT_NEAR(onSheet->GetFirstOffset(true), 2, 1e-12);
    EXPECT_NEAR(inView->GetFirstOffset(true), 1, 1e-12);
    EXPECT_NEAR(onSheet->GetUpperTolerance(), 0.5, 1e-12);
    EXPECT_NEAR(inView->GetUpperTolerance(), 0.5, 1e-12) << "a tolerance is not a drawn length";

    // Shown again through each one's scale, the two agree.
    ASSERT_TRUE(Offer(page, {onSheet, inView}));
    // The stored offsets differ, 1 and 0.5, but 1 x 1 and 0.5 x 2 are the same length on the
    // sheet. The field therefore shows 25.4 and is not blank.
    EXPECT_NEAR(Shown(2051), 25.4, 1e-9);
    EXPECT_NEAR(Shown(2055), 50.8, 1e-9);
}

TEST_F(DimensionPageTest, TheFirstUnitItemChosenForMixedUnitsWritesTheDrawingsUnitToAll) {
    DimensionEntity* a = Callout(u"A", 1);
    DimensionEntity* b = Callout(u"A", kMillimetres);
    auto* page = PageOf<DimensionEditPage>(kDimensionPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    auto* units = ControlOf<ComboBox>(2058);
    ASSERT_NE(units, nullptr);
    int32_t none = 0;
    EXPECT_FALSE(units->GetSelectedData(&none)) << "mixed units select no item";
    // Index 0 is a real choice, the drawing's unit stored as -1, and must not be mistaken for no
    // selection.
    ASSERT_TRUE(units->NativeSelectIndex(0));
    ApplyOnly(page);
    EXPECT_EQ(a->GetUnits(false), -1);
    EXPECT_EQ(b->GetUnits(false), -1);
}

TEST_F(DimensionPageTest, AMixedZeroBoxClickedOnceSetsEveryDimension) {
    DimensionEntity* a = Callout(u"A");
    DimensionEntity* b = Callout(u"A");
    a->SetDimLeadingZeros(1);
    b->SetDimLeadingZeros(0);
    auto* page = PageOf<DimensionEditPage>(kDimensionPageCode);
    ASSERT_TRUE(Offer(page, {a, b}));
    auto* box = ControlOf<CheckBox>(2060);
    ASSERT_NE(box, nullptr);
    // One dimension has the setting on and the other off, which shows as the third state.
    EXPECT_TRUE(box->IsIndeterminate());
    ApplyOnly(page);
    EXPECT_EQ(a->GetDimLeadingZeros(), 1) << "an untouched mixed box changes nothing";
    EXPECT_EQ(b->GetDimLeadingZeros(), 0);
    SYS_SetCheckState(box->Window(), 1); // the platform's step from mixed
    vekEvent click(kEventCheckClick, 0);
    // The window was just set to checked, yet the page turns the first click on a mixed box into
    // unchecked. The Apply then writes 0 to both, which changes a and leaves b as it was.
    page->OnEvent(2060, click);
    EXPECT_TRUE(box->IsUnchecked());
    ApplyOnly(page);
    EXPECT_EQ(a->GetDimLeadingZeros(), 0);
    EXPECT_EQ(b->GetDimLeadingZeros(), 0);
}

TEST_F(DimensionPageTest, ADimensionWithABalloonGivesNoDimensionTab) {
    DimensionEntity* d = Callout(u"A");
    auto* balloon = Add(new DimensionEntity);
    // Subtype 84 is a balloon, which the dimension page does not take, and it costs the callout
    // its tab too.
    balloon->attributes.subtype = 84;
    // Other tabs may come up for this pair; the loop rules out the dimension page alone.
    for (int32_t code : Fill({d, balloon}))
        EXPECT_NE(code, kDimensionPageCode);
}

} // namespace
