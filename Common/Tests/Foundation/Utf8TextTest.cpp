// Lenient UTF-8: surrogate pairs joined, lone surrogates replaced, and a cut that never splits a
// character.
#include "Foundation/Utf8Text.h"

#include "Foundation/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CutCase {
    std::u16string text;
    size_t limit;
    std::string expected;
};

TEST(Utf8TextTest, CutsBeforeTheFirstCharacterThatDoesNotFitWhole) {
    const CutCase cases[] = {
        {u"abc", std::string::npos, "abc"},
        {u"abcd", 3, "abc"},
        {u"ab\u00e9", 3, "ab"},
        {u"ab\u00e9", 4, "ab\xc3\xa9"},
        {u"a\u20ac", 3, "a"},
        {u"a\u20ac", 4, "a\xe2\x82\xac"},
        // A pair of surrogates is one four-byte character.
        {u"a\U0001F600", 4, "a"},
        {u"a\U0001F600", 5, "a\xf0\x9f\x98\x80"},
        {u"a\xd800z", std::string::npos, "a\xef\xbf\xbdz"},
        {u"\xdc00", std::string::npos, "\xef\xbf\xbd"},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(Utf8OfText(String(c.text.c_str()), c.limit), c.expected);
}

} // namespace
