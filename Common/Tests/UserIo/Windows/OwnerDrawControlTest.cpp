// The owner-drawn control base in a real dialog: which scroll bars the content needs, where scrolling
// lands, the delayed in-place editor with its commit and cancel paths and the collapse lock, and a
// control without a dialog doing nothing.
#include "../../Foundation/TextTestSupport.h"
#include "Foundation/Timer.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/OwnerDrawCC.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

// A clock the tests move by hand. Together with PollTimers it makes the editor's delay exact to a
// tick, with no real waiting.
uint32_t gOwnerDrawTicks = 1000;
uint32_t OwnerDrawTicks() {
    return gOwnerDrawTicks;
}

// A control whose content size the test sets, editing one fixed rectangle.
class ContentControl : public OwnerDrawControl {
public:
    // Flags 0 and no further setup: the tests choose the scroll style later through ScrollFlags.
    ContentControl(SysObject* parent, int32_t id, const IntRect& rect)
        : OwnerDrawControl(parent, id, 0, nullptr, rect) {}
    // Reports whatever the test last put into width and height, so changing those fields has no
    // effect until the control asks again, for example in LayoutScrollBars.
    bool GetContentSize(ContentSize& size) override {
        size.contentWidth = width;
        size.contentHeight = height;
        size.verticalLineStep = 10;
        size.horizontalLineStep = 10;
        return true;
    }
    bool GetEditRect(IntRect& rect) override {
        rect = IntRect{2, 2, 80, 24};
        return true;
    }
    // A result of 0 stands for "no limit given" and makes the editor use 64 characters.
    int32_t GetEditMaxLength() override { return maxLength; }
    bool GetEditText(String& text) override {
        text = String(u"label");
        return true;
    }
    // Keeps each committed text in order, so that a test can tell a commit from a cancel and
    // notice a second commit.
    int16_t CommitEditText(const String& text) override {
        committed.push_back(Narrow(text));
        heightAtCommit = height;
        return 1;
    }

    int32_t width = 0;
    int32_t height = 0;
    int32_t maxLength = 32;
    int32_t heightAtCommit = -1;
    std::vector<std::string> committed;
};

class OwnerDrawControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        gOwnerDrawTicks = 1000;
        // Set before the dialog and control exist, so that they see one clock throughout. TearDown
        // restores the source after deleting them, for the same reason.
        SetTickSource(OwnerDrawTicks);
        dialog = new DialogBase(nullptr, u"Owner drawn", IntRect{100, 100, 400, 350}, kDialogNoOwner);
        // The rectangle makes the control 100 pixels wide and high, the view size that the scroll
        // cases below are worked out from.
        control = new ContentControl(dialog, 101, IntRect{10, 10, 110, 110});
        ASSERT_TRUE(dialog->AddControl(control));
    }
    void TearDown() override {
        delete dialog;
        SetTickSource(nullptr);
        QApplication::processEvents();
    }
    void Open() {
        ASSERT_EQ(dialog->RunModal(), 1);
        QApplication::processEvents();
    }
    // Use it once an edit has begun: Editor() can be null before that, and it is not checked here.
    QLineEdit* EditorWidget() { return qobject_cast<QLineEdit*>(WidgetOf(control->Editor()->Window())); }

    DialogBase* dialog = nullptr;
    ContentControl* control = nullptr;
};

TEST_F(OwnerDrawControlTest, TheContentDecidesWhichBarsAreShownAndEnabled) {
    constexpr uint32_t kWhenNeeded = kScrollVerticalWhenNeeded | kScrollHorizontalWhenNeeded;
    constexpr uint32_t kState =
        kScrollVerticalShown | kScrollVerticalNeeded | kScrollHorizontalShown | kScrollHorizontalNeeded;
    // At 84 x 101 the vertical bar leaves 100 - 16 = 84 pixels of width, just enough, so it stands
    // alone. At 101 x 85 the horizontal bar leaves 84 of height for 85, so the vertical bar
    // follows. At 101 x 84 the height still fits. The last row shows that the "never" styles win
    // over content far larger than the view.
    const struct {
        uint32_t style;
        int32_t width, height;
        uint32_t state;
    } cases[] = {
        // Both bars always shown: disabled while the content fits.
        {0, 50, 50, kScrollVerticalShown | kScrollHorizontalShown},
        // Exactly as tall as the 100-pixel view: no bar.
        {kWhenNeeded, 100, 100, 0},
        {kWhenNeeded, 84, 101, kScrollVerticalShown | kScrollVerticalNeeded},
        // One pixel taller: the vertical bar takes 16 pixels, so anything wider than 84 needs the other.
        {kWhenNeeded, 85, 101, kState},
        // A horizontal bar can make the vertical one necessary.
        {kWhenNeeded, 101, 85, kState},
        {kWhenNeeded, 101, 84, kScrollHorizontalShown | kScrollHorizontalNeeded},
        {kScrollNeverVertical | kScrollNeverHorizontal, 500, 500, 0},
    };
    for (const auto& c : cases) {
        // Assigning the whole word also clears the shown and needed bits of the previous case, so
        // each case starts fresh.
        control->ScrollFlags() = c.style;
        control->width = c.width;
        control->height = c.height;
        ASSERT_TRUE(control->UpdateScrollNeeds());
        // The style bits share this word with the state bits, so the mask leaves just the state to
        // compare.
        EXPECT_EQ(control->ScrollFlags() & kState, c.state) << c.width << " x " << c.height;
    }
}

TEST_F(OwnerDrawControlTest, ScrollingStopsAtTheLastPageAndShrinkingContentPullsTheOffsetBack) {
    Open();
    control->ScrollFlags() = kScrollVerticalWhenNeeded | kScrollHorizontalWhenNeeded;
    control->width = 50;
    control->height = 1000;
    // The height of 1000 calls for the vertical bar, while a width of 50 fits even beside it, so
    // no horizontal bar is created and its pointer stays null.
    ASSERT_TRUE(control->LayoutScrollBars(true));
    ASSERT_NE(control->VerticalBar(), nullptr);
    EXPECT_EQ(control->HorizontalBar(), nullptr) << "a bar is made only when first shown";
    EXPECT_TRUE(control->VerticalBar()->IsVisible());

    // Range 0 to 1003 with a page of the 99-pixel view: the highest position is 1003 - 99 + 1.
    control->ScrollVertical(5000);
    EXPECT_EQ(control->GetVerticalOffset(), 905);
    uint16_t position = 0;
    ASSERT_TRUE(control->VerticalBar()->GetPosition(&position));
    EXPECT_EQ(position, 905);

    control->height = 300;
    control->LayoutScrollBars(true);
    // The range end is the height plus 3, as before: 1000 gave 1003 and 300 gives 303. The old
    // offset of 905 lies beyond it, and layout pulls both the control and its bar back to the same
    // place.
    EXPECT_EQ(control->GetVerticalOffset(), 303);
    ASSERT_TRUE(control->VerticalBar()->GetPosition(&position));
    EXPECT_EQ(position, 303);

    // The bar's own moves scroll the control; the end of a scrolling action changes nothing.
    vekEventSlider step(kEventSliderStepLeftUp, control->VerticalBar(), control->VerticalBar()->Window(), 40,
                        0);
    dialog->DispatchEvent(control->VerticalBar()->Id(), step);
    EXPECT_EQ(control->GetVerticalOffset(), 40);
    // This event carries position 0. Taken as a move it would send the content to the top, so the
    // offset must stay at 40, while the event is still marked as handled.
    vekEventSlider drop(kEventSliderValDrop, control->VerticalBar(), control->VerticalBar()->Window(), 0, 0);
    dialog->DispatchEvent(control->VerticalBar()->Id(), drop);
    EXPECT_EQ(control->GetVerticalOffset(), 40);
    EXPECT_EQ(drop.handled, 1);

    control->height = 50;
    control->LayoutScrollBars(true);
    // The bar is hidden but not destroyed, so its pointer remains usable. With nothing left to
    // scroll the offset returns to 0.
    EXPECT_FALSE(control->VerticalBar()->IsVisible());
    EXPECT_EQ(control->GetVerticalOffset(), 0);
}

TEST_F(OwnerDrawControlTest, ADelayedEditEndedBeforeTheDelayOpensNothing) {
    Open();
    // A result of 1 means that the request was taken. The editor itself is not open yet, which is
    // why pending and editing are separate states.
    EXPECT_EQ(control->BeginInPlaceEdit(true), 1);
    EXPECT_TRUE(control->IsEditPending());
    EXPECT_FALSE(control->IsEditing());
    gOwnerDrawTicks += 20;
    PollTimers();
    // Ends the request 20 ticks into the delay of 48. The 100 ticks that follow pass the original
    // moment, so a timer still running would open the editor.
    control->EndInPlaceEdit(true);
    gOwnerDrawTicks += 100;
    PollTimers();
    EXPECT_FALSE(control->IsEditing());
    EXPECT_TRUE(control->committed.empty());

    // Left alone, the delay of 0.8 s (48 ticks) opens the editor once.
    EXPECT_EQ(control->BeginInPlaceEdit(true), 1);
    // One tick short of the delay, so the editor must still be closed; the single tick added next
    // makes 48 and opens it.
    gOwnerDrawTicks += 47;
    PollTimers();
    EXPECT_FALSE(control->IsEditing());
    gOwnerDrawTicks += 1;
    PollTimers();
    EXPECT_TRUE(control->IsEditing());
    EXPECT_EQ(EditorWidget()->text().toStdString(), "label");
}

TEST_F(OwnerDrawControlTest, ASecondBeginKeepsTheOpenEditAndTheLimitDefaultsTo64) {
    Open();
    control->maxLength = 0;
    ASSERT_EQ(control->BeginInPlaceEdit(false), 1);
    // Sets 100 characters, of which the line edit keeps the first 64.
    EditorWidget()->setText(QString(100, QLatin1Char('x')));
    EXPECT_EQ(EditorWidget()->text().size(), 64);
    EditorWidget()->setText(QStringLiteral("typed"));
    // Begun again while open, the edit returns 0. Fetching the text anew would have replaced
    // "typed" with "label".
    EXPECT_EQ(control->BeginInPlaceEdit(false), 0);
    EXPECT_TRUE(control->IsEditing());
    EXPECT_EQ(EditorWidget()->text().toStdString(), "typed") << "the open edit is kept";
}

TEST_F(OwnerDrawControlTest, EnterCommitsEscapeCancelsAndTheDialogCannotCollapseMeanwhile) {
    Open();
    // Collapsing is allowed first, so that the 0 during the edit and the 1 after it show the lock
    // being taken and then restored to the earlier setting.
    dialog->SetAllowCollapse(1);
    ASSERT_EQ(control->BeginInPlaceEdit(false), 1);
    EXPECT_EQ(dialog->GetAllowCollapse(), 0);
    EditorWidget()->setText(QStringLiteral("dropped"));
    // The key press ends the edit through the cancel path, so "dropped" must not reach
    // CommitEditText.
    QTest::keyClick(EditorWidget(), Qt::Key_Escape);
    EXPECT_FALSE(control->IsEditing());
    EXPECT_TRUE(control->committed.empty());
    EXPECT_EQ(dialog->GetAllowCollapse(), 1);
    EXPECT_TRUE(dialog->IsOpen()) << "Escape in the editor does not close the dialog";

    // A second edit after a cancelled one also checks that ending an edit leaves the control ready
    // to begin again.
    ASSERT_EQ(control->BeginInPlaceEdit(false), 1);
    EditorWidget()->setText(QStringLiteral("kept"));
    QTest::keyClick(EditorWidget(), Qt::Key_Return);
    EXPECT_FALSE(control->IsEditing());
    EXPECT_EQ(control->committed, std::vector<std::string>{"kept"});
    // The editor object outlives the edit and is just hidden, so IsEditing, not a null editor,
    // tells whether an edit is open.
    EXPECT_FALSE(control->Editor()->IsVisible());
}

TEST_F(OwnerDrawControlTest, ResizingCommitsTheTextBeforeTheBarsAreLaidOut) {
    Open();
    control->ScrollFlags() = kScrollVerticalWhenNeeded | kScrollHorizontalWhenNeeded;
    control->width = 50;
    control->height = 50;
    ASSERT_EQ(control->BeginInPlaceEdit(false), 1);
    EditorWidget()->setText(QStringLiteral("renamed"));
    control->height = 500; // what the commit will make of the content
    // Two things have to come from this one call: the open text is committed and the edit closed,
    // and the bars are laid out for the new size. Content 500 high does not fit into 120 pixels,
    // so the vertical bar is created here.
    ASSERT_TRUE(control->SetSize(120, 120));
    EXPECT_EQ(control->committed, std::vector<std::string>{"renamed"});
    EXPECT_FALSE(control->IsEditing());
    ASSERT_NE(control->VerticalBar(), nullptr);
    EXPECT_TRUE(control->VerticalBar()->IsVisible());
}

TEST_F(OwnerDrawControlTest, AControlWithoutADialogMakesNoEditorAndNoBars) {
    // A local object, as no dialog takes it over; the controls handed to AddControl are created
    // with new.
    ContentControl orphan(nullptr, 102, IntRect{0, 0, 100, 100});
    orphan.height = 1000;
    // Content of 1000 x 1000 in a view of 100 x 100 would need both bars, so their absence is due
    // to the missing dialog and not to content that fits.
    orphan.width = 1000;
    EXPECT_EQ(orphan.BeginInPlaceEdit(false), 0);
    EXPECT_EQ(orphan.BeginInPlaceEdit(true), 0);
    EXPECT_EQ(orphan.Editor(), nullptr);
    EXPECT_FALSE(orphan.LayoutScrollBars(true));
    EXPECT_EQ(orphan.VerticalBar(), nullptr);
    EXPECT_EQ(orphan.ScrollVertical(50), 0);
    EXPECT_EQ(orphan.GetVerticalOffset(), 0);
    // Ending an edit that never began is allowed and returns 0.
    EXPECT_EQ(orphan.EndInPlaceEdit(true), 0);
}

TEST_F(OwnerDrawControlTest, FreeIdsSkipThoseTheDialogHolds) {
    // The second argument of FindFreeControlId forms the upper 16 bits of the id, so 7 gives a
    // base of 458752.
    const int32_t base = 7 << 16;
    ASSERT_TRUE(dialog->AddControl(new ContentControl(dialog, base + 1000, IntRect{0, 0, 5, 5})));
    ASSERT_TRUE(dialog->AddControl(new ContentControl(dialog, base + 1010, IntRect{0, 0, 5, 5})));
    // The search starts at 1000 and goes up in steps of 10: 1000 and 1010 are held, 1020 is free.
    // Starting from 1001, which nobody holds, it returns that number without a step.
    EXPECT_EQ(FindFreeControlId(dialog, 7, 1000, 10), base + 1020);
    EXPECT_EQ(FindFreeControlId(dialog, 7, 1001, 10), base + 1001);
}

} // namespace
