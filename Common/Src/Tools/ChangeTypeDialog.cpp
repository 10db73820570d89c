// The "Change Type" dialog and its command.
#include "Tools/ChangeTypeDialog.h"

#include "Dialogs/ModelExplorer.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDialogWindows.h"
#include "Shell/Prompt.h"
#include "Tools/ChangeType.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// The radio ids must stay consecutive, because a radio's place in a row's choices is its id minus
// 102: id 104 stands for choices[2].
constexpr int32_t kGroupBox = 101;
constexpr int32_t kFirstRadio = 102;
constexpr int32_t kLastRadio = 106;
constexpr int32_t kDeleteSources = 107;
constexpr int32_t kOnWorkLayer = 108;
const char16_t* const kRememberedKey = u"CurSelection";

enum class Conversion {
    // None has to keep the value 0. Choices that a row leaves out are zero-initialised, and
    // ChoiceCount takes the first None as the end of the row.
    None,
    Lines,
    Polyline,
    Splines,
    NurbCurves,
    Fitted,
    Meshes,
    Surfaces,
    Solids,
    Curves,
    TextPolygons,
    Symbols,
    Dimensions,
};

struct Choice {
    uint32_t text;
    Conversion conversion;
};

// Ties a class to its caption and its radios. Label and conversion sit together in one Choice, so
// reordering the choices of a row moves both at once; restorable counts from the first radio and
// has to be checked again after such a change.
struct ClassRow {
    uint8_t entityClass;
    bool pluralSuffix;
    uint32_t classText;
    Choice choices[5];
    int restorable; // radios 102 .. 102 + restorable - 1 may be restored
};

// Each class other than 0 that ChangeTypeClassOf returns needs a row here, or OnOpen closes the
// dialog at once. The curve row fills all five choices but has restorable 3, so its last two
// conversions can be run but are not preselected at the next opening.
const ClassRow kClasses[] = {
    {1,
     true,
     StringNo(2167),
     {{StringNo(2168), Conversion::Lines},
      {StringNo(2169), Conversion::Polyline},
      {StringNo(2170), Conversion::Splines},
      {StringNo(2171), Conversion::NurbCurves},
      {StringNo(399), Conversion::Fitted}},
     3},
    {kMeshKind,
     false,
     StringNo(2175),
     {{StringNo(2175), Conversion::Meshes},
      {StringNo(2178), Conversion::Surfaces},
      {StringNo(2177), Conversion::Solids}},
     3},
    {kSolidKind,
     true,
     StringNo(2176),
     {{StringNo(2167), Conversion::Curves},
      {StringNo(2174), Conversion::Surfaces},
      {StringNo(2175), Conversion::Meshes},
      {StringNo(2177), Conversion::Solids}},
     4},
    {kTextKind,
     false,
     StringNo(2173),
     {{StringNo(2168), Conversion::Lines},
      {StringNo(2167), Conversion::Curves},
      {StringNo(2172), Conversion::TextPolygons}},
     3},
    {kPolygonKind, true, StringNo(2172), {{StringNo(2168), Conversion::Lines}}, 1},
    {kSurfaceKind,
     true,
     StringNo(2179),
     {{StringNo(2167), Conversion::Curves},
      {StringNo(2174), Conversion::Surfaces},
      {StringNo(2175), Conversion::Meshes}},
     3},
    {kSymbolKind, true, StringNo(2180), {{StringNo(2181), Conversion::Symbols}}, 1},
    {kDimensionKind, true, StringNo(480), {{StringNo(2168), Conversion::Dimensions}}, 1},
};

// Null for class 0, which is how OnOpen learns that nothing was collected.
const ClassRow* RowOf(uint8_t entityClass) {
    for (const ClassRow& row : kClasses)
        if (row.entityClass == entityClass)
            return &row;
    return nullptr;
}

// The bound is tested before the element, so the full curve row gives 5 without reading past the
// array. The mesh row stops at its fourth, zero-initialised choice and gives 3.
int ChoiceCount(const ClassRow& row) {
    int n = 0;
    while (n < 5 && row.choices[n].conversion != Conversion::None)
        ++n;
    return n;
}

// Lines and Polyline share one function, as do Splines and NurbCurves; only the mode, 1 or 2,
// tells them apart.
void RunConversion(Conversion conversion, DynArray* list, bool deleteSources) {
    switch (conversion) {
    case Conversion::Lines:
        ConvertToLines(list, deleteSources, 1);
        break;
    case Conversion::Polyline:
        ConvertToLines(list, deleteSources, 2);
        break;
    case Conversion::Splines:
        ConvertToSplines(list, deleteSources, 1);
        break;
    case Conversion::NurbCurves:
        ConvertToSplines(list, deleteSources, 2);
        break;
    case Conversion::Fitted:
        ConvertToFittedBSplines(list, deleteSources);
        break;
    case Conversion::Meshes:
        ConvertToMeshes(list, deleteSources);
        break;
    case Conversion::Surfaces:
        ConvertToSurfaces(list, deleteSources);
        break;
    case Conversion::Solids:
        ConvertToSolids(list, deleteSources);
        break;
    case Conversion::Curves:
        ConvertToCurves(list, deleteSources);
        break;
    case Conversion::TextPolygons:
        ConvertTextToPolygons(list, deleteSources);
        break;
    case Conversion::Symbols:
        ExplodeSymbols(list, deleteSources);
        break;
    case Conversion::Dimensions:
        ExplodeDimensions(list, deleteSources);
        break;
    case Conversion::None:
        break;
    }
}

// Null when the id has no control or the control is of another type, so callers test the result
// before using it.
RadioButton* TypeRadio(DialogBase& dialog, int32_t id) {
    return dynamic_cast<RadioButton*>(dialog.FindControl(id));
}

CheckBox* TypeBox(DialogBase& dialog, int32_t id) {
    return dynamic_cast<CheckBox*>(dialog.FindControl(id));
}

// SetCase changes the object it is called on, so the strings are taken by value and brought to one
// case before the exact comparison.
bool SameTextNoCase(String a, String b) {
    a.SetCase(0);
    b.SetCase(0);
    return a.Equals(b);
}

} // namespace

// Folds eight curve kinds into class 1, so that a mixed selection of them is converted in one run:
// kinds 9 and 12 both give 1. A new convertible kind needs a case here as well as a row in
// kClasses.
uint8_t ChangeTypeClassOf(int kind) {
    switch (kind) {
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
    case 17:
        return 1;
    case kMeshKind:
    case kSolidKind:
    case kTextKind:
    case kPolygonKind:
    case kSurfaceKind:
    case kSymbolKind:
    case kDimensionKind:
        return uint8_t(kind);
    default:
        return 0;
    }
}

ChangeTypeDialog::ChangeTypeDialog(DrawingEntity* entity)
    : DialogBase(nullptr, NumberedText(StringNo(2164)).Text(), IntRect{50, 50, 350, 263}, kModal, 0,
                 u"Change Type"),
      givenEntity_(entity) {
    if (!Window())
        return;
    AddControl(new DialogControl(this, kKindGroupBox, kGroupBox, kStyleContainer,
                                 SYS_CreateGroupBox(Window(), kGroupBox, IntRect{4, 4, 168, 115},
                                                    NumberedText(StringNo(3560)).Text(), 0)));
    // These labels only fill the radios until OnOpen replaces them with those of the collected
    // class.
    const uint32_t radioTexts[5] = {StringNo(2167), StringNo(2174), StringNo(2175), StringNo(2177),
                                    StringNo(2177)};
    for (int i = 0; i < 5; ++i) {
        // Rows are 18 apart: the tops run from 22 to 94, and the last radio ends at 107, inside
        // the group box that ends at 115.
        const int32_t top = 22 + 18 * i;
        AddControl(new RadioButton(this, kFirstRadio + i, 0, NumberedText(radioTexts[i]).Text(),
                                   IntRect{12, top, 160, top + 13}));
    }
    AddControl(new CheckBox(this, kDeleteSources, 0, NumberedText(StringNo(2165)).Text(),
                            IntRect{12, 123, 203, 136}));
    AddControl(
        new CheckBox(this, kOnWorkLayer, 0, NumberedText(StringNo(2166)).Text(), IntRect{12, 141, 203, 154}));
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                              IntRect{176, 8, 246, 31}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{176, 39, 246, 62}));
    FinishLayout(0x10000000, nullptr);
}

ChangeTypeDialog::~ChangeTypeDialog() {
    entities_.RemoveAll();
    SetAutoPlace();
    UpdateObjectTree(0);
}

// Fills the list with entities of a single class, since a conversion works on one class. The first
// suitable selected entity in drawing order decides it: with a kind 9, a text and a kind 12
// selected in that order, the class is 1 and the list holds the two curves.
void ChangeTypeDialog::Collect() {
    entities_.RemoveAll();
    entityClass_ = 0;
    // A given entity is taken whatever the selection is. If its kind cannot be converted, the
    // class stays 0 and the list empty.
    if (givenEntity_) {
        entityClass_ = ChangeTypeClassOf(givenEntity_->attributes.kind);
        if (entityClass_)
            entities_.Append(givenEntity_);
        return;
    }
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !entity->attributes.selected || !entity->IsPickable(false))
            continue;
        const uint8_t entityClass = ChangeTypeClassOf(entity->attributes.kind);
        if (!entityClass)
            continue;
        if (!entityClass_)
            entityClass_ = entityClass;
        if (entityClass == entityClass_)
            entities_.Append(entity);
    }
}

// Runs on the opening event, before the user can choose. The order matters: the radios get their
// labels first, because the remembered choice is then looked up by comparing those labels.
void ChangeTypeDialog::OnOpen(vekEvent& event) {
    Collect();
    const ClassRow* row = RowOf(entityClass_);
    if (!row || entities_.GetCount() == 0) {
        entityClass_ = 0;
        // Result 0 is kept for "nothing to convert"; RunChangeType answers it with a prompt.
        EndModal(0);
        event.handled = 1;
        return;
    }
    const long count = entities_.GetCount();
    String caption;
    const String classText = NumberedText(row->classText);
    // The solids' class name is also the name of stored settings keys ("Solids"), so it cannot lose its
    // plural: a name that has it already gets no second "s".
    const bool plural = classText.Length() > 0 && classText.Text()[classText.Length() - 1] == u's';
    // The suffix is added only for more than one entity: a name such as Curve gives "1 Curve" and
    // "3 Curves", while "Solids" stays "3 Solids".
    if (row->pluralSuffix)
        caption.Format(u"%ld %s%s", count, classText.Text(), count > 1 && !plural ? u"s" : u"");
    else
        caption.Format(u"%ld %s", count, classText.Text());
    SetControlText(kGroupBox, caption.Text());
    const int used = ChoiceCount(*row);
    // All radios are unchecked here so that the one chosen below is the only one checked.
    for (int i = 0; i < 5; ++i) {
        if (i < used)
            SetControlText(kFirstRadio + i, NumberedText(row->choices[i].text).Text());
        ShowControl(kFirstRadio + i, i < used);
        if (RadioButton* radio = TypeRadio(*this, kFirstRadio + i))
            radio->SetCheck(false);
    }
    // Both boxes start checked at every opening; unlike the conversion, their state is not stored.
    for (int32_t id : {kDeleteSources, kOnWorkLayer})
        if (CheckBox* box = TypeBox(*this, id))
            box->SetCheck(true);
    String remembered;
    int16_t missing = 0;
    // The stored value is the label, not the radio's number, and one key serves all classes. A
    // choice therefore carries over by its text: label 2167 stored from the solids' first radio
    // selects the second radio for texts.
    IniGetString(GetSectionName().Text(), kRememberedKey, u"", &remembered, GetSettingsFile().Text(),
                 &missing);
    // The first radio is the fallback when nothing is stored or no restorable label matches.
    int32_t chosen = kFirstRadio;
    if (!missing) {
        for (int i = 0; i < row->restorable; ++i) {
            String text;
            if (GetControlText(kFirstRadio + i, text) && SameTextNoCase(text, remembered)) {
                chosen = kFirstRadio + i;
                break;
            }
        }
    }
    if (RadioButton* radio = TypeRadio(*this, chosen))
        radio->SetCheck(true);
    event.handled = 1;
}

// Stores the choice, then runs the conversion while the dialog still exists, because the list
// passed on is its member. EndModal comes last.
void ChangeTypeDialog::OnOk(vekEvent& event) {
    // The conversions may open boxes of their own; this dialog must not cover them.
    Show(false);
    const bool deleteSources = TypeBox(*this, kDeleteSources) && TypeBox(*this, kDeleteSources)->IsChecked();
    // The conversions take this setting from the global, not from an argument, so it must be set
    // before RunConversion.
    gChangeTypeOnWorkLayer =
        TypeBox(*this, kOnWorkLayer) && TypeBox(*this, kOnWorkLayer)->IsChecked() ? 1 : 0;
    const ClassRow* row = RowOf(entityClass_);
    for (int32_t id = kFirstRadio; id <= kLastRadio; ++id) {
        RadioButton* radio = TypeRadio(*this, id);
        if (!radio || !radio->IsChecked())
            continue;
        String text;
        GetControlText(id, text);
        IniPutString(GetSectionName().Text(), kRememberedKey, text.Text(), GetSettingsFile().Text());
        // For solids, id 104 gives index 2, which is Meshes. The test against ChoiceCount keeps a
        // radio beyond the row's choices from running anything.
        const int index = id - kFirstRadio;
        if (row && index < ChoiceCount(*row))
            RunConversion(row->choices[index].conversion, &entities_, deleteSources);
        break;
    }
    EndModal(1);
    event.handled = 1;
}

void ChangeTypeDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        OnOpen(event);
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    if (id == kIdOk) {
        OnOk(event);
    } else if (id == kIdCancel) {
        // Cancel also ends with 1, since 0 would bring up the prompt for nothing to convert.
        EndModal(1);
        event.handled = 1;
    }
}

// Two checks lead to a prompt: an empty selection is refused before the dialog is built, and a
// selection without any convertible entity is found only by OnOpen, which ends the dialog with 0.
void RunChangeType(DrawingEntity* entity) {
    if (!entity && CountSelectedEntities(1) < 1) {
        ShowPrompt(1, 0, NumberedText(StringNo(696)));
        return;
    }
    int16_t result = 0;
    {
        // The inner block destroys the dialog, and so runs its update of the object tree, before
        // the prompt is shown.
        ChangeTypeDialog dialog(entity);
        result = dialog.RunModal();
    }
    if (result == 0)
        ShowPrompt(1, 0, NumberedText(StringNo(2939)));
}
