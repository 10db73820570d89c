// The Shade Options command: the display modes and switches of the shaded display in one dialog.
#pragma once

// Runs the Shade Options dialog on the current display options and applies what it gives back.
void ShadeOptionsCommand();
