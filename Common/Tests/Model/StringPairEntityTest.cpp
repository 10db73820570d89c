// The string pair: its record, later record versions, and the undo image of its texts.
#include "Model/StringPairEntity.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "RecordFiles.h"
#include "TestEntity.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

TEST(StringPair, AbsentFirstTextAndAbWriteTheirLengths) {
    SaveVersion version(8);
    StringPairEntity pair;
    pair.SetTexts(nullptr, "ab");
    std::FILE* file = std::tmpfile();
    ASSERT_EQ(pair.WriteData(file, kFileBinaryDrawing, 8), kRecordDone);
    const Bytes bytes = Contents(file);
    std::fclose(file);
    // The size comes first, high byte first, and counts itself: 4 + 2 + 4 + 4 + 3 = 17. Then come
    // version 1, length 0 for the absent text, and length 3 for "ab" with its closing zero.
    const Bytes expected = {0, 0, 0, 17, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 'a', 'b', 0};
    EXPECT_EQ(bytes, expected);
}

TEST(StringPair, RoundTripsInBothEncodings) {
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        for (int fileVersion : {8, 9}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", file version " << fileVersion);
            SaveVersion version(static_cast<int16_t>(fileVersion));
            StringPairEntity written;
            written.SetTexts(nullptr, "ab");
            StringPairEntity both;
            both.SetTexts("first text", "x");
            std::FILE* file = std::tmpfile();
            written.WriteData(file, static_cast<int16_t>(encoding), fileVersion);
            both.WriteData(file, static_cast<int16_t>(encoding), fileVersion);
            std::rewind(file);
            // The two records lie back to back, so the second reads correctly only if the first
            // took exactly its own bytes.
            StringPairEntity read, readBoth;
            ASSERT_EQ(read.ReadData(file, static_cast<int16_t>(encoding)), kRecordDone);
            ASSERT_EQ(readBoth.ReadData(file, static_cast<int16_t>(encoding)), kRecordDone);
            std::fclose(file);
            // An absent text must come back as null, not as an empty string.
            EXPECT_EQ(read.firstText, nullptr);
            ASSERT_NE(read.secondText, nullptr);
            EXPECT_STREQ(read.secondText, "ab");
            EXPECT_STREQ(readBoth.firstText, "first text");
            EXPECT_STREQ(readBoth.secondText, "x");
        }
    }
}

TEST(StringPair, LaterVersionsReadTheFirstLayoutAndZeroIsNotThis) {
    // A version above the known one is read by the first layout, while zero and negative versions
    // are refused and leave the pair without texts.
    for (int16_t stored : {int16_t(7), int16_t(0), int16_t(-2)}) {
        SaveVersion version(8);
        std::FILE* file = std::tmpfile();
        const long start = BeginSizedRecord(file, kFileBinaryDrawing);
        WriteShortValue(file, kFileBinaryDrawing, stored);
        // The length 2 covers "z" and its closing zero; the 0 further down stands for an absent
        // second text.
        WriteLongValue(file, kFileBinaryDrawing, 2);
        WriteCharArray(file, kFileBinaryDrawing, "z", 2);
        WriteLongValue(file, kFileBinaryDrawing, 0);
        EndSizedRecord(file, kFileBinaryDrawing, start);
        std::rewind(file);
        StringPairEntity pair;
        EXPECT_EQ(pair.ReadData(file, kFileBinaryDrawing), stored > 0 ? kRecordDone : kRecordNotThis)
            << stored;
        EXPECT_EQ(pair.firstText != nullptr, stored > 0);
        std::fclose(file);
    }
    StringPairEntity pair;
    // This encoding must be refused before the file is touched, since the file is null here.
    EXPECT_EQ(pair.ReadData(nullptr, kFileRawBytes), kRecordNotThis);
}

TEST(StringPair, UndoRestoresTextsAndFreesTheImagesOnce) {
    DrawingFixture drawing;
    UndoList undo;
    UndoList* saved = gUndoList;
    // The undo records have to land in the local list. The former pointer is put back before that
    // list goes out of scope.
    gUndoList = &undo;
    auto* pair = new StringPairEntity;
    pair->SetTexts("one", nullptr);
    drawing.list.AddEntity(pair);

    undo.InitList(u"Edit ");
    pair->RecordUndo(7, 0);
    undo.CloseList();
    // Nothing changed between recording and undoing, so this round must leave the texts as they
    // were.
    undo.Undo(1, 0);
    EXPECT_STREQ(pair->firstText, "one");
    EXPECT_EQ(pair->secondText, nullptr);

    undo.InitList(u"Edit ");
    pair->RecordUndo(7, 0);
    undo.CloseList();
    // The texts change only after the record was taken, so the record holds "one". Undo must keep
    // "two" and "three" in turn, or the redo below would have nothing to bring back.
    pair->SetTexts("two", "three");
    undo.Undo(1, 0);
    EXPECT_STREQ(pair->firstText, "one");
    EXPECT_EQ(pair->secondText, nullptr);
    undo.Redo(1, 0);
    EXPECT_STREQ(pair->firstText, "two");
    EXPECT_STREQ(pair->secondText, "three");
    // Freeing the groups frees every image's copies exactly once (checked by the sanitizer build).
    undo.ClearAll();
    gUndoList = saved;
}
