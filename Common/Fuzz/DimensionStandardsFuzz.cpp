// The user's dimension styles ("StdDim.ini") read at start-up beside the shipped standards: any file
// loads, every standard stays, and every style name ends within its buffer.
#include "FuzzSupport.h"

#include "Drafting/DimensionStyle.h"
#include "Drafting/DimensionStyleTable.h"
#include "Foundation/String.h"

#include <string>

namespace {

const String kShipped(u"" MORVELTA_RESOURCES "/Environ/SysDimen.ini");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("StdDim.ini", data, size);
    static const int shippedCount = DimensionStyleTable(kShipped.Text(), nullptr).GetCount();
    const DimensionStyleTable table(kShipped.Text(), fuzz::ScratchString("StdDim.ini").Text());
    FUZZ_CHECK(table.GetCount() >= shippedCount, "a user file lost a shipped standard");
    for (int i = 0; i < table.GetCount(); ++i) {
        const DimensionStyleEntry* entry = table.At(i);
        FUZZ_CHECK(entry != nullptr, "a listed style is missing");
        bool ended = false;
        for (char16_t c : entry->style.name)
            ended = ended || c == 0;
        FUZZ_CHECK(ended, "a style name runs past its buffer");
    }
    return 0;
}

// A user's style as the program writes it.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("workshop.ini", "[Index]\r\nWorkshop=12\r\n[Workshop]\r\nTextOffset=0.04\r\nNextOffset=0.25\r\n"
                              "FirstOffset=0.4\r\nArrowType=Filled Chevron\r\nTextPlacement=Horizontal\r\n"
                              "TextToleranceType=None\r\nLinearNumDec=3\r\nDimFlags=0\r\n");
}
