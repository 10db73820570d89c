// The light tools: placing lights and setting the drawing's ambient light.
#include "Views/LightTools.h"

#include "Curves/HelpContext.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/ToolTable.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/UndoList.h"
#include "Views/AmbientLightDialog.h"
#include "Views/LightEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <new>

namespace {

// Runs the commands that create lights and edit the ambient one. The palette's current cell
// selects a tool, RunPlacementTool gathers its points in a loop, and PlaceLight builds the light,
// adds it to the drawing, shows it and records the undo step. The ambient command bypasses the
// point input: it edits the first ambient light in the drawing through a dialog, or creates one if
// there is none.
constexpr int16_t kLightPalette = 112;
constexpr int16_t kLightToolBarCell = 27;
constexpr int kLightPaletteAuxWindow = 5;
constexpr double kLightIntensity = 0.75;
constexpr double kCoincident = 0.0001;
constexpr uint32_t kCoincidentText = 3322;
constexpr uint32_t kCoincidentCaption = 2388;
constexpr uint32_t kAmbientUndo = 3325;

struct LightCell {
    const char* bitmap;
    uint32_t name;
    uint32_t tip;
};

// The order is fixed: the index is the palette cell, which RunLightPopupTool maps to a tool and
// ToolOf to a row.
constexpr LightCell kLightCells[] = {
    {"LIGHT_DISTANT.bmp", 3312, 3313},
    {"LIGHT_SPOT.bmp", 3314, 3315},
    {"LIGHT_POINT.bmp", 3316, 3317},
};

struct PlacementTool {
    // How many points the user must give; PlaceLight also goes by it when deciding whether to read
    // a second one.
    int16_t points;
    uint32_t prompt;
    int32_t help;
    uint8_t kind;
    uint32_t undoName;
};

constexpr PlacementTool kDistant{2, 3318, 323, kLightDistant, 3319};
constexpr PlacementTool kSpot{2, 3320, 324, kLightSpot, 3321};
constexpr PlacementTool kPoint{1, 3323, 325, kLightPoint, 3324};

// A light whose two points coincide has no direction: refused with a beep and a warning.
bool RefuseCoincidentPoints(const Vec3& first, const Vec3& second) {
    if (PointDistance(first, second) > kCoincident)
        return false;
    SYS_Beep();
    ShowMessageBox(1, NumberedText(kCoincidentText), NumberedText(kCoincidentCaption));
    return true;
}

void RecordCreation(LightEntity* light, uint32_t undoName) {
    BeginUndo(NumberedText(undoName).Text());
    // Both callers add the light to the drawing before they come here.
    light->RecordUndo(4, 0);
    EndUndo();
}

const PlacementTool& ToolOf(int tool) {
    return tool == 0 ? kDistant : tool == 1 ? kSpot : kPoint;
}

void RunPlacementTool(int which) {
    const PlacementTool& tool = ToolOf(which);
    // The tool repeats, so several lights can be placed in a row until another command is set.
    while (!gCommandState) {
        ShowPrompt(1, 0, NumberedText(tool.prompt));
        InputContext input(tool.points, tool.points);
        SetHelpContext(tool.help);
        input.Run(1);
        // A command may arrive during the input, and then any points already given are dropped.
        if (gCommandState)
            break;
        // Too few points bring the prompt up again instead of ending the tool.
        if (input.count < tool.points)
            continue;
        PlaceLight(which, input.points);
    }
    SetHelpContext(1);
}

int16_t CurrentLightCell() {
    PopupPalette* palette = nullptr;
    // Without the palette the answer is -1, which sends RunLightPopupTool to WaitForCommand.
    if (!FindPopupPalette(kLightPalette, &palette) || !palette)
        return -1;
    int16_t cell = -1, value = 0;
    palette->GetCurrentTool(&cell, &value);
    return cell;
}

} // namespace

LightEntity* PlaceLight(int tool, const Vec3* points) {
    const PlacementTool& t = ToolOf(tool);
    const Vec3 first = points[0];
    Vec3 second{0, 0, 0};
    // A one-point tool may pass a single point, so points[1] is read for two-point tools only. A
    // point light is otherwise aimed at the origin, or at (0, 0, -1) when it stands on the origin
    // itself.
    if (t.points == 2)
        second = points[1];
    else if (PointDistance(first, second) <= 1e-6)
        second = Vec3{0, 0, -1};
    // A distant light without a direction would light nothing: it is refused as the spot light is.
    if (t.points == 2 && RefuseCoincidentPoints(first, second))
        return nullptr;
    auto* light = new (std::nothrow) LightEntity(t.kind, first, second - first, kLightIntensity);
    if (!light)
        return nullptr;
    const Vec3 placed[2] = {first, second};
    if (gDrawing)
        gDrawing->AddEntity(light);
    // The constructor sets the target at a distance of its own, so the picked points are stored
    // again. For picks at (0, 0, 0) and (0, 0, -8) it leaves the target at (0, 0, -1), and this
    // moves it to -8.
    light->SetPoints(placed, 2);
    light->Regenerate();
    if (gSelection)
        gSelection->SelectEntity(light, true, 1, false);
    light->Display(1);
    RecordCreation(light, t.undoName);
    return light;
}

int16_t InitLightPopup(int16_t flag) {
    // A zero flag asks for nothing and counts as success.
    if (!flag)
        return 1;
    auto* palette = new (std::nothrow) PopupPalette(u"Light Popup");
    if (!palette)
        return 0;
    palette->windowKind = kPaletteHorizontal;
    palette->layout = kPaletteGrid;
    palette->columns = 3;
    palette->rows = 1;
    palette->cellCount = 3;
    palette->buttonWidth = gToolBarCellWidth;
    palette->buttonHeight = gToolBarCellHeight;
    palette->left = palette->top = 100;
    // Three cells plus 4 for the frame: a cell width of 24 gives a right edge of 176.
    palette->right = 100 + 3 * gToolBarCellWidth + 4;
    palette->bottom = 100 + gToolBarCellHeight + 4;
    palette->paletteNumber = kLightPalette;
    palette->parentGroup = kToolBarGroup;
    SetPaletteToolId(kToolBarGroup, kLightPalette, kLightToolBarCell);
    for (int16_t cell = 0; cell < 3; ++cell)
        palette->cellBitmaps[cell] = kLightCells[cell].bitmap;
    palette->SetName(NumberedText(5287).Text());
    for (int16_t cell = 0; cell < 3; ++cell)
        palette->SetTool(cell, NumberedText(kLightCells[cell].name).Text(),
                         NumberedText(kLightCells[cell].tip).Text());
    // A palette that was not registered still belongs to this function and is deleted here.
    if (RegisterPopupPalette(palette, 0) < 0) {
        delete palette;
        return 0;
    }
    if (gAppState) {
        gAppState->auxWindowIds[kLightPaletteAuxWindow] = palette->windowNumber;
        gAppState->auxWindowShown[kLightPaletteAuxWindow] = 0;
    }
    return 1;
}

void RunLightPopupTool() {
    switch (CurrentLightCell()) {
    case 0:
        DistantLightTool();
        break;
    case 1:
        SpotLightTool();
        break;
    case 2:
        PointLightTool();
        break;
    default:
        WaitForCommand();
        break;
    }
}

void DistantLightTool() {
    RunPlacementTool(0);
}

void SpotLightTool() {
    RunPlacementTool(1);
}

void PointLightTool() {
    RunPlacementTool(2);
}

LightEntity* FindAmbientLight() {
    if (!gDrawing)
        return nullptr;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        // Erased lights can still be in the list and are passed over. The kind is checked before
        // the cast, which relies on it.
        if (entity && entity->Kind() == kLightKind && entity->attributes.subtype == kLightAmbient &&
            entity->attributes.erased == kErasedNone)
            return static_cast<LightEntity*>(entity);
    }
    return nullptr;
}

int32_t AmbientLightCommand(int16_t, int16_t) {
    LightEntity* light = FindAmbientLight();
    // The dialog works on these copies, so cancelling leaves the light as it was. Without a light
    // it starts from white at 0.2.
    double intensity = light ? light->intensity : 0.2;
    RgbColor color = light ? light->attributes.lineAttributes.color : RgbColor{255, 255, 255};
    {
        AmbientLightDialog dialog(&color, &intensity, nullptr, 0);
        if (dialog.RunModal() != 1)
            return 1;
    }
    if (light) {
        // The light is recorded before it changes, so that the edit can be undone.
        BeginUndo(NumberedText(kAmbientUndo).Text());
        light->RecordUndo(7, 0);
        // The colour lies in the entity's attributes, outside the block that item 7 saves, hence a
        // second item.
        light->RecordUndo(3, 0);
        light->intensity = intensity;
        light->SetColor(color);
        EndUndo();
    } else {
        // Position and direction are mere fillers, since an ambient light has no symbol and cannot
        // be picked.
        light = new (std::nothrow) LightEntity(kLightAmbient, Vec3{0, 0, 0}, Vec3{0, 0, 1}, intensity);
        if (!light)
            return 1;
        light->attributes.ownerState = 1;
        light->SetColor(color);
        if (gDrawing)
            gDrawing->AddEntity(light);
        RecordCreation(light, kAmbientUndo);
    }
    light->Regenerate();
    // A wireframe view is not redrawn, as the light has no symbol that would change there.
    if (gRenderOptions && gRenderOptions->StaticMode != kModeWireframe && gWindowView)
        gWindowView->Redraw(gRenderOptions->StaticMode, 1);
    return 1;
}
