// The dimension palette's commands that are still waiting for their families.
#include "Drafting/DimensionCommandTools.h"

#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/FeatureControlDialog.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Shell/QuickBar.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

// Minimal until the smart dimension command is built: it will pick objects and choose the dimension.
void DimSmartTool() {
    WaitForCommand();
}

// Minimal until ordinate dimensions are built: it will place ordinate chains.
void DimOrdinateTool() {
    WaitForCommand();
}

// Minimal until radial dimensions are built: it will dimension circles and arcs.
void DimRadialTool() {
    WaitForCommand();
}

// Minimal until angular dimensions are built: it will dimension the angle between two lines.
void DimAngularTool() {
    WaitForCommand();
}

// Minimal until center marks are built: it will mark the centres of circles.
void DimCenterMarkTool() {
    WaitForCommand();
}

// Minimal until length dimensions are built: it will dimension the length of curves.
void DimLengthTool() {
    WaitForCommand();
}

// Minimal until balloons are built: it will place balloons and datum symbols.
void DimBalloonTool() {
    WaitForCommand();
}

// Minimal until the GD&T tool is built: it places feature control frames only (no datum symbols), each
// from the leader's two points and the Feature Control dialog.
void DimGdtTool() {
    while (!gCommandState) {
        InputContext context{2, 2};
        context.Run(1);
        if (gCommandState || context.count < 2 || !context.points)
            break;
        const Vec3 points[2] = {context.points[0], context.points[1]};
        FeatureControlDialog dialog(nullptr, 0, 0x4000001);
        DimensionEntity* dimension = dialog.RunModal() == 1 ? dialog.CreateDimension(nullptr) : nullptr;
        if (!dimension)
            continue;
        Vec3 x{1, 0, 0}, y{0, 1, 0};
        if (gCurrentCoordSystem) {
            gCurrentCoordSystem->GetXAxis(x);
            gCurrentCoordSystem->GetYAxis(y);
        }
        dimension->SetTextPlane(x, y);
        AssignDimensionLayer(dimension);
        dimension->SetPoints(points, 2);
        dimension->Regenerate();
        if (gDrawing)
            gDrawing->AddEntity(dimension);
        BeginUndo(StringRef(3695).GetString().Text());
        dimension->RecordUndo(4, 0);
        EndUndo();
        SetPromptEntity(dimension);
        dimension->Display(1);
    }
}
