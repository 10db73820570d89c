// Placement of image files as raster markers: the user picks where the picture's top-left corner goes.
#include "Drafting/PictureFile.h"

#include "Drafting/RasterMarkerEntity.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityList.h"
#include "Platform/SysImages.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

namespace {

constexpr int16_t kPlaceFromFile = 1;
constexpr int16_t kPlaceFromText = 2;
constexpr int kUndoCreationItem = 4;

// The check of a file the text tools name: it must exist.
bool RasterFileCheck(const DrawingFileName& file) {
    return file.Exists();
}

// The image of the file, read by the platform's image loader; null (said under the file's name) when
// the file holds no picture this program reads.
SysBitmap* RasterImageSource(const DrawingFileName& file, int32_t* width, int32_t* height) {
    const String path = file.GetFullPathText();
    SysBitmap* image = SYS_LoadBitmapFile(path.Text());
    if (image && SYS_GetBitmapInfo(image, width, height, nullptr) && *width > 0 && *height > 0 &&
        *width <= 32767 && *height <= 32767)
        return image;
    SYS_DeleteBitmap(&image);
    String text = StringRef(3766).GetString();
    text += u"\r\n\r\n";
    text += path;
    ShowFileError(&text);
    return nullptr;
}

} // namespace

int16_t PlaceRasterMarker(int16_t kind, const DrawingFileName& file) {
    ShowPrompt(1, 0, StringRef(642).GetString());
    Vec3 picked;
    {
        InputContext input(1, 1);
        input.Run(1);
        if (gCommandState || input.count < 1 || !gCurrentView || !gDrawing)
            return 0;
        picked = input.points[0];
    }
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(picked.x, picked.y, picked.z, &x, &y);
    if (kind == kPlaceFromText && !RasterFileCheck(file))
        return 0;
    ShowPrompt(1, 0, StringRef(643).GetString());
    int32_t width = 0, height = 0;
    SysBitmap* image = RasterImageSource(file, &width, &height);
    if (!image)
        return 0;
    Vec3 corners[2];
    gCurrentView->ScreenToWorld(x, y, &corners[0].x, &corners[0].y, &corners[0].z);
    gCurrentView->ScreenToWorld(x + width, y + height, &corners[1].x, &corners[1].y, &corners[1].z);
    RasterMarkerEntity* marker = RasterMarkerEntity::Create(
        image, width * height, kRasterBitmap, &file, int16_t(width), int16_t(height),
        kind == kPlaceFromText ? kRasterShowIcon : kRasterShowImage);
    // Opening into the current drawing records the new entities in its own group; otherwise the
    // placement is a group of its own, so that Undo takes the picture away again.
    const bool ownGroup = !IsUndoOpen();
    if (ownGroup) {
        BeginUndo(FileUndoName(770, file.name).Text());
    }
    gDrawing->AddEntity(marker);
    marker->SetPoints(corners, 2);
    if (ownGroup) {
        marker->RecordUndo(kUndoCreationItem, 0);
        EndUndo();
    }
    marker->Display(1);
    marker->Regenerate();
    return 1;
}

int16_t PlacePictureFile(int16_t mode, const DrawingFileName& file) {
    return PlaceRasterMarker(mode == kPlaceFromText ? kPlaceFromText : kPlaceFromFile, file);
}
