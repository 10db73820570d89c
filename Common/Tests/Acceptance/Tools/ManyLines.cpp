// A tool of the acceptance suite: writes a drawing of many lines with the program's own writer, for the
// scenarios that need a drawing long to open. Arguments: the drawing file to write and the number of
// lines; the lines, in orange, fill a band 500 wide and 600 high (from 100, 100), each a little above
// the last. Exit code 2
// when it cannot be written.
#include "ToolDrawing.h"

#include "Curves/LineEntity.h"
#include "Drafting/LineStyleTable.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Vec3.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: %s <drawing file> <lines>\n", argv[0]);
        return 2;
    }
    ToolDrawing tool;
    CreateLineStyleTable();
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        const double y = 100 + 600.0 * i / count;
        const Vec3 ends[2] = {{100, y, 0}, {600, y, 0}};
        LineEntity* line = MakeLineEntity(ends, 2);
        if (!line)
            return 2;
        line->attributes.lineAttributes.SetColor(RgbColor{255, 128, 0});
    }
    const std::string narrow = argv[1];
    const std::u16string path(narrow.begin(), narrow.end());
    SetSaveFileVersion(13);
    SetHeaderVersion(HeaderVersionOf(13));
    std::FILE* file = OpenDrawingFile(kFileBinaryDrawing, kFileModeWrite, path.c_str(), nullptr);
    if (!file)
        return 2;
    DrawingFileName reference = DrawingFileName::FromPath(path.c_str());
    const bool written = WriteDrawingFile(reference, false, file, kFileBinaryDrawing);
    if (!written)
        CloseDrawingFile(file, kFileBinaryDrawing);
    DestroyLineStyleTable();
    return written ? 0 : 2;
}
