// The toolkit's list of open dialogs and what is done to all of them at once.
#include "UserIo/DialogManager.h"

#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"

void RefreshAllDialogs(int16_t mode) {
    for (size_t i = gDialogs.size(); i-- > 0;) {
        DialogBase* dialog = gDialogs[i];
        if (!dialog || !dialog->IsOpen() || dialog->HasFlag(0x1 | kDialogChild))
            continue;
        if (mode == -1) {
            IniDeleteSection(dialog->GetSectionName().Text(), dialog->GetSettingsFile().Text());
            dialog->FinishLayout(0x10000000, nullptr);
            dialog->Close();
        } else {
            dialog->Show(mode != 0);
        }
    }
}

void KeepAllDialogsOnScreen() {
    for (size_t i = 0; i < gDialogs.size(); ++i)
        if (gDialogs[i])
            gDialogs[i]->KeepOnScreen();
}

void BroadcastDialogEvent(vekEvent& event) {
    // A dialog may be destroyed by the event; the list keeps its entry, so indices stay valid.
    for (size_t i = 0; i < gDialogs.size(); ++i)
        if (gDialogs[i])
            gDialogs[i]->DispatchEvent(kDialogId, event);
}
