// The file summary's hidden texts: one per field however often it is set, kept through the drawing file
// and never drawn.
#include "Shell/WindowPrinting.h"

#include "Drafting/TextEntity.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/ScriptedAnswers.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A drawing of its own (entity list, layers, application state) for as long as it lives.
class Drawing {
public:
    // The three globals are saved before they are replaced. Everything that works on the current
    // drawing, such as the summary functions and the file reader, then uses this object's members
    // until it is destroyed.
    Drawing() : savedDrawing_(gDrawing), savedLayers_(gLayers), savedState_(gAppState) {
        gDrawing = &list;
        gLayers = &layers;
        gAppState = &state;
    }
    // The entities go first, while the globals still name this drawing; only then does the
    // previous drawing come back. Drawings that overlap must therefore end in the reverse order of
    // their creation.
    ~Drawing() {
        list.Clear(true);
        gDrawing = savedDrawing_;
        gLayers = savedLayers_;
        gAppState = savedState_;
    }
    // Kind and subtype together mark a summary text, and the cast to TextEntity is made only after
    // both have matched.
    std::vector<TextEntity*> SummaryTexts() const {
        std::vector<TextEntity*> texts;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity->attributes.kind == kTextKind && node->entity->attributes.subtype == kTextData)
                texts.push_back(static_cast<TextEntity*>(node->entity));
        return texts;
    }

    AppState state;
    EntityList list;
    LayerTree layers{true};

private:
    EntityList* savedDrawing_;
    LayerTree* savedLayers_;
    AppState* savedState_;
};

// Write and Read move the current drawing through one file in a temporary folder, so a test can
// save from one Drawing and load into another. The window view is replaced by a local one for the
// length of each test.
class WindowPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("summary-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        savedView = gWindowView;
        gWindowView = &view;
    }
    void TearDown() override {
        gWindowView = savedView;
        SYS_EndScriptedAnswers();
        fs::remove_all(folder);
    }
    std::u16string Path() const {
        const std::string text = (folder / "summary.mv2").string();
        // Each byte becomes one UTF-16 unit, which gives the right path as long as it is plain
        // ASCII.
        return std::u16string(text.begin(), text.end());
    }
    bool Write(int type) {
        std::FILE* file = OpenDrawingFile(type, kFileModeWrite, Path().c_str(), nullptr);
        if (!file)
            return false;
        // The writer takes the name as well as the open stream, so both are made from the same
        // path.
        DrawingFileName reference = DrawingFileName::FromPath(Path().c_str());
        if (WriteDrawingFile(reference, false, file, static_cast<int16_t>(type)))
            return true;
        // Only a failed write is closed here; after a successful one the stream is not touched
        // again.
        CloseDrawingFile(file, type);
        return false;
    }
    bool Read(int type) {
        double version = 0;
        // Opening the file also fills in its version, which the reader needs below to interpret
        // the contents.
        std::FILE* file = OpenDrawingFile(type, kFileModeRead, Path().c_str(), &version);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(Path().c_str());
        // The reader gets the stream through the reference and not as an argument of its own, so
        // it has to be set before the call.
        reference.stream = file;
        const bool ok =
            ReadDrawingEntities(reference, static_cast<int16_t>(type), nullptr, version, 101, 1, 1);
        // The file is closed whether or not reading succeeded, which is why the result is kept
        // first.
        CloseDrawingFile(file, type);
        return ok;
    }

    fs::path folder;
    ViewRecord view;
    ViewRecord* savedView = nullptr;
};

} // namespace

TEST_F(WindowPrintingTest, AFieldSetTwiceKeepsOneHiddenTextThatNeverDraws) {
    Drawing drawing;
    EXPECT_TRUE(GetSummaryField(8).IsEmpty());
    // The result tells whether the field already had a text: false here because one is made, true
    // on the next call because that text is changed.
    EXPECT_FALSE(SetSummaryField(String(u"bolts"), 8));
    EXPECT_TRUE(SetSummaryField(String(u"bolts, nuts"), 8));
    const auto texts = drawing.SummaryTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(IsDrawableEntity(texts[0]));
    EXPECT_TRUE(GetSummaryField(8).Equals(String(u"bolts, nuts")));
    EXPECT_TRUE(GetSummaryField(1).IsEmpty());

    // Field 1 has no text yet, so the result is false again and the count rises to 2, while field
    // 8 keeps its value.
    EXPECT_FALSE(SetSummaryField(String(u"Bracket"), 1));
    EXPECT_EQ(drawing.SummaryTexts().size(), 2u);
    EXPECT_TRUE(GetSummaryField(8).Equals(String(u"bolts, nuts")));
    EXPECT_TRUE(GetSummaryField(1).Equals(String(u"Bracket")));
}

TEST_F(WindowPrintingTest, SummaryFieldsSurviveSavingAndReopening) {
    // Both formats use the same path, so the second pass writes over the file of the first.
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        SCOPED_TRACE(type);
        {
            // The inner block ends the source drawing before the copy exists, so the fields found
            // later can only have come from the file.
            Drawing source;
            SetSummaryField(String(u"Keywords here"), 8);
            SetSummaryField(String(u"A. Author"), 3);
            ASSERT_TRUE(Write(type));
        }
        // Has to exist before Read, because the entities are loaded into the current drawing.
        Drawing copy;
        ASSERT_TRUE(Read(type));
        EXPECT_TRUE(GetSummaryField(8).Equals(String(u"Keywords here")));
        EXPECT_TRUE(GetSummaryField(3).Equals(String(u"A. Author")));
        const auto texts = copy.SummaryTexts();
        // Two fields were saved, so two texts must come back: none lost and none doubled.
        ASSERT_EQ(texts.size(), 2u);
        for (TextEntity* text : texts)
            EXPECT_FALSE(IsDrawableEntity(text));
        // Setting a field of the reopened drawing changes its text and adds none.
        EXPECT_TRUE(SetSummaryField(String(u"more"), 8));
        EXPECT_EQ(copy.SummaryTexts().size(), 2u);
    }
}
