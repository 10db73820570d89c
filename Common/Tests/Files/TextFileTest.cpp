// The text file translator: lines of fields laid out as rows of texts with their keyword lines, a file
// python's csv module writes, binary files refused, and texts and names written in selection order.
#include "Files/TextFile.h"

#include "Tools/ToolsFixture.h"

#include "../Foundation/TextTestSupport.h"

#include "Curves/CircleEntity.h"
#include "Drafting/TextEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/ExchangeTexts.h"
#include "Files/MeshTranslators.h"
#include "Foundation/StringTable.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One text as it stands in the drawing or as a case expects it. Texts() fills it from the entity
// list, where x and y are the entity's first point; the cases spell it out by hand.
struct PlacedText {
    std::string text;
    double x, y, height;
};

class TextFileTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // The import height is a global that a TextHeight line changes for good, so each test
        // starts from 0.25 and TearDown puts 0.25 back for the tests that follow.
        gTextImportHeight = 0.25;
        dir_ = fs::temp_directory_path() / ("textfile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        list.Clear(true);
        gTextImportHeight = 0.25;
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ToolsFixture::TearDown();
    }
    DrawingFileName Write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream dies at the semicolon, which flushes and closes the file before the
        // caller's import opens it. Binary mode keeps CR LF and zero bytes as given.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return File(dir_ / name);
    }
    DrawingFileName File(const fs::path& path) const {
        const std::string text = path.string();
        return DrawingFileName::FromPath(std::u16string(text.begin(), text.end()).c_str());
    }
    std::vector<PlacedText> Texts() const {
        std::vector<PlacedText> out;
        // Walks the list in its own order and passes over other kinds; ExpectTexts relies on that
        // order when it pairs texts by index.
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity->Kind() == kTextKind) {
                auto* text = static_cast<TextEntity*>(node->entity);
                out.push_back({Narrow(text->GetText()), text->points[0].x, text->points[0].y,
                               text->GetHeight(nullptr, true)});
            }
        return out;
    }
    void ExpectTexts(const std::vector<PlacedText>& expected) const {
        const std::vector<PlacedText> texts = Texts();
        ASSERT_EQ(texts.size(), expected.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, expected[i].text) << i;
            EXPECT_NEAR(texts[i].x, expected[i].x, 1e-9) << expected[i].text;
            EXPECT_NEAR(texts[i].y, expected[i].y, 1e-9) << expected[i].text;
            EXPECT_NEAR(texts[i].height, expected[i].height, 1e-9) << expected[i].text;
        }
    }

    fs::path dir_;
};

struct LayoutCase {
    const char* name;
    const char* text;
    std::vector<PlacedText> texts;
};

TEST_F(TextFileTest, FieldsBecomeRowsOfTextsInTheirColumns) {
    // A column is 0.75 x height x longest field wide: in TwoRows 0.75 x 0.25 x 1 = 0.1875, so B
    // stands at 0.375. A row's y is the number of lines below it x 1.1 x the height in force: in
    // TextHeight, a has four lines below it, 4 x 1.1 x 0.25 = 1.1, and b has two at height 0.5, 2
    // x 1.1 x 0.5 = 1.1 again. The height -1 is ignored, so c keeps 0.5. The column width stays
    // the one from the starting height.
    const LayoutCase cases[] = {
        {"TwoRows",
         "A,B\nC,D",
         {{"A", 0.1875, 0.275, 0.25},
          {"B", 0.375, 0.275, 0.25},
          {"C", 0.1875, 0, 0.25},
          {"D", 0.375, 0, 0.25}}},
        // The empty line after the last line end takes the bottom row.
        {"FinalLineEnd",
         "A,B\r\nC,D\r\n",
         {{"A", 0.1875, 0.55, 0.25},
          {"B", 0.375, 0.55, 0.25},
          {"C", 0.1875, 0.275, 0.25},
          {"D", 0.375, 0.275, 0.25}}},
        // The last width repeats; empty fields are dropped.
        {"ColumnSpacing",
         "ColumnSpacing,1,2\nx,,y,z",
         {{"x", 1, 0, 0.25}, {"y", 3, 0, 0.25}, {"z", 5, 0, 0.25}}},
        // Without a valid width the line is one text at 10 heights.
        {"NoValidSpacing", "ColumnSpacing,0,x\na,b", {{"a,b", 2.5, 0, 0.25}}},
        // Commas only and blanks take their rows and make nothing (the blanks are the longest field).
        {"BlankRows", "aa\n,,,\n   \nbb", {{"aa", 0.5625, 0.825, 0.25}, {"bb", 0.5625, 0, 0.25}}},
        // Keyword lines count for the longest field too (10 characters here).
        {"TextHeight",
         "a\nTextHeight,0.5\nb\nTextHeight,-1\nc",
         {{"a", 1.875, 1.1, 0.25}, {"b", 1.875, 1.1, 0.5}, {"c", 1.875, 0, 0.5}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear(true);
        gTextImportHeight = 0.25;
        ASSERT_EQ(ImportTextFile(Write(std::string(c.name) + ".txt", c.text)), 1);
        // In ColumnSpacing x stands at 1 and y at 1 + 2 = 3: the empty field between them uses up
        // no width.
        ExpectTexts(c.texts);
    }
    // The height a file set holds for the next import.
    list.Clear(true);
    ASSERT_EQ(ImportTextFile(Write("later.txt", "TextHeight,0.5\nq")), 1);
    ASSERT_EQ(ImportTextFile(Write("next.txt", "r")), 1);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_NEAR(Texts()[1].height, 0.5, 1e-12);
    // The column follows the held height: 0.75 x 0.5 x 1 character = 0.375. The list was not
    // cleared between the two imports, so index 1 is r.
    EXPECT_NEAR(Texts()[1].x, 0.375, 1e-12);
}

TEST_F(TextFileTest, AFilePythonsCsvModuleWritesImportsFieldByField) {
    const fs::path path = dir_ / "parts.csv";
    // The script goes to the shell inside double quotes, so its own strings use single ones.
    // newline='' leaves the line ends to the csv writer.
    const std::string script = "import csv,sys\n"
                               "with open(sys.argv[1], 'w', newline='') as f:\n"
                               "    w = csv.writer(f)\n"
                               "    w.writerow(['Part', 'Qty', 'Finish'])\n"
                               "    w.writerow(['Bolt', 12, 'zinc'])\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 -I -c \"" + script + "\" '" + path.string() + "'").c_str()), 0);
    ASSERT_EQ(ImportTextFile(File(path)), 1);
    // Three lines (the writer ends each row with CR LF), fields of at most 6 characters: columns 1.125 wide.
    const double w = 0.75 * 0.25 * 6;
    ExpectTexts({{"Part", w, 0.55, 0.25},
                 {"Qty", 2 * w, 0.55, 0.25},
                 {"Finish", 3 * w, 0.55, 0.25},
                 {"Bolt", w, 0.275, 0.25},
                 {"12", 2 * w, 0.275, 0.25},
                 {"zinc", 3 * w, 0.275, 0.25}});
}

TEST_F(TextFileTest, ABinaryOrEmptyFileIsRefusedWithOneMessage) {
    // A text already in the drawing shows that a refused import neither adds nor clears anything.
    list.AddEntity(new TextEntity(Vec3{0, 0, 0}, u"kept"));
    // The length 8 is needed for the zero byte: built from the literal alone, the string would end
    // after ab.
    for (const std::string& bytes : {std::string("ab\0cd\nef", 8), std::string()}) {
        SYS_ScriptBoxAnswer(SysButtonOk);
        EXPECT_EQ(ImportTextFile(Write("binary.txt", bytes)), 0);
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().text), Narrow(NumberedText(kTextNotImportable)));
        EXPECT_EQ(Narrow(SYS_LastScriptedBox().caption), Narrow(NumberedText(kTextImportCaption)));
        SYS_EndScriptedAnswers();
        ASSERT_EQ(Texts().size(), 1u);
    }
}

TEST_F(TextFileTest, TextsAndNamesAreWrittenInSelectionOrder) {
    auto* first = new TextEntity(Vec3{0, 0, 0}, u"first \u00e9");
    auto* second = new TextEntity(Vec3{0, 1, 0}, u"second");
    auto* named = new TextEntity(Vec3{0, 2, 0}, u"hidden");
    named->SetName(String(u"Label"));
    auto* circle = new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    for (DrawingEntity* e : std::vector<DrawingEntity*>{first, second, named, circle})
        list.AddEntity(e);
    String circleName;
    circle->GetName(circleName);
    ASSERT_FALSE(circleName.IsEmpty());

    // Selected in another order than the list holds them, and with named left out, so the bytes
    // tell selection order from list order.
    gSelection->SelectEntity(second, true, 1, false);
    gSelection->SelectEntity(circle, false, 1, false);
    gSelection->SelectEntity(first, false, 1, false);
    const fs::path path = dir_ / "out.txt";
    ASSERT_EQ(ExportTextFile(File(path), 3), 1);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Texts give their characters as UTF-8 (é becomes C3 A9), the circle gives its name, and each
    // line ends in CR LF.
    EXPECT_EQ(bytes, "second\r\n" + Narrow(circleName) + "\r\nfirst \xc3\xa9\r\n");

    ASSERT_EQ(ExportTextFile(File(path), 2), 1);
    std::ifstream all(path, std::ios::binary);
    const std::string every((std::istreambuf_iterator<char>(all)), std::istreambuf_iterator<char>());
    // The argument 2 takes the whole list in list order, selected or not. The text with a name is
    // written as Label, not as its characters, hidden.
    EXPECT_EQ(every, "first \xc3\xa9\r\nsecond\r\nLabel\r\n" + Narrow(circleName) + "\r\n");
}

} // namespace
