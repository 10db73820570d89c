// The measure commands' result dialogs until the inquiry dialogs exist: each shows what it was handed
// in the program's text box.
#include "Dialogs/MeasureDialogs.h"

#include "AcisGEI/AcisChecks.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Shell/MessageBox.h"

namespace {

String Text(uint32_t number) {
    return StringRef(number).GetString();
}

String PointText(const Vec3& p) {
    String out;
    out.Format(u"(%.4lf, %.4lf, %.4lf)", p.x, p.y, p.z);
    return out;
}

} // namespace

// Minimal until the three-point angle dialog is built: it will ask for three points and show the angle.
void Verify3PtAngleDlg() {}

// Minimal until the distance dialog is built: it will show the values with a Create Line button; here
// the numbers go into a text box.
void ShowDistanceResult(double distance, double dx, double dy, double dz, const Vec3* first,
                        const Vec3* second) {
    if (!first || !second)
        return;
    String text;
    text.Format(u"%.4lf\ndx %.4lf  dy %.4lf  dz %.4lf\n", distance, dx, dy, dz);
    text += PointText(*first);
    text += u"\n";
    text += PointText(*second);
    ShowTextMessageBox(text.Text(), Text(2972).Text(), 1);
}

// Minimal until the coordinates dialog is built: it will let the user type a new point; here the
// point is only shown, and cancelling the box cancels the command.
int16_t VerifyXYZDialog(Vec3* point, const String& label, int16_t, int16_t) {
    if (!point)
        return -1;
    String text = label;
    text += u"\n";
    text += PointText(*point);
    return ShowTextMessageBox(text.Text(), label.Text(), 2) ? 0 : -1;
}

// Minimal until the area dialog is built: the three values go into a text box.
void VerifyAreaDialog(const String& label, const char16_t* const units[3], const double values[3]) {
    String text = label;
    for (int i = 0; i < 3; ++i) {
        String line;
        line.Format(u"\n%.6lg %s", values[i], units[i]);
        text += line;
    }
    ShowTextMessageBox(text.Text(), label.Text(), 1);
}

// Minimal until the object counts dialog is built: it will count the drawing's entities by kind.
void ObjectCountsDialog() {}

// Minimal until the interference results dialog is built: the lines go into a text box with OK and
// Cancel.
int16_t ShowInterferenceResults(const std::vector<String>& lines) {
    String text;
    for (const String& line : lines) {
        text += line;
        text += u"\n";
    }
    return ShowTextMessageBox(text.Text(), Text(3469).Text(), 2);
}
