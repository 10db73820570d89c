// The colour button in a real dialog: the swatch it paints, the chooser a click runs with the colour
// event that follows, the dialog's refusal, and the tooltip that names the colour.
#include "UserIo/ColorButton.h"
#include "Foundation/StringTable.h"
#include "Platform/QtControls.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/NamedColorTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include <vector>

namespace {

// Shows a colour button in an open dialog and checks what it paints, what it reports and what its
// tip says. A click first sends the dialog a query event, and the answer written into that event
// decides whether the chooser runs. A chosen colour then arrives as a further event, which the
// dialog stores in chosen. Tests script the chooser's reply before clicking, so nobody has to
// operate it.
class ColorDialog : public DialogBase {
public:
    ColorDialog() : DialogBase(nullptr, u"Colours", IntRect{100, 100, 400, 300}, kDialogNoOwner) {}
    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group != kGroupColorButton)
            return;
        auto& color = static_cast<ColorEvent&>(event);
        // The query is answered in place through the event object. Every other reason in this
        // group is logged as a choice, so an unexpected event would also show up in the size of
        // chosen.
        if (event.reason == kEventColorQuery)
            color.answer = allowChoosing ? 1 : 0;
        else
            chosen.push_back({id, color.color});
    }
    struct Chosen {
        int32_t id;
        RgbColor color;
    };
    bool allowChoosing = true;
    std::vector<Chosen> chosen;
};

bool Same(const RgbColor& a, const RgbColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class ColorButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new ColorDialog;
        button = new ColorButton(dialog, 702, RgbColor{10, 200, 30}, 0, IntRect{10, 10, 60, 40});
        ASSERT_TRUE(dialog->AddControl(button));
        ASSERT_EQ(dialog->RunModal(), 1);
        // Pending window events are handled before the test body starts to click or grab the
        // widget.
        QApplication::processEvents();
    }
    void TearDown() override {
        // Scripting is ended first so that no leftover answer carries over. The fixture deletes
        // only the dialog, not the button that was given to AddControl.
        SYS_EndScriptedAnswers();
        delete dialog;
        QApplication::processEvents();
    }
    QPushButton* Widget() const { return static_cast<QPushButton*>(WidgetOf(button->Window())); }
    void Click() {
        Widget()->click();
        QApplication::processEvents();
    }
    RgbColor CentrePixel() const {
        // Grabbing renders the widget at that moment, so a new colour can be read without waiting
        // for a paint event. The centre is sampled to keep clear of the border.
        const QImage image = Widget()->grab().toImage();
        const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 2);
        return RgbColor{static_cast<uint8_t>(pixel.red()), static_cast<uint8_t>(pixel.green()),
                        static_cast<uint8_t>(pixel.blue())};
    }

    ColorDialog* dialog = nullptr;
    ColorButton* button = nullptr;
};

TEST_F(ColorButtonTest, TheButtonPaintsItsColourAndRepaintsANewOne) {
    EXPECT_TRUE(Same(CentrePixel(), RgbColor{10, 200, 30}));
    const RgbColor old = button->SetColor(RgbColor{250, 5, 90});
    EXPECT_TRUE(Same(old, RgbColor{10, 200, 30}));
    EXPECT_TRUE(Same(CentrePixel(), RgbColor{250, 5, 90}));
}

TEST_F(ColorButtonTest, AClickChoosesFromTheShownColourAndTellsTheDialog) {
    const RgbColor picked{1, 2, 3};
    // The answer has to be in place before the click, because the chooser runs while the click is
    // handled. The start colour checked below shows that the chooser was opened on the button's
    // current colour.
    SYS_ScriptColorAnswer(&picked, nullptr);
    Click();
    EXPECT_TRUE(Same(SYS_LastScriptedColorStart(), RgbColor{10, 200, 30}));
    EXPECT_TRUE(Same(button->GetColor(), picked));
    ASSERT_EQ(dialog->chosen.size(), 1u);
    EXPECT_EQ(dialog->chosen[0].id, 702);
    EXPECT_TRUE(Same(dialog->chosen[0].color, picked));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(WidgetOf(dialog->Window())->isEnabled()) << "the dialog is enabled again";

    // A null colour scripts a cancel: the button keeps 1, 2, 3 and chosen stays at one entry.
    SYS_ScriptColorAnswer(nullptr, nullptr);
    Click();
    EXPECT_TRUE(Same(button->GetColor(), picked)) << "Cancel keeps the colour";
    EXPECT_EQ(dialog->chosen.size(), 1u);
}

TEST_F(ColorButtonTest, ADialogThatRefusesChoosingMakesTheButtonInert) {
    // Starting from -1 makes sure that the values checked later were written by the call and not
    // left over.
    int32_t dx = -1, dy = -1;
    button->GetTipOffset(&dx, &dy);
    EXPECT_EQ(dy, 16);
    dialog->allowChoosing = false;
    // Scripted answers are on: a chooser that opened without an answer would fail the test.
    Click();
    EXPECT_TRUE(Same(button->GetColor(), RgbColor{10, 200, 30}));
    EXPECT_TRUE(dialog->chosen.empty());
    // The offset was 16 down while choosing was allowed; once the dialog refuses, both parts are
    // 0.
    button->GetTipOffset(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST_F(ColorButtonTest, TheTooltipNamesTheColour) {
    TipEvent tip(kEventTipStored, button, nullptr);
    button->OnControlEvent(dialog, tip);
    EXPECT_EQ(tip.handled, 0) << "the stored text is shown";
    String name, expected;
    // The expected name comes from the colour table when one is loaded and from the plain RGB text
    // otherwise, so the test holds in both setups.
    if (gNamedColors)
        name = gNamedColors->NameOfRGB(RgbColor{10, 200, 30});
    else
        FormatRgbText(10, 200, 30, name, nullptr, nullptr);
    expected.Format(u"%s: %s", StringRef(5769).GetString(), name);
    EXPECT_TRUE(String(button->GetTipText(0, 0, nullptr, 0)) == expected);
}

} // namespace
