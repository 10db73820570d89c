// The Draw View Properties dialog: the name, method, scale, frame, switches and edge styles of one
// draw view. Its creator writes the view's values into the fields, runs it, and applies them after OK.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class ValueControl;

// The captions of a drawing view's line styles, and the texts and values of its hidden-line methods.
constexpr uint32_t kViewStyleCaptions[5] = {2339, 2338, 4773, 4774, 4775};
constexpr uint32_t kViewMethodTexts[5] = {2223, 2224, 4697, 4698, 4699};
constexpr int32_t kViewMethodValues[5] = {7, 20, 2, 3, 5};

// Ends the dialog with 0 on a click on Cancel (99) and marks the event handled; false for other events.
bool EndDialogOnCancel(DialogBase* dialog, int32_t id, vekEvent& event);

class DrawViewPropertiesDialog : public DialogBase {
public:
    DrawViewPropertiesDialog();
    void OnEvent(int32_t id, vekEvent& event) override;

    void SetName(const String& text) { name = text; }
    const char16_t* GetName(String* out = nullptr) const;

    String name;
    double scale = 1.0;
    int16_t nameEditable = 1;
    // The frame's corners projected into the view, in inches.
    double frameX1 = 0, frameX2 = 0, frameY1 = 0, frameY2 = 0;
    int16_t switches[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int32_t method = 0;
    int16_t showSwitches7And8 = 0;
    // Line-style numbers of the visible, hidden, holes, tangent and outline edges; 0 for none.
    int32_t edgeStyles[5] = {0, 0, 0, 0, 0};

private:
    bool Opened();
    void Confirm();

    ValueControl* mMethodList = nullptr;
    ValueControl* mStyleLists[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};
