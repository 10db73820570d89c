// The Input String dialog used for numbers: it shows the value selected under the prompt, and only OK
// with a text the calculator reads changes the value.
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Looks the dialog up in the global gDialogs list, because the calls that run it hand back no
// pointer. Null means that no input dialog is open, and the first test also relies on that to
// check that the dialog is closed once the call returns.
InputStringDialog* OpenInputDialog() {
    for (DialogBase* dialog : gDialogs)
        if (auto* input = dynamic_cast<InputStringDialog*>(dialog); input && input->IsOpen())
            return input;
    return nullptr;
}

struct Answer {
    const char* typed;
    bool ok;
    int16_t result;
    double value;
};

TEST(InputDialogTest, OnlyOkWithAReadableTextChangesTheNumber) {
    ASSERT_TRUE(SYS_InitDialogClasses());
    // With OK, "3*4" evaluates to 12 and returns 1. With Cancel the same text returns 0 and 2.5
    // stays. "three" with OK also returns 0 and leaves 2.5, so the result tells whether the number
    // changed, not which button was pressed.
    for (const Answer& answer :
         {Answer{"3*4", true, 1, 12.0}, Answer{"3*4", false, 0, 2.5}, Answer{"three", true, 0, 2.5}}) {
        double value = 2.5;
        bool seen = false;
        // Has to be queued before InputNumberDialog, which returns after the dialog has ended; the
        // dialog's own event loop runs this lambda.
        QTimer::singleShot(0, qApp, [&] {
            InputStringDialog* dialog = OpenInputDialog();
            ASSERT_NE(dialog, nullptr);
            // A failed ASSERT inside the lambda leaves the lambda and not the test, so this flag
            // tells the test that the dialog was found.
            seen = true;
            String prompt;
            dialog->GetControlText(kInputPromptId, prompt);
            EXPECT_TRUE(prompt == u"Scale");
            auto* edit = static_cast<QLineEdit*>(WidgetOf(dialog->FindControl(kInputTextId)->Window()));
            EXPECT_DOUBLE_EQ(edit->text().toDouble(), 2.5);
            EXPECT_EQ(edit->selectedText(), edit->text()) << "the value is selected, so typing replaces it";
            EXPECT_EQ(WidgetOf(dialog->Window())->focusWidget(), edit);
            // No clearing first: the keys replace the selected "2.5". Without the selection they
            // would be added to it.
            QTest::keyClicks(edit, answer.typed);
            const int32_t button = answer.ok ? kIdOk : kIdCancel;
            QTest::mouseClick(WidgetOf(dialog->FindControl(button)->Window()), Qt::LeftButton);
        });
        const int16_t result = InputNumberDialog(String(u"Scale"), &value);
        EXPECT_EQ(result, answer.result) << "typed: " << answer.typed;
        EXPECT_TRUE(seen);
        EXPECT_DOUBLE_EQ(value, answer.value) << answer.typed;
        EXPECT_EQ(OpenInputDialog(), nullptr);
    }
}

TEST(InputDialogTest, TheStringFormKeepsTheCallersTextOnCancel) {
    ASSERT_TRUE(SYS_InitDialogClasses());
    String text(u"Layer 1");
    // The button is captured by value because the timer fires after typeAndPress has returned.
    auto typeAndPress = [](int32_t button) {
        QTimer::singleShot(0, qApp, [button] {
            InputStringDialog* dialog = OpenInputDialog();
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(WidgetOf(dialog->FindControl(kInputTextId)->Window()), "Walls");
            QTest::mouseClick(WidgetOf(dialog->FindControl(button)->Window()), Qt::LeftButton);
        });
    };
    typeAndPress(kIdCancel);
    EXPECT_EQ(RunInputStringDialog(String(u"Name"), &text), 0);
    // "Walls" was typed before Cancel, so an unchanged "Layer 1" shows that the dialog edits its
    // own copy until OK.
    EXPECT_TRUE(text == u"Layer 1");
    typeAndPress(kIdOk);
    EXPECT_EQ(RunInputStringDialog(String(u"Name"), &text), 1);
    EXPECT_TRUE(text == u"Walls");
}

} // namespace
