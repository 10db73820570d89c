// Child processes of a scenario: the X server, the program, and small tools run to their end.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Acceptance {

// Starts the program (found on PATH when it has no slash) with the environment of this process plus the
// given NAME=value entries and without the variables named by entries without a value, its output appended to
// logPath. The child dies with this process, so that a crashed scenario leaves no server or program behind.
// Only the listed descriptors stay open in the child. The child's id, or -1.
int StartProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const std::string& logPath, const std::vector<int>& keepOpen = {});

// Whether the child still runs; when it has ended, its exit code (or 128 + signal) goes to exitCode once.
bool ProcessRunning(int pid, int* exitCode = nullptr);

// Waits for the child to end; false when it still runs after the timeout.
bool WaitForProcess(int pid, std::chrono::milliseconds timeout, int* exitCode = nullptr);

// Asks the child to end, and kills it when it has not after the grace time.
void EndProcess(int pid, std::chrono::milliseconds grace);

// Runs a tool to its end and returns what it wrote to its standard output; false when it could not run
// or failed.
bool RunTool(const std::vector<std::string>& arguments, std::string& output);

// The same for one of the suite's drawing readers, which serve: the reader is started once, on the first
// run, and each run after it is a copy of it made at once instead of a new start.
bool RunReader(const std::vector<std::string>& arguments, std::string& output);

} // namespace Acceptance
