// A cone gets a bill-of-materials record through the Bill of Materials dialog of the Window menu: Assign
// makes one record and Assign again updates it; Create Table asks for a point and the BOM Settings
// dialog and draws the table of the shipped "Standard" template (seven columns, one item), which Undo
// takes back; the saved drawing, opened again, keeps the record and the table.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

constexpr int kBomRecordKind = 40;
constexpr int kBomLineKind = 9;
// The "Standard" template's columns, and the grid of one item: a line left of every column and one
// right of the last, and lines under the item, under the heading and above it.
constexpr int kBomColumns = 7;
constexpr int kBomGridLines = (kBomColumns + 1) + 3;

// The BOM Settings dialog's OK button lies this far left of its Cancel button.
constexpr int kBomOkLeftOfCancel = 87;

struct BomCounts {
    int records = 0, tables = 0, lines = 0;
};

} // namespace

class BomRecordsScenario : public ConeScenario {
protected:
    // Saves the drawing and counts what the suite's own reader finds in it.
    bool SaveAndCount(const std::string& name, BomCounts* counts) {
        const std::string path = FilesFolder() + "/" + name;
        std::vector<EntityContents> entities;
        if (!SaveAs(path) || !ReadDrawingContents(path, &entities))
            return false;
        *counts = BomCounts();
        for (const EntityContents& e : entities) {
            counts->records += e.kind == kBomRecordKind && e.subtype == 0;
            counts->tables += e.kind == kBomRecordKind && e.subtype == 2;
            counts->lines += e.kind == kBomLineKind;
        }
        return true;
    }
    bool ClickDialogButton(const TopWindow& dialog, const std::string& label) {
        QRect box;
        if (!WaitUntil([&] { return FindLabel(dialog, label, &box); }, seconds(10)))
            return false;
        desktop.Click(box.center().x(), box.center().y());
        return true;
    }
    // Create Table: the point asked for, then OK in the BOM Settings dialog.
    bool CreateTable(const TopWindow& dialog) {
        if (!ClickDialogButton(dialog, "Create Table") || !WaitForPrompt("bill-of-materials table"))
            return false;
        const std::set<unsigned long> before = WindowIds();
        desktop.Click(Area().left() + 80, Area().top() + 80);
        TopWindow settings;
        if (!WaitForNewWindow(before, &settings) ||
            settings.title.find("BOM Settings") == std::string::npos) {
            Note("no BOM Settings dialog after the point: " + settings.title);
            return false;
        }
        // OK stands left of Cancel, its framed face unread by the text reader: clicked where it lies.
        QRect cancel;
        if (!WaitUntil([&] { return FindLabel(settings, "Cancel", &cancel); }, seconds(10)))
            return false;
        desktop.Click(cancel.center().x() - kBomOkLeftOfCancel, cancel.center().y());
        return WaitUntil([&] { return !WindowIds().count(settings.id); }, seconds(10));
    }
};

TEST_F(BomRecordsScenario, BomRecordsAndTable) {
    ASSERT_GT(MakeShadedCone(), 0);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    TopWindow dialog;
    ASSERT_TRUE(OpenWindowFromMenu("Window", "Bill of Materials", "Bill of Materials", &dialog));
    QRect template_;
    ASSERT_TRUE(WaitUntil([&] { return FindLabel(dialog, "Template", &template_); }, seconds(10)));

    BomCounts counts;
    ASSERT_TRUE(ClickDialogButton(dialog, "Assign"));
    ASSERT_TRUE(
        WaitUntil([&] { return SaveAndCount("assigned.mvu", &counts) && counts.records == 1; }, seconds(20)))
        << counts.records << " records after Assign";
    ASSERT_TRUE(ClickDialogButton(dialog, "Assign"));
    ASSERT_TRUE(SaveAndCount("assigned-twice.mvu", &counts));
    EXPECT_EQ(counts.records, 1) << "Assign again made a second record instead of updating the first";

    ASSERT_TRUE(CreateTable(dialog));
    ASSERT_TRUE(
        WaitUntil([&] { return SaveAndCount("table.mvu", &counts) && counts.tables == 1; }, seconds(20)))
        << counts.tables << " tables";
    EXPECT_EQ(counts.lines, kBomGridLines);
    EXPECT_EQ(counts.records, 1);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(
        WaitUntil([&] { return SaveAndCount("undone.mvu", &counts) && counts.tables == 0; }, seconds(20)))
        << counts.tables << " tables after Undo";
    EXPECT_EQ(counts.lines, 0) << "Undo left lines of the table";
    EXPECT_EQ(counts.records, 1) << "Undo of the table took the record too";

    ASSERT_TRUE(CreateTable(dialog));
    ASSERT_TRUE(
        WaitUntil([&] { return SaveAndCount("again.mvu", &counts) && counts.tables == 1; }, seconds(20)));
    ASSERT_TRUE(OpenFile(FilesFolder() + "/again.mvu"));
    // Saved once the reopened drawing's window is up and its menus answer again.
    ASSERT_TRUE(WaitForWindow("[again.mvu", nullptr, seconds(20)));
    ASSERT_TRUE(WaitUntil([&] { return SaveAndCount("reopened.mvu", &counts); }, seconds(20)));
    EXPECT_EQ(counts.records, 1);
    EXPECT_EQ(counts.tables, 1);
    EXPECT_EQ(counts.lines, kBomGridLines);
}
