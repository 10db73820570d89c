// Reports a broken invariant on the error stream and stops the program.
#include "Foundation/Assert.h"

#include <cstdio>
#include <cstdlib>

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}
