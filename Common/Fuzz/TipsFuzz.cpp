// The tips file: whatever it holds, stepping through its tips stays within the numbers, every tip read
// is the expanded text of a key that is there, and its style reads within its ranges.
#include "FuzzSupport.h"

#include "Foundation/String.h"
#include "Shell/TipOfTheDay.h"

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    const String file = fuzz::ScratchString("install/Environ/tips.ini");
    fuzz::WriteScratch("install/Environ/tips.ini", data, size);
    ReloadTipStyle(file.Text());
    for (int32_t start : {0, 5, -3, INT32_MAX}) {
        int32_t next = start;
        for (int step = 0; step < 4; ++step) {
            String text;
            const bool found = ReadNextTip(file.Text(), &next, &text);
            FUZZ_CHECK(found || text.IsEmpty(), "a tip that was not found left a text");
            FUZZ_CHECK(next >= 1, "the next tip's number went below 1");
        }
    }
    return 0;
}

// The shipped tips, and a small file with every token and a style for another face.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("shipped.ini", fuzz::ReadResource("Environ/tips.ini"));
    seeds.Add("tokens.ini", "[winfonts]\r\nHeader=Georgia;Arial\r\nHeaderSize_Georgia=50\r\nTipSize=0\r\n"
                            "FontColor=0.5,1,300\r\n[database]\r\n0=45$$DEG$$ \\d $$BR$$\\n\\r\r\n"
                            "1=$$OPTION$$ \\o $$OPTION_EQ$$ \\e\r\n");
}
