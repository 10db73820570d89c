// View > Ambient Light opens the Ambient Light Settings on white at 0.2 for a new drawing; OK with a typed
// intensity makes the drawing's ambient light, a second run shows and edits that light, Cancel changes
// nothing, and the light is saved with the drawing and read back.
#include "Acceptance/Driver/Scenario.h"

#include <QFileInfo>

using namespace Acceptance;

namespace {

class AmbientLightScenario : public Scenario {
protected:
    // Opens the dialog from the View menu; its text once painted.
    bool OpenDialog(TopWindow* dialog, std::vector<TextLine>* text) {
        const std::set<unsigned long> before = WindowIds();
        if (!ChooseMenuItem("View", "Ambient Light"))
            return false;
        if (!WaitForNewWindow(before, dialog) ||
            dialog->title.find("Ambient Light Settings") == std::string::npos) {
            Note("View > Ambient Light opened no \"Ambient Light Settings\" window");
            return false;
        }
        // The menu may still cover it for a moment: read until the dialog's own words show.
        const bool read = WaitUntil(
            [&] {
                *text = ReadWindowText(*dialog);
                return FindText(*text, "Intensity", nullptr);
            },
            seconds(10));
        if (!read)
            Note("the Ambient Light Settings never read \"Intensity\"; they read:\n" + JoinText(*text));
        return read;
    }
    static bool Shows(const std::vector<TextLine>& text, const std::string& words) {
        for (const TextLine& line : text)
            if (line.text.find(words) != std::string::npos)
                return true;
        return false;
    }
    // A control where the dialog's layout puts it (client pixels), once the text there reads as expected.
    bool ClickAt(const TopWindow& dialog, const QRect& control, const std::string& reads) {
        const QRect place = control.translated(dialog.frame.topLeft());
        std::vector<TextLine> words;
        const QRect around = place.adjusted(-60, -4, 4, 4);
        if (!WaitUntil(
                [&] {
                    words = ReadText(desktop.Grab(around), around, true);
                    return FindText(words, reads, nullptr);
                },
                seconds(5))) {
            Note("no \"" + reads +
                 "\" where the dialog's layout puts it; there it reads: " + JoinText(words));
            return false;
        }
        desktop.Click(place.center().x(), place.center().y());
        return true;
    }
    // Types the intensity into its edit, right of its label, in place of what it holds.
    bool TypeIntensity(const TopWindow& dialog, const std::string& value) {
        if (!ClickAt(dialog, QRect(68, 126, 47, 19), "Intensity"))
            return false;
        desktop.Key("a", Control);
        desktop.Type(value);
        return true;
    }
    // OK and Cancel stand at the dialog's right, one under the other (their two-letter faces read
    // poorly, so they are found by the layout).
    bool Press(const TopWindow& dialog, const std::string& button) {
        const QPoint at = dialog.frame.topLeft() + (button == "OK" ? QPoint(352, 20) : QPoint(352, 51));
        desktop.Click(at.x(), at.y());
        const bool closed = WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5));
        if (!closed)
            Note(button + " did not close the dialog");
        return closed;
    }
};

} // namespace

TEST_F(AmbientLightScenario, AmbientLight) {
    ASSERT_TRUE(StartAndWait());
    TopWindow dialog;
    std::vector<TextLine> text;
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    int full = 0;
    for (const TextLine& line : text)
        for (size_t at = line.text.find("255"); at != std::string::npos; at = line.text.find("255", at + 3))
            ++full;
    // The red edit shows its number selected, which reads poorly; the named colour says white.
    EXPECT_GE(full, 2) << "a new drawing's ambient light is white: 255 in green and blue; it reads:\n"
                       << JoinText(text);
    EXPECT_TRUE(Shows(text, "White")) << "a new drawing's ambient light is white; it reads:\n"
                                      << JoinText(text);
    EXPECT_TRUE(Shows(text, "0.2")) << "a new drawing's ambient intensity is 0.2; it reads:\n"
                                    << JoinText(text);
    ASSERT_TRUE(TypeIntensity(dialog, "0.65"));
    ASSERT_TRUE(Press(dialog, "OK"));

    // The second run shows the light the first one made.
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    EXPECT_TRUE(Shows(text, "0.65")) << "the second run does not show the intensity set; it reads:\n"
                                     << JoinText(text);
    ASSERT_TRUE(TypeIntensity(dialog, "0.9"));
    ASSERT_TRUE(Press(dialog, "Cancel"));
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    EXPECT_TRUE(Shows(text, "0.65")) << "Cancel changed the light; the dialog reads:\n" << JoinText(text);
    ASSERT_TRUE(Press(dialog, "Cancel"));

    // Saved with the drawing and read back.
    const std::string path = FilesFolder() + "/ambient.mvu";
    ASSERT_TRUE(SaveAs(path));
    EXPECT_TRUE(WaitForWindow("[ambient.mvu", nullptr));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode));
    ASSERT_TRUE(StartAndWait({path}));
    ASSERT_TRUE(WaitForWindow("[ambient.mvu", nullptr));
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    EXPECT_TRUE(Shows(text, "0.65")) << "the reopened drawing lost its ambient light; the dialog reads:\n"
                                     << JoinText(text);
    Press(dialog, "Cancel");
}
