// The context-help id of the running command.
#include "Curves/HelpContext.h"

#include "UserIo/PointInput.h"

void SetHelpContext(int32_t id, int32_t* previous) {
    SetToolCursor(id, previous);
}

HelpContextScope::HelpContextScope(int32_t id) {
    SetHelpContext(id, &previous_);
}

HelpContextScope::~HelpContextScope() {
    SetHelpContext(previous_, nullptr);
}
