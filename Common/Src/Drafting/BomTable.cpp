// The bill-of-materials table, its rebuild when a listed entity changes, the report and the balloons.
#include "Drafting/BomTable.h"

#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/BalloonDimension.h"
#include "Drafting/BomDialog.h"
#include "Drafting/BomTableEntity.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Files/DrawingFileName.h"
#include "Foundation/DynArray.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Platform/SysFileDialog.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/WindowTable.h"

#include <cmath>
#include <cstdio>

namespace {

// Column widths are estimated, not measured: each character is taken to be 0.7 of the text height
// wide.
constexpr double kWidthPerCharacter = 0.7;
// Share of a column's width or of the row height by which a text is moved in from its cell's lower
// left corner.
constexpr double kCellInset = 0.1333;
constexpr int32_t kTextFormat = 43;
constexpr uint32_t kBalloonUndo = 450;
constexpr uint8_t kBomBalloonSubtype = 84;

// The records of the template gathered from the drawing with fresh computed fields and sums.
void GatherRecords(const String& title, bool skipAuxViews, DynArray* entities, DynArray* records) {
    // The order matters: the computed fields are refreshed on the entities before their records
    // are collected, and the sums are formed last from the collected set.
    GatherBomEntities(title, entities, skipAuxViews);
    for (int i = 0; i < entities->GetCount(); ++i)
        UpdateBomAttributes(static_cast<DrawingEntity*>(entities->At(i)));
    CollectBomRecords(entities, title, records);
    ComputeBomSums(records);
}

// The cast is unchecked, so the array may hold nothing but records and the index must be in range.
BomTableEntity* BomRecordAt(const DynArray* records, int i) {
    return static_cast<BomTableEntity*>(records->At(i));
}

// What the grid and its texts are built from.
struct BomGrid {
    // Borrowed, so the record has to outlive the grid.
    const BomTableEntity* columns = nullptr; // keys and types of the columns
    int columnCount = 0;
    double widths[kBomEntries] = {};
    double width = 0;
    // The heading is not counted, so the grid is rows + 1 row heights tall.
    int rows = 0; // item rows
    double textHeight = 0;
    double rowHeight = 0;
    Vec3 origin; // lower left corner
    bool firstItemOnTop = true;

    // Left edge of column i, found by adding the widths before it. Passing columnCount gives the
    // right border: with origin 0 and widths 14 and 7, ColumnX(2) is 21.
    double ColumnX(int i) const {
        double x = origin.x;
        for (int k = 0; k < i; ++k)
            x += widths[k];
        return x;
    }
    double TextX(int i) const { return ColumnX(i) + kCellInset * (i == 0 ? widths[0] : widths[i - 1]); }
};

// The line is only appended to generated, not added to the drawing. A weight of 0 leaves the
// line's own default attributes in place.
void AddGridLine(const Vec3& a, const Vec3& b, double weight, DynArray* generated) {
    auto* line = new LineEntity(a, b);
    if (weight > 0) {
        line->attributes.lineAttributes.SetWidth(weight);
        line->attributes.lineAttributes.penIndex = 0;
    }
    generated->Append(line);
}

// The text is laid out along the world X and Y axes like the rest of the table;
// AlignBomTableToWorkPlane turns everything together afterwards. Regenerate comes after the
// setters so that it works from the finished settings.
void MakeBomCellText(const Vec3& position, double height, const String& text, bool bold,
                     DynArray* generated) {
    auto* entity = new TextEntity;
    entity->SetText(text.Text());
    entity->data.xAxis = Vec3{1, 0, 0};
    entity->data.yAxis = Vec3{0, 1, 0};
    entity->data.normal = Vec3{0, 0, 1};
    entity->SetHeight(height, true);
    entity->attributes.subtype = 1;
    entity->SetPoints(&position, 1);
    entity->SetScreenFacing(1);
    if (bold)
        entity->SetFontStyle(1);
    entity->Regenerate();
    generated->Append(entity);
}

// RebuildBomTable relies on the order in which these lines are made: first the columnCount + 1
// vertical ones from left to right, each drawn upwards, then the horizontal ones from the bottom
// up, each drawn to the right. Changing the order or a direction breaks its search for the old
// corners.
void DrawBomGrid(const BomGrid& grid, DynArray* generated) {
    const double top = grid.origin.y + (grid.rows + 1) * grid.rowHeight;
    for (int i = 0; i <= grid.columnCount; ++i) {
        const double x = grid.ColumnX(i);
        const bool outer = i == 0 || i == grid.columnCount;
        AddGridLine(Vec3{x, grid.origin.y, 0}, Vec3{x, top, 0}, outer ? 2.0 : 0, generated);
    }
    for (int j = 0; j <= grid.rows + 1; ++j) {
        const double y = grid.origin.y + j * grid.rowHeight;
        // The border gets 2.0 and the line between items and heading 3.0. With 3 rows, j = 0 and j
        // = 4 are the border and j = 3 lies under the heading.
        const double weight = (j == 0 || j == grid.rows + 1) ? 2.0 : (j == grid.rows ? 3.0 : 0);
        AddGridLine(Vec3{grid.origin.x, y, 0}, Vec3{grid.origin.x + grid.width, y, 0}, weight, generated);
    }
}

void DrawBomHeading(const BomGrid& grid, DynArray* generated) {
    // The heading occupies the row above the items. Half the row height is the layout's text
    // height, because DrawBomTable makes a row twice as high as the text.
    const double y = grid.origin.y + grid.rows * grid.rowHeight + kCellInset * grid.rowHeight;
    for (int i = 0; i < grid.columnCount; ++i)
        MakeBomCellText(Vec3{grid.TextX(i), y, 0}, grid.rowHeight * 0.5, grid.columns->keys[i], true,
                        generated);
}

void DrawBomRows(const BomGrid& grid, const DynArray* items, DynArray* generated) {
    // The item number e starts at 1 because it is also passed to FormatBomCell as the item's
    // position.
    for (int e = 1; e <= items->GetCount(); ++e) {
        const BomTableEntity& item = *BomRecordAt(items, e - 1);
        // Rows count from the bottom. With 3 rows the first item goes to row 2, right under the
        // heading, or to row 0 when the order is reversed.
        const int row = grid.firstItemOnTop ? grid.rows - e : e - 1;
        const double y = grid.origin.y + row * grid.rowHeight + kCellInset * grid.rowHeight;
        for (int i = 0; i < grid.columnCount; ++i) {
            String text;
            // An empty cell would be a text entity that shows nothing and cannot be picked.
            if (FormatBomCell(item, e, i, text) && !text.IsEmpty())
                MakeBomCellText(Vec3{grid.TextX(i), y, 0}, grid.rowHeight * 0.5, text, false, generated);
        }
    }
}

// The total stands one row height below the grid, under the last column, with its label under the
// column before it. That is why a table with fewer than two columns gets neither.
void BomGrandTotal(const BomGrid& grid, double total, DynArray* generated) {
    if (grid.columnCount < 2)
        return;
    const int last = grid.columnCount - 1;
    const double y = grid.origin.y - grid.rowHeight;
    const double lastX = grid.origin.x + grid.width - grid.widths[last];
    String text;
    // At least five characters with two decimals: 12.5 becomes "12.50".
    text.Format(u"%*.*lf", 5, 2, total);
    MakeBomCellText(Vec3{lastX + kCellInset * grid.widths[last], y, 0}, grid.textHeight, text, false,
                    generated);
    const double beforeX = lastX - grid.widths[last - 1];
    MakeBomCellText(Vec3{beforeX + kCellInset * grid.widths[last - 1], y, 0}, grid.textHeight,
                    String(u"Grand Total"), false, generated);
}

// Turns the flat table about the point, which itself stays fixed, from the world axes to those of
// the current work plane.
void AlignBomTableToWorkPlane(DynArray* generated, const Vec3& point) {
    const Vec3 x = CurrentWorkPlaneAxis(0);
    const Vec3 z = Cross(x, CurrentWorkPlaneAxis(1));
    const Vec3 from[3] = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    // The second axis is derived again from z and x, so the three axes are at right angles to each
    // other even if the work plane's own two are not quite.
    const Vec3 to[3] = {x, Cross(z, x), z};
    Transform align;
    MakeAlignTransform(point, from, point, to, align);
    for (int i = 0; i < generated->GetCount(); ++i)
        static_cast<DrawingEntity*>(generated->At(i))->Transform(2, align, nullptr);
}

// Grid, heading, rows and grand total of the records, placed at the point by the corner.
void DrawBomTable(const BomTableEntity& columns, const DynArray* records, const Vec3& point,
                  const BomTableLayout& layout, DynArray* generated) {
    BomGrid grid;
    grid.columns = &columns;
    // The widths come from all records, duplicates included, while the column count is that of the
    // first record, capped below by the entries of columns.
    ComputeBomColumnWidths(records, layout.textHeight, grid.widths, &grid.columnCount);
    if (grid.columnCount > columns.EntryCount())
        grid.columnCount = columns.EntryCount();
    for (int i = 0; i < grid.columnCount; ++i)
        grid.width += grid.widths[i];
    // Duplicates get no row of their own, but they remain in records, from which the grand total
    // is taken.
    DynArray items;
    for (int i = 0; i < records->GetCount(); ++i)
        if (!BomRecordAt(records, i)->IsDuplicate())
            items.Append(records->At(i));
    grid.rows = items.GetCount();
    grid.textHeight = layout.textHeight;
    grid.rowHeight = 2 * layout.textHeight;
    grid.firstItemOnTop = layout.firstItemOnTop;
    // The row count must be final here, since the upper corners are placed by the height of the
    // whole grid.
    grid.origin = PlaceBomTable(layout.corner, point, grid.rows, grid.rowHeight, grid.width);
    DrawBomGrid(grid, generated);
    DrawBomHeading(grid, generated);
    DrawBomRows(grid, &items, generated);
    if (columns.GetGrandTotal())
        BomGrandTotal(grid, BomGrandTotalValue(records), generated);
    AlignBomTableToWorkPlane(generated, point);
}

// The generated entities the table links to, in link order.
void GeneratedOf(const BomTableEntity* table, DynArray* out) {
    // The same link kind ties the table to its drawn parts and to the listed entities; the end
    // tells them apart. The table is the first side (1) of a link to a drawn part and the second
    // side (2) of a link from a listed entity.
    for (EntityLink* node = table->links; node; node = node->next)
        if (node->end == 1 && node->kind == kLinkBomTable && node->other)
            out->Append(node->other);
}

// The entities the table lists.
void ListedOf(const BomTableEntity* table, DynArray* out) {
    for (EntityLink* node = table->links; node; node = node->next)
        if (node->end == 2 && node->kind == kLinkBomTable && node->other)
            out->Append(node->other);
}

// Finds the point nearest to r on the curves, skipping null entries and other entities. When no
// curve yields a point closer than 1e6, best stays r and 1e6 is returned. Of equally near points
// the first is kept.
double NearestOnCurves(const DynArray& curves, const Vec3& r, Vec3& best) {
    double bestDistance = 1e6;
    best = r;
    for (int i = 0; i < curves.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(curves.At(i));
        if (!entity || FamilyOfKind(entity->Kind()) != kCurveFamily)
            continue;
        Vec3 nearest;
        double t = 0;
        if (!static_cast<CurveEntity*>(entity)->ClosestPoint(0, r, &nearest, nullptr, &t))
            continue;
        const double distance = (nearest - r).Length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = nearest;
        }
    }
    return bestDistance;
}

} // namespace

// Sets the column count from the first record, and 0 when there are no records, in which case
// widths is left untouched. The caller's array must have room for every entry of that record.
void ComputeBomColumnWidths(const DynArray* records, double textHeight, double* widths, int* columns) {
    *columns = 0;
    if (!records || records->GetCount() == 0)
        return;
    const int n = BomRecordAt(records, 0)->EntryCount();
    *columns = n;
    for (int i = 0; i < n; ++i) {
        // A column is as wide as the longest key or formatted cell found in any record.
        int characters = 0;
        for (int r = 0; r < records->GetCount(); ++r) {
            const BomTableEntity& record = *BomRecordAt(records, r);
            if (i < record.EntryCount() && record.keys[i].Length() > characters)
                characters = record.keys[i].Length();
            String text;
            if (FormatBomCell(record, r, i, text) && text.Length() > characters)
                characters = text.Length();
        }
        // Rounds up to a multiple of 5 that is always greater than the length, so at least one
        // character stays spare: 4 gives 5, 5 gives 10, and an empty column still gets 5.
        characters = (characters + 5) / 5 * 5;
        // For example, 10 characters at text height 2.5 give a width of 17.5.
        widths[i] = textHeight * characters * kWidthPerCharacter;
    }
}

// Returns the lower left corner of a table whose given corner lies at p: 2 is upper right, 3 lower
// right, 4 lower left and any other value upper left. With 3 rows of height 5 and width 40, corner
// 2 at (100, 100) gives (60, 80), as the heading adds a fourth row.
Vec3 PlaceBomTable(int corner, const Vec3& p, int rows, double rowHeight, double width) {
    const double height = (rows + 1) * rowHeight;
    switch (corner) {
    case 2:
        return Vec3{p.x - width, p.y - height, 0};
    case 3:
        return Vec3{p.x - width, p.y, 0};
    case 4:
        return Vec3{p.x, p.y, 0};
    default:
        return Vec3{p.x, p.y - height, 0};
    }
}

// Draws the table and creates the entity that stands for it. The drawn parts are linked to that
// entity but not added to the drawing here; they are handed back in generated, which should be
// empty on entry because everything in it is linked. Without records the result is null and
// nothing is drawn.
BomTableEntity* BuildBomTable(BomTableEntity* templ, const Vec3& point, const BomTableLayout& layout,
                              DynArray* generated) {
    if (!templ || !generated || !gDrawing)
        return nullptr;
    DynArray entities, records;
    GatherRecords(templ->title, false, &entities, &records);
    NumberBomRecords(&records);
    if (records.GetCount() == 0)
        return nullptr;
    DrawBomTable(*templ, &records, point, layout, generated);
    double firstWidth = 0;
    int columns = 0;
    double widths[kBomEntries] = {};
    // DrawBomTable keeps its widths to itself, so they are worked out again for the first width
    // stored below.
    ComputeBomColumnWidths(&records, layout.textHeight, widths, &columns);
    firstWidth = widths[0];

    auto* table = new BomTableEntity;
    table->CopyEntries(*templ);
    table->attributes.ownerState = 1;
    table->SetGrandTotal(templ->GetGrandTotal());
    gDrawing->AddEntity(table);
    table->attributes.subtype = kBomTableSubtype;
    // These links are the table's memory of what it lists; RebuildBomTable follows them instead of
    // searching the drawing again.
    for (int i = 0; i < entities.GetCount(); ++i)
        CreateLink(static_cast<DrawingEntity*>(entities.At(i)), table, kLinkBomTable, 0, kLinkMembership);
    for (int i = 0; i < generated->GetCount(); ++i)
        CreateLink(table, static_cast<DrawingEntity*>(generated->At(i)), kLinkBomTable, 0, kLinkPlain);
    int items = 0;
    for (int i = 0; i < records.GetCount(); ++i)
        items += BomRecordAt(&records, i)->IsDuplicate() ? 0 : 1;
    // The order is a storage layout: RebuildBomTable reads the corner at index 4, the text height
    // at 5 and the item order at 7.
    const double placement[kBomPlacementEntries] = {0,
                                                    0,
                                                    0,
                                                    double(items),
                                                    double(layout.corner),
                                                    layout.textHeight,
                                                    firstWidth,
                                                    layout.firstItemOnTop ? 1.0 : 0.0};
    // The values are appended behind the copied template entries, so the table has more entries
    // than columns, and kBomPlacementEntries must be subtracted to get the column count.
    for (double value : placement)
        table->AppendEntry(String(), kBomNone, value, String());
    return table;
}

// Returns null when there is no template, when the settings dialog is not confirmed or when the
// template has no records.
BomTableEntity* CreateBomTable(BomTableEntity* templ, const Vec3& point, DynArray* generated) {
    BomTableLayout layout;
    int16_t order = 1, hidden = 0, corner = 1;
    if (!templ || !RunBomSettings(&layout.textHeight, &order, &hidden, &corner))
        return nullptr;
    layout.firstItemOnTop = order != 0;
    layout.corner = corner;
    RefreshWindow(0, 0);
    return BuildBomTable(templ, point, layout, generated);
}

// The table is rebuilt at the corner it was placed by: the reference point is taken from the grid's
// corner that matches the stored corner, so that the table stays where it was whichever corner it has.
void RebuildBomTable(BomTableEntity* table) {
    if (!table || table->attributes.subtype != kBomTableSubtype || table->IsErased() || !gDrawing)
        return;
    const int n = table->EntryCount();
    if (n < kBomPlacementEntries)
        return;
    DynArray listed, records;
    ListedOf(table, &listed);
    for (int i = 0; i < listed.GetCount(); ++i)
        UpdateBomAttributes(static_cast<DrawingEntity*>(listed.At(i)));
    // Only entities already linked to the table are considered, so one given a record later does
    // not appear through a rebuild.
    CollectBomRecords(&listed, table->title, &records);
    ComputeBomSums(&records);
    // With no records left, the old table stays as drawn and its dirty flag is not cleared.
    if (records.GetCount() == 0)
        return;
    NumberBomRecords(&records);
    table->attributes.dirty = 0;

    // The placement values are the last entries: with 13 entries, 8 of them placement, they start
    // at index 5 and the corner is values[9].
    const double* placement = table->values + (n - kBomPlacementEntries);
    BomTableLayout layout;
    layout.corner = int16_t(placement[4]);
    // A stored corner outside 1 to 4 falls back to the upper left.
    if (layout.corner < 1 || layout.corner > 4)
        layout.corner = 1;
    layout.textHeight = placement[5];
    layout.firstItemOnTop = placement[7] != 0;

    // The old grid: its left line runs from the lower left corner up, its bottom line from that corner
    // to the right; the reference is the grid corner of the stored placement.
    DynArray old;
    GeneratedOf(table, &old);
    DrawingEntity* left = nullptr;
    DrawingEntity* bottom = nullptr;
    int linesSeen = 0;
    for (int i = 0; i < old.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(old.At(i));
        // Parts replaced by an earlier rebuild are erased but not unlinked here, so they can still
        // turn up in this list and must not be counted.
        if (entity->IsErased() || entity->Kind() != kLineKind || entity->pointCount < 2)
            continue;
        if (linesSeen == 0)
            left = entity;
        // With 13 entries, 8 of them placement, there are 5 columns and 6 vertical lines, so the
        // seventh line is the bottom one: 13 - 8 + 2 = 7.
        ++linesSeen;
        // The first horizontal line follows the columns + 1 vertical ones.
        if (linesSeen == table->EntryCount() - kBomPlacementEntries + 2)
            bottom = entity;
    }
    if (!left)
        return;
    // The points are read from the drawn lines, so they include any turn into a work plane. The
    // fourth corner is therefore found by adding the bottom edge to the upper left corner, which
    // holds for a turned table as well.
    const Vec3 lowerLeft = left->points[0];
    const Vec3 upperLeft = left->points[1];
    const Vec3 lowerRight = bottom ? bottom->points[1] : lowerLeft;
    const Vec3 upperRight = upperLeft + (lowerRight - lowerLeft);
    Vec3 reference = upperLeft;
    switch (layout.corner) {
    case 2:
        reference = upperRight;
        break;
    case 3:
        reference = lowerRight;
        break;
    case 4:
        reference = lowerLeft;
        break;
    default:
        break;
    }

    // A temporary copy with the placement values cut off by its count; otherwise they would be
    // drawn as further columns.
    BomTableEntity columns;
    columns.CopyEntries(*table);
    columns.count = n - kBomPlacementEntries;
    columns.SetGrandTotal(table->GetGrandTotal());
    DynArray made;
    DrawBomTable(columns, &records, reference, layout, &made);
    for (int i = 0; i < old.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(old.At(i));
        if (entity->IsErased())
            continue;
        // The undo record is taken before the flag changes, so that it holds the state before the
        // erasure.
        entity->RecordUndo(6, 1);
        entity->attributes.erased = kErasedUndoable;
    }
    for (int i = 0; i < made.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(made.At(i));
        CreateLink(table, entity, kLinkBomTable, 0, kLinkMembership);
        gDrawing->AddEntity(entity);
        // With the old lines and texts erased in the same undo step, undo shows the old table alone.
        entity->RecordUndo(4, 0);
    }
}

// --- Report ---

bool WriteBomReport(const String& path, const BomTableEntity& templ, const DynArray* records) {
    // Binary mode keeps the line ends as written on every platform. The report is plain text with
    // a tab (9) after each value.
    std::FILE* file = std::fopen(NativePath(path.Text()).c_str(), "wb");
    if (!file)
        return false;
    // A text that does not fit the buffer or cannot be converted becomes an empty cell instead of
    // ending the report.
    auto utf8 = [](const String& text) {
        char buffer[1025] = {};
        try {
            if (text.ToUtf8(buffer, int(sizeof buffer)) == kUtf8TooSmall)
                buffer[0] = 0;
        } catch (...) {
            buffer[0] = 0;
        }
        return std::string(buffer);
    };
    bool ok = true;
    // The write stands before "&& ok" so that it is carried out even after an earlier failure,
    // while one failure keeps ok false to the end.
    for (int i = 0; i < templ.EntryCount(); ++i)
        ok = std::fprintf(file, "%s%c", utf8(templ.keys[i]).c_str(), 9) >= 0 && ok;
    ok = std::fputs("\n", file) >= 0 && ok;
    ComputeBomSums(records);
    // Counts the written rows. An index column prints this number, not the stored value, because
    // ExportBomReport does not call NumberBomRecords.
    int r = 0;
    for (int j = 0; records && j < records->GetCount(); ++j) {
        const BomTableEntity& record = *BomRecordAt(records, j);
        if (record.IsDuplicate())
            continue;
        ++r;
        for (int i = 0; i < record.EntryCount(); ++i) {
            const int16_t type = record.types[i];
            if (type == kBomInteger)
                ok = std::fprintf(file, "%d%c", int(int16_t(record.values[i])), 9) >= 0 && ok;
            else if (type == kBomString || type == kBomLayer || type == kBomName || type == kBomMaterial)
                ok = std::fprintf(file, "%s%c", utf8(record.texts[i]).c_str(), 9) >= 0 && ok;
            else if (type == kBomIndex)
                ok = std::fprintf(file, "%d%c", r, 9) >= 0 && ok;
            else if (type >= 1 && type <= kBomPriceSum)
                ok = std::fprintf(file, "%lf%c", GetBomCellValue(record, i, true), 9) >= 0 && ok;
        }
        ok = std::fputs("\n", file) >= 0 && ok;
    }
    // Closing comes first in the expression, so the file is closed in any case, and a failure to
    // flush the buffered rest counts as a failed report.
    return std::fclose(file) == 0 && ok;
}

// The file is asked for with the save dialog, which asks before replacing a file, and a report that
// cannot be written is said to be so.
void ExportBomReport(BomTableEntity* templ) {
    if (!templ)
        return;
    DrawingFileName file;
    if (!SYS_SaveFileDialog(kTextFormat, file))
        return;
    RefreshWindow(0, 0);
    DynArray entities, records;
    GatherRecords(templ->title, false, &entities, &records);
    // With no entities the command ends without creating a file or showing a message.
    if (entities.GetCount() == 0)
        return;
    String path;
    file.GetFullPath(path);
    if (!WriteBomReport(path, *templ, &records)) {
        String text = NumberedText(5223);
        text.AppendChar(u'\n');
        text.Append(path);
        ShowMessageBox(1, text, NumberedText(5207));
    }
}

// --- Balloons ---

Vec3 BomBalloonAnchor(DrawingEntity* entity) {
    // Picks the point where a balloon's leader touches the entity: the point on its curves nearest
    // to the upper corner of its extents. A null entity, or a kind without a branch below, gives
    // the origin.
    if (!entity)
        return Vec3{};
    // The box starts inside out, so that the first point taken in sets both corners.
    Vec3 lo{1e12, 1e12, 1e12}, hi{-1e12, -1e12, -1e12};
    entity->AccumulateExtents(2, lo, hi);
    const Vec3 r = hi;
    DynArray curves, made;
    const int kind = entity->Kind();
    if (FamilyOfKind(kind) == kCurveFamily) {
        curves.Append(entity);
    } else if (kind == kSolidKind || kind == kSurfaceKind) {
        // A solid or surface is represented by the curves linked to it.
        for (EntityLink* node = entity->links; node; node = node->next)
            if (node->other && FamilyOfKind(node->other->Kind()) == kCurveFamily)
                curves.Append(node->other);
    } else if (kind == kPolygonEntityKind) {
        // The exploded curves are temporary. They are kept in made as well, so that exactly these,
        // and not curves belonging to the drawing, are deleted once the point is found.
        static_cast<PolygonEntity*>(entity)->ExplodeToCurves(made);
        for (int i = 0; i < made.GetCount(); ++i)
            curves.Append(made.At(i));
    } else if (kind == kGroupKind) {
        CollectGroupMembers(entity, &curves, true, nullptr);
    } else {
        return Vec3{};
    }
    Vec3 best;
    NearestOnCurves(curves, r, best);
    for (int i = 0; i < made.GetCount(); ++i)
        static_cast<DrawingEntity*>(made.At(i))->DeleteThis(1);
    return best;
}

// Gives the item number from the first live record of that title that has an index entry; a record
// without one is passed over. The text stays empty when none is found.
void BomBalloonText(DrawingEntity* entity, const String& title, String& out) {
    out.Clear();
    DynArray records;
    GetBomRecords(entity, &records);
    for (int k = 0; k < records.GetCount(); ++k) {
        const BomTableEntity& record = *BomRecordAt(&records, k);
        if (record.IsErased() || !record.TitleIs(title))
            continue;
        for (int i = 0; i < record.EntryCount(); ++i)
            if (record.types[i] == kBomIndex) {
                out.Format(u"%d", int(int16_t(record.values[i])));
                return;
            }
    }
}

void AddBomBalloons(BomTableEntity* templ) {
    if (!templ || !gDrawing)
        return;
    RefreshWindow(0, 0);
    DynArray entities, records;
    GatherRecords(templ->title, true, &entities, &records);
    // Must precede the loop, as BomBalloonText reads the number out of the records' index entries.
    NumberBomRecords(&records);
    // All balloons form one undo step, so no path between here and EndUndo may leave the function.
    BeginUndo(NumberedText(kBalloonUndo).Text());
    // The leader runs one unit midway between the work plane axes: in the XY plane an anchor at
    // (10, 5) gives a second point near (10.71, 5.71).
    const Vec3 diagonal = UnitVector(CurrentWorkPlaneAxis(0) + CurrentWorkPlaneAxis(1));
    for (int i = 0; i < entities.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities.At(i));
        const Vec3 anchor = BomBalloonAnchor(entity);
        const Vec3 points[2] = {anchor, anchor + diagonal};
        auto* balloon = new DimensionEntity;
        balloon->style = gDefaultDimStyle;
        balloon->attributes.subtype = kBomBalloonSubtype;
        balloon->SetArrowLeader(0.0, true);
        balloon->SetTextPlane(CurrentWorkPlaneAxis(0), CurrentWorkPlaneAxis(1));
        balloon->SetPoints(points, 2);
        String text;
        BomBalloonText(entity, templ->title, text);
        // Only a curve is linked to its balloon as a dependent; balloons of other kinds have no
        // link made here.
        if (FamilyOfKind(entity->Kind()) == kCurveFamily)
            CreateLink(entity, balloon, 11, 0, kLinkDependent);
        balloon->SetSubText(0, text.Text());
        balloon->Regenerate();
        AssignDimensionLayer(balloon);
        balloon->Display(1);
        gDrawing->AddEntity(balloon);
        balloon->RecordUndo(4, 0);
    }
    EndUndo();
}
