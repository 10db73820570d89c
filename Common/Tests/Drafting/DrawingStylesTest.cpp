// A drawing's texts, line patterns and pen styles go with it through the native file: read into a
// program whose tables differ, its entities are renumbered to that program's patterns and styles.
#include "Drafting/LinePatterns.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Model/LayerTree.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

namespace {

// Saves a drawing under one set of line patterns and pen styles and reads it back under another,
// to show that entities follow the names and not the numbers. The pattern and style tables are
// globals, so one process plays both programs by rebuilding them between writing and reading. The
// fixture also installs its own layers and window view, and restores these and the save version
// afterwards.
class DrawingStylesTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        savedLayers_ = gLayers;
        gLayers = &layers;
        savedView_ = gWindowView;
        gWindowView = &view;
        savedVersion_ = GetSaveFileVersion();
    }
    void TearDown() override {
        // The entities go first, while the layers, the view and the tables they were made with
        // still exist.
        drawing.Clear(true);
        SetSaveFileVersion(savedVersion_);
        SetBinaryCharWidth(3);
        gWindowView = savedView_;
        gLayers = savedLayers_;
        DestroyLineStyleTable();
        FreeLinePatterns();
        // The base comes last, as it removes the scratch folder and the string table.
        DraftingFixture::TearDown();
    }

    // A program's tables: the given line types after the continuous line, and one user style.
    void Program(const std::string& patterns, const char* userStyle) {
        // The pattern file must be in place before the load, which takes its line types from the
        // scratch installation folder.
        WriteInstallFile("Environ/TRAX.LIN", patterns);
        LoadLineTypeFile();
        // Starting from a new table drops the user style of the previous program; otherwise "Mine"
        // would still be at 10 when the file is read.
        DestroyLineStyleTable();
        CreateLineStyleTable();
        gLineStyleTable->Add(W(userStyle), RgbColor{1, 2, 3}, -0.03f, 1, 1.0f);
    }

    bool Write(const std::string& path, int type, int version) {
        // Both versions are set before the file is opened for writing.
        SetSaveFileVersion(int16_t(version));
        SetHeaderVersion(HeaderVersionOf(version));
        String wide = W(path.c_str());
        std::FILE* file = OpenDrawingFile(type, kFileModeWrite, wide.Text(), nullptr);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(wide.Text());
        if (WriteDrawingFile(reference, false, file, int16_t(type)))
            return true;
        // Only the failure path closes the file here; after a successful write this function
        // doesn't touch it again.
        CloseDrawingFile(file, type);
        return false;
    }

    bool Read(const std::string& path, int type) {
        double version = 0;
        String wide = W(path.c_str());
        std::FILE* file = OpenDrawingFile(type, kFileModeRead, wide.Text(), &version);
        if (!file)
            return false;
        DrawingFileName reference = DrawingFileName::FromPath(wide.Text());
        // The reader gets the open file through the reference, so the stream has to be set before
        // the call.
        reference.stream = file;
        bool ok = ReadDrawingEntities(reference, int16_t(type), nullptr, version, 101, 1, 1);
        // The result is kept in a variable so that the file is closed whether or not the reading
        // worked.
        CloseDrawingFile(file, type);
        return ok;
    }

    LayerTree layers{true};
    ViewRecord view;

private:
    LayerTree* savedLayers_ = nullptr;
    ViewRecord* savedView_ = nullptr;
    int16_t savedVersion_ = 13;
};

} // namespace

TEST_F(DrawingStylesTest, PatternsAndStylesAreRenumberedIntoTheReadingProgram) {
    for (int type : {kFileTextDrawing, kFileBinaryDrawing}) {
        for (int version : {8, 13}) {
            SCOPED_TRACE(testing::Message() << type << " " << version);
            // The writing program numbers Dashed 1 and Chain 2. The reader below has only Chain,
            // at 1, and its own style at 10, so numbers taken over unchanged would mean no pattern
            // of its table and the wrong style.
            Program("Dashed,d\nA,0.5,-0.25\nChain,c\nA,1,-0.2,0.2,-0.2\n", "Mine");
            auto* text = new TextEntity(Vec3{1, 2, 0}, u"Ø 12");
            text->attributes.lineAttributes.lineType = 2;  // Chain
            text->attributes.lineAttributes.penIndex = 10; // Mine
            drawing.AddEntity(text);
            std::string path = InstallPath("drawing.mv");
            ASSERT_TRUE(Write(path, type, version));
            drawing.Clear(true);

            // The reader knows Chain at 1 and has another user style first.
            Program("Chain,c\nA,1,-0.2,0.2,-0.2\n", "Theirs");
            ASSERT_TRUE(Read(path, type));
            ASSERT_NE(drawing.head, nullptr);
            // The kind is asserted first, since the cast below is unchecked.
            ASSERT_EQ(drawing.head->entity->Kind(), kTextKind);
            auto* read = static_cast<TextEntity*>(drawing.head->entity);
            EXPECT_EQ(std::u16string(read->GetText()), u"Ø 12");
            EXPECT_EQ(read->attributes.lineAttributes.lineType, 1);  // Chain under the reader's number
            EXPECT_EQ(read->attributes.lineAttributes.penIndex, 11); // "Mine" appended after "Theirs"
            EXPECT_TRUE(gLineStyleTable->At(11)->name.Equals(W("Mine")));
            // The next pass must start with an empty drawing, as it takes the list's head for the
            // entity it wrote.
            drawing.Clear(true);
        }
    }
}
