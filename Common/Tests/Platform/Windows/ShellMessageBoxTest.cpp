// The shell's message boxes: the native box's answers by kind, and the toolkit box with one or two
// buttons, its default button, its title, and the command state it leaves as it found it.
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Loads the real string table, because the tests compare button texts and titles with numbered
// strings, and puts the command state back to 0 around each test.
class ShellMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty u"" in front joins with the narrow literals after it and makes the whole path
        // one UTF-16 literal.
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        ASSERT_TRUE(SYS_InitDialogClasses());
        gCommandState = 0;
    }
    void TearDown() override {
        QApplication::processEvents();
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        gCommandState = 0;
    }
};

// The box's widget with the title, and its buttons in creation order.
QWidget* BoxWithTitle(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

// Runs `action` on the open box once its loop waits.
void WhileOpen(const QString& title, std::function<void(QWidget*, QList<QPushButton*>)> action) {
    // The zero timer fires only when an event loop runs, which here is the box's own, so WhileOpen
    // must be called before the call that blocks in the box. The captures are copies because
    // WhileOpen has returned by then. The action has to click a button, or the box stays open and
    // the test hangs.
    QTimer::singleShot(0, qApp, [title, action] {
        QWidget* box = BoxWithTitle(title);
        ASSERT_NE(box, nullptr) << title.toStdString();
        action(box, box->findChildren<QPushButton*>());
    });
}

QString Q(uint32_t number) {
    return QString::fromStdU16String(StringRef(number).GetString().Text());
}

} // namespace

TEST_F(ShellMessageBoxTest, TheNativeBoxAnswersOneOnlyForYes) {
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(ShowMessageBox(2, String(u"Go on?"), String(u"Question")), 1);
    SYS_ScriptBoxAnswer(SysButtonNo);
    EXPECT_EQ(ShowMessageBox(2, String(u"Go on?"), String(u"Question")), 0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(ShowMessageBox(1, String(u"Careful"), String(u"Warning")), 0);
    SYS_ScriptBoxAnswer(SysButtonOk);
    // Kind 5 is not a known kind: the text is kept, the given caption gives way to a fixed one,
    // and the answer is 0.
    EXPECT_EQ(ShowMessageBox(5, String(u"Odd"), String(u"Ignored")), 0);
    EXPECT_EQ(SYS_LastScriptedBox().caption, String(u"Unknown Alert Option"));
    EXPECT_EQ(SYS_LastScriptedBox().text, String(u"Odd"));
}

TEST_F(ShellMessageBoxTest, OneButtonBoxShowsTheTextUnderTheCaptionAndAnswersOne) {
    WhileOpen("Result", [](QWidget* box, QList<QPushButton*> buttons) {
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), Q(128));
        bool shown = false;
        // Every label is searched, so the test does not depend on where the box places its text.
        for (QLabel* label : box->findChildren<QLabel*>())
            shown = shown || label->text() == "Length 2.5";
        EXPECT_TRUE(shown);
        QTest::mouseClick(buttons[0], Qt::LeftButton);
    });
    EXPECT_EQ(ShowTextMessageBox(u"Length 2.5", u"Result", 0), 1);
}

TEST_F(ShellMessageBoxTest, TwoButtonsWithTheSecondAsDefaultAndNoCaptionGiveTheDefaultTitle) {
    // With a null caption the window title is string 752, which is also how the box is found here.
    WhileOpen(Q(752), [](QWidget*, QList<QPushButton*> buttons) {
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->text(), Q(128));
        EXPECT_EQ(buttons[1]->text(), Q(129));
        EXPECT_FALSE(buttons[0]->isDefault());
        EXPECT_TRUE(buttons[1]->isDefault());
        QTest::mouseClick(buttons[1], Qt::LeftButton);
    });
    // The answer follows the button's position, not its default state. The second button gives 0
    // here although it is the default, and the first gives 1 in the call below.
    EXPECT_EQ(ShowTextMessageBox(u"Replace it?", nullptr, 0x82), 0);

    WhileOpen("Choice", [](QWidget*, QList<QPushButton*> buttons) {
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->text(), Q(2380));
        EXPECT_EQ(buttons[1]->text(), Q(2379));
        EXPECT_TRUE(buttons[0]->isDefault());
        QTest::mouseClick(buttons[0], Qt::LeftButton);
    });
    EXPECT_EQ(ShowTextMessageBox(u"Which?", u"Choice", 4), 1);
}

TEST_F(ShellMessageBoxTest, ANullTextShowsNothingAndTheRunningToolKeepsRunning) {
    // No action is queued for this call, so it has to return 0 without opening a box.
    EXPECT_EQ(ShowTextMessageBox(nullptr, u"Result", 0), 0);

    // A tool waits while the box is up; the box's loop raising the command state does not end the tool.
    WhileOpen("Result", [](QWidget*, QList<QPushButton*> buttons) {
        // The state is 0 before the call, 1 while the box is up and 0 again afterwards, so the
        // call must put back the value it found.
        gCommandState = 1;
        ASSERT_FALSE(buttons.isEmpty());
        QTest::mouseClick(buttons[0], Qt::LeftButton);
    });
    EXPECT_EQ(ShowTextMessageBox(u"Length 2.5", u"Result", 0), 1);
    EXPECT_EQ(gCommandState, 0);
}
