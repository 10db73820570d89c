// Bill-of-materials records and templates: the template files, quantities, item numbers and sums, the
// computed fields, the record through a saved drawing, and stored records the reader must refuse.
#include "Drafting/BomTableEntity.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/BomDialog.h"
#include "Drafting/TextEntity.h"
#include "EntityFileSupport.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Model/UnknownKindEntity.h"
#include "Solids/SolidEntity.h"
#include "Views/AuxViewEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Runs the record functions over small sets made in memory. Record builds a template, and Attach
// puts a duplicate of it into the fixture's drawing and links it to an owner. From there
// GatherBomEntities finds the owners by title, UpdateBomAttributes fills the measured fields,
// CollectBomRecords lists the records, and ComputeBomSums and NumberBomRecords work on that list.
// Fields are addressed by their position in the template, so the order given to Record decides
// which index a check uses. The later tests write record bodies by hand, to see what ReadData
// refuses and what a drawing does with such a record.
class BomRecordsTest : public EntityFileFixture {
protected:
    // A record of the title with (key, type keyword) fields.
    static std::unique_ptr<BomTableEntity>
    Record(const char16_t* title, std::initializer_list<std::pair<const char16_t*, const char16_t*>> fields) {
        // The caller owns the record, and it is in no drawing. Tests use it either as a template
        // to duplicate or directly as an item of a list.
        auto record = std::make_unique<BomTableEntity>();
        record->title = String(title);
        // Set before the fields are added, because a record holds fewer fields than its capacity:
        // with 10 only nine fit, as TemplateFileFields shows. 20 clears the longest list used
        // here, six fields, and the save test expects the same 20 back.
        record->capacity = 20;
        for (const auto& field : fields)
            record->AddBomField(String(field.first), String(field.second));
        return record;
    }
    // Adds the entity to the drawing with a record linked to it.
    BomTableEntity* Attach(DrawingEntity* owner, const BomTableEntity& templ) {
        // Duplicate is not a const method, so the const is cast away for the call. The template
        // itself is never linked, which lets one template serve several owners.
        auto* record = static_cast<BomTableEntity*>(const_cast<BomTableEntity&>(templ).Duplicate(nullptr));
        drawing.AddEntity(owner);
        drawing.AddEntity(record);
        // The owner is the first end and the record the one that depends on it. FindBomRecord gets
        // from an owner to its record through this link, so the record is bound to its owner by
        // the link and not by its place in the drawing.
        CreateLink(owner, record, kLinkBomRecord, 0, kLinkDependent);
        return record;
    }
};

TEST_F(BomRecordsTest, TemplateFileFields) {
    // The first line is the title, and each further line is a key and a type keyword parted by a
    // comma. The line of three parts is skipped, and the lone word grandtotal sets a flag without
    // taking up a field.
    std::string text = "Parts\nName,name\nWeight,WEIGHT\nToo,many,parts\ngrandtotal\n";
    // Name and Weight take entries 0 and 1. The skipped lines leave no gap, so Field3 lands in
    // entry 2 and Field9 in entry 8, the last one that fits.
    for (int i = 3; i <= 10; ++i)
        text += "Field" + std::to_string(i) + ",float\n";
    const std::string path = WriteInstallFile("BOM/Parts.txt", text);
    // The returned template belongs to the caller, so it goes straight into a unique_ptr.
    std::unique_ptr<BomTableEntity> templ(ReadBomTemplate(W(path.c_str()).Text()));
    ASSERT_TRUE(templ);
    EXPECT_EQ(std::u16string(templ->title.Text()), u"Parts");
    // Nine fields fit below the capacity of 10; the tenth is dropped.
    ASSERT_EQ(templ->count, 9);
    EXPECT_EQ(templ->types[0], kBomName);
    EXPECT_EQ(templ->types[1], kBomWeight);
    EXPECT_EQ(std::u16string(templ->keys[2].Text()), u"Field3");
    EXPECT_EQ(std::u16string(templ->keys[8].Text()), u"Field9");
    EXPECT_TRUE(templ->GetGrandTotal());

    // The first line serves as the title and the second has three parts, so no field is left.
    // Parts.txt from above lies in the same folder, hence two files but one template.
    WriteInstallFile("BOM/Empty.txt", "No fields\nonly,three,parts\n");
    DynArray templates;
    LoadBomTemplates(&templates);
    ASSERT_EQ(templates.GetCount(), 1) << "a file without a field gives no template";
    EXPECT_EQ(std::u16string(static_cast<BomTableEntity*>(templates.At(0))->title.Text()), u"Parts");
    // The array holds bare pointers to templates that LoadBomTemplates made, and they go back
    // through the matching call.
    FreeBomTemplates(&templates);
}

TEST_F(BomRecordsTest, KeywordsGiveTheirTypes) {
    // Keywords match in any mix of case, as Volume and PriceSum show. A word that names no type
    // gives kBomNone, so a caller has to check for that value itself.
    const struct {
        const char16_t* keyword;
        int16_t type;
    } cases[] = {{u"density", kBomDensity}, {u"Volume", kBomVolume}, {u"PriceSum", kBomPriceSum},
                 {u"price", kBomPrice},     {u"sum", kBomSum},       {u"cgz", kBomCgZ},
                 {u"qty", kBomQty},         {u"colour", kBomNone},   {u"", kBomNone}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseBomColumns(String(c.keyword)), c.type) << int(c.type);
}

TEST_F(BomRecordsTest, EqualRecordsCountAsOneItem) {
    // Entry 0 is the name, 1 the item number, 2 the quantity, 3 the price and 4 the sum. The
    // quantity and the price both stand before the sum that is made from them.
    auto templ = Record(u"Parts", {{u"Part", u"string"},
                                   {u"No", u"index"},
                                   {u"Qty", u"qty"},
                                   {u"Price", u"price"},
                                   {u"Total", u"pricesum"}});
    // Set before the template is duplicated, so that each record made below starts with the price
    // 2.5.
    templ->values[3] = 2.5;
    DynArray records;
    std::unique_ptr<BomTableEntity> made[4];
    for (int i = 0; i < 4; ++i) {
        made[i].reset(static_cast<BomTableEntity*>(templ->Duplicate(nullptr)));
        // Only record 1 is a Bracket. Records 0, 2 and 3 are equal in their text and price and so
        // form one item.
        made[i]->texts[0] = String(i == 1 ? u"Bracket" : u"Bolt");
        records.Append(made[i].get());
    }
    // The records are in no drawing and have no owner. Both functions need nothing but the list.
    ComputeBomSums(&records);
    NumberBomRecords(&records);
    // All three bolts get the full quantity 3 and share item number 1, so any of them can answer
    // for the item. Only the first of them is not marked as a duplicate, and the bracket takes the
    // next number, 2.
    const double qty[4] = {3, 1, 3, 3};
    const double index[4] = {1, 2, 1, 1};
    const bool duplicate[4] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->values[2], qty[i]);
        EXPECT_EQ(made[i]->values[1], index[i]);
        EXPECT_EQ(made[i]->IsDuplicate(), duplicate[i]);
        EXPECT_DOUBLE_EQ(made[i]->values[4], 2.5 * qty[i]);
    }
    // The duplicates stay out: 3 x 2.5 for the bolts and 2.5 for the bracket.
    EXPECT_DOUBLE_EQ(BomGrandTotalValue(&records), 10.0);

    made[0]->types[2] = kBomQty;
    made[0]->values[3] = 2.5;
    // These records have no text field at all. The copies agree in what they hold, so each gets
    // the quantity 4 and the sum 4 x 2.5 = 10.
    auto four = Record(u"Parts", {{u"Qty", u"qty"}, {u"Price", u"price"}, {u"Total", u"pricesum"}});
    four->values[1] = 2.5;
    DynArray many;
    std::unique_ptr<BomTableEntity> copies[4];
    for (auto& copy : copies) {
        copy.reset(static_cast<BomTableEntity*>(four->Duplicate(nullptr)));
        many.Append(copy.get());
    }
    ComputeBomSums(&many);
    EXPECT_DOUBLE_EQ(copies[0]->values[2], 10.0) << "price 2.5 with qty 4";
}

TEST_F(BomRecordsTest, SumsNeedAFieldBeforeThemAndAQuantity) {
    // The sum is entry 0, ahead of its quantity. The preset 7 must come through, which shows that
    // the entry is passed over and not set to 0.
    auto first = Record(u"T", {{u"Total", u"pricesum"}, {u"Qty", u"qty"}});
    first->values[0] = 7;
    // Here a price does stand before the sum, but there is no quantity to multiply it by. The
    // preset 5 tells a sum that was computed as 0 from one that was left alone.
    auto noQty = Record(u"T", {{u"Price", u"price"}, {u"Total", u"pricesum"}});
    noQty->values[0] = 3;
    noQty->values[1] = 5;
    DynArray records;
    records.Append(first.get());
    ComputeBomSums(&records);
    EXPECT_EQ(first->values[0], 7) << "a sum in the first position is never computed";
    // A list of its own, so that this record is summed without the first one beside it.
    DynArray alone;
    alone.Append(noQty.get());
    ComputeBomSums(&alone);
    EXPECT_EQ(noQty->values[1], 0) << "without a qty field a sum is 0";
}

TEST_F(BomRecordsTest, RecordsDifferingInTheirCentreAreTwoItems) {
    // Neither record gets a Part text of its own, so the x of the centre of gravity is all that
    // can tell the two apart.
    auto templ = Record(u"Parts", {{u"Part", u"string"}, {u"X", u"cgx"}, {u"Qty", u"qty"}});
    auto* a = Attach(new CircleEntity(Vec3{1, 2, 0}, 1, Vec3{0, 0, 1}), *templ);
    auto* b = Attach(new CircleEntity(Vec3{5, 2, 0}, 1, Vec3{0, 0, 1}), *templ);
    DynArray entities, records;
    GatherBomEntities(templ->title, &entities, false);
    ASSERT_EQ(entities.GetCount(), 2);
    // The duplicates start with the same copied value in entry 1. The measuring has to come before
    // ComputeBomSums, or the two would still be equal and count as one item with the quantity 2.
    for (int i = 0; i < entities.GetCount(); ++i)
        UpdateBomAttributes(static_cast<DrawingEntity*>(entities.At(i)));
    // The entity list holds the owners, and this turns it into the list of their records with the
    // given title, which is what the summing works on.
    CollectBomRecords(&entities, templ->title, &records);
    ComputeBomSums(&records);
    EXPECT_NEAR(a->values[1], 1, 1e-6) << "a closed circle's centre of gravity is its centre";
    EXPECT_NEAR(b->values[1], 5, 1e-6);
    EXPECT_EQ(a->values[2], 1);
    EXPECT_EQ(b->values[2], 1);
}

TEST_F(BomRecordsTest, AuxViewMembersCountUnlessSkipped) {
    auto templ = Record(u"Parts", {{u"Part", u"string"}});
    Attach(new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1}), *templ);
    auto* member = new CircleEntity(Vec3{4, 0, 0}, 1, Vec3{0, 0, 1});
    // The id alone makes the circle a view member here, as no view entity is added to the drawing.
    member->attributes.auxViewId = 999;
    Attach(member, *templ);
    const struct {
        bool skip;
        int gathered;
    } cases[] = {{false, 2}, {true, 1}};
    for (const auto& c : cases) {
        DynArray entities;
        // With the last argument true, entities that carry a view id are left out, so the two
        // circles become one.
        GatherBomEntities(templ->title, &entities, c.skip);
        EXPECT_EQ(entities.GetCount(), c.gathered) << c.skip;
    }
}

// A record on a curve of a model view takes its measures from the solid the view was drawn from.
TEST_F(BomRecordsTest, AnAuxViewCurveIsMeasuredOnItsSourceSolid) {
    auto templ = Record(u"Parts", {{u"N", u"name"}});
    auto* solid = new SolidEntity;
    // The solid and the curve get different names, so that the text in the record tells which of
    // the two was read.
    solid->SetName(String(u"Housing"));
    drawing.AddEntity(solid);
    auto* view = new AuxViewEntity;
    view->attributes.subtype = kAuxModelView;
    drawing.AddEntity(view);
    // The way to the solid has two steps: this link joins the solid to the view, and the
    // kLinkAuxView link below joins the view to the curve. UpdateBomAttributes is given the curve
    // and has to follow both backwards. Without either link the name could not come from the
    // solid.
    CreateLink(solid, view, kLinkAuxSource, 0, kLinkDependent);
    auto* curve = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    curve->SetName(String(u"Edge"));
    curve->attributes.auxViewId = 999; // the view is found through the link, not the id
    curve->edgeId = 7;
    BomTableEntity* record = Attach(curve, *templ);
    CreateLink(view, curve, kLinkAuxView, 0, kLinkDependent);
    UpdateBomAttributes(curve);
    EXPECT_EQ(std::u16string(record->texts[0].Text()), u"Housing");
    EXPECT_EQ(FindBomRecord(curve, templ->title), record) << "the record stays the curve's";
}

TEST_F(BomRecordsTest, ComputedFieldsOfCurvesGroupsAndTexts) {
    auto templ = Record(u"M", {{u"P", u"perimeter"}, {u"A", u"area"}, {u"W", u"weight"}, {u"N", u"name"}});
    DynArray members;
    // The lengths 3 and 4 make the 7 expected of the group. The lines meet at a right angle and do
    // not close, so the perimeter is a plain sum of lengths.
    members.Append(new LineEntity(Vec3{0, 0, 0}, Vec3{3, 0, 0}));
    members.Append(new LineEntity(Vec3{0, 0, 0}, Vec3{0, 4, 0}));
    GroupEntity* group = CreateGroupFromEntities(&members, false);
    ASSERT_NE(group, nullptr);
    // The group was made from lines that were not yet in the drawing. They are added here, and the
    // group itself follows in Attach.
    for (int i = 0; i < members.GetCount(); ++i)
        drawing.AddEntity(static_cast<DrawingEntity*>(members.At(i)));
    BomTableEntity* groupRecord = Attach(group, *templ);
    auto* text = new TextEntity(Vec3{1, 1, 0}, u"Label");
    BomTableEntity* textRecord = Attach(text, *templ);
    // Set before the update, so that an update which reset the weight to 0 would show.
    textRecord->values[2] = 4.5;
    UpdateBomAttributes(group);
    UpdateBomAttributes(text);
    EXPECT_NEAR(groupRecord->values[0], 7, 1e-9) << "a group's perimeter sums its members";
    EXPECT_EQ(textRecord->values[1], 0) << "a text forms no profile";
    EXPECT_EQ(textRecord->values[2], 4.5) << "a record of a non-solid keeps its weight";
}

TEST_F(BomRecordsTest, CellsByType) {
    auto record = Record(u"C", {{u"Q", u"qty"},
                                {u"I", u"index"},
                                {u"P", u"price"},
                                {u"S", u"string"},
                                {u"F", u"float"},
                                {u"X", u"colour"}});
    // Chosen to show that a quantity is cut to a whole number and not rounded: the cell reads 3,
    // not 4.
    record->values[0] = 3.9;
    record->values[2] = 2.5;
    record->texts[3] = String(u"Bolt");
    record->values[4] = 1.25;
    // The index cell shows the 7 passed to FormatBomCell, not a value of the record. A price has
    // two decimals and a leading blank when it is this short, while a float has six decimals.
    // Entry 5 has a keyword that names no type, and the false returned for it says that there is
    // nothing to show.
    const struct {
        int entry;
        bool shown;
        const char16_t* text;
    } cases[] = {{0, true, u"3"},    {1, true, u"7"},        {2, true, u" 2.50"},
                 {3, true, u"Bolt"}, {4, true, u"1.250000"}, {5, false, u""}};
    for (const auto& c : cases) {
        String text;
        EXPECT_EQ(FormatBomCell(*record, 7, c.entry, text), c.shown) << c.entry;
        EXPECT_EQ(std::u16string(text.Text()), c.text) << c.entry;
    }
}

TEST_F(BomRecordsTest, RecordsSurviveSaveAndReopen) {
    // The title has a letter outside ASCII, so the title check below fails if either file format
    // loses wide characters.
    auto templ = Record(u"Stückliste", {{u"Part", u"string"}, {u"Price", u"price"}});
    templ->SetGrandTotal(true);
    BomTableEntity* record = Attach(new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1}), *templ);
    record->texts[0] = String(u"Washer");
    record->values[1] = 0.35;
    // Entities are looked up afresh after each reopening. The pointer from Attach belongs to the
    // time before the save and is not used inside the loop.
    for (int type : {kFileBinaryDrawing, kFileTextDrawing}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(SaveAndReopen(type));
        const std::vector<DrawingEntity*> records = OfKind(kBomKind);
        ASSERT_EQ(records.size(), 1u);
        const auto* read = static_cast<BomTableEntity*>(records[0]);
        ASSERT_EQ(read->count, 2);
        EXPECT_EQ(std::u16string(read->keys[1].Text()), u"Price");
        EXPECT_EQ(read->types[1], kBomPrice);
        EXPECT_DOUBLE_EQ(read->values[1], 0.35);
        EXPECT_EQ(std::u16string(read->texts[0].Text()), u"Washer");
        EXPECT_TRUE(read->GetGrandTotal());
        EXPECT_EQ(read->capacity, 20);
        // The title is read as wide text, so that it still matches its template.
        EXPECT_TRUE(read->TitleIs(templ->title));
        const std::vector<DrawingEntity*> circles = OfKind(kCircleKind);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(FindBomRecord(circles[0], templ->title), read) << "the owner's link survives";
    }
}

TEST_F(BomRecordsTest, ACopyOfASolidWithoutRecordsGainsNothing) {
    // A duplicate of a plain solid (the polar and linear duplicates, move with copy) must not make a
    // result solid for records it does not have.
    auto* source = new SolidEntity;
    auto* copy = new SolidEntity;
    drawing.AddEntity(source);
    drawing.AddEntity(copy);
    DynArray added;
    // Neither solid has a record link, so there is nothing to copy. The count of two solids
    // afterwards shows that the call did not add a third one.
    CopyBomRecords(source, copy, &added);
    EXPECT_EQ(added.GetCount(), 0);
    EXPECT_EQ(OfKind(kSolidKind).size(), 2u);
}

TEST_F(BomRecordsTest, RecordsTravelWithCopiesAndPastes) {
    auto templ = Record(u"Parts", {{u"Part", u"string"}});
    auto* source = new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    BomTableEntity* record = Attach(source, *templ);
    record->texts[0] = String(u"Bolt");
    auto* copy = new CircleEntity(Vec3{3, 0, 0}, 1, Vec3{0, 0, 1});
    drawing.AddEntity(copy);
    DynArray added;
    // Duplicates the source's record, links the duplicate to the copy and puts it into the
    // drawing; added receives the new records. The copy has to be in the drawing already, as it is
    // here.
    CopyBomRecords(source, copy, &added);
    ASSERT_EQ(added.GetCount(), 1);
    BomTableEntity* copied = FindBomRecord(copy, templ->title);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, record);
    EXPECT_EQ(std::u16string(copied->texts[0].Text()), u"Bolt");
    EXPECT_EQ(OfKind(kBomKind).size(), 2u) << "the copy's record joins the drawing";

    DynArray clipboard;
    // Makes the same duplicate, but for a list only: the drawing still has two records afterwards.
    DuplicateBomRecords(source, &clipboard);
    ASSERT_EQ(clipboard.GetCount(), 1);
    // Nothing else holds the clipboard copy, so it is released here.
    std::unique_ptr<DrawingEntity> kept(static_cast<DrawingEntity*>(clipboard.At(0)));
    EXPECT_EQ(OfKind(kBomKind).size(), 2u) << "a clipboard copy stays out of the drawing";

    // Pasted: the owner and its record share the clipboard owner's id.
    auto* pastedOwner = new CircleEntity(Vec3{6, 0, 0}, 1, Vec3{0, 0, 1});
    auto* pastedRecord = static_cast<BomTableEntity*>(record->Duplicate(nullptr));
    drawing.AddEntity(pastedOwner);
    drawing.AddEntity(pastedRecord);
    pastedOwner->sourceId = 77;
    pastedRecord->sourceId = 77;
    DynArray pasted;
    // The record goes in ahead of its owner, so the relinking may not count on meeting the owner
    // first.
    pasted.Append(pastedRecord);
    pasted.Append(pastedOwner);
    // The test creates no link between the pasted pair. It has to come from the equal sourceId of
    // the two, which differ from record and source only in being pasted.
    RelinkPastedBomRecords(&pasted);
    EXPECT_EQ(FindBomRecord(pastedOwner, templ->title), pastedRecord);
}

// A record as a foreign writer would store it: a count and a first key of its own choosing.
void WriteForeignRecord(std::FILE* file, int16_t encoding, int32_t count, const std::u16string& key) {
    // The returned position has to reach EndSizedRecord, and the two calls must enclose all the
    // other writes of the record.
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, 1);
    // The length of the title with its closing zero: one letter and the zero make 2. The key below
    // is counted in the same way.
    WriteShortValue(file, encoding, 2);
    WriteWideCharArray(file, encoding, u"T", 2);
    WriteLongValue(file, encoding, 10);
    // Written as given, although a single field follows. A count of 30 therefore announces 29
    // fields that the record does not hold.
    WriteLongValue(file, encoding, count);
    // The 300 letters of the long key are announced as 301, the closing zero included.
    WriteShortValue(file, encoding, int16_t(key.size() + 1));
    WriteWideCharArray(file, encoding, key.c_str(), int(key.size() + 1));
    WriteShortValue(file, encoding, kBomString);
    WriteDoubleValue(file, encoding, 0);
    WriteShortValue(file, encoding, 1);
    WriteWideCharArray(file, encoding, u"", 1);
    EndSizedRecord(file, encoding, start);
}

// To the drawing this is a record like others and it can be linked to an owner, but it saves a
// body of its own. That brings a refusable record into a file which is otherwise written in the
// normal way.
class ForeignRecord : public BomTableEntity {
public:
    ForeignRecord(int32_t count, std::u16string key) : count_(count), key_(std::move(key)) {}
    // The fields of the base class are ignored. kRecordDone tells the caller that the record has
    // been written, so the save goes on to the next entity.
    int16_t WriteData(FILE* file, int16_t encoding, int) override {
        WriteForeignRecord(file, encoding, count_, key_);
        return kRecordDone;
    }

private:
    int32_t count_;
    std::u16string key_;
};

// Each case breaks one limit only: the first has a short key but too many fields, the second a
// single field with a key that is too long.
const struct {
    int32_t count;
    std::u16string key;
} kRefusedRecords[] = {{30, u"Part"}, {1, std::u16string(300, u'k')}};

TEST_F(BomRecordsTest, StoredRecordsBeyondTheLimitsAreRefused) {
    for (const auto& c : kRefusedRecords) {
        SCOPED_TRACE(c.count);
        std::FILE* file = std::tmpfile();
        // Both settings are in place before the first write, so the hand-written body and ReadData
        // work under the same ones.
        SetSaveFileVersion(13);
        SetBinaryCharWidth(3);
        WriteForeignRecord(file, kFileBinaryDrawing, c.count, c.key);
        // Besides going back to the start, this is the repositioning that C requires between
        // writing to a stream and reading from it.
        std::rewind(file);
        BomTableEntity record;
        // Set beforehand to show that a refusal leaves the record as it was. A reader that stored
        // the title before it checked the count or the key would leave "T" here.
        record.title = String(u"Kept");
        EXPECT_EQ(record.ReadData(file, kFileBinaryDrawing), kRecordNotThis);
        EXPECT_EQ(record.count, 0);
        EXPECT_EQ(std::u16string(record.title.Text()), u"Kept");
        std::fclose(file);
    }
}

TEST_F(BomRecordsTest, ADrawingWithARefusedRecordStillOpens) {
    for (const auto& c : kRefusedRecords) {
        SCOPED_TRACE(c.count);
        // The second case must not see what the first one left, as the checks below count the
        // entities in the drawing.
        drawing.Clear(true);
        auto* circle = new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
        auto* record = new ForeignRecord(c.count, c.key);
        drawing.AddEntity(circle);
        drawing.AddEntity(record);
        CreateLink(circle, record, kLinkBomRecord, 0, kLinkDependent);
        // One refused record must not make the whole file fail, and the circle it was linked to
        // has to come back.
        ASSERT_TRUE(SaveAndReopen());
        EXPECT_EQ(OfKind(kCircleKind).size(), 1u);
        int records = 0;
        // Counted by C++ type and not by Kind(), because the point is that no BomTableEntity was
        // made from the refused body.
        for (EntityListNode* node = drawing.head; node; node = node->next)
            records += dynamic_cast<BomTableEntity*>(node->entity) ? 1 : 0;
        EXPECT_EQ(records, 0) << "the refused record is kept as it was stored, not as a record";
    }
}

} // namespace
