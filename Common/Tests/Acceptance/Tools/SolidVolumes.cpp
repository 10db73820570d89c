// A tool of the acceptance suite: reads a drawing file as the program saved it and prints, one line for
// each solid in the order of the drawing, its subtype, the volume of its body and its centroid, so that a
// scenario can judge the solids on disk. Exit code 2 when the file does not open as a drawing.
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Kernel/Api.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SolidEntity.h"
#include "Views/ViewRecord.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool ReadDrawing(const std::u16string& path, int type) {
    double version = 0;
    std::FILE* file = OpenDrawingFile(type, kFileModeRead, path.c_str(), &version);
    if (!file)
        return false;
    DrawingFileName reference = DrawingFileName::FromPath(path.c_str());
    reference.stream = file;
    const bool ok = ReadDrawingEntities(reference, static_cast<int16_t>(type), nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, type);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <drawing file>\n", argv[0]);
        return 2;
    }
    // Nothing here is shown: a box the reader raises is answered at once.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (int i = 0; i < 8; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);

    ViewRecord view;
    AppState state;
    EntityList drawing;
    LayerTree layers{true};
    gWindowView = &view;
    gAppState = &state;
    gDrawing = &drawing;
    gLayers = &layers;

    const std::string narrow = argv[1];
    const std::u16string path(narrow.begin(), narrow.end());
    if (!ReadDrawing(path, kFileBinaryDrawing) && !ReadDrawing(path, kFileTextDrawing)) {
        std::fprintf(stderr, "%s does not open as a drawing\n", argv[1]);
        return 2;
    }
    for (EntityListNode* node = drawing.head; node; node = node->next) {
        auto* solid = dynamic_cast<SolidEntity*>(node->entity);
        if (!solid || solid->IsErased())
            continue;
        double volume = -1, accuracy = 0;
        SPAposition centroid;
        tensor inertia;
        double moments[3];
        SPAunit_vector axes[3];
        if (!solid->body || !api_body_mass_pr(solid->body, SPAposition(), SPAunit_vector(0, 0, 1), 1, 1e-6,
                                              volume, centroid, inertia, moments, axes, accuracy)
                                 .ok()) {
            volume = -1;
            centroid = SPAposition();
        }
        std::printf("%d %.6f %.6f %.6f %.6f\n", int(solid->attributes.subtype), volume, centroid.x(),
                    centroid.y(), centroid.z());
    }
    drawing.Clear(true);
    SYS_EndScriptedAnswers();
    return 0;
}
