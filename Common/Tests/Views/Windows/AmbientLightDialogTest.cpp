// The Ambient Light Settings dialog on real controls: what it shows on opening, edits and sliders that
// follow each other without echoing back, and OK and Cancel.
#include "Views/AmbientLightDialog.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityList.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/SliderControl.h"
#include "UserIo/UndoList.h"
#include "Views/LightEntity.h"
#include "Views/LightTools.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// RunModal does not hand out its dialog, so a callback finds it by searching the global list of
// dialogs for an open one of this type. The result is null when there is none.
AmbientLightDialog* OpenDialog() {
    for (DialogBase* dialog : gDialogs)
        if (auto* ambient = dynamic_cast<AmbientLightDialog*>(dialog); ambient && ambient->IsOpen())
            return ambient;
    return nullptr;
}

class AmbientLightDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        // The previous table is kept and put back in TearDown, so the replacement does not outlast
        // the test.
        savedTable = gStringTable;
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(SYS_InitDialogClasses());
    }
    void TearDown() override {
        delete gStringTable;
        gStringTable = savedTable;
    }
    // Runs the dialog on the values; `act` sees it open, then `button` is clicked.
    int16_t Run(std::function<void(AmbientLightDialog&)> act, int32_t button) {
        bool seen = false;
        // RunModal blocks until the dialog closes, so the work is queued beforehand and runs
        // inside the dialog's own event loop. Capturing by reference is valid because these locals
        // live until RunModal has returned.
        QTimer::singleShot(0, qApp, [&] {
            AmbientLightDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            // A failed ASSERT inside the callback leaves just the callback. The flag lets the
            // outer function notice that the callback did not run or found no dialog.
            seen = true;
            act(*dialog);
            QTest::mouseClick(WidgetOf(dialog->FindControl(button)->Window()), Qt::LeftButton);
        });
        // The dialog gets the addresses of the fixture's colour and intensity, so after Run the
        // tests can read there what was handed back.
        AmbientLightDialog dialog(&color, &intensity, nullptr, kDialogNoOwner);
        const int16_t result = dialog.RunModal();
        EXPECT_TRUE(seen);
        return result;
    }
    static QLineEdit* Edit(AmbientLightDialog& d, int32_t id) {
        // The cast is unchecked: the number must belong to an edit field. Here 103, 106 and 109
        // are the red, green and blue edits and 112 the intensity; the matching sliders are 104,
        // 107, 110 and 113.
        return static_cast<QLineEdit*>(WidgetOf(d.FindControl(id)->Window()));
    }
    static QSlider* Slider(AmbientLightDialog& d, int32_t id) {
        return static_cast<QSlider*>(WidgetOf(d.FindControl(id)->Window()));
    }
    RgbColor color{255, 255, 255};
    double intensity = 0.2;
    StringTable* savedTable = nullptr;
};

TEST_F(AmbientLightDialogTest, OpeningOnWhiteShowsFullComponentsAndTheIntensityAtAFifth) {
    const int16_t result = Run(
        [](AmbientLightDialog& d) {
            for (int32_t edit : {103, 106, 109})
                EXPECT_EQ(Edit(d, edit)->text(), QString("255")) << edit;
            for (int32_t slider : {104, 107, 110}) {
                uint16_t position = 0;
                static_cast<SliderControl*>(d.FindControl(slider))->GetPosition(&position);
                EXPECT_EQ(position, 255) << slider;
            }
            EXPECT_DOUBLE_EQ(Edit(d, 112)->text().toDouble(), 0.2);
            double value = 0;
            static_cast<SliderControl*>(d.FindControl(113))->GetValue(&value);
            EXPECT_NEAR(value, 0.2, 1e-9);
            const QSlider* s = Slider(d, 113);
            // Multiplying by 5 keeps the check in whole numbers, with no rounding from a division.
            // On a range of 0 to 1000, for instance, the slider would have to stand at 200.
            EXPECT_EQ((s->value() - s->minimum()) * 5, s->maximum() - s->minimum())
                << "a fifth of the travel";
        },
        kIdCancel);
    EXPECT_EQ(result, 0);
}

TEST_F(AmbientLightDialogTest, EditsMoveSlidersAndSlidersUpdateEditsWithoutEcho) {
    const int16_t result = Run(
        [](AmbientLightDialog& d) {
            QLineEdit* green = Edit(d, 106);
            // Selecting the old text makes the typed digits replace it; otherwise they would be
            // added to the 255 already there.
            green->selectAll();
            QTest::keyClicks(green, "128");
            uint16_t position = 0;
            static_cast<SliderControl*>(d.FindControl(107))->GetPosition(&position);
            EXPECT_EQ(position, 128) << "typing moves the slider";
            EXPECT_EQ(d.Components().green, 128);

            // The user drags the red slider: its edit follows, and the edit's change does not move the
            // slider back.
            QSlider* red = Slider(d, 104);
            // Marking the slider as held while its value changes imitates a drag by the user, as
            // opposed to the program setting the position.
            red->setSliderDown(true);
            red->setValue(77);
            red->setSliderDown(false);
            // Pending events are handled first, so that a late echo from the edit to the slider
            // would show in the checks below.
            QApplication::processEvents();
            EXPECT_EQ(Edit(d, 103)->text(), QString("77"));
            EXPECT_EQ(red->value(), 77);
            EXPECT_EQ(d.Components().red, 77);

            // Numbers beyond a byte are taken as its nearest end.
            QLineEdit* blue = Edit(d, 109);
            blue->selectAll();
            QTest::keyClicks(blue, "300");
            // The edit passes through 3 and 30 before it reads 300, and the component ends at 255,
            // the top of a byte, instead of wrapping to 300 - 256 = 44.
            EXPECT_EQ(d.Components().blue, 255);

            QLineEdit* level = Edit(d, 112);
            level->selectAll();
            QTest::keyClicks(level, "1.5");
        },
        kIdOk);
    EXPECT_EQ(result, 1);
    // The caller's values are checked after the dialog has closed with OK. Green was typed, red
    // came from the slider and blue was limited.
    EXPECT_EQ(color.red, 77);
    EXPECT_EQ(color.green, 128);
    EXPECT_EQ(color.blue, 255);
    EXPECT_DOUBLE_EQ(intensity, 1.5) << "an intensity above 1 is handed back as typed";
}

TEST_F(AmbientLightDialogTest, CancelLeavesTheCallersValues) {
    const int16_t result = Run(
        [](AmbientLightDialog& d) {
            QLineEdit* red = Edit(d, 103);
            red->selectAll();
            QTest::keyClicks(red, "10");
        },
        kIdCancel);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(color.red, 255);
    // An exact comparison is right here, because after Cancel the number must be the very one that
    // was there before, not one recomputed from text or a slider.
    EXPECT_EQ(intensity, 0.2);
}

// The command on the drawing: the first OK makes the one ambient light, a second run edits it (and the
// edit can be undone), Cancel changes nothing.
class AmbientLightCommandTest : public AmbientLightDialogTest {
protected:
    void SetUp() override {
        AmbientLightDialogTest::SetUp();
        gDrawing = &drawing;
        gUndoList = &undo;
    }
    void TearDown() override {
        // The undo records are cleared before the drawing, while the entities they were made for
        // still exist.
        undo.ClearAll();
        gUndoList = nullptr;
        gDrawing = nullptr;
        drawing.Clear(true);
        AmbientLightDialogTest::TearDown();
    }
    // Runs the command; the intensity typed (none: left as shown) and the button pressed.
    void RunCommand(const char* typed, int32_t button) {
        bool seen = false;
        QTimer::singleShot(0, qApp, [&] {
            AmbientLightDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            // A null text leaves the field as the dialog opened it, so the default intensity is
            // what OK accepts.
            if (typed) {
                QLineEdit* level = Edit(*dialog, 112);
                level->selectAll();
                QTest::keyClicks(level, typed);
            }
            QTest::mouseClick(WidgetOf(dialog->FindControl(button)->Window()), Qt::LeftButton);
        });
        // The command returns 1 for OK and Cancel alike, so the tests tell the two apart by the
        // light and the undo groups.
        EXPECT_EQ(AmbientLightCommand(132, 35), 1);
        EXPECT_TRUE(seen);
    }
    // Counting over the list itself would show a duplicate light, which FindAmbientLight,
    // returning a single one, could not. Erased lights are left out although they are still in the
    // list.
    int AmbientLights() const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->Kind() == kLightKind &&
                node->entity->attributes.subtype == kLightAmbient && !node->entity->IsErased())
                ++n;
        return n;
    }
    EntityList drawing;
    UndoList undo;
};

TEST_F(AmbientLightCommandTest, TheFirstOkMakesTheLightAndLaterRunsEditIt) {
    RunCommand(nullptr, kIdOk);
    // The pointer is used for the rest of the test, which works because later runs change this
    // same entity and do not replace it.
    LightEntity* ambient = FindAmbientLight();
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(AmbientLights(), 1);
    EXPECT_DOUBLE_EQ(ambient->intensity, 0.2);
    RgbColor shown;
    ambient->GetColor(shown);
    // A byte holds at most 255, so a sum of 765 is possible just when the three components are
    // full, which is white.
    EXPECT_EQ(shown.red + shown.green + shown.blue, 3 * 255);
    EXPECT_EQ(ambient->attributes.ownerState, 1) << "owned, and kept from the clean-up of owned entities";
    EXPECT_TRUE(ambient->IsKeptWhenOrphaned());
    EXPECT_EQ(undo.CountGroups(), 1);

    RunCommand("0.6", kIdOk);
    EXPECT_EQ(AmbientLights(), 1) << "a second run edits the one light";
    EXPECT_DOUBLE_EQ(ambient->intensity, 0.6);
    // Making the light and editing it are recorded as one undo group apiece, so a single undo step
    // takes back the edit and leaves the light.
    EXPECT_EQ(undo.CountGroups(), 2);

    RunCommand("0.9", kIdCancel);
    EXPECT_DOUBLE_EQ(ambient->intensity, 0.6) << "Cancel changes nothing";
    EXPECT_EQ(undo.CountGroups(), 2) << "Cancel records nothing";

    // The cancelled 0.9 left no group, so one step back goes from 0.6 to 0.2 and one step forward
    // returns to 0.6.
    undo.Undo(1, 0);
    EXPECT_DOUBLE_EQ(ambient->intensity, 0.2) << "the edit is undone";
    undo.Redo(1, 0);
    EXPECT_DOUBLE_EQ(ambient->intensity, 0.6) << "and redone";

    // An erased ambient light is not found: the next OK makes a new one.
    ambient->attributes.erased = 1;
    EXPECT_EQ(FindAmbientLight(), nullptr);
}

} // namespace
