// Checks of the program's own invariants: a failed check is a bug, reported and stopped at once,
// in every build, rather than left to corrupt a drawing.
#pragma once

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

#define MORVELTA_ASSERT(condition, message)                                                                  \
    ((condition) ? static_cast<void>(0) : AssertFailed(#condition, message, __FILE__, __LINE__))
