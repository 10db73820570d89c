// The Edit commands that ask for input in the drawing window: Copy as picture takes the window's
// pixels under a dragged rectangle to the system clipboard, and Paste at a picked point centres the
// pasted copies' box on the point.
#include "Model/EditCommands.h"

#include "Curves/LineEntity.h"
#include "Platform/QtDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "ScriptedDrawingWindow.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

class EditCommandsInputTest : public ScriptedDrawingWindow {
protected:
    void SetUp() override {
        ScriptedDrawingWindow::SetUp();
        gUndoList = &undo;
    }
    void TearDown() override {
        state.editList->Clear(true);
        undo.ClearAll();
        gUndoList = nullptr;
        ScriptedDrawingWindow::TearDown();
    }
    UndoList undo;
};

TEST_F(EditCommandsInputTest, CopyAsPictureTakesThePixelsUnderTheRectangle) {
    selection.SelectEntity(a, false, 1, false);
    CopySelection(1);
    ASSERT_NE(state.editList->head, nullptr);
    QGuiApplication::clipboard()->clear();
    // A mark of the window's own, so that the picture has something to show.
    SysDC* dc = SYS_GetWindowContext(record.windowNumber);
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(dc->image, nullptr);
    QPainter(dc->image).fillRect(QRect(40, 50, 10, 10), QColor(0, 200, 0));
    const QImage window = dc->image->convertToFormat(QImage::Format_RGB32);

    Script(Join({Fence(30, 40, 110, 90), Bail()}));
    EXPECT_EQ(CopySelection(2), 1);
    EndScript();

    const QImage picture = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(80, 50));
    EXPECT_EQ(picture, window.copy(QRect(30, 40, 80, 50)));
    EXPECT_EQ(picture.pixel(15, 15), qRgb(0, 200, 0));
    EXPECT_EQ(state.editList->head, nullptr) << "the clipboard list is emptied";
}

TEST_F(EditCommandsInputTest, PasteAtAPickedPointCentresTheCopiesOnIt) {
    selection.SelectEntity(a, false, 1, false);
    selection.SelectEntity(b, false, 1, true);
    ASSERT_EQ(CopySelection(1), 1);
    const int32_t groups = undo.CountGroups();

    Script(Join({Click(150, 40), Bail()}));
    EXPECT_EQ(PasteClipboard(2), 1);
    EndScript();

    // The copies of A and B: their box (columns 20 to 80, rows 30 to 60) centred on the click, to
    // within the pixel it was made on.
    EntityListNode* first = list.head->next->next->next;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->next, nullptr);
    const Vec3 move = World(150, 40) - World(50, 45);
    for (auto [copy, source] :
         {std::pair<DrawingEntity*, LineEntity*>{first->entity, a}, {first->next->entity, b}}) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(copy->points[i].x, source->points[i].x + move.x, 0.11);
            EXPECT_NEAR(copy->points[i].y, source->points[i].y + move.y, 0.11);
        }
        EXPECT_EQ(copy->attributes.selected, 1);
    }
    EXPECT_EQ(undo.CountGroups(), groups + 1);
}

TEST_F(EditCommandsInputTest, PasteAtAPointThatIsNotGivenPastesNothing) {
    selection.SelectEntity(a, false, 1, false);
    ASSERT_EQ(CopySelection(1), 1);
    const int32_t groups = undo.CountGroups();
    Script(Bail());
    EXPECT_EQ(PasteClipboard(2), 0);
    EndScript();
    EXPECT_EQ(list.head->next->next->next, nullptr);
    EXPECT_EQ(undo.CountGroups(), groups);
}

} // namespace
