// The OpenGL layer in Qt terms: the drawing windows' contexts and the functions of the current one; for
// the platform layer's sources and tests only.
#pragma once

#include "Foundation/Vec3.h"

#include <QOpenGLFunctions_2_1>

class QWidget;

// Gives a drawing window its own context on an off-screen surface with a framebuffer of its size, and
// makes it the current OpenGL window. Failures are shown (SYS_ShowLastError); the window then has none.
void SYS_3DLibInit(QWidget* window);
// Deletes the window's context; the window is no longer the current OpenGL window.
void SYS_3DLibClose(QWidget* window);
// The window whose context the next frame uses; null means the active drawing window.
void SYS_GLSetWindow(QWidget* window);

// The fixed-function entry points of the current context, or null when none of ours is current.
QOpenGLFunctions_2_1* CurrentGL();
// The compiled-vertex-array extension of the current frame, or null when it was not found.
using GLLockArraysProc = void (*)(GLint first, GLsizei count);
using GLUnlockArraysProc = void (*)();
GLLockArraysProc GLLockArrays();
GLUnlockArraysProc GLUnlockArrays();
// The reference point minus the eye point of the last frame's view; (0, 0, 1) before the first frame.
const Vec3& GLViewDirection();
// True while OpenGL may be used (the application state's flag).
bool GLUsable();
// Makes the next SYS_GLColor send its colour: a newly current context has its own colour.
void GLForgetSentColor();
// Remembers a failure for SYS_ShowLastError: code 0 means nothing to show.
void GLSetLastError(int code, const char16_t* text);
