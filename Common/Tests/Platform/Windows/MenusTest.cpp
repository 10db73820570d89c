// Native menus: shortcut texts and records, items that post their commands, the frame's shortcuts
// across menu-bar switches, item positions and states, popup menus under scripted answers, and open menus
// kept above the program's tool windows.
#include "Platform/QtFrame.h"
#include "Platform/QtPump.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFrame.h"
#include "Platform/SysMenus.h"

#include "FrameSpy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Copies by the stored length instead of stopping at a terminator, so a stray zero or extra
// character at the end makes a comparison fail.
std::u16string Text(const String& s) {
    return std::u16string(s.Text(), s.Length());
}

// Gives each test a frame of its own and an empty shortcut table. The spy records the commands
// that reach the frame and lets them pass on, so a test posts or triggers something, calls Drain()
// and then reads spy.commands.
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shortcut table outlives a single menu, so entries left by earlier code would shift
        // the counts and could claim a key first.
        SYS_FreeAccelerators();
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        qApp->installEventFilter(&spy);
    }
    void TearDown() override {
        qApp->removeEventFilter(&spy);
        // Done here and not only in the tests, because a failed ASSERT leaves a test early and its
        // scripted answers would reach the next one.
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        SYS_FreeAccelerators();
        QCoreApplication::processEvents();
    }
    static void Drain() {
        // Several passes, since handling one posted message can post another that a single pass
        // might leave behind.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    CommandSpy spy;
};

} // namespace

TEST_F(MenusTest, ShortcutTextsAndRecords) {
    struct Case {
        const char16_t* label;
        int key;
        int modifiers;
        const char16_t* text;
        // False where the label gets its shortcut text but no record is added; flags and recordKey
        // then go unchecked.
        bool registered;
        uint8_t flags;
        uint16_t recordKey;
    };
    // Flags combine 0x01 for a virtual key, 0x04 for Shift, 0x08 for Ctrl and 0x10 for Alt. A
    // letter with Ctrl is stored as its control character: 'Z' is 90, less 64 gives 26, with flags
    // 0x08 + 0x04 = 0x0C. F4 stays a virtual key, 115, with 0x08 + 0x01 = 0x09. Alt drops Shift
    // from both the text and the flags, and key 0 leaves the label as it was.
    const Case cases[] = {
        {u"Zoom", 'Z', kShortcutCtrl | kShortcutShift, u"Zoom\tCtrl+Shift+Z", true, 0x0C, 26},
        {u"Close", kShortcutKeyF4, kShortcutCtrl, u"Close\tCtrl+F4", true, 0x09, 115},
        {u"Next", 'N', 0, u"Next\tN", true, 0x00, 'N'},
        {u"Exit", 'X', kShortcutAlt | kShortcutShift, u"Exit\tAlt+X", true, 0x10, 'X'},
        {u"Grow", 'G', kShortcutShift, u"Grow\tShift+G", true, 0x04, 'G'},
        {u"Zoom In", '+', kShortcutCtrl, u"Zoom In\tCtrl++", false, 0, 0},
        {u"Zoom Out", '-', kShortcutCtrl, u"Zoom Out\tCtrl+-", false, 0, 0},
        {u"Plain", 0, kShortcutCtrl, u"Plain", false, 0, 0},
    };
    for (const Case& c : cases) {
        String text(c.label);
        // Records pile up over the cases, so the count before the call is also the index of the
        // record the call adds.
        int before = SYS_GetAcceleratorCount();
        SYS_AddAccelerator(0x8105, text, c.key, c.modifiers);
        EXPECT_EQ(Text(text), std::u16string(c.text));
        // An ASSERT, because the lines below read the record at this index and need it to exist.
        ASSERT_EQ(SYS_GetAcceleratorCount(), before + (c.registered ? 1 : 0)) << Text(text).size();
        if (c.registered) {
            AcceleratorRecord record = SYS_GetAccelerator(before);
            EXPECT_EQ(record.flags, c.flags);
            EXPECT_EQ(record.key, c.recordKey);
            EXPECT_EQ(record.command, 0x8105);
        }
    }
}

TEST_F(MenusTest, AnItemShowsItsShortcutAndRunsItsCommand) {
    SysMenu* bar = SYS_CreateMenu();
    SysMenu* edit = SYS_CreatePopupMenu();
    ASSERT_TRUE(SYS_AppendMenuItem(edit, 33282, u"Redo", 'Z', kShortcutCtrl | kShortcutShift));
    ASSERT_TRUE(SYS_AppendSubmenu(bar, edit, 130, u"Edit"));
    ASSERT_TRUE(SYS_SetFrameMenu(bar));
    // Item positions count from 1, and the stored text includes the shortcut appended to the
    // label.
    EXPECT_EQ(Text(SYS_GetMenuItemText(edit, 1)), u"Redo\tCtrl+Shift+Z");

    // Triggering only posts the command; the spy sees it once Drain() has run the event loop.
    FrameWindow()->menuBar()->actions().first()->menu()->actions().first()->trigger();
    Drain();
    EXPECT_EQ(spy.commands, std::vector<uintptr_t>{33282});

    // The shortcut reaches the frame as the same command in its accelerator form.
    spy.commands.clear();
    FrameWindow()->activateWindow();
    // Qt matches shortcuts only in an active window, so without this wait the key press could go
    // unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrameWindow(), 5000));
    QTest::keyClick(FrameWindow(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Drain();
    // The high word is 1 for a shortcut and 0 for a menu choice: 33282 + 65536 = 98818.
    EXPECT_EQ(spy.commands, std::vector<uintptr_t>{33282 | (uintptr_t(1) << 16)});
    SYS_DestroyMenu(bar);
}

TEST_F(MenusTest, SwitchingMenuBarsKeepsEveryShortcut) {
    SysMenu* first = SYS_CreateMenu();
    SysMenu* second = SYS_CreateMenu();
    ASSERT_TRUE(SYS_AppendMenuItem(first, 0x8201, u"One", 'J', kShortcutCtrl));
    ASSERT_TRUE(SYS_AppendMenuItem(second, 0x8202, u"Two", 'K', kShortcutCtrl));
    // Only the second bar is attached to the frame, yet Ctrl+J from the first must still post its
    // command.
    ASSERT_TRUE(SYS_SetFrameMenu(second));
    FrameWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrameWindow(), 5000));
    QTest::keyClick(FrameWindow(), Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(FrameWindow(), Qt::Key_K, Qt::ControlModifier);
    Drain();
    EXPECT_EQ(spy.commands, (std::vector<uintptr_t>{0x8201 | (1u << 16), 0x8202 | (1u << 16)}));
    SYS_DestroyMenu(first);
    SYS_DestroyMenu(second);
}

// Both menu bars carry File > Exit with Ctrl+Q: the key still runs the command, the first one registered.
TEST_F(MenusTest, AKeyThatTwoBarsRegisterRunsTheFirstCommand) {
    SysMenu* first = SYS_CreateMenu();
    SysMenu* second = SYS_CreateMenu();
    ASSERT_TRUE(SYS_AppendMenuItem(first, 0x8111, u"Exit", 'Q', kShortcutCtrl));
    // The same key under a different command number, so the recorded value tells which entry ran;
    // a single entry in the list also shows that the second did not run as well.
    ASSERT_TRUE(SYS_AppendMenuItem(second, 0x8112, u"Exit", 'Q', kShortcutCtrl));
    ASSERT_TRUE(SYS_SetFrameMenu(first));
    FrameWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrameWindow(), 5000));
    QTest::keyClick(FrameWindow(), Qt::Key_Q, Qt::ControlModifier);
    Drain();
    EXPECT_EQ(spy.commands, std::vector<uintptr_t>{0x8111 | (uintptr_t(1) << 16)});
    SYS_DestroyMenu(first);
    SYS_DestroyMenu(second);
}

TEST_F(MenusTest, PositionsStatesAndSubmenus) {
    SysMenu* menu = SYS_CreatePopupMenu();
    SysMenu* sub = SYS_CreatePopupMenu();
    SysMenu* other = SYS_CreatePopupMenu();
    ASSERT_TRUE(SYS_AppendMenuItem(menu, 0x8101, u"One", 0, 0));
    ASSERT_TRUE(SYS_AppendSeparator(menu));
    ASSERT_TRUE(SYS_AppendSubmenu(menu, sub, 0x8103, u"More"));
    EXPECT_EQ(SYS_GetMenuItemCount(menu), 3);

    int32_t position = 0;
    EXPECT_TRUE(SYS_FindSubmenuPosition(menu, sub, &position));
    // The separator takes a position too: One is 1, the separator 2 and the submenu 3.
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(SYS_FindSubmenuPosition(menu, other, &position));

    EXPECT_TRUE(SYS_EnableMenuItem(menu, 1, false));
    EXPECT_TRUE(SYS_CheckMenuItem(menu, 1, true));
    EXPECT_TRUE(SYS_SetMenuItemText(menu, 1, u"First"));
    EXPECT_EQ(Text(SYS_GetMenuItemText(menu, 1)), u"First");

    // With three items the valid positions are 1 to 3, so 0 and 4 are refused and the count stays
    // as it was until position 2 is deleted.
    EXPECT_FALSE(SYS_DeleteMenuItem(menu, 0));
    EXPECT_FALSE(SYS_DeleteMenuItem(menu, 4));
    EXPECT_TRUE(SYS_DeleteMenuItem(menu, 2));
    EXPECT_EQ(SYS_GetMenuItemCount(menu), 2);

    SYS_DestroyMenu(menu); // with its submenu
    // Destroyed menus may still be passed in: they count no items and refuse new ones.
    EXPECT_EQ(SYS_GetMenuItemCount(sub), 0);
    EXPECT_EQ(SYS_GetMenuItemCount(menu), 0);
    EXPECT_FALSE(SYS_AppendSeparator(menu));
    // Never attached to another menu, so no parent destroys it.
    SYS_DestroyMenu(other);
}

TEST_F(MenusTest, PopupMenuReturnsTheChosenItemAndItsGroup) {
    SysMenu* popup = SYS_CreatePopupMenu();
    // A command number holds the group in its high byte and the item in its low byte: 60 * 256 + 2
    // = 15362 comes back as item 2 with group 60.
    ASSERT_TRUE(SYS_AppendMenuItem(popup, 60 * 256 + 1, u"Left", 0, 0));
    ASSERT_TRUE(SYS_AppendMenuItem(popup, 60 * 256 + 2, u"Right", 0, 0));
    // Set to a nonzero value so that the reset by the popup call can be seen.
    gMouseButton = 3;
    int16_t group = 0;
    SYS_ScriptMenuAnswer(60 * 256 + 2);
    EXPECT_EQ(SYS_TrackPopupMenu(-1, popup, 100, 100, 0, &group), 2);
    EXPECT_EQ(group, 60);
    EXPECT_EQ(gMouseButton, 0);

    // Dismissed: the default command stands, split the same way.
    SYS_ScriptMenuAnswer(0);
    EXPECT_EQ(SYS_TrackPopupMenu(-1, popup, 100, 100, 61 * 256 + 7, &group), 7);
    EXPECT_EQ(group, 61);

    // Shown for real and chosen with the keys: returned, never also posted as a command.
    SYS_EndScriptedAnswers();
    // The popup call blocks until the menu closes, so the key presses are scheduled beforehand and
    // run in the menu's own event loop. The first Down selects Left, the second Right, and Return
    // chooses it.
    QTimer::singleShot(200, [] {
        if (QWidget* shown = QApplication::activePopupWidget()) {
            QTest::keyClick(shown, Qt::Key_Down);
            QTest::keyClick(shown, Qt::Key_Down);
            QTest::keyClick(shown, Qt::Key_Return);
        }
    });
    // If the keys did not close the menu, this does, so the blocked call returns and the checks
    // fail instead of hanging.
    QTimer::singleShot(5000, [] {
        if (QWidget* shown = QApplication::activePopupWidget())
            shown->close();
    });
    EXPECT_EQ(SYS_TrackPopupMenu(-1, popup, 100, 100, 0, &group), 2);
    EXPECT_EQ(group, 60);
    Drain();
    EXPECT_TRUE(spy.commands.empty());
    SYS_DestroyMenu(popup);
    // A destroyed menu cannot be shown, so the default command is split and returned as after a
    // dismissal: item 3, group 62.
    EXPECT_EQ(SYS_TrackPopupMenu(-1, popup, 0, 0, 62 * 256 + 3, &group), 3);
    EXPECT_EQ(group, 62);
}

// A tool window shown while a menu of the bar is open (a tool that starts again shows its palette anew)
// stays under the menu, where the menu covers it.
TEST_F(MenusTest, AnOpenMenuStaysAboveAToolWindowShownMeanwhile) {
    SysMenu* bar = SYS_CreateMenu();
    SysMenu* file = SYS_CreatePopupMenu();
    // The items share a command number because none is chosen; they only make the menu large
    // enough to surround the tool window.
    for (const char16_t* text : {u"New", u"Open...", u"Save", u"Save As...", u"Close"})
        ASSERT_TRUE(SYS_AppendMenuItem(file, 0x8301, text, 0, 0));
    ASSERT_TRUE(SYS_AppendSubmenu(bar, file, 0x8300, u"File"));
    ASSERT_TRUE(SYS_SetFrameMenu(bar));
    FrameWindow()->setGeometry(0, 0, 800, 600);
    FrameWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrameWindow(), 5000));

    // Neither takes the focus nor activates when shown, since that could close the open menu and
    // leave nothing to compare.
    QWidget tool(FrameWindow(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    tool.setAttribute(Qt::WA_ShowWithoutActivating);
    tool.setAutoFillBackground(true);
    QPalette look = tool.palette();
    look.setColor(QPalette::Window, Qt::red);
    tool.setPalette(look);
    QMenu* menu = FrameWindow()->menuBar()->actions().first()->menu();
    ASSERT_NE(menu, nullptr);
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    menu->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, 5000));
    // Over the middle of the menu, its items left and right of it.
    const QRect items = menu->geometry();
    // The offsets are half of the 40 by 20 size, which centres the window on the menu.
    tool.setGeometry(items.center().x() - 20, items.center().y() - 10, 40, 20);
    tool.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool, 5000));
    ASSERT_TRUE(menu->isVisible());
    // Judged on the screen: the tool window's red shows nowhere once both are painted.
    const auto redShown = [&] {
        // Grabs from the screen and not from a widget, because only the screen shows which window
        // lies on top.
        const QImage seen = QGuiApplication::primaryScreen()
                                ->grabWindow(0, items.x(), items.y(), items.width(), items.height())
                                .toImage();
        int count = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                count += seen.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    int red = 0;
    // Polls for up to 3 s, as stacking and painting may lag behind the exposure; the last count
    // stays in red for the failure message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (red = redShown()) == 0; }, 3000))
        << red << " red pixels over the menu";
    menu->hide();
    SYS_DestroyMenu(bar);
}
