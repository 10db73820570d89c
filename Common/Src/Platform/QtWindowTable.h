// The window table in Qt terms; for the platform layer's sources and tests only.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;
class SysDC;
class WindowRecord;

// The widget in slot n, or null.
QWidget* WindowInSlot(int32_t n);
// True and the native window of a valid number.
bool SYS_GetNativeWindow(int32_t n, QWidget** out);
// Puts a widget (the frame, the MDI client, a window of a record) into slot n.
void SetWindowSlot(int32_t n, QWidget* widget);

// The record bound to a window (or to the floating window round a client widget), or null when the
// window is not bound or the record's marker is wrong.
WindowRecord* SYS_GetWindowRecord(QWidget* window);
// The bound record's window number, else -1.
int32_t SYS_GetWindowNumber(QWidget* window);
// Runs a drawing window's paint with the window's canvas context; requests to draw the window again made
// meanwhile belong to this paint. Nothing for any other window, nor for the paint message of a request
// (its number) that SYS_PaintPendingDrawingWindows painted already.
void PaintDrawingWindow(QWidget* window, const std::function<void(SysDC*)>& paint, uintptr_t request);
