// The OpenGL client library's set-up for the display, begun on a helper thread while the program builds
// its frame; for the platform layer's sources only.
#pragma once

// Starts the helper: on its own connection to the display it asks the OpenGL client library a first
// question, which makes the library load and link its rendering driver. Nothing when the helper runs.
void BeginGLWarmUp();
// Waits for the helper and closes its connection; at the end of the run, once no window draws.
void EndGLWarmUp();
