// The bill-of-materials table: its rows, grid lines, column widths and placement corners, its rebuild in
// place after a listed entity moved; the report against the table's cells; the balloons' anchors.
#include "Drafting/BomTable.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/BomTableEntity.h"
#include "Drafting/TextEntity.h"
#include "EntityFileSupport.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds tables from circles that carry records and reads them back through the table's links.
// Part adds an owner with its record, Build has the table made and puts the generated pieces into
// the drawing, and Shown, Cells and GridBox turn the linked lines and texts into things that can
// be compared. templ gives the title and the three columns to all of them. generated lists the
// pieces of the builds, and TearDown deletes those that are not in the drawing, so a test that
// builds twice has to empty it in between.
class BomTableTest : public EntityFileFixture {
protected:
    void SetUp() override {
        EntityFileFixture::SetUp();
        // The columns are entry 0 for the name, 1 for the item number and 2 for the quantity. Only
        // the name is set by hand.
        templ.title = String(u"Parts");
        templ.capacity = 10;
        templ.AddBomField(String(u"Part"), String(u"string"));
        templ.AddBomField(String(u"No"), String(u"index"));
        templ.AddBomField(String(u"Qty"), String(u"qty"));
    }
    void TearDown() override {
        // Has to come before the base TearDown, because InDrawing walks the drawing's list. Pieces
        // found there are left to the drawing, and only the others are deleted here.
        for (DynArray* list : {&generated})
            for (int i = 0; i < list->GetCount(); ++i)
                if (!InDrawing(static_cast<DrawingEntity*>(list->At(i))))
                    static_cast<DrawingEntity*>(list->At(i))->DeleteThis(1);
        EntityFileFixture::TearDown();
    }
    bool InDrawing(DrawingEntity* entity) {
        // Compares addresses only and does not look into the entity.
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity == entity)
                return true;
        return false;
    }
    // A circle part carrying a record with the part name.
    CircleEntity* Part(const Vec3& centre, const char16_t* name) {
        auto* circle = new CircleEntity(centre, 0.5, Vec3{0, 0, 1});
        // Each part gets its own duplicate, so the name set on it does not reach the template or
        // another part.
        auto* record = static_cast<BomTableEntity*>(templ.Duplicate(nullptr));
        record->texts[0] = String(name);
        drawing.AddEntity(circle);
        drawing.AddEntity(record);
        CreateLink(circle, record, kLinkBomRecord, 0, kLinkDependent);
        return circle;
    }
    BomTableEntity* Build(int corner, const Vec3& point, bool onTop = true) {
        BomTableLayout layout;
        // The sizes expected below follow from this height: rows of 0.5 and 0.7 x 0.25 = 0.175 for
        // each character of a column.
        layout.textHeight = 0.25;
        layout.corner = int16_t(corner);
        layout.firstItemOnTop = onTop;
        // BuildBomTable hands its pieces over in generated without adding them to the drawing. If
        // it gives no table, nothing is added and TearDown deals with whatever is in the list.
        BomTableEntity* table = BuildBomTable(&templ, point, layout, &generated);
        if (table)
            for (int i = 0; i < generated.GetCount(); ++i)
                drawing.AddEntity(static_cast<DrawingEntity*>(generated.At(i)));
        return table;
    }
    // The table's shown lines and texts.
    template <class T>
    std::vector<T*> Shown(BomTableEntity* table, int kind) {
        std::vector<T*> out;
        // The check of the end keeps the links of one direction only. Erased pieces are left out,
        // so after a rebuild only the new ones are returned. They come in the order of the links,
        // which the check of the outer verticals relies on.
        for (EntityLink* node = table->links; node; node = node->next)
            if (node->end == 1 && node->kind == kLinkBomTable && node->other && !node->other->IsErased() &&
                node->other->Kind() == kind)
                out.push_back(static_cast<T*>(node->other));
        return out;
    }
    // The texts of the table's shown cells, row by row from the top, each row left to right.
    std::vector<std::vector<std::string>> Cells(BomTableEntity* table) {
        std::vector<std::pair<Vec3, std::string>> texts;
        for (TextEntity* text : Shown<TextEntity>(table, kTextKind)) {
            std::string narrow;
            // Cutting each character to a char is exact here, because the names and headings in
            // these tests are plain ASCII.
            for (const char16_t* c = text->GetText(); *c; ++c)
                narrow += char(*c);
            texts.push_back({text->points[0], narrow});
        }
        std::vector<std::vector<std::string>> rows;
        std::vector<double> ys;
        // The first pass only finds the rows: texts whose y agrees within 1e-6 share one. ys and
        // rows grow together, so there is one empty row for each y.
        for (const auto& t : texts) {
            size_t r = 0;
            while (r < ys.size() && std::fabs(ys[r] - t.first.y) > 1e-6)
                ++r;
            if (r == ys.size()) {
                ys.push_back(t.first.y);
                rows.emplace_back();
            }
        }
        std::vector<size_t> order(ys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts row numbers, not the rows. World y grows upwards, so the greatest y is the top row
        // and comes first.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ys[a] > ys[b]; });
        // rows[k] takes the k-th row from the top, whatever row was found k-th above. That works
        // because the rows are still empty at this point.
        for (size_t k = 0; k < order.size(); ++k) {
            std::vector<std::pair<double, std::string>> row;
            for (const auto& t : texts)
                if (std::fabs(t.first.y - ys[order[k]]) <= 1e-6)
                    row.push_back({t.first.x, t.second});
            // Pairs compare by x first, which gives the order from left to right.
            std::sort(row.begin(), row.end());
            for (const auto& cell : row)
                rows[k].push_back(cell.second);
        }
        return rows;
    }
    // The grid's lower left and upper right corners.
    static void GridBox(const std::vector<LineEntity*>& lines, Vec3& lo, Vec3& hi) {
        // The box starts inside out, so that the first point replaces both corners. Without lines
        // it stays that way.
        lo = Vec3{1e9, 1e9, 0};
        hi = Vec3{-1e9, -1e9, 0};
        for (LineEntity* line : lines)
            for (int i = 0; i < 2; ++i) {
                lo = Vec3{std::min(lo.x, line->points[i].x), std::min(lo.y, line->points[i].y), 0};
                hi = Vec3{std::max(hi.x, line->points[i].x), std::max(hi.y, line->points[i].y), 0};
            }
    }

    BomTableEntity templ;
    DynArray generated;
};

TEST_F(BomTableTest, EqualRecordsMakeOneRowAndTheGridFramesThem) {
    Part(Vec3{0, 0, 0}, u"Bolt");
    Part(Vec3{3, 0, 0}, u"Nut");
    Part(Vec3{6, 0, 0}, u"Bolt");
    BomTableEntity* table = Build(1, Vec3{10, 10, 0});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->attributes.subtype, kBomTableSubtype);
    const std::vector<std::vector<std::string>> cells = Cells(table);
    // Three parts give two items, as the two Bolts share a row. They keep the order in which the
    // parts were added, so Bolt is number 1.
    const std::vector<std::vector<std::string>> expected = {
        {"Part", "No", "Qty"}, {"Bolt", "1", "2"}, {"Nut", "2", "1"}};
    EXPECT_EQ(cells, expected) << "the heading on top, the first item directly under it";

    const std::vector<LineEntity*> lines = Shown<LineEntity>(table, kLineKind);
    int vertical = 0, horizontal = 0;
    double top = -1e9, bottom = 1e9;
    for (LineEntity* line : lines) {
        const bool isVertical = std::fabs(line->points[0].x - line->points[1].x) < 1e-9;
        (isVertical ? vertical : horizontal) += 1;
        if (!isVertical) {
            // The highest and lowest horizontals are the frame, and the weights below are judged
            // by the distance from them.
            top = std::max(top, line->points[0].y);
            bottom = std::min(bottom, line->points[0].y);
        }
    }
    EXPECT_EQ(vertical, 4) << "columns + 1";
    EXPECT_EQ(horizontal, 4) << "two items, the heading and the frame";
    // Twice the text height. With the top at y 10 the horizontals lie at 10, 9.5, 9 and 8.5, and
    // the one at 9.5 closes the heading.
    const double rowHeight = 0.5;
    for (LineEntity* line : lines) {
        const bool isVertical = std::fabs(line->points[0].x - line->points[1].x) < 1e-9;
        const double y = line->points[0].y;
        double weight = line->attributes.lineAttributes.GetWidth();
        if (isVertical) {
            // Expects the verticals at the head of the list, from left to right: with three
            // columns the left frame is the first line and the right one is lines[3]. Inner
            // verticals are not checked for their weight.
            const bool outer = line == lines.front() || line == lines[3];
            if (outer) {
                EXPECT_EQ(weight, 2.0);
            }
        } else if (std::fabs(y - top) < 1e-9 || std::fabs(y - bottom) < 1e-9) {
            EXPECT_EQ(weight, 2.0) << y;
        } else if (std::fabs(y - (top - rowHeight)) < 1e-9) {
            EXPECT_EQ(weight, 3.0) << "under the heading";
        }
    }
    // Each column is 0.7 h a character, the count raised to the next multiple of 5: "Part" and "Bolt"
    // give 5, "No" and "Qty" give 5 too.
    Vec3 lo, hi;
    GridBox(lines, lo, hi);
    // Three columns of 5 x 0.175 = 0.875 make a width of 2.625.
    EXPECT_NEAR(hi.x - lo.x, 3 * 5 * 0.7 * 0.25, 1e-9);
    EXPECT_NEAR(lo.x, 10, 1e-9);
    EXPECT_NEAR(hi.y, 10, 1e-9) << "corner 1 puts the top left corner at the point";
}

TEST_F(BomTableTest, ColumnWidthsByTheLongestText) {
    // A length that is itself a multiple of 5 goes up to the next one: 5 characters give room for
    // 10, a width of 2.1 at height 0.3. "Qty" with its 3 characters gets 5, which is 1.05.
    Part(Vec3{0, 0, 0}, u"Hexes");
    DynArray entities, records;
    GatherBomEntities(templ.title, &entities, false);
    CollectBomRecords(&entities, templ.title, &records);
    ComputeBomSums(&records);
    // Sized for the greatest number of fields; the call reports in columns how many entries it
    // filled.
    double widths[kBomEntries] = {};
    int columns = 0;
    ComputeBomColumnWidths(&records, 0.3, widths, &columns);
    ASSERT_EQ(columns, 3);
    EXPECT_NEAR(widths[0], 10 * 0.7 * 0.3, 1e-12) << "a 5-character column";
    EXPECT_NEAR(widths[2], 5 * 0.7 * 0.3, 1e-12);
}

TEST_F(BomTableTest, CornersPlaceTheGrid) {
    const Vec3 p{4, 5, 0};
    const struct {
        int corner;
        double x0, y0; // of the lower left corner, with W = 6 and a height of 3 rows of 1
    } cases[] = {{1, 4, 2}, {2, -2, 2}, {3, -2, 5}, {4, 4, 5}};
    for (const auto& c : cases) {
        // Two items of height 1 and the heading make the height 3. Corner 1 at (4, 5) puts the
        // lower left corner at (4, 5 - 3), while corner 2 also goes left by the width, to (4 - 6,
        // 2).
        const Vec3 origin = PlaceBomTable(c.corner, p, 2, 1.0, 6.0);
        EXPECT_NEAR(origin.x, c.x0, 1e-12) << c.corner;
        EXPECT_NEAR(origin.y, c.y0, 1e-12) << c.corner;
    }
    Part(Vec3{0, 0, 0}, u"Bolt");
    BomTableEntity* table = Build(3, p);
    ASSERT_NE(table, nullptr);
    Vec3 lo, hi;
    GridBox(Shown<LineEntity>(table, kLineKind), lo, hi);
    EXPECT_NEAR(hi.x, p.x, 1e-9) << "corner 3: the lower right corner is at the point";
    EXPECT_NEAR(lo.y, p.y, 1e-9);
}

TEST_F(BomTableTest, MovingAListedPartRebuildsTheTableInPlace) {
    for (int corner = 1; corner <= 4; ++corner) {
        SCOPED_TRACE(corner);
        // generated is emptied along with the drawing. It still lists the pieces of the previous
        // corner, and Build adds whatever the list holds.
        drawing.Clear(true);
        generated.RemoveAll();
        CircleEntity* moved = Part(Vec3{0, 0, 0}, u"Bolt");
        Part(Vec3{3, 0, 0}, u"Nut");
        BomTableEntity* table = Build(corner, Vec3{10, 10, 0});
        ASSERT_NE(table, nullptr);
        Vec3 lo0, hi0;
        // These pointers are read again after the rebuild: the old lines are then erased, but the
        // entities still exist and can be asked.
        const std::vector<LineEntity*> before = Shown<LineEntity>(table, kLineKind);
        GridBox(before, lo0, hi0);
        // The moved part gets a longer name: the rebuilt table is wider, yet keeps its corner.
        FindBomRecord(moved, templ.title)->texts[0] = String(u"Long bolt name");
        Transform move;
        move.Translate(move, 1, 0, 0);
        moved->Transform(2, move, nullptr);
        // Moving the circle does not touch the table by itself. This call marks what depends on
        // the circle, and RegenerateDrawing then rebuilds it.
        MarkDependentsDirty(1, moved, 0);
        RegenerateDrawing(0);
        const std::vector<LineEntity*> after = Shown<LineEntity>(table, kLineKind);
        ASSERT_FALSE(after.empty());
        EXPECT_NE(after.front(), before.front()) << "new lines";
        for (LineEntity* old : before)
            EXPECT_TRUE(old->IsErased());
        Vec3 lo, hi;
        GridBox(after, lo, hi);
        // The new name has 14 characters, so its column goes from 5 to 15 and the whole grid from
        // 15 to 25 characters, or from 2.625 to 4.375.
        EXPECT_GT(hi.x - lo.x, hi0.x - lo0.x + 1e-6);
        // Picks the corner of the new grid that has to stay at (10, 10): top left, top right,
        // lower right, lower left for 1 to 4. The other three corners may move as the grid grows.
        const Vec3 kept = corner == 1   ? Vec3{lo.x, hi.y, 0}
                          : corner == 2 ? Vec3{hi.x, hi.y, 0}
                          : corner == 3 ? Vec3{hi.x, lo.y, 0}
                                        : Vec3{lo.x, lo.y, 0};
        EXPECT_NEAR(kept.x, 10, 1e-9);
        EXPECT_NEAR(kept.y, 10, 1e-9);
    }
}

TEST_F(BomTableTest, TheReportHoldsTheTablesCells) {
    Part(Vec3{0, 0, 0}, u"Bolt");
    Part(Vec3{3, 0, 0}, u"Nut");
    Part(Vec3{6, 0, 0}, u"Bolt");
    BomTableEntity* table = Build(1, Vec3{10, 10, 0});
    ASSERT_NE(table, nullptr);
    DynArray entities, records;
    GatherBomEntities(templ.title, &entities, false);
    // Three records go in, but the report has one line for the two Bolts, just like the table.
    CollectBomRecords(&entities, templ.title, &records);
    const std::string path = InstallPath("report.txt");
    ASSERT_TRUE(WriteBomReport(W(path.c_str()), templ, &records));
    // Read as binary, so that line ends are compared as they were written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // The report writes a quantity with six decimals where the table shows a whole number.
    // Comparing the two as text would fail, hence the script below.
    EXPECT_EQ(content.str(), "Part\tNo\tQty\t\nBolt\t1\t2.000000\t\nNut\t2\t1.000000\t\n")
        << "three lines, every value followed by a tab";

    // Read back as a spreadsheet would: the cells (the trailing empty field aside) are the table's, and
    // the quantities the same numbers.
    const std::string cellsPath = InstallPath("cells.txt");
    {
        // The block around this stream closes the file before the script reads it.
        std::ofstream cells(cellsPath, std::ios::binary);
        for (const auto& row : Cells(table)) {
            // A tab follows the last cell too, as in the report, because the script cuts the last
            // field from the rows of both files.
            for (const std::string& cell : row)
                cells << cell << '\t';
            cells << '\n';
        }
    }
    // r[:-1] drops the field after the last tab. num turns digits with at most one point into a
    // number, so 2.000000 equals 2, while names are compared as text. The exit status is 0 only if
    // all rows agree.
    const std::string script = "import csv,sys\n"
                               "def rows(p):\n"
                               "    with open(p, newline='') as f:\n"
                               "        return [r[:-1] for r in csv.reader(f, delimiter='\\t')]\n"
                               "a, b = rows(sys.argv[1]), rows(sys.argv[2])\n"
                               "num = lambda s: float(s) if s.replace('.', '', 1).isdigit() else s\n"
                               "ok = [[num(x) for x in r] for r in a] == [[num(x) for x in r] for r in b]\n"
                               "sys.exit(0 if ok else 1)\n";
    const std::string scriptPath = InstallPath("compare.py");
    // The unnamed stream is closed at the end of this statement, so the script is complete before
    // it is run.
    std::ofstream(scriptPath) << script;
    // The single quotes keep paths with blanks whole in the shell. The test needs python3 on the
    // search path, since a command that cannot be found also gives a status other than 0.
    const std::string command = "python3 '" + scriptPath + "' '" + path + "' '" + cellsPath + "'";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "the report read with the csv module differs from the table";
}

TEST_F(BomTableTest, AReportThatCannotBeWrittenSaysSo) {
    Part(Vec3{0, 0, 0}, u"Bolt");
    DynArray entities, records;
    GatherBomEntities(templ.title, &entities, false);
    CollectBomRecords(&entities, templ.title, &records);
    // The folder is never created, so the file cannot be opened. The function has to report that
    // by its result.
    EXPECT_FALSE(WriteBomReport(W(InstallPath("no such folder/report.txt").c_str()), templ, &records));
}

TEST_F(BomTableTest, BalloonAnchors) {
    auto* text = new TextEntity(Vec3{2, 3, 0}, u"Label");
    drawing.AddEntity(text);
    // A text gives the origin and not its own point (2, 3).
    const Vec3 atText = BomBalloonAnchor(text);
    EXPECT_EQ(atText.x, 0);
    EXPECT_EQ(atText.y, 0);
    EXPECT_EQ(atText.z, 0);
    CircleEntity* circle = Part(Vec3{1, 1, 0}, u"Bolt");
    const Vec3 onCircle = BomBalloonAnchor(circle);
    EXPECT_NEAR((onCircle - Vec3{1, 1, 0}).Length(), 0.5, 1e-6) << "on the circle";
    // The anchor lies up and to the right of the centre, on the circle of radius 0.5. The exact
    // angle is left open.
    EXPECT_GT(onCircle.x, 1);
    EXPECT_GT(onCircle.y, 1);
    DynArray entities, records;
    GatherBomEntities(templ.title, &entities, true);
    CollectBomRecords(&entities, templ.title, &records);
    ComputeBomSums(&records);
    // The balloon shows an item number, so the records are numbered before its text is asked for.
    // The circle is the only owner of a record, hence the 1.
    NumberBomRecords(&records);
    String number;
    BomBalloonText(circle, templ.title, number);
    EXPECT_EQ(std::u16string(number.Text()), u"1");
}

} // namespace
