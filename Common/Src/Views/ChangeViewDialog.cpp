// The Change View dialog.
#include "Views/ChangeViewDialog.h"

#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/SysDraw.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/PointInput.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/AuxViewEntity.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <string>
#include <vector>

namespace {

// Lets the user pick a view from one list: sixteen fixed rows, then the drawing's saved views.
// Rows and view codes are separate numberings, and two functions convert between them.
// RunChangeViewDialog passes a code in through selection, which FillList turns into a row when the
// dialog opens; once a row is picked or a button closes the dialog, selection holds a row, -1 or
// -2, and the function converts a row back into a code. Apply turns the active auxiliary view and
// leaves the dialog open.
constexpr int32_t kViewList = 101;
constexpr int32_t kDefineView = 102;
constexpr int32_t kApplyView = 103;
constexpr int16_t kFixedRows = 16;

// The fixed rows: their texts and view codes; row 6 is the separator between the two groups.
struct ChangeViewRow {
    uint32_t text;
    int16_t code;
};
const ChangeViewRow kChangeViewRows[kFixedRows] = {
    {4013, 1},  {4012, 4},  {566, 2},   {4014, 5},  {565, 3},   {2139, 6},  {0, 90},    {4015, 31},
    {4016, 30}, {4019, 35}, {4020, 34}, {4017, 33}, {4018, 32}, {4022, 37}, {4021, 36}, {1760, 38},
};

// The named views the list shows, in the order of the drawing's list of views.
std::vector<ViewRecord*> ListedNamedViews() {
    // FillList and Apply each build this list afresh, and a named row is found again by its
    // position alone, so filter and order must be the same for both.
    std::vector<ViewRecord*> out;
    if (!gNamedViews)
        return out;
    for (EntityListNode* node = gNamedViews->head; node; node = node->next) {
        auto* view = dynamic_cast<ViewRecord*>(node->entity);
        if (view && view->attributes.subtype == kViewSubtypeSaved && !view->IsErased() &&
            view->attributes.displayed)
            out.push_back(view);
    }
    return out;
}

// A fixed row's text as the list shows it: the texts are the view menu's, whose "&" marks the menu's
// access key; a list shows no access keys, so the mark goes and "&&" stands for one "&".
std::u16string ListRowText(uint32_t number) {
    const String text = NumberedText(number);
    std::u16string out;
    for (const char16_t* c = text.Text(); c && *c; ++c) {
        // The test steps past the mark, so the character after it is copied whatever it is: "&Top"
        // gives "Top" and "A&&B" gives "A&B". A lone mark at the end breaks out, since the loop's
        // own increment would otherwise step beyond the terminating zero.
        if (*c == u'&' && *++c == 0)
            break;
        out.push_back(*c);
    }
    return out;
}

} // namespace

int32_t ChangeViewCodeOfRow(int32_t row) {
    // Rows after the fixed ones get codes from 100 up: row 16 gives 16 + 84 = 100. A negative row
    // would go through the same sum, so callers test for it first.
    return row >= 0 && row < kFixedRows ? kChangeViewRows[row].code : row + 84;
}

int32_t ChangeViewRowOfCode(int32_t code) {
    // Code 1 and every code without a row of its own take the first row; code 90 names the separator.
    for (int32_t row = 1; row < kFixedRows; ++row)
        if (kChangeViewRows[row].code == code && code != 90)
            return row;
    return 0;
}

ChangeViewDialog::ChangeViewDialog(const char16_t* caption)
    : DialogBase(nullptr, caption ? caption : u"<null>", IntRect{300, 131, 550, 237}, kModal, 0,
                 u"Change View") {
    FinishLayout(1 << 28, nullptr);
    AddControl(new ComboBox(this, kViewList, 0, IntRect{13, 12, 167, 235}));
    AddControl(new PushButton(this, kDefineView, 0, NumberedText(1862).Text(), IntRect{32, 43, 148, 63}));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{185, 11, 240, 34}));
    AddControl(new PushButton(this, kApplyView, 0, NumberedText(2159).Text(), IntRect{185, 42, 240, 64}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{185, 73, 240, 94}));
    AddControl(new BoxControl(this, -1, 0, IntRect{7, 6, 175, 99}));
}

ChangeViewDialog::~ChangeViewDialog() = default;

void ChangeViewDialog::FillList() {
    auto* list = static_cast<ValueControl*>(FindControl(kViewList));
    if (!list)
        return;
    list->RemoveAll();
    for (const ChangeViewRow& row : kChangeViewRows)
        list->AddItem(row.text ? ListRowText(row.text).c_str() : u"~", row.code);
    for (ViewRecord* view : ListedNamedViews())
        list->AddItem(view->name.Text(), 0);
    // Here selection still holds a view code. With -1 no row is selected; a named view's code such
    // as 100 has no row of its own and selects row 0.
    if (selection != -1)
        list->NativeSelectIndex(ChangeViewRowOfCode(selection));
}

int32_t ChangeViewDialog::CurrentRow() {
    auto* list = static_cast<ValueControl*>(FindControl(kViewList));
    int32_t row = -1;
    if (!list || !list->NativeGetSelection(&row, nullptr))
        return -1;
    return row;
}

// Works from the row the list shows and leaves selection alone; a later Cancel closes the dialog
// but does not turn the view back.
void ChangeViewDialog::Apply() {
    const int32_t row = CurrentRow();
    AuxViewEntity* view = gAppState ? AsAuxView(gAppState->activeAuxView) : nullptr;
    ViewRecord* own = view ? view->settings.ownView : nullptr;
    if (row < 0 || !own)
        return;
    Vec3 eye, ref, up;
    String name;
    if (row < kFixedRows) {
        // The separator names no direction.
        if (!GetStandardCamera(ChangeViewCodeOfRow(row), eye, ref, up))
            return;
        int code = -1;
        uint32_t nameNumber = 0;
        ClassifyCamera(eye, ref, up, code, nameNumber);
        name = NumberedText(nameNumber);
    } else {
        const std::vector<ViewRecord*> named = ListedNamedViews();
        // Row 16 is index 0. The bound is that of the list built just now, which decides whether
        // the row still has a view.
        if (size_t(row - kFixedRows) >= named.size())
            return;
        const ViewRecord* chosen = named[size_t(row - kFixedRows)];
        eye = chosen->eye, ref = chosen->ref, up = chosen->up;
        name = chosen->name;
    }
    own->SetCamera(eye, ref, up);
    view->SetName(name);
    view->Regenerate();
    if (gAppState)
        SYS_RefreshWindow(gAppState->currentWindow);
    if (gWindowView && gRenderOptions)
        gWindowView->Redraw(gRenderOptions->StaticMode, 1);
    SetCursorMode(0, 0, -1);
}

void ChangeViewDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        FillList();
        event.handled = 1;
        return;
    }
    if (id == kViewList && event.reason == kEventListSelChange) {
        selection = int16_t(CurrentRow());
        event.handled = 1;
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    switch (id) {
    case kIdOk:
        // The row is read again because selection may still hold the incoming code if the list was
        // not touched: code 5 shows row 3, but 5 taken as a row would come back as code 6.
        selection = int16_t(CurrentRow());
        EndModal(1);
        break;
    case kIdCancel:
        selection = -1;
        EndModal(0);
        break;
    case kDefineView:
        selection = -2;
        EndModal(1);
        break;
    case kApplyView:
        Apply();
        break;
    default:
        return;
    }
    event.handled = 1;
}

bool RunChangeViewDialog(const char16_t* caption, int16_t& code) {
    ChangeViewDialog dialog(caption);
    dialog.selection = code;
    const int16_t result = dialog.RunModal();
    // Cancel answers false whatever code the caller passed in.
    if (result == 0)
        return false;
    // A row is converted to its code, -2 passes through as it is, and -1, from OK without a row,
    // is stored in code but answers false.
    code = dialog.selection;
    if (code >= 0)
        code = int16_t(ChangeViewCodeOfRow(code));
    return code != -1;
}
