// Measure > Area with nothing selected: the corners the user clicks in the drawing window, closed by
// Enter, give the area of their polygon in the drawing's unit and the two larger ones.
#include "Foundation/MeasureCommands.h"

#include "Curves/LineEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysFolders.h"
#include "ScriptedDrawingWindow.h"
#include "UserIo/DialogBase.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>

namespace {

class AreaOfPickedPointsTest : public ScriptedDrawingWindow {
protected:
    void SetUp() override {
        ScriptedDrawingWindow::SetUp();
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        // The corners are clicked where nothing lies to snap to.
        for (LineEntity* line : {a, b, c})
            line->attributes.erased = kErasedUndoable;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
        ScriptedDrawingWindow::TearDown();
    }
    std::vector<Step> Enter() {
        return {{60, [this] {
                     for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                         QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, "\r");
                         QCoreApplication::sendEvent(drawing, &event);
                     }
                 }}};
    }
};

TEST_F(AreaOfPickedPointsTest, FourCornersOfATenInchSquare) {
    std::u16string shown;
    SYS_ScriptDialogAnswer(kIdOk, [&](SysWindow* window) {
        // The caption, the three values and their three units.
        for (DialogBase* dialog : gDialogs) {
            if (!dialog || dialog->Window() != window)
                continue;
            for (int32_t id = 101; id <= 107; ++id) {
                String text;
                dialog->GetControlText(id, text);
                shown += (id == 101 ? u"" : u"|") +
                         std::u16string(text.Text(), static_cast<size_t>(text.Length()));
            }
        }
    });
    // Ten pixels a unit: a square of 10 by 10 inches in the window's upper part.
    // Clicks apart in time, so that none of them reads as a double click.
    const std::vector<Step> pause{{700, [] {}}};
    Script(Join({Click(50, 5), pause, Click(150, 5), pause, Click(150, 105), pause, Click(50, 105), pause,
                 Enter(), Bail()}));
    RunMeasureCommand(7);
    EndScript();
    const std::u16string label = u"" + std::u16string(StringRef(1622).GetString().Text());
    EXPECT_EQ(shown, label + u"|100|0.694|0.077|in2|ft2|yd2") << std::string(shown.begin(), shown.end());
}

} // namespace
