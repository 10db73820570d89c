// The command state that ends a running tool's loop: one byte, defined with the dialog toolkit's loops.
#pragma once

#include "UserIo/DialogBase.h"
