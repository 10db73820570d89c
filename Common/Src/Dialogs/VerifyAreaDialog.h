// The area inquiry: up to three numbers, each with its unit text, under a caption; the area command
// shows one area in three units with it.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class VerifyAreaDialog : public DialogBase {
public:
    VerifyAreaDialog(int32_t clientWord, ControlFlags style);
    void OnEvent(int32_t id, vekEvent& event) override;

    // Filled by the caller before the run; an empty caption or unit text shows a placeholder.
    String caption;
    String units[3];
    double values[3] = {0.0, 0.0, 0.0};

private:
    void Opened();
};

// Shows the three values with their unit texts under the caption until OK; the modal run's result
// (1 after OK). Null values show nothing and answer 0; null texts show their placeholders.
int16_t ShowVerifyArea(const char16_t* caption, const char16_t* unit1, const char16_t* unit2,
                       const char16_t* unit3, const double* values);
