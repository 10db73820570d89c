// The string object: buffer sizes and the buffer cache, copy on write, editing and searching.
#include "Foundation/String.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each test starts with empty buffer lists and caching on.
class StringTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetStringBufferCacheOff(1);
        SetStringBufferCacheOff(0);
    }
    void TearDown() override {
        SetStringBufferCacheOff(1);
        SetStringBufferCacheOff(0);
    }
};

} // namespace

TEST_F(StringTest, EmptyTextsShareTheStaticBuffer) {
    String a, b(u""), c(a);
    EXPECT_TRUE(a.UsesEmptyBuffer());
    EXPECT_TRUE(b.UsesEmptyBuffer());
    EXPECT_EQ(c.Text(), gEmptyString.Text());
    EXPECT_EQ(gEmptyStringBuffer.header.refCount, 0);

    String reserved(u"", 0, 10, 0);
    EXPECT_FALSE(reserved.UsesEmptyBuffer());
    EXPECT_EQ(reserved.Capacity(), 31);
    EXPECT_EQ(reserved.Length(), 0);
    EXPECT_EQ(reserved.RefCount(), 1);
}

TEST_F(StringTest, CapacitiesAreRoundedToThirtyTwoMinusOne) {
    const struct {
        int request, capacity;
    } cases[] = {{1, 31}, {31, 31}, {32, 63}, {100, 127}, {287, 287}, {288, 319}};
    for (const auto& c : cases) {
        String s(u"", 0, c.request, 0);
        EXPECT_EQ(s.Capacity(), c.capacity) << c.request;
    }
    std::u16string text(40, u'x');
    EXPECT_EQ(String(text.c_str()).Capacity(), 63);
}

TEST_F(StringTest, EachCacheListKeepsItsLimit) {
    for (int list = 1; list <= 9; ++list) {
        int limit = (10 - list) * 5;
        {
            std::vector<String> strings;
            for (int i = 0; i < limit + 1; ++i)
                strings.emplace_back(u"", 0, 32 * list - 1, 0);
            EXPECT_EQ(strings[0].Capacity(), 32 * list - 1);
        }
        EXPECT_EQ(StringBufferListCount(list), limit) << list;
    }
    EXPECT_EQ(StringBufferListCount(0), 0);
}

TEST_F(StringTest, LargeBuffersAreNeverCached) {
    { String s(u"", 0, 288, 0); }
    for (int list = 0; list < 10; ++list)
        EXPECT_EQ(StringBufferListCount(list), 0);
    { String s(u"", 0, 287, 0); }
    EXPECT_EQ(StringBufferListCount(9), 1);
}

TEST_F(StringTest, CachedBufferIsReused) {
    const char16_t* released;
    {
        String s(u"first");
        released = s.Text();
    }
    ASSERT_EQ(StringBufferListCount(1), 1);
    String t(u"second");
    EXPECT_EQ(t.Text(), released);
    EXPECT_EQ(StringBufferListCount(1), 0);
    EXPECT_EQ(t.RefCount(), 1);
    EXPECT_EQ(t.Flags(), 0u);
}

TEST_F(StringTest, CacheOffFreesAndStopsCaching) {
    { String a(u"a"), b(u"", 0, 100, 0); }
    EXPECT_EQ(StringBufferListCount(1), 1);
    EXPECT_EQ(StringBufferListCount(4), 1);

    SetStringBufferCacheOff(1);
    EXPECT_EQ(StringBufferListCount(1), 0);
    EXPECT_EQ(StringBufferListCount(4), 0);
    { String a(u"a"); }
    EXPECT_EQ(StringBufferListCount(1), 0);

    SetStringBufferCacheOff(0);
    { String a(u"a"); }
    EXPECT_EQ(StringBufferListCount(1), 1);

    FlushStringBufferList(1);
    EXPECT_EQ(StringBufferListCount(1), 0);
}

TEST_F(StringTest, CopySharesUntilEitherSideWrites) {
    String a(u"hello");
    String b(a);
    EXPECT_EQ(a.Text(), b.Text());
    EXPECT_EQ(a.RefCount(), 2);

    b.Append(u" world");
    EXPECT_EQ(Str(a), u"hello");
    EXPECT_EQ(Str(b), u"hello world");
    EXPECT_EQ(a.RefCount(), 1);
    EXPECT_EQ(b.RefCount(), 1);

    String c;
    c = a;
    c.SetAt(0, u'j');
    EXPECT_EQ(Str(a), u"hello");
    EXPECT_EQ(Str(c), u"jello");

    String d(a);
    a.Truncate(2);
    EXPECT_EQ(Str(d), u"hello");
    EXPECT_EQ(Str(a), u"he");
}

TEST_F(StringTest, AssigningToItselfChangesNothing) {
    String a(u"same");
    const String& alias = a;
    a = alias;
    EXPECT_EQ(a.RefCount(), 1);
    EXPECT_EQ(Str(a), u"same");
    a.AssignWide(a.Text() + 2);
    EXPECT_EQ(Str(a), u"me");
}

TEST_F(StringTest, AppendingAStringToItselfDoublesIt) {
    String inPlace(u"abc");
    inPlace.Append(inPlace);
    EXPECT_EQ(Str(inPlace), u"abcabc");

    std::u16string twenty(20, u'x');
    String moving(twenty.c_str());
    const char16_t* before = moving.Text();
    moving.Append(moving);
    EXPECT_NE(moving.Text(), before);
    EXPECT_EQ(Str(moving), twenty + twenty);
    EXPECT_EQ(moving.Capacity(), 63);

    String shared(u"xy"), other(shared);
    shared.Append(shared);
    EXPECT_EQ(Str(shared), u"xyxy");
    EXPECT_EQ(Str(other), u"xy");
}

TEST_F(StringTest, FlagBitTravelsWithTheText) {
    String s(u"x", 0, 1);
    EXPECT_EQ(s.Flags(), 1u);
    std::u16string longer(100, u'y');
    s.Append(longer.c_str());
    EXPECT_EQ(s.Capacity(), 127);
    EXPECT_EQ(s.Flags(), 1u);
}

TEST_F(StringTest, EmptyingReleasesOrKeepsTheBuffer) {
    String a(u"text");
    a.AssignWide(u"");
    EXPECT_TRUE(a.UsesEmptyBuffer());
    EXPECT_EQ(StringBufferListCount(1), 1);

    String b(u"text");
    b.Clear();
    EXPECT_FALSE(b.UsesEmptyBuffer());
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Text()[0], 0);

    String c(u"text"), d(c);
    d.Clear();
    EXPECT_EQ(Str(c), u"text");
    EXPECT_NE(c.Text(), d.Text());

    String e(u"abc");
    e.RemoveLeft(3);
    EXPECT_FALSE(e.UsesEmptyBuffer());
    EXPECT_EQ(e.Length(), 0);
}

TEST_F(StringTest, InsertCutsAndChecksItsIndex) {
    String s(u"abc");
    s.Insert(u"XY", 1);
    EXPECT_EQ(Str(s), u"aXYbc");
    s.Insert(u"123", 5, 2);
    EXPECT_EQ(Str(s), u"aXYbc12");
    EXPECT_EQ(ThrownCode([&] { s.Insert(u"z", s.Length() + 1); }), 2);
    EXPECT_EQ(Str(s), u"aXYbc12");
    s.Insert(s.Text(), 0, 3);
    EXPECT_EQ(Str(s), u"aXYaXYbc12");
}

TEST_F(StringTest, ErrorsCarryTheStringAndTheCode) {
    String s(u"abc");
    try {
        s.Find(u'x', 4);
        FAIL();
    } catch (const StrException& e) {
        EXPECT_EQ(e.code, 2);
        EXPECT_EQ(e.text.Text(), s.Text());
        StrException copy(e);
        EXPECT_EQ(copy.code, 2);
        EXPECT_EQ(s.RefCount(), 3);
    }
    EXPECT_EQ(s.RefCount(), 1);
}

TEST_F(StringTest, SearchIndexRules) {
    String s(u"abcabc");
    const struct {
        const char* what;
        std::function<int()> call;
        int result; // expected index, or the error code thrown
        bool throws;
    } cases[] = {
        {"Find at length", [&] { return s.Find(u'a', 6); }, -1, false},
        {"Find beyond length", [&] { return s.Find(u'a', 7); }, 2, true},
        {"Find from start", [&] { return s.Find(u'c', 3); }, 5, false},
        {"Find terminator", [&] { return s.Find(0); }, -1, false},
        {"ReverseFind whole", [&] { return s.ReverseFind(u'a', -1); }, 3, false},
        {"ReverseFind bounded", [&] { return s.ReverseFind(u'a', 2); }, 0, false},
        {"ReverseFind at length", [&] { return s.ReverseFind(u'a', 6); }, 2, true},
        {"ReverseFind below -1", [&] { return s.ReverseFind(u'a', -2); }, -1, false},
        {"ReverseFindNoCase", [&] { return s.ReverseFindNoCase(u'B'); }, 4, false},
        {"FindOneOf", [&] { return s.FindOneOf(u"xc", 1); }, 2, false},
        {"FindOneOf empty set", [&] { return s.FindOneOf(u""); }, 3, true},
        {"FindOneOf at length", [&] { return s.FindOneOf(u"a", 6); }, 2, true},
        {"FindText", [&] { return s.FindText(u"ca"); }, 2, false},
        {"FindText from", [&] { return s.FindText(u"bc", 2); }, 4, false},
        {"FindText empty", [&] { return s.FindText(u""); }, -1, false},
        {"FindText past end", [&] { return s.FindText(u"abc", 4); }, -1, false},
        {"FindTextNoCase", [&] { return s.FindTextNoCase(u"CAB"); }, 2, false},
    };
    for (const auto& c : cases) {
        if (c.throws) {
            EXPECT_EQ(ThrownCode([&] { c.call(); }), c.result) << c.what;
        } else {
            EXPECT_EQ(c.call(), c.result) << c.what;
        }
    }
}

TEST_F(StringTest, ReplaceRules) {
    String a(u"aaa");
    EXPECT_EQ(a.ReplaceAll(u"a", u"aa"), 3);
    EXPECT_EQ(Str(a), u"aaaaaa");

    String b(u"One one ONE");
    EXPECT_EQ(b.ReplaceAll(u"one", u"2", 1), 3);
    EXPECT_EQ(Str(b), u"2 2 2");
    EXPECT_EQ(b.ReplaceAll(u"2 ", u""), 2);
    EXPECT_EQ(Str(b), u"2");

    String c(u"abcdef");
    c.ReplaceAt(1, 2, u"XY");
    EXPECT_EQ(Str(c), u"aXYdef");
    c.ReplaceAt(0, 1, u"long");
    EXPECT_EQ(Str(c), u"longXYdef");
    EXPECT_EQ(ThrownCode([&] { c.ReplaceAt(1, 0, u"x"); }), 2);
    EXPECT_EQ(ThrownCode([&] { c.ReplaceAt(8, 2, u"x"); }), 2);
    EXPECT_EQ(ThrownCode([&] { c.ReplaceAll(u"", u"x"); }), 3);
    EXPECT_EQ(Str(c), u"longXYdef");
}

TEST_F(StringTest, CuttingAndCopyingParts) {
    String s(u"abcdef");
    EXPECT_EQ(Str(s.Mid(2, 100)), u"cdef");
    EXPECT_TRUE(s.Mid(6, 1).IsEmpty());
    EXPECT_TRUE(s.Mid(0, 0).IsEmpty());
    EXPECT_EQ(Str(s.Right(2)), u"ef");
    const struct {
        int start;
        const char16_t* rest;
    } rests[] = {{0, u"abcdef"}, {2, u"cdef"}, {5, u"f"}, {6, u""}, {40, u""}};
    for (const auto& r : rests)
        EXPECT_EQ(Str(s.MidFrom(r.start)), r.rest) << r.start;
    EXPECT_TRUE(String().MidFrom(0).IsEmpty());

    String abc(u"abc");
    String right = abc.Right(10);
    EXPECT_EQ(right.Text(), abc.Text());

    String d(u"abcdef");
    d.Delete(1, 2);
    EXPECT_EQ(Str(d), u"adef");
    d.Delete(2, 10);
    EXPECT_EQ(Str(d), u"ad");
    d.RemoveRight(1);
    EXPECT_EQ(Str(d), u"a");
    d.RemoveRight(5);
    EXPECT_TRUE(d.IsEmpty());

    String e(u"abcdef");
    e.RemoveLeft(2);
    EXPECT_EQ(Str(e), u"cdef");
    EXPECT_EQ(e.LastChar(), u'f');
    EXPECT_EQ(String().LastChar(), 0);
}

TEST_F(StringTest, Trimming) {
    String left(u" \tx \r\n");
    left.TrimLeftChars(nullptr);
    EXPECT_EQ(Str(left), u"x \r\n");

    String both(u" \tx \r\n");
    both.Trim();
    EXPECT_EQ(Str(both), u"x");

    String blanks(u"    ");
    blanks.Trim();
    EXPECT_TRUE(blanks.IsEmpty());

    String custom(u"--a-b--");
    custom.TrimRightChars(u"-");
    EXPECT_EQ(Str(custom), u"--a-b");
}

TEST_F(StringTest, Tokens) {
    String s(u"  ab,,cd");
    String token;
    int position = 0;
    EXPECT_TRUE(s.NextToken(token, u" ,", position));
    EXPECT_EQ(Str(token), u"ab");
    EXPECT_EQ(position, 4);
    EXPECT_TRUE(s.NextToken(token, u" ,", position));
    EXPECT_EQ(Str(token), u"cd");
    EXPECT_EQ(position, -1);
    EXPECT_FALSE(s.NextToken(token, u" ,", position));
    EXPECT_TRUE(token.IsEmpty());
    EXPECT_EQ(position, -1);

    String trailing(u"a;;");
    position = 1;
    EXPECT_FALSE(trailing.NextToken(token, u";", position));
    EXPECT_EQ(position, -1);
}

TEST_F(StringTest, CaseChangeKeepsAnUnchangedSharedBuffer) {
    String upper(u"ABC"), copy(upper);
    upper.SetCase(1);
    EXPECT_EQ(upper.Text(), copy.Text());

    upper.SetCase(0);
    EXPECT_EQ(Str(upper), u"abc");
    EXPECT_EQ(Str(copy), u"ABC");

    std::u16string longText(100, u'q');
    longText += u"\u00E9\u0416";
    String big(longText.c_str());
    big.SetCase(1);
    EXPECT_EQ(Str(big), std::u16string(100, u'Q') + u"\u00C9\u0416");
}

TEST_F(StringTest, BufferAccessAndConcatenation) {
    String s;
    char16_t* buffer = s.GetBuffer();
    ASSERT_EQ(s.Capacity(), 31);
    buffer[0] = u'h';
    buffer[1] = u'i';
    buffer[2] = 0;
    EXPECT_EQ(s.ReleaseBuffer(), 2);
    EXPECT_EQ(Str(s), u"hi");

    String joined = s + u" there";
    EXPECT_EQ(Str(joined), u"hi there");
    EXPECT_EQ(Str(u">" + s), u">hi");
    EXPECT_EQ(Str(ConcatStrings(s, s)), u"hihi");
    EXPECT_TRUE(ConcatStrings(String(), String()).UsesEmptyBuffer());
    EXPECT_TRUE(joined == u"hi there");
    EXPECT_TRUE(String() == u"");
}

TEST_F(StringTest, NarrowTextsUseTheSingleBytePage) {
    String s;
    s.AssignNarrow("A\x80\xE9");
    EXPECT_EQ(Str(s), u"A\u20AC\u00E9");
    s.AppendNarrowChar('\x9C');
    EXPECT_EQ(s.LastChar(), u'\u0153');
    s.AssignNarrow("");
    EXPECT_TRUE(s.UsesEmptyBuffer());
}
