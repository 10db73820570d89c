// The bill-of-materials dialog and the BOM Settings dialog, and the copy hooks that carry records along
// when their owners are copied or pasted.
#include "Drafting/BomDialog.h"

#include "Drafting/BomTable.h"
#include "Drafting/BomTableEntity.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/SolidServices.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/EditControls.h"
#include "UserIo/InputContext.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <new>

// Lets the user fill in bill-of-materials records, attach them to entities and build tables from
// them. The templates serve as working buffers: ShowBomFields fills the rows from the selected
// template or an entity's record, ReadBomFields puts typed values back into the template, and the
// commands OnEvent starts work from it. List and templates share one order, so a list index is
// also a template index. Records and tables are tied to entities by links, which the copy hooks at
// the end renew for copied owners. gBomDialog holds the one dialog that BomDialogCommand creates.
BomDialog* gBomDialog = nullptr;
double gBomTextHeight = 0.2;

namespace {

constexpr const char16_t* kBomSection = u"AttBomDlg";
constexpr int32_t kTemplateList = 101;
constexpr int32_t kAssignButton = 104;
constexpr int32_t kCreateButton = 106;
constexpr int32_t kReportButton = 107;
constexpr int32_t kBalloonsButton = 108;
constexpr int32_t kUpdateButton = 109;
constexpr int32_t kBomMenuGroup = 138;
constexpr int32_t kBomMenuItem = 20;
constexpr uint32_t kUndoCreateTable = 5348;
constexpr uint32_t kUndoAssign = 5356;
constexpr uint32_t kUndoUpdate = 5357;

// The type labels of a row's combo box, in list order.
const char16_t* const kTypeLabels[] = {u"Float",  u"Integer", u"String",   u"Area",  u"Perimeter", u"Volume",
                                       u"Weight", u"Qty",     u"Index",    u"Name",  u"CG-X",      u"CG-Y",
                                       u"CG-Z",   u"Sum",     u"Material", u"Price", u"Price Sum"};

ComboBox* TemplateList(const DialogBase& dialog) {
    return static_cast<ComboBox*>(dialog.FindControl(kTemplateList));
}

bool IsClick(int32_t id, int32_t button, const vekEvent& event) {
    return id == button && event.group == kGroupButton && event.reason == kEventButtonClick;
}

// Does nothing without a current view, and falls back to mode 1 when there are no render options.
void RedrawCurrentView() {
    if (gWindowView)
        gWindowView->Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1, 1);
}

// Whether the entity is a table or one of the lines and texts a table draws.
bool IsTablePart(DrawingEntity* entity) {
    if (entity->Kind() == kBomKind && entity->attributes.subtype == kBomTableSubtype)
        return true;
    // The end number tells the roles apart: a line or text drawn by a table has end 2 on its link,
    // while an entity listed in the table has end 1, which is what TableOf and LinksToTable look
    // for.
    for (EntityLink* node = entity->links; node; node = node->next)
        if (node->end == 2 && node->kind == kLinkBomTable && node->other && node->other->Kind() == kBomKind)
            return true;
    return false;
}

// The table the entities' records are listed in: the last one found.
BomTableEntity* TableOf(const DynArray& entities) {
    BomTableEntity* table = nullptr;
    // Erased tables are passed over. The loops do not stop at a match, so with links to two live
    // tables the one met later wins.
    for (int i = 0; i < entities.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities.At(i));
        for (EntityLink* node = entity->links; node; node = node->next)
            if (node->end == 1 && node->kind == kLinkBomTable && node->other && !node->other->IsErased() &&
                node->other->Kind() == kBomKind)
                table = static_cast<BomTableEntity*>(node->other);
    }
    return table;
}

// UpdateTable asks this before linking, so that an entity already listed does not get a second
// link.
bool LinksToTable(DrawingEntity* entity) {
    for (EntityLink* node = entity->links; node; node = node->next)
        if (node->end == 1 && node->kind == kLinkBomTable)
            return true;
    return false;
}

} // namespace

// --- The dialog ---

BomDialog::BomDialog()
    : DialogBase(nullptr, NumberedText(5207).Text(), IntRect{50, 50, 460, 334}, kDialogNoOwner, 0,
                 kBomSection) {
    AddControl(new Label(this, -1, 0, IntRect{5, 7, 89, 26}, NumberedText(5347).Text()));
    AddControl(new ComboBox(this, kTemplateList, 0x10000004, IntRect{94, 5, 279, 274}));
    // Rows are 24 apart: the edit box of row 0 runs from 39 to 60, that of row 2 from 87 to 108.
    // The row controls all have id -1 and cannot be told apart by id, so the other methods reach
    // them through the three arrays.
    for (int k = 0; k < kBomRows; ++k) {
        labels[k] = new Label(this, -1, 0, IntRect{5, 41 + 24 * k, 89, 60 + 24 * k}, u"");
        AddControl(labels[k]);
        edits[k] = new EditBox(this, -1, 0, u"", IntRect{94, 39 + 24 * k, 184, 60 + 24 * k}, 0);
        AddControl(edits[k]);
        typeBoxes[k] = new ComboBox(this, -1, 0x10000004, IntRect{189, 39 + 24 * k, 279, 318 + 24 * k});
        AddControl(typeBoxes[k]);
        for (const char16_t* label : kTypeLabels)
            typeBoxes[k]->AddItem(label, 0);
        typeBoxes[k]->NativeSelectText(u"String");
    }
    AddControl(new PushButton(this, kAssignButton, 0, NumberedText(5208).Text(), IntRect{289, 39, 405, 62}));
    AddControl(new PushButton(this, kCreateButton, 0, NumberedText(5209).Text(), IntRect{289, 85, 405, 108}));
    AddControl(
        new PushButton(this, kUpdateButton, 0, NumberedText(5212).Text(), IntRect{289, 116, 405, 139}));
    AddControl(
        new PushButton(this, kReportButton, 0, NumberedText(5211).Text(), IntRect{289, 147, 405, 170}));
    AddControl(
        new PushButton(this, kBalloonsButton, 0, NumberedText(5210).Text(), IntRect{289, 193, 405, 216}));
    SetMenuCommand(kBomMenuGroup, kBomMenuItem);
    FinishLayout(0x10000000, nullptr);
}

BomDialog::~BomDialog() {
    FreeBomTemplates(&templates);
    // Cleared only when it names this dialog, so that destroying another instance would not lose
    // the one in use. Without this the command functions could reach a deleted dialog.
    if (gBomDialog == this)
        gBomDialog = nullptr;
}

void BomDialog::LoadTemplates() {
    LoadBomTemplates(&templates);
    ComboBox* list = TemplateList(*this);
    if (!list)
        return;
    list->RemoveAll();
    if (templates.GetCount() == 0)
        return;
    // Items go in by template order, because SelectedTemplate uses the list index directly as an
    // index into templates.
    for (int i = 0; i < templates.GetCount(); ++i)
        list->AddItem(static_cast<BomTableEntity*>(templates.At(i))->title.Text(), i);
    String current;
    IniGetString(kBomSection, u"CurrentBOM", u"Standard", &current, DialogsFile().Text());
    // A stored title that matches no template leaves selected at 0, so the first template is
    // shown.
    int selected = 0;
    for (int i = 0; i < templates.GetCount(); ++i)
        if (static_cast<BomTableEntity*>(templates.At(i))->TitleIs(current)) {
            selected = i;
            break;
        }
    list->NativeSelectIndex(selected);
    ShowBomFields(nullptr);
}

// Null when the list is missing or nothing is selected. The template still belongs to the dialog,
// so the pointer must not outlive templates.
BomTableEntity* BomDialog::SelectedTemplate() const {
    ComboBox* list = TemplateList(*this);
    int32_t index = -1;
    if (!list || !list->NativeGetSelection(&index, nullptr) || index < 0)
        return nullptr;
    return static_cast<BomTableEntity*>(templates.At(index));
}

// With null, shows the selected template as an empty form. With a record, shows that record's
// values and leaves the template's values alone.
void BomDialog::ShowBomFields(BomTableEntity* record) {
    if (!record) {
        BomTableEntity* templ = SelectedTemplate();
        if (!templ)
            return;
        // Clearing the template drops values typed earlier, so an object without a record does not
        // take over those of the object before it. The title is stored below so that the next
        // opening starts with the same template.
        for (int i = 0; i < templ->EntryCount(); ++i) {
            templ->texts[i].Clear();
            templ->values[i] = 0;
        }
        IniPutString(kBomSection, u"CurrentBOM", templ->title.Text(), DialogsFile().Text());
        record = templ;
    }
    DynArray entities, records;
    // The sums depend on the other entities gathered for this title, not just on the record shown.
    // Attributes are refreshed first, then the records are collected and then summed; summing
    // earlier would show totals of outdated attributes.
    GatherBomEntities(record->title, &entities, false);
    for (int i = 0; i < entities.GetCount(); ++i)
        UpdateBomAttributes(static_cast<DrawingEntity*>(entities.At(i)));
    CollectBomRecords(&entities, record->title, &records);
    ComputeBomSums(&records);
    // Entries beyond kBomRows have no row in the dialog. Rows without an entry are hidden at the
    // end: with 3 entries, those from index 3 on.
    const int n = record->EntryCount() < kBomRows ? record->EntryCount() : kBomRows;
    for (int k = 0; k < n; ++k) {
        labels[k]->Show(true);
        edits[k]->Show(true);
        typeBoxes[k]->Show(true);
        labels[k]->SetText(record->keys[k].Text());
        typeBoxes[k]->NativeSelectText(BomTypeLabel(record->types[k]));
        typeBoxes[k]->Enable(false);
        // Float, price and string rows are opened for typing. Quantities, layers, names, materials
        // and computed cells are shown disabled, so the user can read but not alter them.
        switch (record->types[k]) {
        case kBomFloat:
        case kBomPrice:
            edits[k]->Enable(true);
            edits[k]->SetDouble(record->values[k], kDefaultFormat, kDefaultFormat, 0);
            break;
        case kBomString:
            edits[k]->Enable(true);
            edits[k]->SetText(record->texts[k].Text());
            break;
        case kBomInteger:
        case kBomNone:
            break;
        case kBomQty:
            edits[k]->SetDouble(record->values[k], kDefaultFormat, kDefaultFormat, 0);
            edits[k]->Enable(false);
            break;
        case kBomLayer:
        case kBomName:
        case kBomMaterial:
            edits[k]->SetText(record->texts[k].Text());
            edits[k]->Enable(false);
            break;
        case kBomIndex:
            edits[k]->Enable(false);
            break;
        default:
            // Reached by the types without a case of their own. Those up to kBomPriceSum show the
            // number GetBomCellValue works out; higher ones get no value here.
            if (record->types[k] > kBomPriceSum)
                break;
            edits[k]->SetDouble(GetBomCellValue(*record, k, true), kDefaultFormat, kDefaultFormat, 0);
            edits[k]->Enable(false);
            break;
        }
    }
    for (int k = n; k < kBomRows; ++k) {
        labels[k]->Show(false);
        edits[k]->Show(false);
        typeBoxes[k]->Show(false);
    }
}

// Reads the rows by the selected template's types, so the rows on display have to belong to that
// template. SelectionChanged sees to this by selecting the template whose title matches the record
// it shows.
void BomDialog::ReadBomFields() {
    BomTableEntity* templ = SelectedTemplate();
    if (!templ)
        return;
    const int n = templ->EntryCount() < kBomRows ? templ->EntryCount() : kBomRows;
    for (int k = 0; k < n; ++k) {
        switch (templ->types[k]) {
        case kBomPerimeter:
        case kBomArea:
        case kBomVolume:
        case kBomFloat:
        case kBomWeight:
        case kBomDensity:
        case kBomSum:
        case kBomQty:
        case kBomPrice:
        case kBomPriceSum: {
            // A field that does not hold a number leaves the template's earlier value in place,
            // because value is used only when GetDouble succeeds.
            double value = 0;
            if (edits[k]->GetDouble(&value))
                templ->values[k] = value;
            break;
        }
        case kBomString: {
            String text;
            edits[k]->GetText(text);
            // Longer text is cut to its first kBomTextLength characters.
            templ->texts[k] = text.Length() > kBomTextLength ? text.Mid(0, kBomTextLength) : text;
            break;
        }
        default:
            break;
        }
    }
}

// Assign records one undo step, so that attaching a record is taken back like any other change.
void BomDialog::Assign() {
    // The typed values must be in the template before the loop, as the template is the source of
    // the first record written.
    ReadBomFields();
    BomTableEntity* templ = SelectedTemplate();
    if (!templ || !gDrawing)
        return;
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    // The whole selection is checked before anything changes, so a single table part stops the
    // command without leaving some of the entities assigned and others not.
    for (int i = 0; i < selected.GetCount(); ++i)
        if (IsTablePart(static_cast<DrawingEntity*>(selected.At(i)))) {
            ShowMessageBox(1, NumberedText(5221), NumberedText(5207));
            return;
        }
    BomTableEntity* source = templ;
    BomTableEntity* last = nullptr;
    BeginUndo(NumberedText(kUndoAssign).Text());
    for (int i = 0; i < selected.GetCount(); ++i) {
        DrawingEntity* entity = static_cast<DrawingEntity*>(selected.At(i));
        // A solid's records live on the solid that carries its result body, made here when missing.
        if (entity->Kind() == kSolidKind)
            entity = GetResultSolid(entity, true);
        if (!entity)
            continue;
        // Records are matched by title: an entity that already has one of this title gets it
        // overwritten instead of a second one, while its records of other titles stay untouched.
        BomTableEntity* record = FindBomRecord(entity, templ->title);
        if (record) {
            // Recorded before the entries are overwritten, so that undo brings the old ones back.
            record->RecordUndo(1, 0);
            record->CopyEntries(*source);
        } else {
            record = static_cast<BomTableEntity*>(source->Duplicate(nullptr));
            gDrawing->AddEntity(record);
            // The record hangs on its owner as a dependent. This link is what ties the values to
            // the entity, so a record added without it would belong to nothing.
            CreateLink(entity, record, kLinkBomRecord, 0, kLinkDependent);
            record->RecordUndo(4, 0);
        }
        // The next entity copies from the record just written, which by now holds the same entries
        // as the template.
        source = record;
        last = record;
    }
    EndUndo();
    // Shows the record written last, with sums that now take in the new records. When nothing was
    // assigned, the rows stay as they are.
    if (last)
        ShowBomFields(last);
}

void BomDialog::CreateTable() {
    if (templates.GetCount() == 0 || !gDrawing)
        return;
    ShowPrompt(1, 0, NumberedText(5050));
    // Cleared first, since a state left over from an earlier command would make the test after Run
    // look like a cancelled pick.
    gCommandState = 0;
    InputContext input(1, 1);
    input.Run(1);
    if (gCommandState || input.count < 1)
        return;
    // Read after the pick, so the table is built from what the fields hold at that moment. A
    // cancelled pick has already returned and leaves the template as it was.
    ReadBomFields();
    DynArray generated;
    BomTableEntity* table = CreateBomTable(SelectedTemplate(), input.points[0], &generated);
    if (table) {
        // The old selection is dropped so that the entities generated for the new table end up
        // selected on their own.
        if (gSelection)
            gSelection->DeselectAll(false);
        // The table and its generated entities share one step, so a single undo takes them all
        // back.
        BeginUndo(NumberedText(kUndoCreateTable).Text());
        table->RecordUndo(4, 0);
        for (int i = 0; i < generated.GetCount(); ++i) {
            auto* entity = static_cast<DrawingEntity*>(generated.At(i));
            gDrawing->AddEntity(entity);
            entity->RecordUndo(4, 0);
            if (gSelection)
                gSelection->SelectEntity(entity, false, 1, false);
        }
        EndUndo();
    }
    RedrawCurrentView();
}

// Update records one undo step: the new links and the table's new lines and texts go back together.
void BomDialog::UpdateTable() {
    ReadBomFields();
    BomTableEntity* templ = SelectedTemplate();
    if (!templ)
        return;
    DynArray entities;
    GatherBomEntities(templ->title, &entities, false);
    // The table is found through the entities it already lists. When none of the gathered entities
    // is linked to a live table, there is nothing to update.
    BomTableEntity* table = TableOf(entities);
    if (!table)
        return;
    BeginUndo(NumberedText(kUndoUpdate).Text());
    // The links are made before Regenerate so that the rebuilt table can take in the new entities.
    // With five gathered entities of which three are linked, two links are added here.
    for (int i = 0; i < entities.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(entities.At(i));
        if (!LinksToTable(entity))
            CreateLink(entity, table, kLinkBomTable, 0, kLinkMembership);
    }
    if (table->attributes.subtype == kBomTableSubtype) {
        table->Regenerate();
        RedrawCurrentView();
    }
    EndUndo();
}

void BomDialog::Report() {
    ReadBomFields();
    // The dialog stays disabled until the export returns, so no second command can be started from
    // it meanwhile.
    Enable(false);
    ExportBomReport(SelectedTemplate());
    Enable(true);
}

void BomDialog::Balloons() {
    AddBomBalloons(SelectedTemplate());
}

void BomDialog::SelectionChanged() {
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    // With nothing selected the form goes back to the blank template, which also discards values
    // typed but not yet assigned.
    if (selected.GetCount() == 0) {
        ShowBomFields(nullptr);
        return;
    }
    // The first selected entity alone decides what is shown, however many are selected.
    DrawingEntity* entity = static_cast<DrawingEntity*>(selected.At(0));
    if (entity->Kind() == kGroupKind) {
        DynArray members;
        CollectGroupMembers(entity, &members, true, nullptr);
        // A group is represented by its first member that has records. If none has any, the group
        // itself is looked up below.
        for (int i = 0; i < members.GetCount(); ++i) {
            DrawingEntity* member = BomOwnerOf(static_cast<DrawingEntity*>(members.At(i)));
            DynArray records;
            GetBomRecords(member, &records);
            if (records.GetCount() > 0) {
                entity = member;
                break;
            }
        }
    }
    entity = BomOwnerOf(entity);
    if (!entity)
        return;
    DynArray records;
    GetBomRecords(entity, &records);
    if (records.GetCount() == 0) {
        ShowBomFields(nullptr);
        return;
    }
    // Among several records, the one of the currently selected template is preferred, so moving
    // from object to object keeps the same bill in view. Otherwise the first record is shown.
    auto* shown = static_cast<BomTableEntity*>(records.At(0));
    if (BomTableEntity* templ = SelectedTemplate())
        for (int i = 0; i < records.GetCount(); ++i)
            if (static_cast<BomTableEntity*>(records.At(i))->TitleIs(templ->title)) {
                shown = static_cast<BomTableEntity*>(records.At(i));
                break;
            }
    // The list has to follow the shown record, because ReadBomFields takes the row types from the
    // selected template. If no template has the record's title, the list keeps its selection.
    if (ComboBox* list = TemplateList(*this))
        for (int i = 0; i < templates.GetCount(); ++i)
            if (static_cast<BomTableEntity*>(templates.At(i))->TitleIs(shown->title)) {
                list->NativeSelectIndex(i);
                break;
            }
    ShowBomFields(shown);
}

void BomDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.reason == 2)
        return;
    // Templates are loaded when the dialog opens, not in the constructor, so a dialog that is kept
    // and opened again goes through the loading again.
    if (id == kDialogId && event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        LoadTemplates();
        event.handled = 1;
        return;
    }
    if (id == kTemplateList && event.reason == kEventListSelChange) {
        ShowBomFields(nullptr);
        return;
    }
    const struct {
        int32_t button;
        void (BomDialog::*command)();
    } kCommands[] = {{kAssignButton, &BomDialog::Assign},
                     {kCreateButton, &BomDialog::CreateTable},
                     {kUpdateButton, &BomDialog::UpdateTable},
                     {kReportButton, &BomDialog::Report},
                     {kBalloonsButton, &BomDialog::Balloons}};
    // The first matching row runs its command and ends the event. A new button needs a control in
    // the constructor and a row in this table; unmatched events go on to the base class.
    for (const auto& command : kCommands)
        if (IsClick(id, command.button, event)) {
            (this->*command.command)();
            event.handled = 1;
            return;
        }
    DialogBase::OnEvent(id, event);
}

void BomDialogCommand(int16_t code) {
    // Runs for every code, so a height accepted in BOM Settings holds until the next call of this
    // function.
    gBomTextHeight = 0.2;
    switch (code) {
    case 0:
        delete gBomDialog;
        gBomDialog = nullptr;
        break;
    case 1:
        // The dialog is created on first use and kept when closed, so later openings reuse it
        // until code 0 deletes it. A failed allocation leaves the pointer null and opens nothing.
        if (!gBomDialog)
            gBomDialog = new (std::nothrow) BomDialog;
        if (gBomDialog)
            gBomDialog->RunModal();
        break;
    case 99: {
        const String path = DialogsFile();
        // Reads the flag that code 100 stores: if the dialog was open when 100 ran, 99 opens it
        // again. Without a stored flag it stays closed.
        if (!path.IsEmpty() && IniGetBool(kBomSection, u"DisplayAtStartup", 0, path.Text())) {
            gCommandState = 1;
            BomDialogCommand(1);
        }
        break;
    }
    case 100: {
        const String path = DialogsFile();
        if (!path.IsEmpty())
            IniPutBool(kBomSection, u"DisplayAtStartup", gBomDialog && gBomDialog->IsOpen(), path.Text());
        break;
    }
    case -2:
        // Works as a switch: creates and opens the dialog when there is none, closes an open one
        // and reopens a closed one.
        if (!gBomDialog)
            BomDialogCommand(1);
        else if (gBomDialog->IsOpen())
            gBomDialog->Close();
        else
            gBomDialog->RunModal();
        break;
    case -1:
        if (gBomDialog)
            gBomDialog->Close();
        break;
    default:
        break;
    }
}

void BomDialogSelectionChanged() {
    // A closed dialog is skipped, which also spares the gathering and summing that ShowBomFields
    // does on each change.
    if (gBomDialog && gBomDialog->IsOpen())
        gBomDialog->SelectionChanged();
}

void RefreshAttBomPanel() {
    BomDialogSelectionChanged();
}

// --- BOM Settings ---

namespace {

constexpr int32_t kHeightEdit = 102;
// The position in the array gives the corner, so 106 has to stand before 105: the corners run
// clockwise through the buttons, from 103 at the top left over 104 and 106 to 105 at the bottom
// left. Corner 3 is therefore id 106.
constexpr int32_t kCornerButtons[4] = {103, 104, 106, 105}; // corners 1 to 4
constexpr int32_t kHiddenBox = 107;
constexpr int32_t kOrderBox = 108;

// Works on its own copies of the settings and leaves the results in its public fields, which
// RunBomSettings reads once RunModal has returned 1. OK moves the control states into the fields;
// Cancel ends without touching them.
class BomSettingsDialog : public DialogBase {
public:
    BomSettingsDialog(int16_t order, int16_t hidden, int16_t corner)
        : DialogBase(nullptr, NumberedText(5051).Text(), IntRect{0, 0, 218, 200}, kModal | kDialogNoOwner, 0,
                     u"BOM Settings"),
          order_(order), hidden_(hidden), corner_(corner) {
        AddControl(new Label(this, 101, 0, IntRect{16, 19, 106, 34}, NumberedText(5052).Text()));
        AddControl(new EditBox(this, kHeightEdit, 0, u"0.0", IntRect{116, 16, 196, 37}, 0));
        AddControl(new GroupBox(this, -1, 0, IntRect{4, 45, 210, 105}, NumberedText(5053).Text()));
        AddControl(new RadioButton(this, 103, 0, NumberedText(5054).Text(), IntRect{15, 63, 100, 80}));
        AddControl(new RadioButton(this, 104, 0, NumberedText(5055).Text(), IntRect{115, 63, 205, 80}));
        AddControl(new RadioButton(this, 105, 0, NumberedText(5056).Text(), IntRect{15, 83, 100, 100}));
        AddControl(new RadioButton(this, 106, 0, NumberedText(5057).Text(), IntRect{115, 83, 205, 100}));
        AddControl(new CheckBox(this, kHiddenBox, 0, NumberedText(5058).Text(), IntRect{16, 115, 206, 130}));
        AddControl(new CheckBox(this, kOrderBox, 0, NumberedText(5059).Text(), IntRect{16, 136, 206, 151}));
        AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(),
                                  IntRect{28, 173, 103, 196}));
        AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{115, 173, 190, 196}));
        FinishLayout(0, nullptr);
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
            Check(kOrderBox, order_);
            Check(kHiddenBox, hidden_);
            // The box is hidden but still set above and read on OK, so the caller's setting passes
            // through without the user seeing it.
            HideControl(kHiddenBox);
            SetControlDouble(kHeightEdit, gBomTextHeight, kDefaultFormat, kDefaultFormat, 0);
            CheckCorner(corner_);
            return;
        }
        if (event.reason == kEventRadioClick) {
            // CheckCorner sets the clicked button and clears the other three, so one corner at a
            // time is chosen.
            for (int c = 0; c < 4; ++c)
                if (id == kCornerButtons[c])
                    CheckCorner(int16_t(c + 1));
            return;
        }
        if (IsClick(id, kIdOk, event)) {
            order_ = Checked(kOrderBox);
            hidden_ = Checked(kHiddenBox);
            // Tested in the order 103, 104, 106, 105: the last checked one wins.
            for (int c = 0; c < 4; ++c)
                if (auto* button = static_cast<RadioButton*>(FindControl(kCornerButtons[c])))
                    if (button->IsChecked())
                        corner_ = int16_t(c + 1);
            // Input that is not a number leaves height_ at its starting value instead of refusing
            // OK.
            double height = height_;
            if (GetControlDouble(kHeightEdit, &height))
                height_ = height;
            EndModal(1);
            event.handled = 1;
            return;
        }
        if (IsClick(id, kIdCancel, event)) {
            EndModal(0);
            event.handled = 1;
            return;
        }
        DialogBase::OnEvent(id, event);
    }

    int16_t order_, hidden_, corner_;
    // Starts from the global height, which the edit box also shows. The caller's textHeight serves
    // only as an output of RunBomSettings.
    double height_ = gBomTextHeight;

private:
    void Check(int32_t id, int16_t on) {
        if (auto* box = static_cast<CheckBox*>(FindControl(id)))
            box->SetCheck(on ? 1 : 0);
    }
    // A missing check box counts as off.
    int16_t Checked(int32_t id) const {
        auto* box = static_cast<CheckBox*>(FindControl(id));
        return box && box->IsChecked() ? 1 : 0;
    }
    void CheckCorner(int16_t corner) {
        for (int c = 0; c < 4; ++c)
            if (auto* button = static_cast<RadioButton*>(FindControl(kCornerButtons[c])))
                button->SetCheck(c + 1 == corner);
    }
};

} // namespace

// Each pointer may be null: order then starts at 1, hidden at 0 and corner at 1, and the result is
// not written back. On cancel neither the arguments nor gBomTextHeight change.
bool RunBomSettings(double* textHeight, int16_t* order, int16_t* hidden, int16_t* corner) {
    BomSettingsDialog dialog(order ? *order : 1, hidden ? *hidden : 0, corner ? *corner : 1);
    if (dialog.RunModal() != 1)
        return false;
    if (textHeight)
        *textHeight = dialog.height_;
    if (order)
        *order = dialog.order_;
    if (hidden)
        *hidden = dialog.hidden_;
    if (corner)
        *corner = dialog.corner_;
    gBomTextHeight = dialog.height_;
    return true;
}

// --- Copy hooks ---

void CopyBomRecords(DrawingEntity* source, DrawingEntity* copy, DynArray* added) {
    if (!source || !copy || !gDrawing)
        return;
    // Passes false, unlike the call for the copy below, because merely looking for records should
    // not give the source a new result solid.
    if (source->Kind() == kSolidKind)
        source = GetResultSolid(source, false);
    if (!source)
        return;
    DynArray records;
    GetBomRecords(source, &records);
    // A copy gets a result solid to carry records only when there are records to carry: every copy of a
    // plain solid would otherwise gain a solid of its own.
    if (records.GetCount() == 0)
        return;
    if (copy->Kind() == kSolidKind)
        copy = GetResultSolid(copy, true);
    if (!copy)
        return;
    const Transform identity;
    for (int i = 0; i < records.GetCount(); ++i) {
        DrawingEntity* duplicate = static_cast<DrawingEntity*>(records.At(i))->Duplicate(&identity);
        // A record that cannot be duplicated is left out and the others are still copied. The
        // optional added list receives the new records for the caller.
        if (!duplicate)
            continue;
        gDrawing->AddEntity(duplicate);
        CreateLink(copy, duplicate, kLinkBomRecord, 0, kLinkDependent);
        if (added)
            added->Append(duplicate);
    }
}

// The duplicates go to the caller through out, neither added to the drawing nor linked to an
// owner. RelinkPastedBomRecords can link them once they stand in an array together with their
// pasted owners.
void DuplicateBomRecords(DrawingEntity* entity, DynArray* out) {
    if (!entity || !out)
        return;
    DynArray records;
    GetBomRecords(entity, &records);
    const Transform identity;
    for (int i = 0; i < records.GetCount(); ++i)
        if (DrawingEntity* duplicate = static_cast<DrawingEntity*>(records.At(i))->Duplicate(&identity))
            out->Append(duplicate);
}

// Pairs each pasted record with the entity that has the same sourceId. If a record and a solid
// both carry 40, the record is linked to that solid's result solid, which is made when missing.
void RelinkPastedBomRecords(DynArray* pasted) {
    if (!pasted)
        return;
    for (int i = 0; i < pasted->GetCount(); ++i) {
        auto* record = static_cast<DrawingEntity*>(pasted->At(i));
        if (!record || record->Kind() != kBomKind)
            continue;
        for (int k = 0; k < pasted->GetCount(); ++k) {
            auto* owner = static_cast<DrawingEntity*>(pasted->At(k));
            // Other records are passed over too, because two records of one owner share its
            // sourceId and would otherwise be linked to each other.
            if (k == i || !owner || owner->Kind() == kBomKind || owner->sourceId != record->sourceId)
                continue;
            if (owner->Kind() == kSolidKind)
                owner = GetResultSolid(owner, true);
            if (owner)
                CreateLink(owner, record, kLinkBomRecord, 0, kLinkDependent);
            // Stops at the first match, so a record gets one owner at most, even if several pasted
            // entities carry the same sourceId.
            break;
        }
    }
}
