// The file test manager: reads and writes every drawing of a folder to test the file readers.
#pragma once

// Runs the test manager once (its dialog and its folder walk) and returns when it ends.
void RunTestManager();
