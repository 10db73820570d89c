// The 3D mouse's driver: the spacenav daemon through its library. Kept apart from the Qt sources, as the
// library's header brings in X11's names.
#include "Platform/Sys3DMouse.h"

#include <spnav.h>

namespace {

class SpnavSource : public Sys3DMouseSource {
public:
    bool Open() override { return spnav_open() != -1; }
    void Close() override { spnav_close(); }
    int Fd() const override { return spnav_fd(); }
    bool Next(Sys3DMouseEvent& event) override {
        spnav_event raw;
        if (!spnav_poll_event(&raw))
            return false;
        event = Sys3DMouseEvent();
        if (raw.type == SPNAV_EVENT_MOTION) {
            event.kind = 2;
            event.translation[0] = raw.motion.x;
            event.translation[1] = raw.motion.y;
            event.translation[2] = raw.motion.z;
            event.rotation[0] = raw.motion.rx;
            event.rotation[1] = raw.motion.ry;
            event.rotation[2] = raw.motion.rz;
        } else if (raw.type == SPNAV_EVENT_BUTTON) {
            // The daemon counts buttons from 0; the program from 1.
            event.kind = 1;
            event.button = raw.button.bnum + 1;
            event.pressed = raw.button.press != 0;
        }
        return true;
    }
};

} // namespace

Sys3DMouseSource& Driver3DMouseSource() {
    static SpnavSource source;
    return source;
}
