// The drawing window the solid commands are driven in under the X server: a frame, one drawing window,
// the kernel and the prompt bar, and a script of mouse and key events played while a command waits.
#pragma once

#include "AcisGEI/AcisGei.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Files/DrawingFileName.h"
#include "Files/OpenSave.h"
#include "Files/SystemFolders.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SnapManager.h"
#include "Platform/QtControls.h"
#include "Platform/QtDraw.h"
#include "Platform/QtGL.h"
#include "Platform/QtWindowTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/SysGL.h"
#include "Platform/SysWindowNumbers.h"
#include "Platform/WindowRecord.h"
#include "Shell/Application.h"
#include "Shell/CommandState.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "Solids/ConeCommand.h"
#include "Solids/PrimitiveCommands.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SlabCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidTools.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include "../SolidFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// A frame with one drawing window of 200 x 150 pixels, seen from above at 10 pixels per inch with the
// world origin at its centre; a drawing with its undo list, the kernel, the prompt bar and inch units.
class CommandWindowTest : public ::testing::Test {
protected:
    // Globals are pointed at the fixture's own members, so nothing reached through them outlives
    // the test and TearDown sets those pointers back to null. The order matters: the folder
    // overrides and the string table come first, the frame before the drawing window, and the view
    // before anything that reads it.
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES "/").c_str());
        ASSERT_TRUE(LoadStringTable());
        root = fs::temp_directory_path() / ("primitivecommand-" + std::to_string(::getpid()));
        // The process number keeps test processes running side by side apart; a folder left by an
        // earlier process with the same number is cleared first.
        fs::remove_all(root);
        fs::create_directories(root);
        const std::string user = root.string() + "/";
        SYS_OverrideBaseFolder(1, std::u16string(user.begin(), user.end()).c_str());
        gAppState = &state;
        gPrefsManager = &prefs;
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        record.kind = kDrawingWindowKind;
        record.left = 0;
        record.top = 0;
        record.right = 200;
        record.bottom = 150;
        ASSERT_TRUE(SYS_CreateWindow(&record));
        // The window number is read back from the record after SYS_CreateWindow, so this lookup
        // can't move above that call.
        drawing = WindowInSlot(record.windowNumber);
        drawing->show();
        state.currentWindow = static_cast<int16_t>(record.windowNumber);
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 200, 150);
        // 20 x 15 inches over 200 x 150 pixels gives the 10 pixels per inch that World() has built
        // in: pixel (150, 25) is -10 + 15 = 5 and 7.5 - 2.5 = 5, the point (5, 5, 0). Change the
        // rectangle, this window and World() together.
        view.SetViewWindow(Vec3{-10, -7.5, 0}, Vec3{10, 7.5, 0});
        gCurrentView = gWindowView = &view;
        gDrawing = &list;
        gUndoList = &undo;
        // With grid snapping off and no angles to align to, a scripted click yields the point
        // under its pixel, so tests can compare results with World().
        snaps.SetModeFlag(SnapGridPoint, false, false);
        snaps.alignAngleCount = snaps.creationAngleCount = 0;
        gSnapManager = &snaps;
        ASSERT_EQ(AcisStartModeller(), 1);
        gQuickBar = new QuickBar();
        gCommandState = 0;
        gConeDefaults = ConeDefaults();
        gEditedCone = nullptr;
        // Two scripted clicks press only about 120 ms apart, which the usual interval would count
        // as a double click. The setting belongs to the whole application, so the old value is
        // kept for TearDown.
        savedDoubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        Drain();
    }
    // Takes things down roughly in reverse of SetUp. GoogleTest also calls this when an ASSERT in
    // SetUp has failed, so it can meet a fixture that is only partly built.
    void TearDown() override {
        Drain();
        if (shaded) {
            // Closing the 3D library takes the drawing widget, so it has to come before the window
            // is destroyed below.
            SYS_3DLibClose(drawing);
            g3DDrawingSuspended = 1;
            gRenderOptions = nullptr;
        }
        gLayers = nullptr;
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(savedDoubleClick);
        delete gQuickBar;
        gQuickBar = nullptr;
        // The undo list and the drawing are emptied while the modeller still runs, because solids
        // released here can have kernel bodies.
        undo.ClearAll();
        list.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        gSnapManager = nullptr;
        gCurrentView = gWindowView = nullptr;
        gDrawing = nullptr;
        gUndoList = nullptr;
        SYS_DestroyWindowNumber(record.windowNumber);
        // Windows the commands left open. The loop deletes the records it finds, so the fixture's
        // own record, a member, has its window destroyed before it. Slot 0 is read afresh each
        // round, and the guard bounds the rounds by the table's size.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* palette = gWindows[0];
            RemoveWindowRecord(palette->windowNumber);
            delete palette;
        }
        DestroyPopupPalettes();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        gPrefsManager = nullptr;
        gAppState = nullptr;
        gCommandState = 0;
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        SYS_OverrideBaseFolder(1, nullptr);
        fs::remove_all(root);
    }
    // Handles waiting events until the application state reports that none came, for at most 50
    // rounds, so a window that keeps posting events can't hold up the test.
    static void Drain() {
        for (int i = 0; i < 50; ++i) {
            SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
            if (gAppState && gAppState->noEvent)
                break;
        }
    }

    // The sub-tool the command starts in, as "prompt.ini" remembers it.
    void RememberSubTool(int mode, const char* command = "coneuio") {
        String path;
        ASSERT_NE(GetFolderFilePath(3, u"prompt.ini", &path), nullptr);
        std::string narrow;
        // Keeps only the low byte of each character, which is right for ASCII paths only.
        for (int i = 0; i < path.Length(); ++i)
            narrow += static_cast<char>(path[i]);
        fs::create_directories(fs::path(narrow).parent_path());
        // Binary mode keeps the written line ends as they are. The file is replaced whole, so a
        // second call drops the section of the first; the stream closes at the end of the
        // statement, before a command can read it.
        std::ofstream(narrow, std::ios::binary) << "[SubToolBar]\r\nSubToolBarDisplayed=1\r\n[" << command
                                                << "]\r\nCurSubTool=" << mode << "\r\n";
    }

    // Steps played one after another while the command waits; each waits its delay (ms) first. A gate
    // holds the next step back until the command has got as far as its condition.
    void Script(std::vector<std::pair<int, std::function<void()>>> steps) {
        // Replacing the owner cancels a timer still pending from an earlier script, since the
        // timers are bound to it. Call this before starting the command, whose event loop then
        // fires the timers, and not from inside a step, whose own function would be destroyed
        // while running.
        scriptOwner = std::make_unique<QObject>();
        script = std::move(steps);
        next = 0;
        PlayNext();
    }
    void PlayNext() {
        if (next >= script.size())
            return;
        QTimer::singleShot(script[next].first, scriptOwner.get(), [this] {
            // A closed gate makes the same step wait its delay again. The 300th failed check lets
            // it through anyway: with a delay of 50 ms that is after about 15 seconds, so a
            // condition that never comes true can't hang the test.
            if (gate && !gate() && ++gateWaits < 300) {
                PlayNext();
                return;
            }
            // Cleared before the step runs, because the step may be an Until that sets the next
            // gate.
            gate = nullptr;
            gateWaits = 0;
            script[next++].second();
            PlayNext();
        });
    }
    std::function<void()> Mouse(QEvent::Type type, int x, int y) {
        // The button state is looked up when the step plays, not when the script is written, so a
        // move between a press and a release becomes a drag.
        return [this, type, x, y] {
            QPointF at(x, y);
            // Qt's held buttons include the one just pressed but no longer the one just released.
            Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            if (type == QEvent::MouseMove && !pressed)
                held = Qt::NoButton;
            if (type == QEvent::MouseButtonPress)
                pressed = true;
            if (type == QEvent::MouseButtonRelease)
                pressed = false;
            QMouseEvent event(type, at, drawing->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(drawing, &event);
        };
    }
    // A move onto the pixel, then a click there.
    void Click(std::vector<std::pair<int, std::function<void()>>>& steps, int x, int y) {
        // Starting three pixels to the left makes the second move a real change of position, even
        // if the pointer was already on the target.
        steps.push_back({30, Mouse(QEvent::MouseMove, x - 3, y)});
        steps.push_back({30, Mouse(QEvent::MouseMove, x, y)});
        steps.push_back({30, Mouse(QEvent::MouseButtonPress, x, y)});
        steps.push_back({30, Mouse(QEvent::MouseButtonRelease, x, y)});
    }
    // A key pressed and released in the drawing window.
    std::function<void()> Key(int key, const char* text) {
        // Only the pointer to the text is captured, so it must still be valid when the step plays;
        // string literals are.
        return [this, key, text] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(drawing, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(drawing, &release);
        };
    }
    std::function<void()> Escape() { return Key(Qt::Key_Escape, "\x1b"); }
    std::function<void()> Enter() { return Key(Qt::Key_Return, "\r"); }
    std::function<void()> Until(std::function<bool()> condition) {
        // The step only sets the gate. The condition is first tested when the delay of the
        // following step has run out, so an Until at the end of a script holds nothing back.
        return [this, condition] { gate = condition; };
    }
    // Ends the command once the drawing holds n entities (or after a while, so that a fault fails).
    void EndAfter(std::vector<std::pair<int, std::function<void()>>>& steps, int n) {
        steps.push_back({0, Until([this, n] { return Count() >= n; })});
        steps.push_back({50, Escape()});
    }

    // Erased entities stay in the list with a mark, so they are skipped here.
    int Count() const {
        int n = 0;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity && !node->entity->IsErased())
                ++n;
        return n;
    }
    // Looks at the list's tail alone: null if the list is empty or the newest entry is no solid,
    // even when an earlier one is. Unlike Count, it does not skip erased entities.
    SolidEntity* Last() const {
        return list.tail && list.tail->entity && list.tail->entity->Kind() == 4
                   ? static_cast<SolidEntity*>(list.tail->entity)
                   : nullptr;
    }
    // The world point under a pixel of the window.
    static Vec3 World(int x, int y) { return Vec3{-10 + x / 10.0, 7.5 - y / 10.0, 0}; }

    fs::path root;
    AppState state;
    PreferencesManager prefs;
    WindowRecord record;
    QWidget* drawing = nullptr;
    ViewRecord view;
    EntityList list;
    UndoList undo;
    SnapManager snaps;
    std::vector<std::pair<int, std::function<void()>>> script;
    size_t next = 0;
    std::function<bool()> gate;
    int gateWaits = 0;
    bool pressed = false;
    // The initial value is what TearDown restores if SetUp stops before reading the real one.
    int savedDoubleClick = 400;
    // Set by a test that opens the 3D library on the window, so that TearDown closes it.
    bool shaded = false;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    LayerTree layers{true};
    // Declared last and so destroyed first: a pending timer is cancelled before the script and
    // gate it would use are gone.
    std::unique_ptr<QObject> scriptOwner = std::make_unique<QObject>();
};
