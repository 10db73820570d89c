// Measure > Curvature Settings opens the comb settings at 40 samples and scale 1. A sample count out of
// range leaves OK without effect; "-100" is taken as 100 and OK closes the dialog, which shows 100 when
// opened again; a count typed and then dropped with Escape changes nothing.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

namespace {

class CurvatureCombSettings : public Scenario {
protected:
    // Opens the dialog from the Measure menu; false when it did not show.
    bool Open(TopWindow* dialog) {
        return ChooseMenuItem("Measure", "Curvature Settings") && WaitForWindow("Curvature Settings", dialog);
    }

    // The dialog's words once it shows the samples label.
    std::vector<TextLine> Words(const TopWindow& dialog) {
        std::vector<TextLine> words;
        WaitUntil(
            [&] {
                words = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
                return FindText(words, "Samples:");
            },
            seconds(10));
        return words;
    }

    // The samples field lies right of its label, as wide again as the label.
    bool TypeSamples(const TopWindow& dialog, const std::string& text) {
        QRect label;
        const std::vector<TextLine> words = Words(dialog);
        if (!FindText(words, "Samples:", &label)) {
            Note("no samples label: " + JoinWords(words));
            return false;
        }
        const QPoint field(label.right() + label.width(), label.center().y());
        desktop.Click(field.x(), field.y());
        desktop.Key("a", Control);
        desktop.Key("BackSpace");
        desktop.Type(text);
        return true;
    }

    // OK stands top right, at the same place of the dialog's 214 by 59 layout whatever its scale; the
    // reader finds its word only while it is enabled.
    QPoint OkButton(const TopWindow& dialog) const {
        return QPoint(dialog.frame.left() + dialog.frame.width() * 181 / 214,
                      dialog.frame.top() + dialog.frame.height() * 16 / 59);
    }
    bool OkEnabled(const TopWindow& dialog) {
        const QPoint ok = OkButton(dialog);
        const QRect button(ok.x() - 30, ok.y() - 12, 60, 24);
        return FindText(ReadText(desktop.Grab(button), button, true), "OK");
    }
    void ClickOk(const TopWindow& dialog) {
        const QPoint ok = OkButton(dialog);
        desktop.Click(ok.x(), ok.y());
    }

    // Whether the samples field reads the number. A click in the scale field first takes the focus, and
    // with it the selection that hides the samples text from the reader.
    bool ShowsSamples(const TopWindow& dialog, const std::string& number) {
        desktop.Click(dialog.frame.left() + dialog.frame.width() * 104 / 214,
                      dialog.frame.top() + dialog.frame.height() * 41 / 59);
        std::string read;
        double samples = -1;
        const bool shown = WaitUntil(
            [&] {
                return ReadNumberAfter(desktop.Grab(dialog.frame), dialog.frame, "Samples:", &samples,
                                       &read) &&
                       samples == std::stod(number);
            },
            seconds(10));
        if (!shown)
            Note("the dialog reads: " + read);
        return shown;
    }

    bool Gone(const TopWindow& dialog) {
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10));
    }
};

} // namespace

TEST_F(CurvatureCombSettings, CurvatureCombSettings) {
    ASSERT_TRUE(StartAndWait());
    TopWindow dialog;
    ASSERT_TRUE(Open(&dialog)) << "no Curvature Settings dialog from the Measure menu";
    EXPECT_TRUE(ShowsSamples(dialog, "40"));

    EXPECT_TRUE(WaitUntil([&] { return OkEnabled(dialog); }, seconds(5)))
        << "OK is not enabled at 40 samples";

    // 4001 samples: OK is disabled, so the click leaves the dialog open.
    ASSERT_TRUE(TypeSamples(dialog, "4001"));
    EXPECT_TRUE(WaitUntil([&] { return !OkEnabled(dialog); }, seconds(5))) << "OK stays enabled at 4001";
    ClickOk(dialog);
    EXPECT_FALSE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(3)))
        << "OK closed the dialog with 4001 samples";

    ASSERT_TRUE(TypeSamples(dialog, "-100"));
    EXPECT_TRUE(WaitUntil([&] { return OkEnabled(dialog); }, seconds(5))) << "OK is not enabled at -100";
    ClickOk(dialog);
    ASSERT_TRUE(Gone(dialog)) << "OK did not close the dialog with -100 samples";

    ASSERT_TRUE(Open(&dialog)) << "the dialog did not open again";
    EXPECT_TRUE(ShowsSamples(dialog, "100")) << "the count taken was not 100";

    // Typed, then closed with Escape: nothing changes.
    ASSERT_TRUE(TypeSamples(dialog, "250"));
    desktop.Key("Escape");
    ASSERT_TRUE(Gone(dialog)) << "Escape did not close the dialog";
    ASSERT_TRUE(Open(&dialog));
    EXPECT_TRUE(ShowsSamples(dialog, "100")) << "the count typed before Escape was kept";
    desktop.Key("Escape");
    EXPECT_TRUE(Gone(dialog));
}
