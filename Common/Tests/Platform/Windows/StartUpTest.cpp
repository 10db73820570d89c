// The program's start-up, main loop and tear-down run in this process: the frame with one empty drawing
// window and its menus, a quit that a kept drawing cancels, and a start-up without its strings file.
#include "Dialogs/FilePrefs.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/OpenSave.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/QtFrame.h"
#include "Platform/QtSmallCaption.h"
#include "Platform/QtWindowTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysEntry.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "Shell/CommandState.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuCommand.h"
#include "Shell/QuickBar.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/StrokeGestures.h"
#include "Views/RenderOptions.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

int CountDrawingRecords() {
    int count = 0;
    for (int slot = 0; slot < gWindowCount; ++slot)
        if (gWindows[slot] && gWindows[slot]->kind == kDrawingWindowKind)
            ++count;
    return count;
}

int CountEntities() {
    int count = 0;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
        ++count;
    return count;
}

// Drags the files over the window and drops them there, with Shift held or not, as the windowing
// system delivers a drop.
void DropFiles(QWidget* target, const QStringList& paths, bool shift) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.push_back(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint at(target->width() / 2, target->height() / 2);
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        // The whole start-up runs here: the tip of the day, a modal dialog at its end, stays off.
        ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
        IniPutBool(u"Tip of the Day", u"TipsAtStatup", false, GetSystemFilePath(3, 1)->Text());
        // Each run starts up as a new process does: a run before this one left the flag cleared, and the
        // steps would otherwise start while start-up still drains its messages.
        g3DDrawingSuspended = 1;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
    }
    // Runs the program; each step runs once the main loop turns (after the one before it), and the
    // program is asked to close when a step returns false or the steps are done.
    void Run(std::vector<std::function<void()>> steps) {
        size_t next = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!gStartupComplete || g3DDrawingSuspended || !FrameWindow())
                return;
            // A window request a step made is handled by the main loop's next turn; on a loaded
            // machine this timer can fire first, and the next step must not look before then.
            if (gAppState && gAppState->windowRequest > 0)
                return;
            if (next < steps.size())
                steps[next++]();
            else if (FrameWindow())
                FrameWindow()->close();
        });
        driver.start(100);
        RunApplication();
        ranSteps = next;
    }
    size_t ranSteps = 0;
};

TEST_F(StartUpTest, OpensTheFrameWithOneEmptyDrawingWindowAndItsMenusAndClosesCleanly) {
    Run({[] {
        EXPECT_TRUE(FrameWindow()->isVisible());
        EXPECT_EQ(CountDrawingRecords(), 1);
        ASSERT_NE(gMainMenuBar, nullptr);
        EXPECT_NE(gSecondMenuBar, nullptr);
        ASSERT_NE(gAppState, nullptr);
        EXPECT_FALSE(gAppState->modified);
        EXPECT_EQ(gAppState->pendingGroup, 100);
        EXPECT_EQ(gAppState->GetCtrlShiftHook(), &ZoomWindowHook) << "strokes work from the start";
        // The menu states that depend on settings.
        auto item = [](int group, int number) {
            return gMainMenuBar->FindSubMenu(group)->FindItem(group * 256 + number);
        };
        ASSERT_NE(item(129, 5), nullptr);
        EXPECT_FALSE(item(129, 5)->IsEnabled());
        EXPECT_FALSE(item(129, 7)->IsEnabled());
        EXPECT_TRUE(item(129, 6)->IsEnabled());
        ASSERT_NE(item(132, 31), nullptr);
        ASSERT_NE(gPrefsManager->generalGroup, nullptr);
        EXPECT_EQ(item(132, 31)->IsChecked(), gPrefsManager->generalGroup->axisDisplayed != 0);
        ASSERT_NE(gQuickBar, nullptr);
        EXPECT_TRUE(gQuickBar->IsVisible());
        // Kept for whoever looks at a test run.
        const QString folder = QStringLiteral(MORVELTA_ARTIFACTS);
        QDir().mkpath(folder);
        EXPECT_TRUE(FrameWindow()->grab().save(folder + QStringLiteral("/StartedProgram.png")));
    }});
    EXPECT_EQ(ranSteps, 1u);
    EXPECT_FALSE(SYS_FrameExists());
    EXPECT_EQ(gAppState, nullptr);
    EXPECT_EQ(gMainMenuBar, nullptr);
    EXPECT_EQ(gWindowCount, 0);
}

// The frame's menu action with the command identifier, searched through every drop-down.
QAction* FindMenuAction(QMenu* menu, int identifier) {
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (QAction* found = FindMenuAction(action->menu(), identifier))
                return found;
        } else if (action->data().toInt() == identifier) {
            return action;
        }
    }
    return nullptr;
}

// File > Exit chosen while the Select tool waits for input: the tool returns first, and the main loop's
// next turn runs the quit, which closes the unchanged drawing without a question.
// The main tool bar stands at the left below the prompt bar with the Select tool current; a double click
// on the Select cell selects everything the filter allows before the Select tool runs again.
TEST_F(StartUpTest, TheToolBarShowsTheSelectToolCurrent) {
    Run({[] {
             PopupPalette* bar = nullptr;
             ASSERT_TRUE(FindPopupPalette(100, &bar));
             int16_t cell = -1, value = -1;
             bar->GetCurrentTool(&cell, &value);
             EXPECT_EQ(cell, 1);
             EXPECT_EQ(value, 0);
             QWidget* window = WindowInSlot(bar->windowNumber);
             ASSERT_NE(window, nullptr);
             EXPECT_TRUE(window->isVisible());
             EXPECT_EQ(gAppState->toolBarWindow, bar->windowNumber);
             // The cell under a pixel of each column, and the display-mode block below the tool rows.
             const PaletteCellRect& select = bar->cellRects[1];
             EXPECT_EQ(bar->HitTestCell(select.left + 3, select.top + 3), 1);
             const PaletteCellRect& deep = bar->cellRects[2];
             EXPECT_EQ(deep.top, select.top);
             EXPECT_GT(deep.left, select.right);
             EXPECT_EQ(bar->HitTestCell(bar->cellRects[36].left + 2, bar->cellRects[36].top + 2), 36);
             EXPECT_EQ(bar->cellRects[33].right - bar->cellRects[33].left, 24);
             // The display-mode buttons show the current display mode.
             ASSERT_NE(gRenderOptions, nullptr);
             const int mode = gRenderOptions->StaticMode;
             EXPECT_EQ(bar->cellRects[36].state, mode >= 2 && mode < 7 ? 1 : 0) << mode;
             EXPECT_EQ(bar->cellRects[33].state, mode == 1 || mode == 12 ? 1 : 0) << mode;

             // A display-mode cell is a radio button of its group: it turns on alone, posts nothing and
             // leaves
             // the running tool alone; the perspective cell toggles.
             const PaletteCellRect& hiddenCell = bar->cellRects[34];
             EXPECT_EQ(HandlePaletteClick(bar->windowNumber, hiddenCell.left + 2, hiddenCell.top + 2), 1);
             for (int c = 33; c <= 36; ++c)
                 EXPECT_EQ(bar->cellRects[c].state, c == 34 ? 1 : 0) << c;
             const int16_t perspective = bar->cellRects[37].state;
             HandlePaletteClick(bar->windowNumber, bar->cellRects[37].left + 2, bar->cellRects[37].top + 2);
             EXPECT_NE(bar->cellRects[37].state, perspective);
             EXPECT_EQ(gCommandState, 0);
             EXPECT_EQ(gAppState->pendingItem, 1);
             bar->GetCurrentTool(&cell, nullptr);
             EXPECT_EQ(cell, 1);

             // Two entities, then a double click on the Select cell: the main loop's next turn selects both.
             for (int i = 0; i < 2; ++i) {
                 auto* entity = new DrawingEntity;
                 entity->attributes.kind = 27;
                 gDrawing->AddEntity(entity);
             }
             QWidget* client = window;
             if (auto* floating = dynamic_cast<SmallCaptionWindow*>(window))
                 client = floating->Client();
             // The first click takes the Select cell again (as the point-input loop hands it to the
             // palette), the second one, soon after at the same place, makes it a double click.
             // The clicks are 100 ms apart by the time of the input.
             const QPoint at(select.left + 5, select.top + 5);
             auto send = [client, at](QEvent::Type type, unsigned long time) {
                 const Qt::MouseButtons held =
                     type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
                 QMouseEvent event(type, QPointF(at), QPointF(client->mapToGlobal(at)), Qt::LeftButton, held,
                                   {});
                 event.setTimestamp(time);
                 QCoreApplication::sendEvent(client, &event);
             };
             send(QEvent::MouseButtonPress, 1ul << 30);
             EXPECT_EQ(HandlePaletteClick(bar->windowNumber, at.x(), at.y()), 1);
             send(QEvent::MouseButtonRelease, (1ul << 30) + 30);
             EXPECT_EQ(gCommandState, 1);
             send(QEvent::MouseButtonPress, (1ul << 30) + 100);
             send(QEvent::MouseButtonRelease, (1ul << 30) + 130);
             // The double click waits behind the first press until the main loop reads it.
         },
         [] {
             EXPECT_EQ(gSelection->recordCount, 2);
             PopupPalette* bar = nullptr;
             ASSERT_TRUE(FindPopupPalette(100, &bar));
             EXPECT_EQ(bar->currentValue, 0);
             const QString folder = QStringLiteral(MORVELTA_ARTIFACTS);
             QDir().mkpath(folder);
             QScreen* screen = QGuiApplication::primaryScreen();
             ASSERT_NE(screen, nullptr);
             EXPECT_TRUE(screen->grabWindow(0).save(folder + QStringLiteral("/StartedProgramScreen.png")));
         }});
    EXPECT_EQ(ranSteps, 2u);
}

TEST_F(StartUpTest, FileExitEndsTheRunningToolAndThenTheProgram) {
    Run({[] {
        EXPECT_EQ(gAppState->pendingGroup, 100);
        EXPECT_EQ(gAppState->pendingItem, 1);
        QAction* exit = nullptr;
        for (QAction* top : FrameWindow()->menuBar()->actions())
            if (top->menu() && !exit)
                exit = FindMenuAction(top->menu(), 129 * 256 + 25);
        ASSERT_NE(exit, nullptr);
        exit->trigger();
    }});
    EXPECT_EQ(ranSteps, 1u);
    EXPECT_FALSE(SYS_FrameExists());
    EXPECT_EQ(gAppState, nullptr);
    EXPECT_EQ(gWindowCount, 0);
}

// A recent file that a window shows is activated instead of opened twice; one that is gone from the disk
// is offered for removal from the list.
TEST_F(StartUpTest, RecentFilesActivateTheirWindowOrOfferRemoval) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + "/recent.mvu";
    Run({[&] {
        SYS_ScriptFileDialogAnswer(path.toStdU16String().c_str(), 1);
        ASSERT_TRUE(SaveDrawingCommand(1, kSaveAsMode));
        FilePrefs* files = gPrefsManager->fileGroup;
        ASSERT_NE(files, nullptr);
        DrawingFileName recent;
        ASSERT_TRUE(files->GetRecentFile(0, recent));
        ASSERT_TRUE(recent.name.EqualsWide(u"recent.mvu"));
        EXPECT_EQ(MenuCommand(129, 27), 1);
        EXPECT_EQ(CountDrawingRecords(), 1);

        const int listed = files->CountRecentFiles();
        ASSERT_TRUE(QFile::remove(path));
        SYS_ScriptBoxAnswer(SysButtonYes);
        MenuCommand(129, 27);
        EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(812).GetString());
        EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNo);
        EXPECT_EQ(files->CountRecentFiles(), listed - 1);
        EXPECT_EQ(CountDrawingRecords(), 1);
    }});
    EXPECT_EQ(ranSteps, 1u);
}

TEST_F(StartUpTest, QuitWithUnsavedChangesAsksAndCancelKeepsTheProgramRunning) {
    Run({[] {
             SetDocumentModified(1);
             gAppState->modified = 1;
             SYS_ScriptBoxAnswer(SysButtonCancel);
             FrameWindow()->close();
         },
         [] {
             // The save question was asked, and the quit withdrawn: the drawing and the frame stay.
             EXPECT_EQ(SYS_LastScriptedBox().buttons, SysButtonsYesNoCancel);
             EXPECT_TRUE(SYS_FrameExists());
             EXPECT_EQ(CountDrawingRecords(), 1);
             EXPECT_EQ(gQuitRequested, 0);
             EXPECT_EQ(gAppState->windowRequest, 0);
             SYS_ScriptBoxAnswer(SysButtonNo);
         }});
    EXPECT_EQ(ranSteps, 2u);
    EXPECT_FALSE(SYS_FrameExists());
}

TEST_F(StartUpTest, DroppedFilesOpenInOneNewDrawingEachInTheirOwnOrIntoTheDrawingUnderThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString a = folder.path() + "/a.mvu";
    const QString b = folder.path() + "/b.mvu";
    Run({[&] {
             // Two drawings of one entity each, saved from the first window.
             auto* entity = new DrawingEntity;
             entity->attributes.kind = 27;
             entity->attributes.subtype = 3;
             entity->SetName(String(u"Dropped"));
             gDrawing->AddEntity(entity);
             for (const QString& path : {a, b}) {
                 SYS_ScriptFileDialogAnswer(path.toStdU16String().c_str(), 1);
                 ASSERT_TRUE(SaveDrawingCommand(1, kSaveAsMode));
             }
             // With Shift, both go into one new drawing, which keeps its own untitled name.
             DropFiles(MdiClientWindow(), {a, b}, true);
             EXPECT_EQ(CountDrawingRecords(), 2);
             EXPECT_EQ(CountEntities(), 2);
             WindowRecord* current = nullptr;
             ASSERT_TRUE(FindCurrentWindowRecord(&current));
             EXPECT_EQ(current->file.untitled, 1);
         },
         [&] {
             // Without Shift, each opens as a drawing of its own.
             DropFiles(MdiClientWindow(), {a, b}, false);
             EXPECT_EQ(CountDrawingRecords(), 4);
             EXPECT_EQ(CountEntities(), 1);
         },
         [&] {
             // Onto a drawing window, the file goes into that window's drawing.
             QWidget* drawing = WindowInSlot(gAppState->currentWindow);
             ASSERT_NE(drawing, nullptr);
             DropFiles(drawing, {a}, false);
             EXPECT_EQ(CountDrawingRecords(), 4);
             EXPECT_EQ(CountEntities(), 2);
             // Anything but files is refused.
             QMimeData text;
             text.setText("not a file");
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(drawing, &enter);
             EXPECT_FALSE(enter.isAccepted());
             for (int i = 0; i < 8; ++i)
                 SYS_ScriptBoxAnswer(SysButtonNo);
         }});
    EXPECT_EQ(ranSteps, 3u);
}

// A file that cannot be opened, named on the command line, chosen with Open or from the recent files,
// or dropped, leaves the windows and drawings as they were: no window stays behind, no drawing is marked
// modified, and the program closes without a question (a box without a scripted answer would stop it).
TEST_F(StartUpTest, FailedOpensLeaveTheWindowsAndDrawingsAsTheyWere) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notes = folder.path() + "/notes.mvu";
    const QString half = folder.path() + "/half.mvu";
    {
        QFile text(notes);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Shopping list\r\nmilk\r\n");
    }
    // Each refusal is one box; the answer for the next one is queued, none after the last.
    auto refused = [](bool another) {
        EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(3765).GetString());
        if (another)
            SYS_ScriptBoxAnswer(SysButtonOk);
    };
    auto asTheyWere = [](int window) {
        EXPECT_EQ(CountDrawingRecords(), 1);
        EXPECT_EQ(gAppState->currentWindow, window);
        WindowRecord* record = nullptr;
        ASSERT_TRUE(FindCurrentWindowRecord(&record));
        EXPECT_EQ(record->modified, 0);
        EXPECT_EQ(gAppState->modified, 0);
        EXPECT_TRUE(record->file.name.EqualsWide(u"Untitled 1"));
        EXPECT_EQ(CountEntities(), 4);
    };
    const std::u16string line = u"\"Morvelta\" \"" + notes.toStdU16String() + u"\"";
    SYS_CollectCommandLineFiles(line.c_str());
    SYS_ScriptBoxAnswer(SysButtonOk);
    int window = -1;
    Run({[&] {
             refused(true);
             // The command line's file went nowhere: the first window is the untitled one, unchanged.
             window = gAppState->currentWindow;
             EXPECT_EQ(CountDrawingRecords(), 1);
             EXPECT_EQ(gAppState->modified, 0);
             // A drawing of four entities, and that drawing cut in half.
             for (const char16_t* name : {u"One", u"Two", u"Three", u"Four"}) {
                 auto* entity = new DrawingEntity;
                 entity->attributes.kind = 27;
                 entity->attributes.subtype = 3;
                 entity->SetName(String(name));
                 gDrawing->AddEntity(entity);
             }
             DrawingFileName whole = DrawingFileName::FromPath(half.toStdU16String().c_str());
             ASSERT_TRUE(SaveFileByType(whole, 1, kExportAllMode));
             QFile cut(half);
             ASSERT_TRUE(cut.resize(cut.size() / 2));

             // Open, over a drawing with entities: the window opened for the file goes again.
             SYS_ScriptFileDialogAnswer(half.toStdU16String().c_str(), 1);
             OpenFileCommand(kOpenNewWindow);
             refused(true);
             asTheyWere(window);
             // The recent files.
             gPrefsManager->fileGroup->AddRecentFile(
                 DrawingFileName::FromPath(notes.toStdU16String().c_str()));
             MenuCommand(129, 27);
             refused(true);
             asTheyWere(window);
             // Dropped, each into a window of its own, and both into one new window.
             DropFiles(MdiClientWindow(), {half}, false);
             refused(true);
             asTheyWere(window);
             SYS_ScriptBoxAnswer(SysButtonOk); // two files, two refusals
             DropFiles(MdiClientWindow(), {notes, half}, true);
             refused(false);
             asTheyWere(window);
         },
         [&] { asTheyWere(window); }});
    EXPECT_EQ(ranSteps, 2u);
    EXPECT_FALSE(SYS_FrameExists());
}

TEST_F(StartUpTest, AMissingStringsFileStopsBeforeTheFrameExists) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SYS_OverrideBaseFolder(0, (empty.path() + "/").toStdU16String().c_str());
    SYS_ScriptBoxAnswer(SysButtonOk);
    RunApplication();
    EXPECT_FALSE(SYS_FrameExists());
    EXPECT_EQ(SYS_LastScriptedBox().text, String(u"Unable to load 'strings' file"));
    EXPECT_EQ(SYS_LastScriptedBox().caption, String(u"Installation problem!"));
    EXPECT_EQ(gAppState, nullptr);
}

// An installation with "StartUp.dat" and twenty drawings named on the command line: the start-up
// drawing fills the first window as an unnamed drawing without changes and stays off the recent-files
// list, and the twenty open after it in the order of the command line.
TEST_F(StartUpTest, StartUpDrawingAndTwentyCommandLineDrawingsOpenInOrder) {
    namespace fs = std::filesystem;
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const fs::path install = fs::path(temp.path().toStdString()) / "install";
    const fs::path drawings = fs::path(temp.path().toStdString()) / "drawings";
    fs::copy(MORVELTA_RESOURCES, install, fs::copy_options::recursive);
    fs::create_directories(drawings);
    auto name = [](int i) { return QStringLiteral("Drawing%1.mvu").arg(i, 2, 10, QLatin1Char('0')); };

    // The first run writes the files: a drawing of one entity, under each name.
    Run({[&] {
        auto* entity = new DrawingEntity;
        entity->attributes.kind = 27;
        gDrawing->AddEntity(entity);
        for (int i = 0; i <= 20; ++i) {
            const QString path = i == 0 ? QString::fromStdString((install / "StartUp.dat").string())
                                        : QString::fromStdString(drawings.string()) + "/" + name(i);
            DrawingFileName file = DrawingFileName::FromPath(path.toStdU16String().c_str());
            ASSERT_TRUE(SaveFileByType(file, 1, kExportAllMode)) << path.toStdString();
        }
        SetDocumentModified(0);
        gAppState->modified = 0;
    }});
    ASSERT_EQ(ranSteps, 1u);

    SYS_OverrideBaseFolder(0, (QString::fromStdString(install.string()) + "/").toStdU16String().c_str());
    std::u16string line = u"\"Morvelta\"";
    for (int i = 1; i <= 20; ++i)
        line += u" \"" + (QString::fromStdString(drawings.string()) + "/" + name(i)).toStdU16String() + u"\"";
    SYS_CollectCommandLineFiles(line.c_str());
    ASSERT_EQ(gCommandLineFileCount, 20);

    Run({[&] {
        EXPECT_EQ(gCommandLineFileCount, 0);
        std::vector<WindowRecord*> records;
        for (int slot = 0; slot < gWindowCount; ++slot)
            if (gWindows[slot] && gWindows[slot]->kind == kDrawingWindowKind)
                records.push_back(gWindows[slot]);
        ASSERT_EQ(records.size(), 21u);
        EXPECT_TRUE(records[0]->file.name.IsEmpty());
        EXPECT_EQ(records[0]->modified, 0);
        ASSERT_NE(records[0]->drawing, nullptr);
        EXPECT_NE(records[0]->drawing->head, nullptr);
        for (int i = 1; i <= 20; ++i)
            EXPECT_TRUE(records[i]->file.name.EqualsWide(name(i).toStdU16String().c_str())) << i;
        FilePrefs* files = gPrefsManager->fileGroup;
        ASSERT_NE(files, nullptr);
        for (int i = 0; i < files->CountRecentFiles(); ++i) {
            DrawingFileName recent;
            files->GetRecentFile(i, recent);
            EXPECT_FALSE(recent.name.EqualsWide(u"StartUp.dat"));
        }
    }});
    EXPECT_EQ(ranSteps, 1u);
}

} // namespace
