// The tip of the day: a small dialog that shows one numbered tip of the tips file at a time and
// remembers which one comes next.
#pragma once

#include "Foundation/String.h"
#include "Model/RgbColor.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class CheckBox;

// Shows the dialog when `force` is set or the user left "show at start-up" on; the settings are saved
// when it closes.
void ShowTipOfTheDay(int force);

// The tip's text with its tokens replaced: "$$OPTION_EQ$$" and "\e" by string 49, "$$OPTION$$" and
// "\o" by string 5364, "$$BR$$", "\n" and "\r" by a line break, "$$DEG$$" and "\d" by a degree sign
// (the short forms are a backslash and a letter).
String ExpandTipTokens(const String& text);

// Reads tip *next of the tips file's "database" section with its tokens expanded and advances *next;
// past the last tip it wraps to tip 0 with 1 next. False, with an empty text, when no tip could be read.
bool ReadNextTip(const char16_t* tipsFile, int32_t* next, String* text);

// How tips are drawn: the font-list entry (-1 for the system font), sizes and colours.
struct TipStyle {
    int32_t font = -1;
    int16_t headerSize = 36;
    int16_t tipSize = 13;
    RgbColor text;
    RgbColor background;
};

// The style of section "winfonts" of the tips file; read once, then kept for the run.
const TipStyle& ReadTipStyle(const char16_t* tipsFile);
// Reads the style afresh (the cached one is replaced); for a changed file.
const TipStyle& ReloadTipStyle(const char16_t* tipsFile);

class TipOfTheDay : public DialogBase {
public:
    // Makes the dialog and reads its settings ("TipsAtStatup", "NxtTipId") from its section.
    TipOfTheDay();
    // Saves the next tip's number and the check box's state.
    ~TipOfTheDay() override;

    // Loads the tip numbered by the next-tip number and advances it; past the last tip it wraps to tip
    // 0 with tip 1 next. False when no tip could be read.
    bool LoadNextTip();
    void OnEvent(int32_t id, vekEvent& event) override;

    int16_t showAtStartup = 1;
    int32_t nextTip = 0;
    String tipsFile;
    String tipText;

private:
    void Paint();

    CheckBox* mCheck = nullptr;
};
