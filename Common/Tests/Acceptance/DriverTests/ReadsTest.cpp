// The driver's text matcher: how much of a misread it forgives, and what it never forgives.
#include "Acceptance/Driver/Picture.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* read;
    const char* wanted;
    bool reads;
};

TEST(ReadsTest, ForgivesAMisreadLetterButNoDigitNorAnOppositeWord) {
    const ReadCase cases[] = {
        {"Eile", "File", true}, // a misread mnemonic letter
        {"Undo Create Cone 2 Ctrl+Z", "Undo Create Cone", true},
        {"Solids: 0", "Solids: 2", false},
        {"Solids: 3", "Solids: 2", false},
        {"Samples: 250", "Samples: 100", false},
        {"Redo Create Cone", "Undo Create Cone", false},
        {"Hide Selection", "Show Selection", false},
        {"Entity: 17", "Entity: 1", false}, // a number is read whole
        {"Entity: 21", "1", false},
        {"Entity: 1 of 3", "Entity: 1", true},
        {"Tip 2 of 12", "Tip 0", false},
        {"Fillet radius: 0.25", "radius: 0.25", true},
        {"Snap Off", "Snap On", false},
        {"2 Solids", "2 Solids", true},
        {"Result Solid 37 4.0000 in", "4.0000", true}, // numbers apart by a blank are apart
        {"Result Solid 374.0000 in", "4.0000", false},
        {"X offset:", "Y offset", false}, // the fields of one point, told apart by their axis
        {"Z offset:", "Y offset", false},
        {"Y offset:", "Y offset", true},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(Acceptance::Reads(c.read, c.wanted), c.reads)
            << '"' << c.read << "\" for \"" << c.wanted << '"';
}

} // namespace
