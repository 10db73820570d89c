// The binary CGM encoder, judged on its bytes: element headers in the short and long form, colour
// settings written once, range checks that refuse a line but not a polyline, the full colour table.
#include "Files/CgmImage.h"

#include "CgmElements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test gets its own 400 by 300 image, so x runs to 399 and y to 299. A test notes Size()
// before a call and reads Tail() from there after it, which leaves just the octets that call
// appended.
class CgmImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The description is a global, so it is set again for each test. The first test finds this
        // text in element (1, 2).
        std::snprintf(gCgmDescription, sizeof gCgmDescription, "'Source:Morvelta'");
        image = CgmImage::Create(400, 300);
        // A fatal failure here keeps the test body from running, so the tests use the image
        // without checking it again.
        ASSERT_TRUE(image);
    }
    void TearDown() override { image->Destroy(); }
    size_t Size() const { return image->Bytes().size(); }
    // The result is a copy, so it stays valid when later calls make the image's bytes grow.
    std::vector<uint8_t> Tail(size_t from) const {
        return std::vector<uint8_t>(image->Bytes().begin() + long(from), image->Bytes().end());
    }
    CgmImage* image = nullptr;
};

} // namespace

TEST_F(CgmImageTest, AnEmptyPictureHasTheHeaderThePictureAndItsEnds) {
    ASSERT_EQ(image->cdImageColorAllocate(255, 255, 255), 0);
    image->WriteToFile(nullptr);
    const std::vector<uint8_t>& bytes = image->Bytes();
    // BEGIN METAFILE, short form, 15 octets: the name's length and the name, then zeros to 20 octets.
    const std::vector<uint8_t> begin = {0x00, 0x2F, 14,  'c', 'g', 'm', 'w', ':', ' ', 'T',
                                        'a',  'r',  'n', 'w', 'i', 'c', 'k', 0,   0,   0};
    // This has to stop the test, because the next line reads up to octet 20.
    ASSERT_GE(bytes.size(), begin.size());
    // The header 0x002F splits into class 0, element 1 and length 15. Header and parameters make
    // 17 octets, one zero evens them to 18, and a zero word brings them to 20. CgmElements skips
    // that word.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20), begin);
    // Class and element number in file order. The class 0 pairs frame the rest: 1 and 2 open and
    // close the metafile, 3 and 5 the picture, and 4 starts the picture body.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 1},  {1, 2},  {1, 7}, {1, 8},
                                                       {1, 9}, {1, 11}, {1, 13}, {0, 3}, {2, 2},
                                                       {2, 6}, {0, 4},  {5, 34}, {0, 5}, {0, 2}};
    const auto elements = CgmElements(bytes);
    // The checks below pick elements by position, so a wrong count must end the test first.
    ASSERT_EQ(elements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(elements[i].elementClass, expected[i].first) << i;
        EXPECT_EQ(elements[i].id, expected[i].second) << i;
    }
    // The first octet is the string's length, so the text starts one further on.
    EXPECT_EQ(std::string(elements[2].parameters.begin() + 1, elements[2].parameters.end()),
              "'Source:Morvelta'");
    EXPECT_EQ(elements[8].parameters, (std::vector<uint8_t>{9, 'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', '1'}));
    // Two corners as 16-bit words: (0, 0) and (400, 300), since 0x0190 is 400 and 0x012C is 300.
    EXPECT_EQ(elements[10].parameters, (std::vector<uint8_t>{0, 0, 0, 0, 0x01, 0x90, 0x01, 0x2C}));
    EXPECT_EQ(elements[5].parameters, (std::vector<uint8_t>{255})) << "MAXIMUM COLOUR INDEX";
    // The start index 0, then the red, green and blue of the one colour allocated.
    EXPECT_EQ(elements[12].parameters, (std::vector<uint8_t>{0, 255, 255, 255}));
    // Twelve font names in one long-form list.
    int names = 0;
    // Each name is a length octet and that many characters, so the step is one more than the
    // length. Even an empty name moves the loop on.
    for (size_t at = 0; at < elements[7].parameters.size(); at += 1 + elements[7].parameters[at])
        ++names;
    EXPECT_EQ(names, 12);
}

// The cases share one image and run in order, so earlier settings count: colour 0 is written the
// first time and yields no octets the second. Moving a case can change what the others should
// write.
TEST_F(CgmImageTest, ElementBytesByCase) {
    // Two colours make 0 and 1 the valid indexes and 2 the first one beyond the table.
    ASSERT_EQ(image->cdImageColorAllocate(0, 0, 0), 0);
    ASSERT_EQ(image->cdImageColorAllocate(255, 0, 0), 1);
    // A point takes 4 octets. Seven give 28, which fits the five length bits; eight give 32, which
    // does not, as 31 marks the long form.
    std::vector<CgmPoint> seven(7, CgmPoint{1, 2}), eight(8, CgmPoint{3, 4});
    // An expected header reads as class, element and length: 0x4028 is class 4, element 1, 8
    // octets. An odd length takes a zero after it, as in 0x5081 with its single octet.
    const struct {
        const char* what;
        std::function<int()> call;
        int result;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"line colour 0", [&] { return image->cdSetLineColor(0); }, 1, {0x50, 0x81, 0, 0}},
        {"line colour 0 again", [&] { return image->cdSetLineColor(0); }, 1, {}},
        {"line colour -1", [&] { return image->cdSetLineColor(-1); }, 1, {}},
        {"line colour beyond the table", [&] { return image->cdSetLineColor(2); }, 0, {}},
        {"interior style 2", [&] { return image->CgmSetInteriorStyle(2); }, 0, {}},
        {"interior style 1", [&] { return image->CgmSetInteriorStyle(1); }, 1, {0x52, 0xC2, 0, 1}},
        {"edge width 3, scaled", [&] { return image->CgmSetEdgeWidth(3); }, 1, {0x53, 0x84, 0, 3, 0, 0}},
        {"text font 13", [&] { return image->cdSetTextFont(13); }, 0, {}},
        {"line to x = width", [&] { return image->cdLine(0, 0, 400, 10); }, 0, {}},
        {"line inside",
         [&] { return image->cdLine(0, 0, 399, 10); },
         1,
         {0x40, 0x28, 0, 0, 0, 0, 0x01, 0x8F, 0, 10}},
        {"polyline to x = width",
         [&] {
             // The same end point that cdLine refuses is written here as 0x0190.
             const CgmPoint p[2] = {{0, 0}, {400, 10}};
             return image->cdPolyLine(p, 2);
         },
         1,
         {0x40, 0x28, 0, 0, 0, 0, 0x01, 0x90, 0, 10}},
        {"polygon of 2", [&] { return image->cdPolygon(seven.data(), 2); }, 0, {}},
        {"circle", [&] { return image->cdCircle(10, 20, 30); }, 1, {0x41, 0x86, 0, 10, 0, 20, 0, 30}},
        {"circle centre outside", [&] { return image->cdCircle(10, 300, 30); }, 0, {}},
    };
    for (const auto& c : cases) {
        const size_t before = Size();
        EXPECT_EQ(c.call(), c.result) << c.what;
        // An empty list matters as much as a filled one: it proves that a refused or repeated call
        // left the image untouched.
        EXPECT_EQ(Tail(before), c.bytes) << c.what;
    }
    size_t before = Size();
    ASSERT_EQ(image->cdPolygon(seven.data(), 7), 1);
    std::vector<uint8_t> bytes = Tail(before);
    ASSERT_EQ(bytes.size(), 30u);
    EXPECT_EQ(CgmWordAt(bytes, 0), (4 << 12) | (7 << 5) | 28) << "seven points: short form";
    before = Size();
    ASSERT_EQ(image->cdPolygon(eight.data(), 8), 1);
    bytes = Tail(before);
    // Two octets of header, two of length and 32 of points.
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(CgmWordAt(bytes, 0), (4 << 12) | (7 << 5) | 31) << "eight points: long form";
    EXPECT_EQ(CgmWordAt(bytes, 2), 32);
    EXPECT_EQ(CgmWordAt(bytes, 4), 3);

    before = Size();
    ASSERT_EQ(image->cdText(5, 6, "ab"), 1);
    bytes = Tail(before);
    ASSERT_GE(bytes.size(), 14u);
    // A text uses the long form even when short: 0x409F has 31 in its length bits, and the real
    // count 9 follows. That is 6 octets for x, y and a flag word, one for the string's count and
    // two characters, then a zero to make it even.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14),
              (std::vector<uint8_t>{0x40, 0x9F, 0, 9, 0, 5, 0, 6, 0, 1, 2, 'a', 'b', 0}));
    EXPECT_EQ(Size() % 4, 0u) << "a text is padded to 4 octets";
}

// The string's count is one octet up to 254; from 255 octets on, the 255 marker and a 16-bit count.
TEST_F(CgmImageTest, ATextCountsItsStringInOneOctetBelow255) {
    // The sizes sit on both sides of the switch. At 254 the parameters take 6 + 1 + 254 = 261
    // octets, at 255 they take 6 + 3 + 255 = 264. An empty text still writes an element, with a
    // count of 0.
    for (const size_t n : {size_t(0), size_t(254), size_t(255), size_t(300)}) {
        const std::string text(n, 'x');
        const size_t before = Size();
        ASSERT_EQ(image->cdText(5, 6, text.c_str()), 1) << n;
        const auto elements = CgmElements(Tail(before));
        ASSERT_EQ(elements.size(), 1u) << n;
        const std::vector<uint8_t>& p = elements[0].parameters;
        const size_t count = n < 255 ? 1 : 3;
        ASSERT_EQ(p.size(), 6 + count + n) << n;
        if (n < 255) {
            EXPECT_EQ(p[6], n);
        } else {
            EXPECT_EQ(p[6], 255) << n;
            EXPECT_EQ(CgmWordAt(p, 7), int(n));
        }
        EXPECT_EQ(std::string(p.begin() + long(6 + count), p.end()), text) << n;
    }
}

TEST_F(CgmImageTest, TheColourTableHoldsTwoHundredAndFiftySixColours) {
    // Red differs in every entry, so each colour is new and can match just one index in the search
    // below.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(image->cdImageColorAllocate(i, 255 - i, 7), i);
    const size_t before = Size();
    // The 257th colour gets -1 and adds no octets. It is not stored either, as the search for it
    // fails too.
    EXPECT_EQ(image->cdImageColorAllocate(1, 2, 3), -1);
    EXPECT_EQ(Size(), before);
    EXPECT_EQ(image->CgmFindExactColor(10, 245, 7), 10);
    EXPECT_EQ(image->CgmFindExactColor(1, 2, 3), -1);
}
