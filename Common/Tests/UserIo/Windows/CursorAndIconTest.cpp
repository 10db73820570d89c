// Tool icons and named cursors from the shipped images: the icon paths by size, bitmap placement, the
// cache that loads each file once, and cursors composed with their hot spots.
#include "Platform/QtHandles.h"
#include "Platform/SysControls.h"
#include "Platform/SysCursors.h"
#include "Platform/SysFolders.h"
#include "Platform/SysImages.h"
#include "UserIo/CursorRegistry.h"
#include "UserIo/CursorTable.h"
#include "UserIo/ToolIcons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// Checks how tool icons and cursors are found, scaled, cached and composed, using the image files
// in the resource folder. Path building and bitmap placement are tested as plain calculations over
// tables of cases. The tests that load images share this fixture, which points the base folder at
// the resources and undoes that afterwards. They work on the global icon cache and cursor
// registry, so what one test leaves there could reach the next.
class ShippedImages : public ::testing::Test {
protected:
    void SetUp() override { SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str()); }
    void TearDown() override {
        // Empties the cache so that the next test loads its icons from its own base folder instead
        // of getting those held from this one.
        gToolIcons.Clear();
        SYS_OverrideBaseFolder(0, nullptr);
    }
};

// Narrows one UTF-16 unit to one char, so the result is right for ASCII text, such as the paths
// and cursor names compared here.
std::string Utf8(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

TEST(ToolIconPathTest, SizesPickTheFolderAndTheSuffix) {
    // Size 24 selects folder Tools/24 and puts _024, padded to three digits, before the extension,
    // or at the end if there is none. Size 0 gives Misc without a suffix, and 48 gives Misc with
    // one.
    const struct {
        const char* name;
        int32_t size;
        const char* path;
    } cases[] = {
        {"CIRCLE_3.bmp", 24, "Tools/24/CIRCLE_3_024.bmp"},
        {"SELECT_TOOL.bmp", 32, "Tools/32/SELECT_TOOL_032.bmp"},
        {"NOEXT", 16, "Tools/16/NOEXT_016"},
        {"SPIN01.bmp", 0, "Misc/SPIN01.bmp"},
        {"TEAR.bmp", 48, "Misc/TEAR_048.bmp"},
    };
    for (const auto& c : cases) {
        String path;
        ToolIconPath(c.name, c.size, path);
        EXPECT_EQ(Utf8(path), c.path) << c.name;
    }
    // A null name leaves the output string as it was.
    String kept(u"kept");
    ToolIconPath(nullptr, 24, kept);
    EXPECT_EQ(Utf8(kept), "kept");
}

TEST(BitmapPlacementTest, FittingKeepsProportionsAndAligns) {
    // The 48x24 bitmap is twice as wide as the cell. Kept in proportion it becomes 24x12, set at
    // the top, at (24-12)/2=6 or at the bottom, 12. Flag 0x1 alone fills the cell, and 0x2 keeps
    // the full size and centres it, so left is (24-48)/2=-12.
    const IntRect cell{0, 0, 24, 24};
    const struct {
        uint32_t flags;
        IntRect expected;
    } cases[] = {
        {0x41, {0, 0, 24, 12}}, {0x43, {0, 6, 24, 18}},  {0x61, {0, 12, 24, 24}},
        {0x1, {0, 0, 24, 24}},  {0x2, {-12, 0, 36, 24}},
    };
    for (const auto& c : cases) {
        IntRect out;
        ASSERT_TRUE(PlaceBitmapInRect(48, 24, cell, c.flags, out));
        EXPECT_EQ(out.left, c.expected.left) << std::hex << c.flags;
        EXPECT_EQ(out.top, c.expected.top) << std::hex << c.flags;
        EXPECT_EQ(out.right, c.expected.right) << std::hex << c.flags;
        EXPECT_EQ(out.bottom, c.expected.bottom) << std::hex << c.flags;
    }
    IntRect out;
    // A bitmap without width cannot be scaled and is refused; drawing a null bitmap returns 0.
    EXPECT_FALSE(PlaceBitmapInRect(0, 24, cell, 0x1, out));
    EXPECT_EQ(DrawBitmapInRect(nullptr, cell, 0x1), 0);
}

TEST_F(ShippedImages, AnIconIsLoadedOnceAndAMissingOneIsLookedForAgain) {
    SysBitmap* first = gToolIcons.GetIcon("CIRCLE_3.bmp", 24);
    ASSERT_NE(first, nullptr);
    // The same pointer coming back shows that the second request was served from the cache.
    EXPECT_EQ(gToolIcons.GetIcon("CIRCLE_3.bmp", 24), first);
    int32_t width = 0, height = 0, bits = 0;
    ASSERT_TRUE(SYS_GetBitmapInfo(first, &width, &height, &bits));
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 24);
    const int32_t cached = gToolIcons.Count();

    // A skin of its own that lacks the icon at first: the system skin is not asked once the file
    // appears in the chosen one; a missing name is not entered.
    EXPECT_EQ(gToolIcons.GetIcon("NOT_AN_ICON.bmp", 24), nullptr);
    EXPECT_EQ(gToolIcons.Count(), cached);
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/Skins/sys/Tools/24")));
    SYS_OverrideBaseFolder(0, (root.path() + QStringLiteral("/")).toStdU16String().c_str());
    // This miss must not be remembered, or the file copied in next would go unnoticed.
    EXPECT_EQ(gToolIcons.GetIcon("LATE.bmp", 24), nullptr);
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVELTA_RESOURCES "/Skins/sys/Tools/24/CIRCLE_3_024.bmp"),
                            root.path() + QStringLiteral("/Skins/sys/Tools/24/LATE_024.bmp")));
    EXPECT_NE(gToolIcons.GetIcon("LATE.bmp", 24), nullptr);
}

TEST_F(ShippedImages, ACursorIsComposedOnceWithThePointersHotSpot) {
    CursorEntry* entry = gCursors->Find(133);
    ASSERT_NE(entry, nullptr);
    SysCursor* handle = gCursors->GetHandle(133);
    ASSERT_NE(handle, nullptr);
    // A second request returns the same handle, so the cursor is not composed again.
    EXPECT_EQ(gCursors->GetHandle(133), handle);
    EXPECT_EQ(handle->cursor.hotSpot(), QPoint(8, 7));
    EXPECT_EQ(handle->image.size(), QSize(32, 32));
    auto* composed = dynamic_cast<ComposedCursor*>(entry);
    ASSERT_NE(composed, nullptr);
    EXPECT_STREQ(composed->ToolImage(), "POINT.bmp");
    EXPECT_STREQ(composed->PointerImage(), "CURSOR_PLUS.bmp");

    // A hot spot coordinate of -1 asks for the default, here 3, while the given 5 is kept.
    ComposedCursor halfDefault("TEST", 9000, "CURSOR_ARROW.bmp", "POINT.bmp", -1, 5);
    ASSERT_NE(halfDefault.GetHandle(), nullptr);
    EXPECT_EQ(halfDefault.HotX(), 3);
    EXPECT_EQ(halfDefault.HotY(), 5);
    EXPECT_EQ(halfDefault.GetHandle()->cursor.hotSpot(), QPoint(3, 5));
}

TEST_F(ShippedImages, EveryRegisteredCursorCanBeMade) {
    int count = 0;
    for (const auto& named : gCursors->Names()) {
        EXPECT_NE(named.second->GetHandle(), nullptr) << named.second->Name();
        ++count;
    }
    // Registering another cursor breaks this sum until the matching count is changed too.
    EXPECT_EQ(count, kResourceCursorCount + 12 + kComposedCursorCount);
}

TEST_F(ShippedImages, UnknownIdsChangeNothingAndSharedNamesStayDistinct) {
    SysCursor* before = SYS_GetCursor();
    EXPECT_EQ(gCursors->SetCursor(999), nullptr);
    EXPECT_EQ(SYS_GetCursor(), before);
    EXPECT_EQ(gCursors->GetHandle(999), nullptr);

    String a, b;
    // Ids 233 and 250 share one name but are separate entries, so a name alone does not identify a
    // cursor.
    CursorEntry* first = gCursors->Find(233, &a);
    CursorEntry* second = gCursors->Find(250, &b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Utf8(a), "PLNSURF");
    EXPECT_EQ(Utf8(b), "PLNSURF");
    EXPECT_EQ(gCursors->Add(new ResourceCursor("again", 233)), 0) << "an id is registered once";

    gCursors->SetCursor(133);
    EXPECT_EQ(SYS_GetCursor(), gCursors->GetHandle(133));
    // Puts back the cursor that was current at the start.
    gCursors->SetCursorHandle(before);
}

TEST_F(ShippedImages, TheNameListIsSortedIgnoringCase) {
    const auto& names = gCursors->Names();
    for (size_t i = 1; i < names.size(); ++i) {
        std::string a = Utf8(names[i - 1].first), b = Utf8(names[i].first);
        for (auto& ch : a)
            ch = static_cast<char>(std::tolower(ch));
        for (auto& ch : b)
            ch = static_cast<char>(std::tolower(ch));
        // Equal neighbours are allowed, because names such as PLNSURF occur twice.
        EXPECT_LE(a, b);
    }
}

} // namespace
