// The Ctrl copy placement the conic, ellipse and circle tools share.
#include "Curves/ConicEllipseHooks.h"

#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SnapManager.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

namespace {

int32_t gReleaseTime = -2;
// Set by the hook and polled by the placement loop, which clears it before the first click.
bool gCopiesEnd = false;

// A new press only keeps the placement going; the release ends it and brings the remembered prompt back.
int PlacementReleaseHook(int) {
    // Both 0 and -1 count as released, and a missing app state reads as 0, so it ends the
    // placement too.
    const int32_t state = gAppState ? gAppState->ctrlTime : 0;
    if (state == -1 || state == 0) {
        ShowPrompt(5, 0, String());
        gCopiesEnd = true;
    } else if (state != gReleaseTime) {
        gReleaseTime = state;
    }
    return 0;
}

} // namespace

void PlaceCopiesWhileCtrlHeld(DrawingEntity* const* source, int undoText, void (*placed)(DrawingEntity*)) {
    if (gAppState)
        gAppState->SetCtrlHook(PlacementReleaseHook);
    gReleaseTime = -2;
    gCopiesEnd = false;
    while (!gCopiesEnd && !gCommandState && SYS_FrameExists()) {
        int32_t count = 1;
        int16_t button = 0;
        Vec3 points[2] = {gLastPoint, gLastPoint};
        GetPointWithPreview(&count, points, 2, &button, 0, nullptr);
        // Ctrl can come up during the wait for a point, so the flags are tested again and that
        // point is dropped.
        if (gCommandState || gCopiesEnd)
            break;
        if (!button)
            continue;
        const Vec3 target = gSnapManager ? gSnapManager->GetSnapPoint() : points[0];
        DrawingEntity* last = *source;
        // Membership in the drawing is checked before the points are read, since the source may
        // have been removed between clicks.
        if (last && gDrawing && gDrawing->FindNode(last) && last->points && last->pointCount > 0) {
            // With a first point of (2, 0, 0) and a target of (5, 1, 0), the copy moves by (3, 1,
            // 0).
            const Vec3 shift = target - last->points[0];
            ::Transform move;
            move.Translate(move, shift.x, shift.y, shift.z);
            if (DrawingEntity* copy = last->Duplicate(&move)) {
                if (gLayers)
                    copy->SetLayer(gLayers->GetWorkLayer());
                gDrawing->AddEntity(copy);
                copy->Display(kDrawNormal);
                HighlightPromptEntity(0);
                SetPromptEntity(copy);
                BeginUndo(StringRef(undoText).GetText());
                copy->RecordUndo(4, 0);
                EndUndo();
                // Runs after the undo step is closed; if it changes `*source`, the next click
                // copies from the new entity.
                if (placed)
                    placed(copy);
            }
        }
        // The condition does the work, emptying pending mouse messages before the next point is
        // requested.
        while (DrainMouseMessages() != 0 && SYS_FrameExists()) {
        }
    }
    if (gAppState)
        gAppState->SetCtrlHook(nullptr);
}
