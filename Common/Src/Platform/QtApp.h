// The Qt application object behind the platform layer; for the platform layer's sources only.
#pragma once

// Makes sure a QApplication exists (the program's start-up makes it; tests and tools that call the
// platform directly get one made here).
void EnsureGuiApplication();
