#include "Aircraft/SailvanePoints.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/QuickBar.h"
#include "UserIo/PointInput.h"

#include <deque>

namespace {

// The texts of the X, Y and Z labels.
constexpr uint32_t kPointLabelX = 134;
constexpr int16_t kSailvaneEnterKey = 13;

// Points typed and not yet taken, oldest first: one pass of the event pump may deliver several.
std::deque<Vec3> gSailvaneTyped;

// Enter on the fields: the typed point ends the running point input as if it had been picked.
void OnSailvanePointTyped(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (mode != 0 || !texts)
        return;
    gSailvaneTyped.push_back(Vec3{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()});
    gInputFinishRequested = 1;
    // The point input may be waiting for the mouse: it is woken to take the point.
    SYS_WakeEventPump();
}

void DefineSailvanePointFields(const Vec3& at) {
    String labels[2 * kPromptFields];
    for (int i = 0; i < 3; ++i)
        labels[i] = StringRef(kPointLabelX + uint32_t(i)).GetString();
    const double values[3] = {at.x, at.y, at.z};
    const uint8_t types[3] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2};
    DefinePromptField(3, labels, values, types, -1);
    SetPromptCallback(OnSailvanePointTyped);
}

} // namespace

int32_t GetSailvanePoints(int32_t count, Vec3* points) {
    int32_t taken = 0;
    DefineSailvanePointFields(gLastPoint);
    gSailvaneTyped.clear();
    // One event at a time, so that a point typed meanwhile is taken between two events.
    while (taken < count && !gCommandState && SYS_FrameExists()) {
        if (gAppState)
            gAppState->lastKey = 0;
        int32_t upTo = count;
        int16_t button = 0;
        points[taken] = gLastPoint;
        GetPointWithPreview(&upTo, points, 0, &button, int16_t(taken), nullptr);
        if (gCommandState)
            break;
        if (!gSailvaneTyped.empty()) {
            while (!gSailvaneTyped.empty() && taken < count) {
                points[taken++] = gSailvaneTyped.front();
                gSailvaneTyped.pop_front();
            }
            gLastPoint = points[taken - 1];
            continue;
        }
        taken = upTo;
        if (gAppState && gAppState->lastKey == kSailvaneEnterKey)
            break;
    }
    gSailvaneTyped.clear();
    // A point typed as the input ended leaves no request for the next tool's input.
    gInputFinishRequested = 0;
    SetPromptCallback(nullptr);
    return taken;
}
