// The balloon, feature-control, section-line and centre-mark pages: differing values shown blank, a
// balloon's shape changed to a datum target and back, the Feature Control dialog applying on its OK,
// section labels written to both ends, and centre-mark sizes kept positive.
#include "Dialogs/DimensionFamilyPages.h"
#include "Drafting/BalloonDimension.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/FeatureControlDialog.h"
#include "Drafting/GdtDimension.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/SectionLineDimension.h"
#include "Drafting/TextEntity.h"
#include "Foundation/StringTable.h"
#include "PageTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// The Feature Control dialog's own OK button.
constexpr int32_t kFrameDialogOk = 97;

// Makes dimensions by bare subtype number, offers them to a page, works its controls as a user
// would and mostly applies that page alone. The tests use 84, 85, 90, 91 and 103 for balloon
// shapes, 82 for centre marks, 99 and 100 for section lines and 104 for feature control. A page is
// offered its entities again wherever a test wants to see stored values and not what was typed.
class DimensionFamilyPagesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Whether the symbol font is installed is the machine's.
        FeatureControlDialog::SetFontWarningPending(false);
    }
    DimensionEntity* Dimension(int subtype, const char16_t* text = nullptr) {
        auto* d = Add(new DimensionEntity);
        d->attributes.subtype = uint8_t(subtype);
        if (text)
            d->SetSubText(0, text);
        return d;
    }
    static std::string SubText(const DimensionEntity* d, int slot) {
        const TextEntity* text = d->GetSubEntity(slot);
        return text && text->GetText() ? Narrow(String(text->GetText())) : "<none>";
    }
    // The shape chosen in the list as the user chooses it.
    void ChooseShape(EditPage* page, int subtype) {
        // The item is found by the subtype's name, so the order of the list does not matter.
        // Selecting it from code is followed by the selection event, sent to the page by hand,
        // because the page updates its fields in OnCommand().
        auto* combo = ControlOf<ComboBox>(3301);
        String name;
        GetSubtypeName(subtype, name);
        ASSERT_TRUE(combo->NativeSelectText(name.Text()));
        ListEvent changed(kEventListSelChange, combo);
        page->OnCommand(3301, changed);
    }
    bool Enabled(int32_t id) { return SYS_IsWindowEnabled(dialog->FindControl(id)->Window()); }
};

TEST_F(DimensionFamilyPagesTest, DifferingBalloonsShowBlankWhicheverTabIsSelectedAndKeepTheirOwn) {
    DimensionEntity* a = Dimension(84, u"1");
    DimensionEntity* b = Dimension(85, u"2");
    const std::vector<int32_t> tabs = Fill({a, b});
    ASSERT_EQ(tabs.front(), kBalloonPageCode);
    // The balloon tab is the one shown: its values are shown after it, blank all the same.
    String chosen;
    // The list may report no selection or an empty text; either passes for blank.
    EXPECT_FALSE(ControlOf<ComboBox>(3301)->NativeGetSelectedText(chosen) && !chosen.IsEmpty())
        << Narrow(chosen);
    EXPECT_TRUE(TextOf(3305).IsEmpty());
    // Cleared first, so that any group found afterwards comes from this Apply.
    gUndoList->ClearAll();
    dialog->ApplyChanges();
    EXPECT_EQ(UndoGroups(), 0);
    EXPECT_EQ(a->attributes.subtype, 84);
    EXPECT_EQ(b->attributes.subtype, 85);
    EXPECT_EQ(SubText(b, 0), "2");
}

TEST_F(DimensionFamilyPagesTest, ADatumTargetGainsItsSecondTextAndLosesItAgain) {
    DimensionEntity* balloon = Dimension(84, u"A");
    auto* page = dialog->FindPage(kBalloonPageCode);
    dialog->RunModal();
    ASSERT_TRUE(Offer(page, {balloon}));
    page->Show(true, false);
    // Shape 84 has no second text, so field 3307 is hidden. Choosing 90 shows it at once, before
    // anything is applied.
    EXPECT_FALSE(dialog->FindControl(3307)->IsVisible());
    ChooseShape(page, 90);
    EXPECT_TRUE(dialog->FindControl(3307)->IsVisible());
    Type(3307, u"B");
    ApplyOnly(page);
    EXPECT_EQ(balloon->attributes.subtype, 90);
    EXPECT_EQ(SubText(balloon, 0), "A");
    EXPECT_EQ(SubText(balloon, 1), "B");
    // Offering the balloon again reloads the fields, so the "B" below is the stored text.
    ASSERT_TRUE(Offer(page, {balloon}));
    EXPECT_EQ(Narrow(TextOf(3307)), "B");
    // Going back to 84 removes the second sub-text from the balloon as well as its field from the
    // page.
    ChooseShape(page, 84);
    ApplyOnly(page);
    EXPECT_EQ(balloon->attributes.subtype, 84);
    EXPECT_EQ(SubText(balloon, 1), "<none>");
    // One step takes back the last Apply alone, so the balloon returns to the datum target 90.
    gUndoList->Undo(1, 0);
    EXPECT_EQ(balloon->attributes.subtype, 90);
}

TEST_F(DimensionFamilyPagesTest, ANoteIsSizedToItsTextAndItsSizeFieldDisabled) {
    DimensionEntity* note = Dimension(84, u"NOTE");
    // A size of 0.5 is set beforehand, so that a note which kept its old size would be noticed.
    BalloonDimension::SetBalloonSize(*note, 0.5);
    auto* page = dialog->FindPage(kBalloonPageCode);
    ASSERT_TRUE(Offer(page, {note}));
    ChooseShape(page, 103);
    EXPECT_FALSE(Enabled(3303));
    ApplyOnly(page);
    EXPECT_EQ(note->attributes.subtype, 103);
    // The stored size must be the width of the note's own text, which is why the user has no size
    // to type for shape 103.
    EXPECT_DOUBLE_EQ(BalloonDimension::GetBalloonSize(*note), note->GetSubEntity(0)->GetWidth());
}

TEST_F(DimensionFamilyPagesTest, TheFrameDialogsOkAppliesAtOnceAndTwoFramesDisableIt) {
    auto* frame = Add(new GdtDimension(gDefaultDimStyle));
    // The style starts at 1 and the frame at 2, so that a 2 in the style after OK can have come
    // from the frame alone.
    frame->style.textToleranceType = 1;
    ASSERT_NE(GdtDimension::FrameOf(*frame), nullptr);
    GdtDimension::FrameOf(*frame)->toleranceType = 2;
    auto* page = dialog->FindPage(kFeatureControlPageCode);
    ASSERT_TRUE(Offer(page, {frame}));
    page->Show(true, false);
    EXPECT_TRUE(Enabled(4010));
    // Starts as true so that the check below fails if the callback is never run.
    bool infoEnabled = true;
    // The answer is set up before the click, since OnCommand() runs the frame dialog through to
    // its end. The callback is the one place where the test can see Object Info while that dialog
    // is open.
    SYS_ScriptDialogAnswer(kFrameDialogOk,
                           [&](SysWindow*) { infoEnabled = SYS_IsWindowEnabled(dialog->Window()); });
    gUndoList->ClearAll();
    auto* button = dialog->FindControl(4010);
    vekEvent click(kEventButtonClick, kGroupButton, button);
    page->OnCommand(4010, click);
    EXPECT_FALSE(infoEnabled) << "Object Info waits while the frame is edited";
    EXPECT_TRUE(SYS_IsWindowEnabled(dialog->Window()));
    EXPECT_EQ(UndoGroups(), 1) << "OK applied without the Apply button";
    EXPECT_EQ(frame->style.textToleranceType, 2) << "the frame's tolerance form reaches the style";

    // Cancel changes nothing.
    SYS_ScriptDialogAnswer(99);
    // The undo list is not cleared in between, so the count must stay at the 1 left by the OK
    // above.
    ASSERT_TRUE(Offer(page, {frame}));
    page->OnCommand(4010, click);
    EXPECT_EQ(UndoGroups(), 1);

    auto* second = Add(new GdtDimension(gDefaultDimStyle));
    // The button opens one frame's dialog, so with two frames selected it is disabled.
    ASSERT_TRUE(Offer(page, {frame, second}));
    page->Show(true, false);
    EXPECT_FALSE(Enabled(4010));
}

TEST_F(DimensionFamilyPagesTest, ASectionLabelGoesToBothEndsAndTwoLinesNeverTakeOne) {
    DimensionEntity* lines[2] = {Dimension(100), Dimension(100)};
    lines[0]->SetText(u"A");
    lines[1]->SetText(u"B");
    auto* page = dialog->FindPage(kSectionLinePageCode);
    ASSERT_TRUE(Offer(page, {lines[0], lines[1]}));
    EXPECT_FALSE(Enabled(3500));
    // The text is put in although the field is disabled, to show that the Apply itself leaves the
    // labels alone when two lines are selected. The check box has no such limit and reaches both.
    Type(3500, u"C");
    ControlOf<CheckBox>(3501)->SetCheck(1);
    ApplyOnly(page);
    EXPECT_EQ(SubText(lines[0], 0), "A");
    EXPECT_EQ(SubText(lines[1], 0), "B");
    EXPECT_TRUE(SectionLineDimension::IsReversed(*lines[0]));
    EXPECT_TRUE(SectionLineDimension::IsReversed(*lines[1]));
    ASSERT_TRUE(Offer(page, {lines[0]}));
    EXPECT_TRUE(Enabled(3500));
    EXPECT_EQ(Narrow(TextOf(3500)), "A");
    Type(3500, u"D");
    ApplyOnly(page);
    // Sub-texts 0 and 1 are the labels at the two ends; one typed label has to reach both.
    EXPECT_EQ(SubText(lines[0], 0), "D");
    EXPECT_EQ(SubText(lines[0], 1), "D");
}

TEST_F(DimensionFamilyPagesTest, ACentreMarkSizeIsWrittenToEveryMarkAndKeptPositive) {
    DimensionEntity* marks[2] = {Dimension(82), Dimension(82)};
    // A centre mark keeps its size in the next offset. Sizes 1 and 2 differ, so the field starts
    // blank.
    marks[0]->SetNextOffset(1, true);
    marks[1]->SetNextOffset(2, true);
    auto* page = dialog->FindPage(kCenterMarkPageCode);
    ASSERT_TRUE(Offer(page, {marks[0], marks[1]}));
    EXPECT_TRUE(TextOf(3351).IsEmpty());
    // The sign is dropped: -2 is stored as 2 on both marks.
    Type(3351, u"-2");
    gUndoList->ClearAll();
    ApplyOnly(page);
    for (DimensionEntity* mark : marks) {
        EXPECT_EQ(mark->GetNextOffset(true), 2);
        EXPECT_EQ(CountLastItems(kUndoData, mark), 1) << "written even where it already was 2";
    }
}

TEST_F(DimensionFamilyPagesTest, EachPageTakesItsSubtypesAlone) {
    const struct {
        int32_t page;
        int subtype;
    } cases[] = {{kBalloonPageCode, 91},
                 {kBalloonPageCode, 103},
                 {kCenterMarkPageCode, 82},
                 {kSectionLinePageCode, 99},
                 {kFeatureControlPageCode, 104}};
    for (const auto& c : cases) {
        auto* page = dialog->FindPage(c.page);
        EXPECT_TRUE(Offer(page, {Dimension(c.subtype)})) << c.page << " " << c.subtype;
        // One entity of another subtype is enough for the page to refuse the whole selection, not
        // just that entity.
        EXPECT_FALSE(Offer(page, {Dimension(c.subtype), Dimension(77)})) << c.page << " with a linear one";
    }
}

} // namespace

// This test stands outside the unnamed namespace; the fixture can still be named here because both
// are in the same source file.
TEST_F(DimensionFamilyPagesTest, AFrameLeaderTypedIsStored) {
    auto* frame = Add(new GdtDimension(gDefaultDimStyle));
    // The leader starts at 0.5, so the 0.75 read at the end can only be the typed value.
    frame->SetArrowLeader(0.5, true);
    const std::vector<int32_t> tabs = Fill({frame});
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front(), kFeatureControlPageCode);
    Type(4001, u"0.75");
    dialog->ApplyAsButton();
    EXPECT_NEAR(frame->GetArrowLeader(true), 0.75, 1e-9);
}
