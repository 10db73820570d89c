// Escape pressed in a program window while the scan-line renderer paints: the picture stops, and the rows
// already painted stay.
#include "Views/ScanlineRenderer.h"

#include "Platform/QtFrame.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "UserIo/DialogBase.h"

#include "../RenderTestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QWidget>

namespace {

using namespace RenderTest;

// Renders a box by scan lines twice, first undisturbed and then with an Escape already waiting,
// and compares how many rows were painted. SetUp needs a real frame and a child widget, because
// the key has to travel from Qt through the program's own events to reach the renderer. The event
// queue is drained before rendering and again around the teardown, so that only the key sent by
// the test can stop a picture.
class ScanlineEscape : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        child = new QWidget(MdiClientWindow());
        child->setObjectName("VEK-TRAX Child");
        child->show();
        Drain();
        gCommandState = 0;
        Look(Vec3{0, 0, 50}, 160, 120);
        drawing.AddEntity(Box(Vec3{-4, -3, -1}, Vec3{4, 3, 1}, RgbColor{60, 110, 200}));
    }
    void TearDown() override {
        Drain();
        // The child goes before the frame: its Qt parent would delete it along with the frame and
        // leave this pointer dangling.
        delete child;
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        Drain();
        RenderFixture::TearDown();
    }
    static void Drain() {
        // The limit of 50 keeps a steady stream of events from holding the test; normally noEvent
        // ends the loop sooner.
        for (int i = 0; i < 50; ++i) {
            SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 2);
            if (gAppState && gAppState->noEvent)
                break;
        }
    }
    void PressEscape() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        // sendEvent delivers at once, so the press and the release have both been handled before
        // rendering starts.
        QCoreApplication::sendEvent(child, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        QCoreApplication::sendEvent(child, &release);
    }
    int PaintedRows() const {
        int rows = 0;
        for (int y = 0; y < height; ++y) {
            bool painted = false;
            // The first pixel that is not white settles the row.
            for (int x = 0; x < width && !painted; ++x)
                painted = Pixel(x, y) != kWhite;
            rows += painted;
        }
        return rows;
    }

    QWidget* child = nullptr;
};

TEST_F(ScanlineEscape, EscapeStopsThePictureWithTheRowsPaintedSoFar) {
    RenderScanlines(5);
    const int whole = PaintedRows();
    // Undisturbed, the picture runs far past three rows, so the short count below can only come
    // from the key.
    ASSERT_GT(whole, 40) << "command state " << int(gCommandState);

    // Clears the first picture, whose rows would otherwise be counted with those of the second.
    SYS_FillRect(1, 0, 0, width, height, 0);
    PressEscape();
    RenderScanlines(5);
    // Escape is looked for on every fourth row: the three rows before it are painted.
    EXPECT_EQ(PaintedRows(), 3);
    EXPECT_EQ(gCommandState, 0) << "Escape ends the picture, not the command";
}

} // namespace
