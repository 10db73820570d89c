// A drawing of a benchmark's own, saved and opened through the native drawing file's own code.
#pragma once

#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/FormatNames.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Views/ViewRecord.h"

#include <cstdio>
#include <string>

namespace bench {

// The drawing, its layers, view and application state while it lives; those before it come back after.
class DrawingScope {
public:
    DrawingScope() : drawing_(gDrawing), layers_(gLayers), state_(gAppState), view_(gWindowView) {
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
        gWindowView = &view;
        // Made once this drawing is current: making them shows the layers, which walks the current
        // drawing's entities, and the drawing before this one is no part of what is measured.
        layers.CreateDefaultLayers(false);
    }
    ~DrawingScope() {
        list.Clear(true);
        gDrawing = drawing_;
        gLayers = layers_;
        gAppState = state_;
        gWindowView = view_;
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

    AppState state;
    EntityList list;
    LayerTree layers{false};
    ViewRecord view;

private:
    EntityList* drawing_;
    LayerTree* layers_;
    AppState* state_;
    ViewRecord* view_;
};

inline std::u16string Wide(const std::string& path) {
    return std::u16string(path.begin(), path.end());
}

// Saves the current drawing as a version 13 file of the type.
inline bool SaveDrawing(const std::string& path, int type) {
    SetSaveFileVersion(13);
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(type, kFileModeWrite, Wide(path).c_str(), nullptr);
    DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
    if (file && WriteDrawingFile(reference, false, file, static_cast<int16_t>(type)))
        return true;
    CloseDrawingFile(file, type);
    return false;
}

// The name a drawing of the type is saved under in `folder`, one that the program's Open takes for that
// type: a text drawing that ends in another name is opened as something else and refused.
inline std::string DrawingPath(const std::string& folder, const std::string& stem, int type) {
    return folder + "/" + stem + (type == kFileTextDrawing ? ".asc" : ".mvu");
}

// The type the program's Open reads the file as, from its name, as its Open command decides it.
inline int TypeOpenedAs(const std::string& path) {
    return FormatIdOfFileName(DrawingFileName::FromPath(Wide(path).c_str())) == 2 ? kFileTextDrawing
                                                                                  : kFileBinaryDrawing;
}

// Reads the file's entities into the current drawing, as the type the program's Open takes it for; false
// as well when that is not the type it was saved as.
inline bool OpenDrawing(const std::string& path, int type) {
    if (TypeOpenedAs(path) != type)
        return false;
    double version = 0;
    std::FILE* file = OpenDrawingFile(type, kFileModeRead, Wide(path).c_str(), &version);
    if (!file)
        return false;
    DrawingFileName reference = DrawingFileName::FromPath(Wide(path).c_str());
    reference.stream = file;
    const bool read = ReadDrawingEntities(reference, static_cast<int16_t>(type), nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, type);
    return read;
}

} // namespace bench
