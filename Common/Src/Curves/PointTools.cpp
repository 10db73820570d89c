// The single-point tool and the point fields.
#include "Curves/PointTools.h"

#include "Curves/CurveMethods.h"
#include "Curves/HelpContext.h"
#include "Curves/PointEntity.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Platform/SysFrame.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <new>

namespace {

constexpr int kPointKind = 8;
constexpr int32_t kPointHelp = 133;
constexpr int kPromptPoint = 331;
constexpr int kUndoPointMoved = 329;
constexpr int kUndoTypedPoint = 330;
constexpr int kUndoNewPoint = 332;

void DefinePointFields(const Vec3& at) {
    String labels[2 * kPromptFields];
    for (int i = 0; i < 3; ++i)
        labels[i] = StringRef(134 + i).GetString();
    const double values[3] = {at.x, at.y, at.z};
    const uint8_t types[3] = {kFieldPointX, kFieldPointX + 1, kFieldPointX + 2};
    DefinePromptField(3, labels, values, types, -1);
}

void PlacePoint(PointEntity* point, const Vec3& at) {
    point->SetPoints(&at, 1);
    point->Regenerate();
    point->Display(kDrawNormal);
}

} // namespace

void PointMethod() {
    Vec3 origin{0, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetOrigin(origin);
    DefinePointFields(origin);
    SetPromptCallback(PointFieldsTyped);
    HelpContextScope help(kPointHelp);
    while (!gCommandState && SYS_FrameExists()) {
        ShowPrompt(1, 0, StringRef(kPromptPoint).GetString());
        int32_t count = 1;
        int16_t button = 0;
        Vec3 points[2] = {gLastPoint, gLastPoint};
        GetPointWithPreview(&count, points, 0, &button, 0, nullptr);
        if (gCommandState)
            break;
        if (count < 1 || !gDrawing)
            continue;
        auto* point = new (std::nothrow) PointEntity();
        if (!point)
            continue;
        gDrawing->AddEntity(point);
        PlacePoint(point, points[0]);
        DefinePointFields(points[0]);
        SetPromptEntity(point);
        BeginUndo(StringRef(kUndoNewPoint).GetText());
        point->RecordUndo(4, 0);
        EndUndo();
    }
    SetPromptCallback(nullptr);
}

void PointFieldsTyped(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    if (flag != 0)
        return;
    const Vec3 at{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    DrawingEntity* attached = GetPromptEntity(1);
    PointEntity* point = nullptr;
    if (attached && attached->Kind() == kPointKind) {
        point = static_cast<PointEntity*>(attached);
        point->Display(kDrawErase);
        BeginUndo(StringRef(kUndoPointMoved).GetText());
        point->RecordUndo(7, 0);
        EndUndo();
    } else {
        point = new (std::nothrow) PointEntity();
        if (!point || !gDrawing) {
            delete point;
            return;
        }
        point->SetPoints(&at, 1);
        gDrawing->AddEntity(point);
        BeginUndo(StringRef(kUndoTypedPoint).GetText());
        point->RecordUndo(4, 0);
        EndUndo();
        SetPromptEntity(point);
    }
    PlacePoint(point, at);
    DefinePointFields(at);
}

void AttachPointToPromptBar(PointEntity* point) {
    if (!point || !point->points || point->pointCount < 1)
        return;
    DefinePointFields(point->points[0]);
    SetPromptCallback(PointFieldsTyped);
    SetActivePromptField(0);
    SetPromptEntity(point);
}
