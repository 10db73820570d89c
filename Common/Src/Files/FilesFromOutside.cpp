// Files from outside: one dispatcher by format for the command line, drops and hand-overs, and the
// web publishing command.
#include "Files/FilesFromOutside.h"

#include "AcisGEI/AcisSatFile.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/RasterMarkerEntity.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/FormatNames.h"
#include "Files/MeshTranslators.h"
#include "Files/OpenSave.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

namespace {

// Dropped pictures are placed one below the other, 10 pixels apart, for as long as the program runs.
int32_t gPictureOffset = 30;

// A picture entity of the image file at the next drop place, added to the drawing; 0 when the file
// is no picture this program reads.
int16_t DropPicture(const DrawingFileName& file) {
    // Both are needed: the view turns the drop place from pixels into model points, and the
    // drawing receives the entity. Without either, nothing is created and the drop offset stays
    // where it was.
    if (!gDrawing || !gCurrentView)
        return 0;
    auto* picture = new RasterMarkerEntity(file.GetFullPathText().Text());
    // The size is set while the entity is constructed from the path, so a width or height that is
    // not positive means no usable image. The entity is not in the drawing yet and has to be
    // deleted here.
    if (picture->pixelWidth <= 0 || picture->pixelHeight <= 0) {
        delete picture;
        return ReportTranslatorUnavailable(u"BMP", true);
    }
    // The place is taken before the offset moves on, so the first picture starts at 30 and the
    // next at 40. A file that turned out to be no picture uses up no place.
    const int32_t s = gPictureOffset;
    gPictureOffset += 10;
    Vec3 corners[2];
    gCurrentView->ScreenToWorld(s, s, &corners[0].x, &corners[0].y, &corners[0].z);
    // The pixel size is added in screen coordinates, so one image pixel covers one screen pixel at
    // the current zoom: a 200 by 100 picture at 30 spans (30, 30) to (230, 130).
    gCurrentView->ScreenToWorld(s + picture->pixelWidth, s + picture->pixelHeight, &corners[1].x,
                                &corners[1].y, &corners[1].z);
    picture->SetPoints(corners, 2);
    picture->Regenerate();
    gDrawing->AddEntity(picture);
    return 1;
}

} // namespace

int16_t OpenFileFromOutside(DrawingFileName& file, int intoCurrent, int undoName) {
    file.RefreshFileInfo();
    if (!file.Exists())
        return 0;
    file.untitled = 0;
    // The pointer is kept for the matching Resume below. Nothing between the two may return early,
    // or the preferences would stay suspended.
    FilePrefs* files = gPrefsManager ? gPrefsManager->fileGroup : nullptr;
    if (files)
        files->Suspend();
    int16_t result = 0;
    switch (FormatIdOfFileName(file)) {
    case 1:
    case 62:
    case 64:
        // Only this native branch uses intoCurrent and undoName; the translators below are called
        // without them.
        result = OpenFileByType(file, 1, intoCurrent ? kOpenIntoCurrent : kOpenStartDrawing, 1,
                                static_cast<int16_t>(undoName));
        break;
    case 3:
    case 18:
        result = ImportDwgDxfFile(file, nullptr);
        break;
    case 4:
        // LastEntity() is evaluated before the import starts, so it names the last entity from
        // before the new ones.
        result = AcisImportSatFile(file, nullptr, 1, LastEntity(), 0);
        break;
    case 6:
        result = IgesTranslate(file, nullptr);
        break;
    case 19:
        result = DropPicture(file);
        break;
    case 32:
        result = ImportIllustratorFile(file, nullptr);
        break;
    case 34:
        result = ImportStepFile(file, nullptr);
        break;
    case 37:
        result = ImportProeFile(file, nullptr);
        break;
    case 38:
        result = ImportCatiaFile(file);
        break;
    case 46:
        result = ImportRhinoFile(file, nullptr);
        break;
    default:
        // A format with no case here leaves the result 0, the same answer as for a file that does
        // not exist.
        break;
    }
    if (files)
        files->Resume();
    return result;
}

int16_t OpenFileFromNameAndFolder(const String& name, const String& folder, int intoCurrent, int undoName) {
    if (name.IsEmpty() || folder.IsEmpty())
        return 0;
    DrawingFileName file = DrawingFileName::FromNameAndFolder(name.Text(), folder.Text());
    return OpenFileFromOutside(file, intoCurrent, undoName);
}

int16_t OpenFileFromPath(const char16_t* path, int intoCurrent, int undoName) {
    if (!path || !*path)
        return 0;
    DrawingFileName file = DrawingFileName::FromPath(path);
    return OpenFileFromOutside(file, intoCurrent, undoName);
}

void FinishDroppedFiles(DrawingEntity* lastOld, int) {
    const int16_t window = gAppState ? gAppState->currentWindow : -1;
    RefreshWindow(window, 0);
    if (gCurrentView)
        gCurrentView->ViewCommand(24);
    BeginUndo(StringRef(5965).GetText());
    if (gDrawing) {
        // lastOld must be taken before the drop, since everything behind it counts as new. Null
        // means that there was no earlier entity, so recording starts at the head and covers the
        // whole list.
        EntityListNode* node = lastOld ? gDrawing->NextNodeAfter(lastOld) : gDrawing->head;
        for (; node; node = node->next)
            node->entity->RecordUndo(kUndoCreation, 0);
    }
    EndUndo();
    RefreshWindow(window, 0);
}

void PublishWebPage() {
    ExportViewpointFile(0.6, nullptr, 0, nullptr, 1, 1);
}
