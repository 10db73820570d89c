// The part verification command until its report window exists.
#include "Shell/VerifyPartCommand.h"

// Minimal until the part verification report is built: it will check the selection and list the
// findings in its report window; meanwhile nothing is checked.
void VerifyPartCommand() {}
