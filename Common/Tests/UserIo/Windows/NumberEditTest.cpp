// Number fields in a real dialog: the common value of several objects, the empty mixed field, and
// typed expressions that report a change with the calculator's value.
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class NumberEditTest : public ::testing::Test {
protected:
    // Builds one field in a dialog that is not yet open. Reset comes after AddControl and before a
    // test supplies values, so each test starts from an empty field.
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new DialogBase(nullptr, u"Numbers", IntRect{100, 100, 400, 300}, kDialogNoOwner);
        field = new NumberEdit(dialog, 101, 0, 0, IntRect{10, 10, 200, 25}, 0);
        ASSERT_TRUE(dialog->AddControl(field));
        field->Reset();
    }
    void TearDown() override {
        delete dialog;
        QApplication::processEvents();
    }
    QLineEdit* Edit() { return static_cast<QLineEdit*>(WidgetOf(field->Window())); }
    // Called after the values are set in the tests that check the text shown. RunModal returns
    // with the dialog open.
    void Open() {
        ASSERT_EQ(dialog->RunModal(), 1);
        QApplication::processEvents();
    }

    DialogBase* dialog = nullptr;
    NumberEdit* field = nullptr;
};

TEST_F(NumberEditTest, AFieldIsAtLeastTwentyOnePixelsHigh) {
    IntRect rect;
    // The field was asked for with a height of 25 - 10 = 15 pixels, and the control raises it to
    // 21.
    ASSERT_TRUE(field->GetRect(&rect, 1));
    EXPECT_EQ(rect.bottom - rect.top, 21);
}

TEST_F(NumberEditTest, ValuesWithinTheToleranceShowTheirCommonValue) {
    field->AddValue(2.0);
    // The two values differ by 0.000000001, which counts as equal, and the first one is shown. In
    // the next test a difference of 0.1 makes the field mixed.
    field->AddValue(2.000000001);
    Open();
    EXPECT_FALSE(field->IsMixed());
    EXPECT_EQ(Edit()->text(), QStringLiteral("2"));
    double value = 0;
    // False means that nothing was changed, not that there is no value: the common value 2 is
    // still written to the variable.
    EXPECT_FALSE(field->GetValue(&value));
    EXPECT_DOUBLE_EQ(value, 2.0);
}

TEST_F(NumberEditTest, DifferentValuesLeaveTheFieldEmptyAndTypingReportsTheCalculatorsValue) {
    field->AddValue(2.0);
    field->AddValue(2.1);
    Open();
    EXPECT_TRUE(field->IsMixed());
    EXPECT_TRUE(Edit()->text().isEmpty());
    double value = 0;
    EXPECT_FALSE(field->GetValue(&value)) << "an untouched mixed field reports no change";

    Edit()->setFocus();
    // Typing ends the mixed state, and the expression is evaluated as 2*3 + 1 = 7.
    QTest::keyClicks(Edit(), "2*3+1");
    EXPECT_FALSE(field->IsMixed());
    EXPECT_TRUE(field->GetValue(&value));
    EXPECT_DOUBLE_EQ(value, 7.0);
}

TEST_F(NumberEditTest, TextThatDoesNotEvaluateReportsNoChange) {
    field->SetValue(4);
    Open();
    QTest::keyClicks(Edit(), "*");
    double value = 0;
    // The text cannot be evaluated, so no change is reported and the value given back is still 4.
    // The field also becomes mixed, so IsMixed can be true without several differing values.
    EXPECT_FALSE(field->GetValue(&value));
    EXPECT_DOUBLE_EQ(value, 4.0);
    EXPECT_TRUE(field->IsMixed());
}

TEST_F(NumberEditTest, TextSetByTheProgramIsNotParsed) {
    field->SetValue(4);
    Open();
    // Parsed like typed text, "abc" would make the field mixed, as the test above shows. IsMixed
    // staying false is therefore the sign that it was not parsed.
    field->SetText(u"abc");
    QApplication::processEvents();
    EXPECT_FALSE(field->IsMixed()) << "parsed at once like typed text";
    field->SetText(u"9");
    double value = 0;
    // Read back, the changed text is committed like typed text.
    EXPECT_TRUE(field->GetChangedValue(&value));
    EXPECT_DOUBLE_EQ(value, 9.0);
    // The order matters: GetChangedValue above took 9 as the field's current value, so GetValue
    // now finds nothing that differs from it.
    EXPECT_FALSE(field->GetValue(&value)) << "the change was committed";
}

TEST_F(NumberEditTest, AnEmptyFieldStaysHiddenWhenShown) {
    field->SetVisible(true);
    // The dialog is not opened in this test, so isVisible would be false for any child.
    // isVisibleTo tells whether the field would show if the dialog did.
    EXPECT_FALSE(WidgetOf(field->Window())->isVisibleTo(WidgetOf(dialog->Window())));
    field->SetValue(1);
    field->SetVisible(true);
    EXPECT_TRUE(WidgetOf(field->Window())->isVisibleTo(WidgetOf(dialog->Window())));
}

} // namespace
