// The CRC-16 against its published check value and its repeat rules.
#include "Foundation/Crc16.h"

#include <gtest/gtest.h>

// Checks the start value, the repeat count and the chaining of texts, all through a register the
// caller owns.
TEST(Crc16, CheckValue) {
    uint16_t reg = 0;
    Crc16Start(&reg, "123456789");
    EXPECT_EQ(reg, 0x6F91);
}

TEST(Crc16, EmptyTextLeavesStartValue) {
    uint16_t reg = 0;
    // The register held 0, so 0xFFFF shows that the start call loads it itself.
    Crc16Start(&reg, "");
    EXPECT_EQ(reg, 0xFFFF);
}

TEST(Crc16, RepeatEqualsConcatenation) {
    uint16_t twice = 0xFFFF, joined = 0xFFFF;
    Crc16AddText(&twice, "abc", 2);
    Crc16AddText(&joined, "abcabc", 1);
    EXPECT_EQ(twice, joined);

    // A count of 0 mixes the text once, just as a count of 1 does.
    uint16_t zero = 0xFFFF, once = 0xFFFF;
    Crc16AddText(&zero, "abc", 0);
    Crc16AddText(&once, "abc", 1);
    EXPECT_EQ(zero, once);
}

TEST(Crc16, TextListMixesInOrder) {
    // The null pointer ends the list, and the register carries over from one text to the next.
    const char* list[] = {"1234", "56789", nullptr};
    uint16_t reg = 0xFFFF;
    Crc16AddTextList(&reg, list);
    EXPECT_EQ(reg, 0x6F91);
    Crc16AddTextList(&reg, nullptr);
    EXPECT_EQ(reg, 0x6F91);
}
