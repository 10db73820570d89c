// The Set Text Size dialog on real controls, in an inch drawing: the size in points or in drawing units,
// switching between them, rounding of typed points, OK untyped and Cancel.
#include "Drafting/TextSizeDialog.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// These numbers have to match the ids the dialog gives its edit field and its two radio buttons,
// as the helpers below reach the controls by id alone.
constexpr int32_t kSizeEdit = 101;
constexpr int32_t kPointsRadio = 102;
constexpr int32_t kDrawingRadio = 103;

// Finds the dialog by its type in the global list, as AskTextSizeInPoints hands out no pointer to
// it. A listed dialog that is not open is passed over; null means none is open.
TextSizeDialog* OpenDialog() {
    for (DialogBase* dialog : gDialogs)
        if (auto* sized = dynamic_cast<TextSizeDialog*>(dialog); sized && sized->IsOpen())
            return sized;
    return nullptr;
}

class TextSizeDialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        savedTable = gStringTable;
        // The table is swapped for each test: the former one is kept first, and TearDown deletes
        // this one before it puts the former back.
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(SYS_InitDialogClasses());
    }
    void TearDown() override {
        delete gStringTable;
        gStringTable = savedTable;
    }
    // Opens the dialog on the value in points; `act` sees it open, then `button` is clicked.
    int16_t Run(double* value, std::function<void(TextSizeDialog&)> act, int32_t button) {
        bool seen = false;
        // AskTextSizeInPoints returns only once the dialog is closed, so the work on it is queued
        // beforehand and runs from the dialog's own event loop. The captured locals are still
        // alive then, as Run waits in that call.
        QTimer::singleShot(0, qApp, [&] {
            TextSizeDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            act(*dialog);
            QTest::mouseClick(Widget(*dialog, button), Qt::LeftButton);
        });
        const int16_t result = AskTextSizeInPoints(nullptr, value, 1);
        // Without this check a call that never opened the dialog could pass, with none of the
        // expectations in `act` run.
        EXPECT_TRUE(seen);
        return result;
    }
    static QWidget* Widget(TextSizeDialog& d, int32_t id) { return WidgetOf(d.FindControl(id)->Window()); }
    static QString Shown(TextSizeDialog& d) { return static_cast<QLineEdit*>(Widget(d, kSizeEdit))->text(); }
    static void Type(TextSizeDialog& d, const char* text) {
        auto* edit = static_cast<QLineEdit*>(Widget(d, kSizeEdit));
        // Typed keys replace the selected text; unselected, the old number would stay and mix with
        // the new one.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void Switch(TextSizeDialog& d, int32_t radio) {
        // Clicks near the left edge, on the radio mark. The default point is the widget's centre,
        // which in a wide button can lie beyond the label, where a click does not switch it.
        QTest::mouseClick(Widget(d, radio), Qt::LeftButton, {}, QPoint(4, Widget(d, radio)->height() / 2));
    }

    StringTable* savedTable = nullptr;
};

TEST_F(TextSizeDialogWindowTest, TwelvePointsShowInInchesAndComeBackUntyped) {
    double value = 12;
    const int16_t result = Run(
        &value,
        [](TextSizeDialog& d) {
            EXPECT_EQ(d.Mode(), 1);
            EXPECT_EQ(Shown(d), QString("12"));
            Switch(d, kDrawingRadio);
            EXPECT_EQ(d.Mode(), 2);
            // 12 points are 12 / 72 = 0.1667 inch, shown with three decimals. Converting the shown
            // text back would give 12.024, yet the value must return as exactly 12.
            EXPECT_EQ(Shown(d), QString("0.167"));
            Switch(d, kPointsRadio);
            EXPECT_EQ(Shown(d), QString("12"));
        },
        kIdOk);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, 12);
}

TEST_F(TextSizeDialogWindowTest, InchesTypedBecomePointsWhenSwitchingBack) {
    double value = 12;
    Run(
        &value,
        [](TextSizeDialog& d) {
            Switch(d, kDrawingRadio);
            Type(d, "0.25");
            Switch(d, kPointsRadio);
            // 0.25 inch * 72 = 18 points.
            EXPECT_EQ(Shown(d), QString("18"));
        },
        kIdCancel);
    EXPECT_EQ(value, 12);
}

TEST_F(TextSizeDialogWindowTest, TypedValuesAreRoundedOrTakenAsInches) {
    struct Case {
        double start;
        const char* typed;
        double result;
        // A negative start stands for a size in drawing units: -0.25 opens in mode 2 as 0.250, and
        // a typed 0.5 comes back as -0.5. Typed points go to the nearest whole number: 10.5 gives
        // 11 and 10.4 gives 10.
        int16_t mode;
    } cases[] = {{12, "10.5", 11, 1}, {12, "10.4", 10, 1}, {-0.25, "0.5", -0.5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        double value = c.start;
        const int16_t result = Run(
            &value,
            [&](TextSizeDialog& d) {
                EXPECT_EQ(d.Mode(), c.mode);
                if (c.mode == 2) {
                    EXPECT_EQ(Shown(d), QString("0.250"));
                }
                Type(d, c.typed);
            },
            kIdOk);
        EXPECT_EQ(result, 1);
        EXPECT_DOUBLE_EQ(value, c.result);
    }
}

TEST_F(TextSizeDialogWindowTest, CancelLeavesTheValue) {
    double value = 12;
    const int16_t result = Run(
        &value, [](TextSizeDialog& d) { Type(d, "30"); }, kIdCancel);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(value, 12);
}

} // namespace
