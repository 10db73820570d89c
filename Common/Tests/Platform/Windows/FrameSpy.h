// A test's view of the messages posted to the frame, taken before the frame's window procedure handles
// them (install it after the window classes are registered).
#pragma once

#include "Platform/QtFrame.h"
#include "Platform/QtPump.h"

#include <QMainWindow>
#include <QObject>

#include <vector>

class CommandSpy : public QObject {
public:
    std::vector<uintptr_t> commands; // the first parameters of the menu commands, in order
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == FrameWindow() && event->type() == SysMessageEvent::EventType()) {
            auto* posted = static_cast<SysMessageEvent*>(event);
            if (posted->message.message == WM_COMMAND)
                commands.push_back(posted->message.wParam);
        }
        return false;
    }
};
