// The in-memory ini store: reading a file into its maps, writing it back whole when the last reference
// goes, reading it again when it changed on disk, and never losing changes on the way.
#include "Foundation/IniStore.h"

#include "Foundation/String.h"
#include "IniTestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Runs an IniStore against real files in a scratch folder and compares exact bytes. Most tests
// write the input bytes, work on the store, then read the file back. The second constructor
// argument decides when changes reach the disk: with 1 the store holds a reference and they wait
// for its release or destruction, with 0 they are saved at once. Stores that hold a reference
// therefore often live in an inner block, which must close before the file is compared.
class IniStoreTest : public IniFolderTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the folder whose name PathOf puts in front of the
        // file name.
        IniFolderTest::SetUp();
        mPath = PathOf("dialogs.ini");
    }
    // Points into mPath, so it stays usable only while the fixture lives and mPath is unchanged.
    const char16_t* P() const { return mPath.Text(); }
    void Write(const std::string& bytes) const { WriteBytes("dialogs.ini", bytes); }
    std::string Read() const { return ReadBytes("dialogs.ini"); }
    // Changes the file behind the store's back, with a last-write time it cannot have seen.
    void ChangeOnDisk(const std::string& bytes, long seconds) const {
        // The write comes before the time is set, since writing would move the last-write time to
        // the present again.
        Write(bytes);
        // Access and modification time in whole seconds since 1970. Explicit values keep two
        // changes distinct even when both happen within one clock tick.
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, Native("dialogs.ini").c_str(), times, 0), 0);
    }

    String mPath;
};

TEST_F(IniStoreTest, NamesAndKeysDifferingInCaseAreOneEntry) {
    Write("[Window]\r\nWidth=1\r\n");
    {
        IniStore store(P(), 1);
        EXPECT_EQ(store.GetValue(u"WINDOW", u"width", u""), u"1");
        EXPECT_TRUE(store.HasSection(u"window"));
        store.PutString(u"window", u"WIDTH", u"2");
        // A new key lands ahead of Width because sorting ignores case too; by plain character
        // codes "W" would come before "h".
        store.PutString(u"WINDOW", u"height", u"3");
    }
    // The file keeps the letter case first entered.
    EXPECT_EQ(Read(), "[Window]\r\nheight=3\r\nWidth=2\r\n\r\n");
}

TEST_F(IniStoreTest, ReadingTakesLinesAsTheyStand) {
    // The byte-order mark is a literal of its own, as the hex escape would otherwise swallow the
    // "bef" of "before". The lines end in CR LF, a lone LF and a lone CR, and each of these must
    // split lines.
    Write("\xEF\xBB\xBF"
          "before=dropped\r\n"
          "   [A]trailing text\n"
          "width = 10\r"
          "\tindented=1\r\n"
          "no equals sign\r\n"
          "[Broken\r\n"
          "a=1=2\r\n"
          "[]\r\n"
          "lost=1\r\n");
    IniStore store(P(), 0);
    int16_t usedDefault = 0;
    // The blank before the equals sign belongs to the key, so "width" is not found and the default
    // is reported through usedDefault.
    EXPECT_EQ(store.GetValue(u"A", u"width", u"d", &usedDefault), u"d");
    EXPECT_EQ(usedDefault, 1);
    // Asked for with its trailing blank the key is found, its value keeps the leading blank, and
    // the flag is set back to 0.
    EXPECT_EQ(store.GetValue(u"A", u"width ", u"d", &usedDefault), u" 10");
    EXPECT_EQ(usedDefault, 0);
    EXPECT_EQ(store.GetValue(u"A", u"\tindented", u"d"), u"1"); // only blanks are skipped
    // Only the first equals sign splits the line. The key is still in A because "[Broken" lacks
    // its bracket and starts no section.
    EXPECT_EQ(store.GetValue(u"A", u"a", u"d"), u"1=2");
    // An empty section name does end A, and the keys below it belong nowhere.
    EXPECT_EQ(store.GetValue(u"A", u"lost", u"d"), u"d");
    EXPECT_FALSE(store.HasSection(u"before"));
    EXPECT_FALSE(store.HasSection(u""));
}

TEST_F(IniStoreTest, WriteBackKeepsCommentsAndSectionOrderAndSortsKeys) {
    Write("; top\r\n\r\n[B]\r\nz=1\r\n; inside\r\na=2\r\n\r\n[A]\r\nk=1\r\n[b]\r\nM=3\r\nz=4\r\n");
    {
        IniStore store(P(), 1);
        // An empty text is a value and is written as "new=", unlike null, which removes a key. The
        // unknown section goes to the end of the file.
        store.PutString(u"C", u"new", u"");
        EXPECT_TRUE(store.IsDirty());
    }
    // B is written once, at its first place, with the keys of both occurrences; the later value wins.
    EXPECT_EQ(Read(),
              "; top\r\n[B]\r\na=2\r\nM=3\r\nz=4\r\n\r\n; inside\r\n[A]\r\nk=1\r\n\r\n[C]\r\nnew=\r\n\r\n");
}

TEST_F(IniStoreTest, OnlyRealChangesMarkTheStore) {
    Write("[A]\r\nk=v\r\n");
    IniStore store(P(), 1);
    EXPECT_FALSE(store.PutString(u"A", u"k", u"v"));
    EXPECT_FALSE(store.IsDirty());
    // Null asks for removal, and removing something that is not there is no change.
    EXPECT_FALSE(store.PutString(u"Missing", u"k", nullptr));
    EXPECT_FALSE(store.PutString(u"A", u"none", nullptr));
    EXPECT_FALSE(store.IsDirty());
    // Values are compared with their letter case, unlike section and key names, so "v" to "V"
    // counts as a change.
    store.PutString(u"A", u"k", u"V");
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(IniStoreTest, SetValueRemovesKeysAndSections) {
    IniStore store;
    EXPECT_FALSE(store.SetValue(nullptr, u"k", u"v"));
    EXPECT_TRUE(store.SetValue(u"A", u"k", u"v"));
    // Removing the last key leaves the section behind, empty; a null key is needed to remove the
    // section itself.
    EXPECT_TRUE(store.SetValue(u"A", u"k", nullptr));
    EXPECT_TRUE(store.HasSection(u"A"));
    EXPECT_TRUE(store.SetValue(u"A", nullptr, nullptr));
    EXPECT_FALSE(store.HasSection(u"A"));
    // The section is already gone, so a second removal reports false.
    EXPECT_FALSE(store.SetValue(u"A", nullptr, nullptr));
    // A line break would split the entry in the file, so the text is refused, and the refusal must
    // not leave an empty section A behind.
    EXPECT_FALSE(store.SetValue(u"A", u"k", u"two\r\nlines"));
    EXPECT_FALSE(store.HasSection(u"A"));
}

TEST_F(IniStoreTest, WithoutAReferenceEveryChangeIsWrittenAtOnce) {
    IniStore store(P(), 0);
    // Opening a path that does not exist creates no file; the first change does.
    EXPECT_FALSE(Exists("dialogs.ini"));
    EXPECT_TRUE(store.PutString(u"A", u"k", u"1"));
    EXPECT_EQ(Read(), "[A]\r\nk=1\r\n\r\n");
    EXPECT_TRUE(store.PutBool(u"A", u"b", true));
    EXPECT_EQ(Read(), "[A]\r\nb=TRUE\r\nk=1\r\n\r\n");
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(IniStoreTest, DescriptionDumpWritesOnceWhenDestroyed) {
    Write("[Old]\r\nx=1\r\n");
    {
        IniStore store(P(), 1);
        // Emptying the store drops [Old] for good: the later write replaces the file and does not
        // merge with what is on disk.
        store.Clear();
        store.PutString(u"Dlg", u"Title", u"Hello");
        store.PutBool(u"Dlg", u"Modal", false);
        store.PutPair(u"Dlg", u"Size", 300, -200);
        store.PutRect(u"Dlg", u"Frame", 1, 2, 3, 4);
        EXPECT_EQ(Read(), "[Old]\r\nx=1\r\n"); // nothing written while the reference is held
    }
    EXPECT_EQ(Read(), "[Dlg]\r\nFrame=1,2,3,4\r\nModal=FALSE\r\nSize=300,-200\r\nTitle=Hello\r\n\r\n");

    // A second store has only the file to go by, so these values have made the full trip through
    // text.
    IniStore reader(P(), 0);
    int32_t a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(reader.GetPair(u"Dlg", u"Size", &a, &b));
    EXPECT_EQ(a, 300);
    EXPECT_EQ(b, -200);
    ASSERT_TRUE(reader.GetRect(u"Dlg", u"Frame", &a, &b, &c, &d));
    EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({1, 2, 3, 4}));
    // The default is 1, so a false result can only come from the stored FALSE.
    EXPECT_FALSE(reader.GetBool(u"Dlg", u"Modal", 1));
    String title;
    // The return value is the length of the text: 5 for "Hello".
    EXPECT_EQ(reader.GetString(u"Dlg", u"Title", u"", &title), 5);
    EXPECT_EQ(title, u"Hello");
}

TEST_F(IniStoreTest, ReadersWithoutAReferenceNeverWrite) {
    // The extra blank lines are a tell-tale: a write-back would drop them, so unchanged bytes
    // prove that nothing was written.
    Write("[A]\r\n\r\n\r\nk=1\r\n");
    {
        IniStore store(P(), 0);
        EXPECT_EQ(store.GetValue(u"A", u"k", u""), u"1");
        EXPECT_TRUE(store.HasSection(u"A"));
    }
    EXPECT_EQ(Read(), "[A]\r\n\r\n\r\nk=1\r\n");
}

TEST_F(IniStoreTest, BooleansAndPairs) {
    Write("[B]\r\nt1=true\r\nt2=True\r\nt3=1\r\nf1=yes\r\nf2=0\r\nf3=FALSE\r\nempty=\r\n"
          "[P]\r\nspaced=3, 4\r\ntight=3,4\r\nreal=3.9, -2.9\r\ntrailing=3,4,\r\nthree=3,4,5\r\n"
          "edge=2147483647,1\r\nlowest=1,-2147483648\r\nlargest=1000000,-1000000\r\nbeyond=1000001,1\r\n");
    IniStore store(P(), 0);
    // Here and in the next loop the default is the opposite of the expected result, so falling
    // back to it would fail the test. Note that "yes" counts as false.
    for (const char16_t* key : {u"t1", u"t2", u"t3"})
        EXPECT_TRUE(store.GetBool(u"B", key, 0));
    for (const char16_t* key : {u"f1", u"f2", u"f3"})
        EXPECT_FALSE(store.GetBool(u"B", key, 1));
    // A key without a value yields the default, just like a missing key.
    EXPECT_TRUE(store.GetBool(u"B", u"empty", 1));
    EXPECT_TRUE(store.GetBool(u"B", u"missing", 1));

    struct Case {
        const char16_t* key;
        bool ok;
        int32_t first, second;
    };
    // Fractions are cut toward zero, so 3.9 and -2.9 give 3 and -2. Exactly two numbers must be
    // present, and 1000000 is the largest size accepted: 1000001 is refused.
    const Case cases[] = {{u"spaced", true, 3, 4},
                          {u"tight", true, 3, 4},
                          {u"real", true, 3, -2},
                          {u"trailing", false, 9, 9},
                          {u"three", false, 9, 9},
                          {u"missing", false, 9, 9},
                          // Window geometry whose sums would leave 32 bits is refused.
                          {u"edge", false, 9, 9},
                          {u"lowest", false, 9, 9},
                          {u"largest", true, 1000000, -1000000},
                          {u"beyond", false, 9, 9}};
    for (const Case& c : cases) {
        // The 9s are markers: a refused pair must leave both outputs untouched.
        int32_t first = 9, second = 9;
        EXPECT_EQ(store.GetPair(u"P", c.key, &first, &second), c.ok);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(IniStoreTest, FileChangedOnDiskIsReadAgain) {
    ChangeOnDisk("[A]\r\nk=1\r\n", 1000000);
    IniStore store(P(), 0);
    EXPECT_EQ(store.GetValue(u"A", u"k", u""), u"1");
    // The new content has the same length as the old, so the size cannot give the change away; the
    // last-write time does.
    ChangeOnDisk("[A]\r\nk=2\r\n", 2000000);
    EXPECT_EQ(store.GetValue(u"A", u"k", u""), u"2");
}

TEST_F(IniStoreTest, ReloadKeepsChangesNotYetWritten) {
    ChangeOnDisk("[A]\r\nk=1\r\n", 1000000);
    {
        IniStore store(P(), 1);
        store.PutString(u"A", u"mine", u"x");
        // A removal has to be remembered like any other change, or the k=1 still on disk would
        // come back with the reload.
        store.PutString(u"A", u"k", nullptr);
        // Another program changes the file meanwhile.
        ChangeOnDisk("[A]\r\nk=1\r\ntheirs=y\r\n[B]\r\nb=2\r\n", 2000000);
        // This read notices the newer file and loads it, then the pending changes must be applied
        // on top.
        EXPECT_EQ(store.GetValue(u"B", u"b", u""), u"2");
        EXPECT_EQ(store.GetValue(u"A", u"mine", u""), u"x");
        EXPECT_EQ(store.GetValue(u"A", u"k", u"gone"), u"gone");
        EXPECT_TRUE(store.IsDirty());
    }
    EXPECT_EQ(Read(), "[A]\r\nmine=x\r\ntheirs=y\r\n\r\n[B]\r\nb=2\r\n\r\n");
}

TEST_F(IniStoreTest, FailedWriteBackKeepsTheChanges) {
    const String lost = PathOf("later/dialogs.ini");
    IniStore store(lost.Text(), 1);
    store.PutString(u"A", u"k", u"1");
    EXPECT_FALSE(store.Release()); // the folder does not exist: nothing could be written
    EXPECT_TRUE(store.IsDirty());

    ASSERT_EQ(::mkdir(Native("later").c_str(), 0700), 0);
    // Taking a reference again must not replace the unsaved changes with the state on disk; the
    // next release then retries the write, now that the folder exists.
    EXPECT_TRUE(store.AddRef());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.Release());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(ReadBytes("later/dialogs.ini"), "[A]\r\nk=1\r\n\r\n");
}

TEST_F(IniStoreTest, OpeningAnotherFileWritesTheFirst) {
    IniStore store(P(), 1);
    store.PutString(u"A", u"k", u"1");
    const String other = PathOf("other.ini");
    WriteBytes("other.ini", "[O]\r\no=1\r\n");
    // The pending change has to reach the first file before the maps are refilled, or it would be
    // lost. The second file replaces the old content, so A is gone afterwards.
    EXPECT_TRUE(store.Open(other.Text(), 1));
    EXPECT_EQ(Read(), "[A]\r\nk=1\r\n\r\n");
    EXPECT_FALSE(store.IsDirty());
    EXPECT_FALSE(store.HasSection(u"A"));
    EXPECT_EQ(store.GetValue(u"O", u"o", u""), u"1");
}

TEST_F(IniStoreTest, TextsThatAreNotUtf8SurviveAWriteBack) {
    // A lone E9 byte is not valid UTF-8, so it is read as the single character U+00E9. The
    // write-back stores that character as UTF-8, C3 A9: the text survives, the bytes change.
    Write("[A]\r\nname=Jos\xE9\r\n");
    {
        IniStore store(P(), 1);
        EXPECT_EQ(store.GetValue(u"A", u"name", u""), u"Jos\u00E9");
        store.PutString(u"A", u"k", u"1");
    }
    EXPECT_EQ(Read(), "[A]\r\nk=1\r\nname=Jos\xC3\xA9\r\n\r\n");
}

TEST_F(IniStoreTest, TranslatableTextsComeFromTheLanguageSection) {
    // Without a loaded string table the language is English.
    Write("[Strings_English]\r\n5=Hello\r\n[Dlg]\r\n"
          "a=@ISTR5\r\nb=@istr 7:Fallback text\r\nc=@ISTR8\r\nd=@ISTR 2+3\r\ne=@ISTR0\r\nf=@ISTRx\r\n");
    IniStore store(P(), 0);
    EXPECT_EQ(store.GetValue(u"Dlg", u"a", u""), u"Hello");
    // 2+3 gives 5, the same text as for key a.
    EXPECT_EQ(store.GetValue(u"Dlg", u"d", u""), u"Hello");        // the number goes through the calculator
    EXPECT_EQ(store.GetValue(u"Dlg", u"b", u""), u"Fallbacktext"); // blanks go with the prefix
    // Neither 0 nor a word is a usable text number, so the reference is returned as it stands.
    EXPECT_EQ(store.GetValue(u"Dlg", u"e", u""), u"@ISTR0");
    EXPECT_EQ(store.GetValue(u"Dlg", u"f", u""), u"@ISTRx");
    // The store holds no reference, so a recorded entry would already be in the file. The line for
    // b has "7:" and cannot match by accident.
    EXPECT_EQ(Read().find("7="), std::string::npos); // a fallback records nothing
    // A number with neither a text nor a fallback is recorded as missing, under its own number.
    EXPECT_EQ(store.GetValue(u"Dlg", u"c", u""), u"8");
    // The entry is now in the store as well as in the file, with its own number as its text.
    EXPECT_EQ(store.GetValue(u"Strings_English", u"8", u""), u"8");
    EXPECT_NE(Read().find("[Strings_English]\r\n5=Hello\r\n8=8\r\n"), std::string::npos);
}

TEST_F(IniStoreTest, NumberedTextReferencesResolve) {
    std::vector<std::u16string> texts(12, u"text");
    // Text numbers start at 1, so index 11 is text 12, which 3*4 reaches too.
    texts[11] = u"Width";
    LoadStringTable("Strings_English", texts);
    Write("[A]\r\nplain=@CSTR12\r\nlower=@cstr 12\r\ntrailing=@CSTR12 \r\nsum=@CSTR 3*4\r\n"
          "lead= @CSTR12\r\nzero=@CSTR0\r\nword=@CSTRx\r\nbare=CSTR12\r\n");
    IniStore store(P(), 0);
    for (const char16_t* key : {u"plain", u"lower", u"trailing", u"sum"})
        EXPECT_EQ(store.GetValue(u"A", key, u""), u"Width");
    // Only a text that starts with "@" is a reference.
    EXPECT_EQ(store.GetValue(u"A", u"lead", u""), u" @CSTR12");
    EXPECT_EQ(store.GetValue(u"A", u"zero", u""), u"@CSTR0");
    EXPECT_EQ(store.GetValue(u"A", u"word", u""), u"@CSTRx");
    EXPECT_EQ(store.GetValue(u"A", u"bare", u""), u"CSTR12");
    // A default handed in by the caller is resolved in the same way as a stored value.
    EXPECT_EQ(store.GetValue(u"A", u"missing", u"@CSTR12"), u"Width");
}

TEST_F(IniStoreTest, TranslationsAreFilledFromEnglish) {
    // The table's language selects the section [Strings_French]. Text 5 exists only in English, 6
    // only in French and 7 in neither.
    LoadStringTable("Strings_French", {u"un"});
    Write("[Strings_English]\r\n5=Hello\r\n[Strings_French]\r\n6=Salut\r\n[Dlg]\r\n"
          "a=@ISTR5\r\nb=@ISTR6\r\nc=@ISTR7:Later\r\n");
    IniStore store(P(), 0);
    EXPECT_EQ(store.GetValue(u"Dlg", u"b", u""), u"Salut");
    // The language lacks the text: the English one is used and copied in for the translator.
    EXPECT_EQ(store.GetValue(u"Dlg", u"a", u""), u"Hello");
    EXPECT_EQ(store.GetValue(u"Strings_French", u"5", u""), u"Hello");
    EXPECT_EQ(store.GetValue(u"Dlg", u"c", u""), u"Later");
    // For a language other than English the fallback is recorded, so the translator finds it under
    // its number.
    EXPECT_EQ(store.GetValue(u"Strings_French", u"7", u""), u"Later");
    EXPECT_EQ(Read(),
              "[Strings_English]\r\n5=Hello\r\n\r\n[Strings_French]\r\n5=Hello\r\n6=Salut\r\n7=Later\r\n\r\n"
              "[Dlg]\r\na=@ISTR5\r\nb=@ISTR6\r\nc=@ISTR7:Later\r\n\r\n");
}

TEST_F(IniStoreTest, FileTimes) {
    ChangeOnDisk("x", 1000000);
    int64_t created = 0, accessed = 0, written = 0;
    ASSERT_TRUE(GetFileTimes(P(), &created, &accessed, &written));
    // File times count 100-nanosecond steps from 1601, and 11644473600 seconds lie between 1601
    // and 1970. Second 1000000 thus becomes 11645473600 times ten million, which needs 64 bits.
    EXPECT_EQ(written, (1000000LL + 11644473600LL) * 10000000LL);
    EXPECT_EQ(CompareFileTimes(written, written + 1), -1);
    EXPECT_EQ(CompareFileTimes(written, written), 0);
    const String missing = PathOf("missing.ini");
    EXPECT_FALSE(GetFileTimes(missing.Text(), &created, &accessed, &written));
}

} // namespace
