// The boundary trim of a surface: the boundaries imprinted on a copy of its body, one surface per face,
// and the faces under the pick kept or dropped by mode.
#include "Curves/TrimBoundaries.h"

#include "AcisGEI/AcisImprint.h"
#include "Curves/TrimCommon.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <vector>

namespace {

constexpr int kUndoSurfaceTrim = 407;
constexpr int kTextNoPieceHit = 5933;
constexpr int kTextNoSurfacePieces = 405;
constexpr int kCaptionSurfaceTrim = 402;

// A piece that is not kept leaves the drawing at once: nothing refers to it, and left owned it would
// stay in the drawing (and its file) for good.
void DiscardSurfacePiece(DrawingEntity* piece) {
    if (gDrawing)
        gDrawing->RemoveEntity(piece);
    piece->DeleteThis(1);
}

// Whether the pick box, half the snap hit radius each way around the pick's pixel, hits the piece.
bool SurfacePieceHit(DrawingEntity* piece, const Vec3& pick) {
    if (!gCurrentView)
        return false;
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(pick.x, pick.y, pick.z, &x, &y);
    const int32_t half = (gSnapManager ? gSnapManager->hitRadius : 12) / 2;
    PickBox box = PickBoxFromScreenRect(x - half, y - half, x + half, y + half);
    SelectRequest request = gSelection ? gSelection->defaultRequest : SelectRequest();
    PickRecord record;
    record.entity = piece;
    record.testFlag = 1; // a point pick, not a window
    return piece->PickTest(&request, &box, &record) != 0;
}

} // namespace

void TrimSurfaceAtPick(DrawingEntity* surface, const Vec3& pick, int mode) {
    if (!surface || !gDrawing)
        return;
    DynArray tools;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e != surface && e->attributes.selected && e->IsPickable(false))
            tools.Append(e);
    }
    DynArray bodies, pieces;
    if (AcisExtractFaces(surface, &tools, &bodies, 0))
        MakeSurfacesFromBodies(nullptr, &bodies, &pieces, true);
    const int n = pieces.GetCount();
    std::vector<bool> hit(static_cast<size_t>(n), false);
    bool anyHit = false;
    for (int i = 0; i < n; ++i) {
        hit[size_t(i)] = SurfacePieceHit(static_cast<DrawingEntity*>(pieces.At(i)), pick);
        anyHit = anyHit || hit[size_t(i)];
    }
    if (!anyHit) {
        ShowTrimWarning(n > 0 ? kTextNoPieceHit : kTextNoSurfacePieces, kCaptionSurfaceTrim);
        for (int i = 0; i < n; ++i)
            DiscardSurfacePiece(static_cast<DrawingEntity*>(pieces.At(i)));
        return;
    }
    surface->Display(kDrawErase);
    // A pass that took the surface's links away has its group open already: the split goes into it.
    const bool ownGroup = !IsUndoOpen();
    if (ownGroup)
        BeginUndo(StringRef(kUndoSurfaceTrim).GetText());
    for (int i = 0; i < n; ++i) {
        auto* piece = static_cast<DrawingEntity*>(pieces.At(i));
        CopyEntityProperties(surface, piece);
        const bool kept = mode == kTrimSplit || (mode == kTrimExtend) == hit[size_t(i)];
        if (kept) {
            piece->RecordUndo(4, 0);
            piece->Display(kDrawNormal);
        } else {
            DiscardSurfacePiece(piece);
        }
    }
    surface->RecordUndo(6, 2);
    if (ownGroup)
        EndUndo();
}
