// The Object Info pages of texts and symbol instances: a text's words (its line breaks shown as lines),
// the angle and facing of texts other than box texts, and a symbol's uniform scale and rotation.
#pragma once

#include "Dialogs/EditPage.h"
#include "Foundation/String.h"

#include <cstdint>

class EditBox;
class MultiValueCheckBox;
class NumberEdit;

constexpr int32_t kTextPageCode = 46;
constexpr int32_t kSymbolPageCode = 65;
// What a text other than a box text holds; a box text takes a long text of this many.
constexpr int32_t kPlainTextLimit = 255;
constexpr int32_t kBoxTextLimit = 32767;

// A stored text (lines joined by "\P") as an edit shows it, one line a line.
String TextAsLines(const String& stored);
// An edit's lines (ended by "\r\n", "\n" or "\r") joined by "\P", as texts store them.
String LinesAsText(const String& shown);

// Every text, any subtype.
class TextEditPage : public EditPage {
public:
    TextEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    void Show(bool show, bool focus) override;
    bool ShowValues() override;
    void Reset() override;
    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    String mText;
    int16_t mTextDiffers = 0;
    int16_t mHasPlainText = 0;
    int16_t mHasBoxText = 0;
    EditBox* mTextEdit = nullptr;
    NumberEdit* mAngleEdit = nullptr;
    MultiValueCheckBox* mFacingBox = nullptr;
};

// Every symbol instance: one scale for x, y and z, and the turn about the placement normal.
class SymbolEditPage : public EditPage {
public:
    SymbolEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags);

    bool AddEntity(DrawingEntity* entity) override;
    void Apply() override;

private:
    NumberEdit* mScaleEdit = nullptr;
    NumberEdit* mAngleEdit = nullptr;
};
