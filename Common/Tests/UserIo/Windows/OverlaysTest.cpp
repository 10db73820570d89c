// Overlays over a window's canvas: an exclusive-or label drawn twice leaves the canvas as it was, and
// the in-place editor gives back the typed text on Enter and the caller's own text on Escape.
#include "Drafting/TextStyle.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysDraw.h"
#include "Platform/SysOverlays.h"
#include "UserIo/DialogBase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

TEST(XorLabelTest, ALabelDrawnTwiceDisappears) {
    SysDC* dc = SYS_CreateMemoryContext(120, 40);
    ASSERT_NE(dc, nullptr);
    DrawingContextScope scope(dc);
    // The fill lies partly under the label, so the test covers drawing over both filled and empty
    // pixels.
    SYS_FillRect(2, 30, 10, 80, 30, 0); // something under the label
    std::vector<int32_t> before;
    // Pixels are stored row by row. The loops below run in the same order, so their counter i
    // finds the earlier value of the same pixel.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            before.push_back(SYS_GetContextPixel(dc, x, y));

    SYS_DrawXorLabel(10, 25, u"Endpoint", 0);
    int changed = 0;
    for (int y = 0, i = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x, ++i)
            changed += SYS_GetContextPixel(dc, x, y) != before[i];
    EXPECT_GT(changed, 20) << "the label shows";
    // Counted after the first drawing, which may itself add an image; the identical second drawing
    // must not raise it.
    const int32_t cached = SYS_XorLabelCount();

    SYS_DrawXorLabel(10, 25, u"Endpoint", 0);
    for (int y = 0, i = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x, ++i)
            ASSERT_EQ(SYS_GetContextPixel(dc, x, y), before[i]) << x << "," << y;
    EXPECT_EQ(SYS_XorLabelCount(), cached) << "the second drawing reuses the cached image";
    // The text and position are the same and just the last argument differs, which is enough for a
    // separate cached image.
    SYS_DrawXorLabel(10, 25, u"Endpoint", 1);
    EXPECT_EQ(SYS_XorLabelCount(), cached + 1) << "bold is a label of its own";
    // Drawn again to take the bold label off the canvas, before the context is deleted and the
    // cache emptied.
    SYS_DrawXorLabel(10, 25, u"Endpoint", 1);
    SYS_DeleteMemoryContext(dc);
    SYS_FreeXorLabels();
    EXPECT_EQ(SYS_XorLabelCount(), 0);
}

// Gives each test a real window registered under a slot number, since SYS_EditTextInPlace is told
// its window by slot and not by pointer.
class InPlaceEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new QWidget;
        window->resize(300, 200);
        window->show();
        SetWindowSlot(kSlot, window);
        // A global that outlives a single test, so it is set back before each one.
        gCommandState = 0;
    }
    void TearDown() override {
        // The slot is emptied before the window is deleted, so that the table does not keep a
        // pointer to a dead widget.
        SetWindowSlot(kSlot, nullptr);
        delete window;
        QApplication::processEvents();
    }
    // Types into the editor as soon as the edit's loop waits.
    void Type(std::function<void(QPlainTextEdit*)> keys) {
        // Must be queued before SYS_EditTextInPlace, which blocks until the edit ends; its loop
        // then runs the lambda, when the editor exists and can be found by its object name. The
        // keys are captured by value, as the caller's temporary is gone by then.
        QTimer::singleShot(0, qApp, [this, keys] {
            auto* edit = window->findChild<QPlainTextEdit*>(QStringLiteral("InPlaceEdit"));
            ASSERT_NE(edit, nullptr);
            keys(edit);
        });
    }

    static constexpr int16_t kSlot = 7;
    QWidget* window = nullptr;
    TextStyle style;
};

TEST_F(InPlaceEditTest, EnterAcceptsTheTypedText) {
    String text(u"Old");
    Type([](QPlainTextEdit* edit) {
        // Without this the typed words would be added to "Old" and not replace it.
        edit->selectAll();
        QTest::keyClicks(edit, "New label");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(SYS_EditTextInPlace(kSlot, style, 0, 10, 10, 200, 40, text, true), 1);
    EXPECT_TRUE(text == u"New label");
    EXPECT_EQ(window->findChild<QPlainTextEdit*>(), nullptr) << "the box is gone";
}

TEST_F(InPlaceEditTest, EscapeLeavesTheCallersTextUnchanged) {
    String text(u"Keep me");
    Type([](QPlainTextEdit* edit) {
        QTest::keyClicks(edit, " and more");
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    // Escape gives 0, and the typed " and more" is dropped: the caller's string is written on
    // acceptance and not while typing.
    EXPECT_EQ(SYS_EditTextInPlace(kSlot, style, 1, 10, 10, 200, 40, text, true), 0);
    EXPECT_TRUE(text == u"Keep me");
}

TEST_F(InPlaceEditTest, WithoutEnterEndingAReturnIsANewLineAndAClickElsewhereAccepts) {
    String text(u"");
    QWidget other;
    other.resize(50, 50);
    other.show();
    // With false as the last argument of the edit call, Return puts a line break into the text.
    // The mouse click on another window is then what ends the loop, and it counts as acceptance
    // with result 1.
    Type([&other](QPlainTextEdit* edit) {
        QTest::keyClicks(edit, "one");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "two");
        QTest::mouseClick(&other, Qt::LeftButton);
    });
    EXPECT_EQ(SYS_EditTextInPlace(kSlot, style, 2, 10, 10, 200, 40, text, false), 1);
    EXPECT_TRUE(text == u"one\ntwo");
}

TEST_F(InPlaceEditTest, AnInvalidWindowIsRefused) {
    String text(u"x");
    // The fixture fills slot 7 and not 55. No keys are queued here, so the call has to return at
    // once: an editor that did open would wait with nothing to close it.
    EXPECT_EQ(SYS_EditTextInPlace(55, style, 0, 0, 0, 10, 10, text, true), 0);
    EXPECT_TRUE(text == u"x");
}

} // namespace
