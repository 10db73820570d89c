// The colour chooser over Qt's colour dialog, with the custom colours kept in the preferences file.
#include "Platform/SysColorChooser.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Model/RgbColor.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/NamedColorTable.h"

#include <QColorDialog>

#include <deque>

namespace {

constexpr int kCustomColors = 16;
const char16_t kSection[] = u"CustomColors";

struct ColorAnswer {
    bool confirmed = false;
    RgbColor chosen;
    bool hasCustoms = false;
    RgbColor customs[kCustomColors];
};

// Scripted answers wait here in order; each dialog call takes the front one and shows Qt's dialog
// once none is left.
std::deque<ColorAnswer> gAnswers;
RgbColor gLastStart;

// An empty path makes SYS_ChooseColor neither read nor write custom colours.
String PreferencesPath() {
    String path;
    GetSystemFilePath(3, 0, &path);
    return path;
}

// Keys run from RGB000 to RGB015 for the sixteen colours.
String KeyOf(int i) {
    String key;
    key.Format(u"RGB%03ld", int32_t(i));
    return key;
}

bool IsWhite(const RgbColor& c) {
    return c.red == 255 && c.green == 255 && c.blue == 255;
}

} // namespace

// Both inputs are copied, so the caller's colours need not outlive the call. `customColors`, when
// given, must hold sixteen entries.
void SYS_ScriptColorAnswer(const RgbColor* chosen, const RgbColor* customColors) {
    ColorAnswer answer;
    answer.confirmed = chosen != nullptr;
    if (chosen)
        answer.chosen = *chosen;
    answer.hasCustoms = customColors != nullptr;
    for (int i = 0; customColors && i < kCustomColors; ++i)
        answer.customs[i] = customColors[i];
    gAnswers.push_back(answer);
}

RgbColor SYS_LastScriptedColorStart() {
    return gLastStart;
}

int16_t SYS_ChooseColor(const int16_t* indexIn, RgbColor* rgbInOut, int32_t owner) {
    if (!rgbInOut)
        return 0;
    const String path = PreferencesPath();
    RgbColor customs[kCustomColors];
    for (int i = 0; i < kCustomColors; ++i) {
        customs[i] = RgbColor{255, 255, 255}; // a missing key reads as white
        if (!path.IsEmpty())
            IniGetColor(kSection, KeyOf(i).Text(), &customs[i].red, &customs[i].green, &customs[i].blue,
                        path.Text());
    }
    RgbColor start = *rgbInOut;
    // An index outside 0 to 255, or a missing colour table, leaves the start at the caller's own
    // colour.
    if (indexIn && *indexIn >= 0 && *indexIn <= 255 && gNamedColors)
        gNamedColors->GetRGB(start, *indexIn, nullptr);

    RgbColor chosen;
    RgbColor after[kCustomColors];
    // Starting from the stored colours means a scripted answer without customs shows no change and
    // writes nothing.
    std::copy(customs, customs + kCustomColors, after);
    if (!gAnswers.empty()) {
        const ColorAnswer answer = gAnswers.front();
        gAnswers.pop_front();
        // Recorded before the cancel test, so a cancelled script reports its start as well.
        gLastStart = start;
        if (!answer.confirmed)
            return 0;
        chosen = answer.chosen;
        if (answer.hasCustoms)
            std::copy(answer.customs, answer.customs + kCustomColors, after);
    } else {
        EnsureGuiApplication();
        // Qt keeps custom colours for the whole process, not for one dialog, so they are loaded
        // from the preferences before it opens.
        for (int i = 0; i < kCustomColors; ++i)
            QColorDialog::setCustomColor(i, QColor(customs[i].red, customs[i].green, customs[i].blue));
        // An owner that is not a valid window is replaced by the frame.
        QWidget* parent = SYS_IsValidWindow(owner) ? WindowInSlot(owner) : WindowInSlot(kFrameWindowNumber);
        QColorDialog dialog(QColor(start.red, start.green, start.blue), parent);
        RunModalDialog(dialog);
        const QColor picked = dialog.selectedColor();
        // Qt gives an invalid colour after a cancel; returning here also drops custom colours
        // edited in the dialog.
        if (!picked.isValid())
            return 0;
        chosen = RgbColor{uint8_t(picked.red()), uint8_t(picked.green()), uint8_t(picked.blue())};
        for (int i = 0; i < kCustomColors; ++i) {
            const QColor c = QColorDialog::customColor(i);
            after[i] = RgbColor{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
        }
    }
    *rgbInOut = chosen;

    // One differing colour causes all sixteen to be written; none differing leaves the file
    // untouched.
    bool changed = false;
    for (int i = 0; i < kCustomColors; ++i)
        changed = changed || after[i].Differs(customs[i]);
    if (changed && !path.IsEmpty()) {
        for (int i = 0; i < kCustomColors; ++i) {
            // White goes out as a null value rather than a colour, since a missing key already
            // reads as white.
            if (IsWhite(after[i]))
                IniPutString(kSection, KeyOf(i).Text(), nullptr, path.Text());
            else
                IniPutColor(kSection, KeyOf(i).Text(), after[i].red, after[i].green, after[i].blue,
                            path.Text());
        }
    }
    return 1;
}
