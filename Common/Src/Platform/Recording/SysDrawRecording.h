// The recording drawing backend: the same SYS_ drawing functions, which write each call as one line of
// text into the current context's log instead of painting. Tests of other areas link PlatformRecording
// ahead of their area to run headless and check what was drawn.
#pragma once

#include <string>
#include <vector>

struct SysDC;

// What was drawn into a recording context, one call a line ("DrawLine 1 2 3 4", "SetPen 2 1 1" ...).
const std::vector<std::string>& SYS_RecordedCalls(const SysDC* dc);
void SYS_ClearRecordedCalls(SysDC* dc);
