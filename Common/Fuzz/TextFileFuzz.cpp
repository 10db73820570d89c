// Text files as File > Open reads them into texts: refused with the drawing as it was, or read into text
// entities only, at finite places and with a height above 0.
#include "FuzzSupport.h"

#include "Drafting/TextEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/MeshTranslators.h"
#include "Files/TextFile.h"
#include "Foundation/String.h"
#include "Model/EntityKinds.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    fuzz::WriteScratch("in.txt", data, size);
    fuzz::AnsweredBoxes boxes;
    fuzz::KernelDrawing drawing;
    FUZZ_CHECK(drawing.started, "the kernel did not start");
    gTextImportHeight = 0.25; // as at start: a height one input set does not reach the next
    if (!ImportTextFile(DrawingFileName::FromPath(fuzz::ScratchString("in.txt").Text()))) {
        FUZZ_CHECK(drawing.Shown() == 0, "a refused text file left entities in the drawing");
        return 0;
    }
    FUZZ_CHECK(drawing.PointsFinite(), "an imported text lies at a place that is not finite");
    for (EntityListNode* node = drawing.list.head; node; node = node->next) {
        FUZZ_CHECK(node->entity->Kind() == kTextKind, "a text file made another entity than a text");
        const double height = static_cast<TextEntity*>(node->entity)->GetHeight(nullptr, true);
        FUZZ_CHECK(std::isfinite(height) && height > 0, "an imported text has no height");
    }
    return 0;
}

// There is no program writer of these files: the seeds are files as users write them.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("columns.txt", "TextHeight,0.5\r\nColumnSpacing,1,2.5\r\nPart,Qty,Finish\r\nBolt,12,zinc\r\n"
                             ",,\r\n   \r\nColumnSpacing,x\r\nwhole,line\r\n");
    seeds.Add("plain.csv", "A,B\nC,D");
}
