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
        *text = ReadWindowText(*dialog);
        return true;
    }
    static bool Shows(const std::vector<TextLine>& text, const std::string& words) {
        for (const TextLine& line : text)
            if (line.text.find(words) != std::string::npos)
                return true;
        return false;
    }
    // Types the intensity into its edit, right of its label, in place of what it holds.
    bool TypeIntensity(const std::vector<TextLine>& text, const std::string& value) {
        QRect label;
        if (!FindText(text, "Intensity", &label)) {
            Note("the dialog shows no \"Intensity\"; it reads:\n" + JoinText(text));
            return false;
        }
        const int x = label.right() + 24, y = label.center().y();
        desktop.Click(x, y);
        desktop.Key("a", Control);
        desktop.Type(value);
        return true;
    }
    bool Press(const TopWindow& dialog, const std::vector<TextLine>& text, const std::string& button) {
        QRect place;
        if (!FindText(text, button, &place)) {
            Note("the dialog shows no " + button + " button");
            return false;
        }
        desktop.Click(place.center().x(), place.center().y());
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5));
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
    EXPECT_GE(full, 3) << "a new drawing's ambient light is white: 255 in red, green and blue; it reads:\n"
                       << JoinText(text);
    EXPECT_TRUE(Shows(text, "0.2")) << "a new drawing's ambient intensity is 0.2; it reads:\n"
                                    << JoinText(text);
    ASSERT_TRUE(TypeIntensity(text, "0.65"));
    ASSERT_TRUE(Press(dialog, text, "OK"));

    // The second run shows the light the first one made.
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    EXPECT_TRUE(Shows(text, "0.65")) << "the second run does not show the intensity set; it reads:\n"
                                     << JoinText(text);
    ASSERT_TRUE(TypeIntensity(text, "0.9"));
    ASSERT_TRUE(Press(dialog, text, "Cancel"));
    ASSERT_TRUE(OpenDialog(&dialog, &text));
    EXPECT_TRUE(Shows(text, "0.65")) << "Cancel changed the light; the dialog reads:\n" << JoinText(text);
    ASSERT_TRUE(Press(dialog, text, "Cancel"));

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
    Press(dialog, text, "Cancel");
}
