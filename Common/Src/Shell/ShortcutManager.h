// The Short Cut Manager dialog: editing the keys of the shortcut table and its key sets.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>

class ShortcutManager : public DialogBase {
public:
    ShortcutManager();
    void OnEvent(int32_t id, vekEvent& event) override;

private:
    void OnOpen(DialogEvent& event);
    // Lists the key sets of the shortcuts file and selects the given one (the last without a name);
    // the selected index.
    int32_t FillKeySetCombo(const String& name);
    void FillCategories();
    void FillCommands(bool keep);
    String GetSelectedCategory();
    // The entry index of the selected command line, -1 for none.
    int32_t GetSelectedCommand();
    void ShowSelectedCommand();
    void UpdateAssignButton();
    void UpdateSetButtons();
    void FocusKeyField(bool selectAll);

    void OnKeySetChosen();
    void OnSaveAs();
    void OnDelete();
    void OnAssign();
    void OnRemove();

    int32_t mShownSet = -1;
    int16_t mModified = 0;
};

// Runs the dialog modally; 1 after OK, 0 after Cancel.
int16_t RunShortcutManager();
