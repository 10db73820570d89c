// The Short Cut Manager dialog: editing the keys of the shortcut table and its key sets.
#include "Shell/ShortcutManager.h"

#include "Foundation/ShortcutTable.h"
#include "Foundation/StringTable.h"
#include "Foundation/WideText.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogValues.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <string>
#include <string_view>

namespace {

// These ids tie each control made in the constructor to the cases in OnEvent and to the
// FindControl calls. Group boxes take plain numbers from the gaps, such as 101 and 105, because no
// event of theirs is handled.
constexpr int32_t kKeySets = 102;
constexpr int32_t kSaveAs = 103;
constexpr int32_t kDelete = 104;
constexpr int32_t kCategories = 106;
constexpr int32_t kCommands = 108;
constexpr int32_t kKeyField = 109;
constexpr int32_t kDescription = 111;
constexpr int32_t kAssign = 112;
constexpr int32_t kRemove = 113;
constexpr int32_t kPrint = 114;
constexpr int32_t kKeysOnly = 115;
constexpr int32_t kReset = 116;
constexpr int32_t kDefaults = 117;

// The command list's height and the key field's place follow from the edit height.
constexpr int32_t kEditHeight = 23;
// Works out to 56 + 119 + 16 = 191. The key field then starts at 197 and ends at 220, inside the
// group box that ends at 226, so a taller edit shortens the list instead of pushing the field out
// of the box.
constexpr int32_t kListBottom = 56 + (142 - kEditHeight) + 16;

constexpr char16_t kKeyArrow[] = u" --> ";

// Serves both as the fallback entry when no key set exists and as the name for which
// UpdateSetButtons turns Delete off, so both uses must keep reading the same string.
String DefaultKeySetName() {
    return StringRef(5487).GetString();
}

} // namespace

// Only builds the controls. The lists, the key field and the description get their contents in
// OnOpen, once the dialog is opening.
ShortcutManager::ShortcutManager()
    : DialogBase(nullptr, NumberedText(2811).Text(), IntRect{0, 0, 514, 291}, kModal | kDialogNoOwner, 0,
                 u"Short Cut Manager") {
    AddControl(new GroupBox(this, 101, 0, IntRect{6, 6, 396, 50}, NumberedText(3593).Text()));
    AddControl(new ComboBox(this, kKeySets, 0, IntRect{12, 22, 227, 283}));
    AddControl(new PushButton(this, kSaveAs, 0, NumberedText(3594).Text(), IntRect{235, 22, 300, 43}));
    AddControl(new PushButton(this, kDelete, 0, NumberedText(3595).Text(), IntRect{306, 22, 386, 43}));
    AddControl(new GroupBox(this, 105, 0, IntRect{6, 56, 158, 226}, NumberedText(2812).Text()));
    AddControl(new ListBox(this, kCategories, 0, IntRect{12, 72, 152, 220}));
    AddControl(new GroupBox(this, 107, 0, IntRect{164, 56, 396, 226}, NumberedText(2813).Text()));
    // kStyleItemData lets each row carry a number. FillCommands stores the command's table
    // position there, and GetSelectedCommand reads it back.
    AddControl(new ListBox(this, kCommands, kStyleItemData, IntRect{170, 72, 390, kListBottom}));
    const int32_t keyTop = kListBottom + 6;
    AddControl(new Label(this, -1, 0, IntRect{176, keyTop + 3, 304, keyTop + 16}, NumberedText(2814).Text()));
    AddControl(new EditBox(this, kKeyField, 0, u"", IntRect{310, keyTop, 343, keyTop + kEditHeight}, 0));
    AddControl(new GroupBox(this, 110, 0, IntRect{6, 232, 396, 285}, NumberedText(2815).Text()));
    // This text is a filler that ShowSelectedCommand replaces during opening.
    AddControl(new Label(this, kDescription, 0, IntRect{18, 248, 384, 277}, u"Description text goes here"));
    AddControl(new PushButton(this, kIdOk, 0, NumberedText(128).Text(), IntRect{408, 12, 508, 35}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{408, 41, 508, 64}));
    AddControl(
        new PushButton(this, kAssign, kDefaultButton, NumberedText(2816).Text(), IntRect{408, 88, 508, 111}));
    AddControl(new PushButton(this, kRemove, 0, NumberedText(2817).Text(), IntRect{408, 117, 508, 140}));
    AddControl(new PushButton(this, kReset, 0, NumberedText(2820).Text(), IntRect{408, 164, 508, 187}));
    AddControl(new PushButton(this, kDefaults, 0, NumberedText(2821).Text(), IntRect{408, 199, 508, 222}));
    AddControl(new PushButton(this, kPrint, 0, NumberedText(2818).Text(), IntRect{408, 238, 508, 261}));
    AddControl(new CheckBox(this, kKeysOnly, 0, NumberedText(2819).Text(), IntRect{414, 267, 502, 281}));
    FinishLayout(0, nullptr);
}

// Button clicks share one ending that marks the event handled and refreshes Delete and Reset,
// since nearly every button can change the set or the modified flag. OK and Cancel return before
// it because the dialog is closing. List and key field events are matched on both control and
// reason.
void ShortcutManager::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog) {
        if (event.reason == kEventDialogOpening)
            OnOpen(static_cast<DialogEvent&>(event));
        return;
    }
    bool updateButtons = true;
    if (event.reason == kEventButtonClick) {
        switch (id) {
        case kSaveAs:
            OnSaveAs();
            break;
        case kDelete:
            OnDelete();
            break;
        case kAssign:
            OnAssign();
            break;
        case kRemove:
            OnRemove();
            break;
        case kPrint: {
            auto* keysOnly = static_cast<CheckBox*>(FindControl(kKeysOnly));
            // The second argument is 1 when the box is unchecked and 0 when it is checked; a box
            // that is not found counts as unchecked.
            if (gShortcutTable)
                gShortcutTable->PrintAssignments(-1, int16_t(!(keysOnly && keysOnly->IsChecked())));
            FocusKeyField(false);
            break;
        }
        case kReset:
            // Ends the edit with the same 0 that Cancel passes, then begins a new one at once: the
            // dialog stays open, and a later OK, Cancel or change of set will end an edit again.
            EndShortcutEdit(0);
            BeginShortcutEdit();
            mModified = 0;
            FillCommands(true);
            ShowSelectedCommand();
            break;
        case kDefaults:
            if (gShortcutTable)
                gShortcutTable->RebuildCommands(1);
            // The flag is asked for, not simply set, because the rebuilt table may equal the one
            // the edit began with.
            mModified = int16_t(ShortcutEditChanged());
            FillCommands(true);
            ShowSelectedCommand();
            break;
        case kIdOk:
            EndShortcutEdit(1);
            SaveKeySet(nullptr);
            EndModal(1);
            event.handled = 1;
            return;
        case kIdCancel:
            EndShortcutEdit(0);
            EndModal(0);
            event.handled = 1;
            return;
        default:
            // An unknown button is left unhandled and refreshes nothing.
            updateButtons = false;
            break;
        }
        if (updateButtons) {
            event.handled = 1;
            UpdateSetButtons();
        }
        return;
    }
    if (id == kKeySets && event.reason == kEventListSelChange) {
        OnKeySetChosen();
    } else if (id == kCategories && event.reason == kEventListSelChange) {
        // The old row number belongs to another category's list, so the selection is not kept and
        // the first command is selected.
        FillCommands(false);
        ShowSelectedCommand();
    } else if (id == kCommands && event.reason == kEventListSelChange) {
        ShowSelectedCommand();
    } else if (id == kCommands && event.reason == kEventListDoubleClick) {
        FocusKeyField(true);
        UpdateSetButtons();
    } else if (id == kKeyField && event.reason == kEventTextChange) {
        UpdateAssignButton();
        UpdateSetButtons();
    }
}

// The order matters. The edit begins before anything can change a key, a category is selected
// before FillCommands reads it, and the commands are listed before ShowSelectedCommand looks for
// the selected one. Without the four controls tested here the dialog closes with 0, because the
// other methods use them without testing again.
void ShortcutManager::OnOpen(DialogEvent& event) {
    if (!FindControl(kCategories) || !FindControl(kCommands) || !FindControl(kKeyField) ||
        !FindControl(kDescription)) {
        EndModal(0);
        return;
    }
    static_cast<EditBox*>(FindControl(kKeyField))->SetTextLimit(3);
    BeginShortcutEdit();
    mModified = 0;
    // mShownSet holds the combo's row number, which OnKeySetChosen compares to tell a real change
    // from choosing the same set again. The empty name selects the last set listed.
    mShownSet = FillKeySetCombo(String());
    FillCategories();
    static_cast<ListBox*>(FindControl(kCategories))->SelectIndex(0);
    FillCommands(false);
    ShowSelectedCommand();
    FocusKeyField(false);
    event.focusDone = 1;
    UpdateSetButtons();
}

// Rebuilds the combo and returns the selected row, or -1 if there is none. An empty name stands
// for the last set listed. If the wanted name cannot be selected, the first row is taken and also
// made the current set name; when it can be selected, the current name is left alone, so a caller
// that wants it changed must do so itself, as OnSaveAs does.
int32_t ShortcutManager::FillKeySetCombo(const String& name) {
    auto* combo = static_cast<ComboBox*>(FindControl(kKeySets));
    if (!combo)
        return -1;
    combo->RemoveAll();
    int16_t position = 0;
    String setName, last;
    for (bool more = FirstKeySet(&position, setName); more; more = NextKeySet(&position, setName)) {
        combo->AddItem(setName.Text(), 0);
        last = setName;
    }
    // With no stored set the default name is listed and made current, so the combo is never left
    // empty.
    if (last.IsEmpty()) {
        const String fallback = DefaultKeySetName();
        combo->AddItem(fallback.Text(), 0);
        SetKeySetName(&fallback);
        last = fallback;
    }
    const String wanted = name.IsEmpty() ? last : name;
    if (!combo->NativeSelectText(wanted.Text())) {
        combo->NativeSelectIndex(0);
        String first;
        int32_t index = 0;
        if (combo->NativeGetSelection(&index, &first))
            SetKeySetName(&first);
    }
    int32_t index = -1;
    combo->NativeGetSelection(&index, nullptr);
    return index;
}

void ShortcutManager::FillCategories() {
    auto* list = static_cast<ListBox*>(FindControl(kCategories));
    list->SetRedraw(false);
    list->Clear();
    int16_t position = 0;
    String category;
    for (bool more = FirstShortcutMenu(&position, category); more;
         more = NextShortcutMenu(&position, category))
        list->AddItem(category.Text());
    list->SetRedraw(true);
}

// Returns an empty string when no category is selected; FillCommands then leaves its list empty
// and OnRemove does nothing.
String ShortcutManager::GetSelectedCategory() {
    auto* list = static_cast<ListBox*>(FindControl(kCategories));
    String text;
    int32_t index = -1;
    if (!list || !list->GetSelection(&index, &text))
        return String();
    // A category shown with a suffix " (X)" is the text before it.
    const std::u16string_view view(text.Text(), size_t(text.Length()));
    const size_t paren = view.rfind(u'(');
    // For "Edit (X)" the parenthesis is at 5, so the first 4 characters, "Edit", are kept and the
    // space is dropped. A parenthesis at 0 is left alone, as 0 - 1 would wrap round to a huge
    // length.
    if (paren != std::u16string_view::npos && paren > 0)
        return String(std::u16string(view.substr(0, paren - 1)).c_str());
    return text;
}

// Lists the selected category's commands with their keys. With keep set, the selected row and
// scroll place survive the refill, so the user stays on the same line after a key changes.
void ShortcutManager::FillCommands(bool keep) {
    auto* list = static_cast<ListBox*>(FindControl(kCommands));
    int32_t selected = -1, top = 0;
    String ignored;
    // Selection and scroll place must be read before Clear empties the list. They are kept as
    // numbers, not text, because a line's text changes with its key.
    const bool remembered = keep && list->GetSelection(&selected, &ignored) && selected >= 0;
    if (remembered)
        list->GetTopIndex(&top);
    list->SetRedraw(false);
    list->Clear();
    const String category = GetSelectedCategory();
    int16_t position = 0;
    String item;
    if (!category.IsEmpty() && FindShortcutMenu(&position, category, item)) {
        do {
            String menuPart, itemPart, text;
            uint16_t key = 0;
            GetShortcutEntry(position, &menuPart, &itemPart, &key, &text);
            String line = itemPart;
            // Key 0 means no key, and the line is then the bare command name; otherwise it reads
            // like "Name --> K".
            if (key) {
                String keyName;
                line.AppendFormat(u"%s%s", kKeyArrow, KeyName(key, keyName).Text());
            }
            // The table position goes along as item data, since the row number alone does not tell
            // which table entry the line shows.
            list->AddItem(line.Text(), position);
        } while (NextShortcutMenuItem(&position, item));
    }
    if (remembered) {
        list->SelectIndex(selected);
        list->SetTopIndex(top);
    } else {
        list->SelectIndex(0);
    }
    list->SetRedraw(true);
}

// Returns the table position of the selected command, not its row, or -1 when nothing is selected
// or the row's data cannot be read. Callers test for a negative value before using it.
int32_t ShortcutManager::GetSelectedCommand() {
    auto* list = static_cast<ListBox*>(FindControl(kCommands));
    int32_t index = -1, entry = -1;
    if (!list || !list->GetSelection(&index, nullptr) || index < 0 || !list->GetItemData(index, &entry))
        return -1;
    return entry;
}

void ShortcutManager::ShowSelectedCommand() {
    const int32_t entry = GetSelectedCommand();
    DialogControl* keyField = FindControl(kKeyField);
    DialogControl* description = FindControl(kDescription);
    String menuPart, itemPart, text, keyName;
    uint16_t key = 0;
    if (entry < 0 || !GetShortcutEntry(entry, &menuPart, &itemPart, &key, &text)) {
        keyField->SetText(u"");
        description->SetText(u"");
        DisableControl(kRemove);
    } else {
        keyField->SetText(KeyName(key, keyName).Text());
        description->SetText(text.Text());
        EnableControl(kRemove, key != 0);
    }
    // The field's text has just been replaced, so whether Assign applies must be judged again, in
    // both branches.
    UpdateAssignButton();
}

void ShortcutManager::UpdateAssignButton() {
    const int32_t entry = GetSelectedCommand();
    String typed;
    FindControl(kKeyField)->GetText(typed);
    const uint16_t key = KeyFromName(typed);
    String menuPart, itemPart, text;
    uint16_t current = 0;
    const bool known = entry >= 0 && GetShortcutEntry(entry, &menuPart, &itemPart, &current, &text);
    // Assign needs a readable command and a typed text that names a key other than the one the
    // command already has. OnAssign tests the same conditions again before it changes the table.
    EnableControl(kAssign, known && key != 0 && key != current);
}

void ShortcutManager::UpdateSetButtons() {
    String name;
    GetKeySetName(name);
    // Zero means the names are equal, so Delete is off while the default set is current, whatever
    // the case of its letters.
    EnableControl(kDelete, CompareStringsNoCase(name.Text(), DefaultKeySetName().Text()) != 0);
    EnableControl(kReset, mModified != 0);
}

void ShortcutManager::FocusKeyField(bool selectAll) {
    auto* field = static_cast<EditBox*>(FindControl(kKeyField));
    field->SetFocus();
    // After a double click the shown key is selected, so typing replaces it.
    if (selectAll)
        field->SelectAll();
}

// Switches to another key set. The question about saving comes only when keys have changed, and
// any answer but Yes still goes on to the switch.
void ShortcutManager::OnKeySetChosen() {
    auto* combo = static_cast<ComboBox*>(FindControl(kKeySets));
    int32_t index = -1;
    String name;
    if (!combo->NativeGetSelection(&index, &name) || index == mShownSet)
        return;
    if (mModified && MessageBox(4, NumberedText(4161).Text(), NumberedText(4162).Text()) == kIdYes) {
        // Saving must come before LoadKeySet, which brings the chosen set's keys into the table.
        SaveKeySet(nullptr);
        mModified = 0;
    }
    EndShortcutEdit(1);
    LoadKeySet(&name);
    // The new edit begins after the load, so later changes are measured against the loaded set and
    // the flag can start at 0.
    BeginShortcutEdit();
    mShownSet = index;
    mModified = 0;
    FillCommands(true);
    ShowSelectedCommand();
    UpdateSetButtons();
}

void ShortcutManager::OnSaveAs() {
    String name;
    InputStringDialog ask(this, NumberedText(4163), &name);
    ask.SetText(NumberedText(4164).Text());
    // Any result but 1 leaves the sets and the running edit untouched.
    if (ask.RunModal() != 1)
        return;
    if (name.IsEmpty()) {
        MessageBox(1, NumberedText(2963).Text(), NumberedText(2964).Text());
        return;
    }
    // The name becomes a section of the shortcuts file, which must read back as the same section.
    if (!IsValidKeySetName(name)) {
        MessageBox(1, NumberedText(5917).Text(), NumberedText(2964).Text());
        return;
    }
    int16_t position = 0;
    String existing;
    for (bool more = FirstKeySet(&position, existing); more; more = NextKeySet(&position, existing)) {
        // Saving under an existing name overwrites that set, so it needs a Yes; otherwise nothing
        // has been changed yet.
        if (existing == name) {
            if (MessageBox(4, NumberedText(4165).Text(), NumberedText(4166).Text()) != kIdYes)
                return;
            break;
        }
    }
    SaveKeySet(&name);
    EndShortcutEdit(1);
    SetKeySetName(&name);
    // Filled after the save, so that the new set can be found in the list and selected.
    mShownSet = FillKeySetCombo(name);
    BeginShortcutEdit();
    mModified = 0;
}

void ShortcutManager::OnDelete() {
    auto* combo = static_cast<ComboBox*>(FindControl(kKeySets));
    int32_t index = -1;
    String name;
    if (!combo->NativeGetSelection(&index, &name) || index < 0)
        return;
    if (MessageBox(4, NumberedText(4167).Text(), NumberedText(4168).Text()) != kIdYes)
        return;
    DeleteKeySet(&name);
    EndShortcutEdit(1);
    // The deleted name is passed on purpose: no longer listed, it makes the fill select the first
    // remaining set and record its name. LoadKeySet(nullptr) names no set itself, so it has to
    // follow the fill.
    mShownSet = FillKeySetCombo(name);
    LoadKeySet(nullptr);
    BeginShortcutEdit();
    FillCommands(true);
    ShowSelectedCommand();
    mModified = 0;
}

void ShortcutManager::OnAssign() {
    String typed;
    FindControl(kKeyField)->GetText(typed);
    const uint16_t key = KeyFromName(typed);
    const int32_t entry = GetSelectedCommand();
    String menuPart, itemPart, text;
    uint16_t current = 0;
    if (key == 0 || entry < 0 || !GetShortcutEntry(entry, &menuPart, &itemPart, &current, &text) ||
        key == current) {
        FocusKeyField(false);
        return;
    }
    // ClearKey comes first so that the key is released before this command takes it. If it returns
    // zero, the command keeps its old key and only the lists are refreshed.
    if (gShortcutTable && gShortcutTable->ClearKey(key, 1, 1)) {
        gShortcutTable->SetEntryKey(entry, key);
        FillCommands(true);
        ShowSelectedCommand();
        // Must follow ShowSelectedCommand, which writes the command's key into the field.
        FindControl(kKeyField)->SetText(u"");
    } else {
        FillCommands(true);
        ShowSelectedCommand();
    }
    FindControl(kCommands)->SetFocus();
    // Asked from the table, so giving a command its starting key back can count as unchanged and
    // turn Reset off again.
    mModified = int16_t(ShortcutEditChanged());
}

void ShortcutManager::OnRemove() {
    const int32_t entry = GetSelectedCommand();
    if (entry < 0 || GetSelectedCategory().IsEmpty() || !gShortcutTable)
        return;
    // Key 0 takes the shortcut away but leaves the command listed. The row stays selected, so a
    // new key can be typed at once.
    gShortcutTable->SetEntryKey(entry, 0);
    FillCommands(true);
    ShowSelectedCommand();
    FocusKeyField(false);
    mModified = int16_t(ShortcutEditChanged());
}

// The result is the value given to EndModal: 1 after OK, 0 after Cancel or when opening fails for
// lack of a control.
int16_t RunShortcutManager() {
    ShortcutManager dialog;
    return dialog.RunModal();
}
