// The colour preferences.
#include "Dialogs/ColorPrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "UserIo/ColorButton.h"
#include "UserIo/ToolkitEvents.h"

// Loads the foreground and background colours from the user's preferences, writes changed ones
// back and lets the user edit them on a page with a painted preview. The group holds the accepted
// colours and, beside each, a copy of what was last loaded or written, which tells Save which
// entry needs writing. The page edits the colours held by its two colour buttons, and its own Save
// copies them into the group. Until then Revert can refill the buttons from the group.
ColorPrefs::ColorPrefs() : PrefsGroup(1, 10, StringRef(3497).GetString(), kPrefsVendorName) {
    Load();
}

void ColorPrefs::Load() {
    GetColor(u"Foreground", RgbColor{40, 140, 240}, foreground, false);
    GetColor(u"Background", RgbColor{240, 240, 240}, background, false);
    // The written copies start equal to the loaded colours, so a Save without a change writes
    // neither entry.
    foregroundWritten = foreground;
    backgroundWritten = background;
}

void ColorPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    // Without a path or a group name neither colour is written and the written copies stay behind,
    // so the change is still pending at the next Save.
    if (path.IsEmpty() || mGroupName.IsEmpty())
        return;
    if (foreground.Differs(foregroundWritten)) {
        IniPutColor(mGroupName.Text(), u"Foreground", foreground.red, foreground.green, foreground.blue,
                    path.Text());
        // The copy follows the entry just written: after 40,140,240 is changed to 40,140,200 and
        // saved, a second Save finds no difference.
        foregroundWritten = foreground;
    }
    if (background.Differs(backgroundWritten)) {
        IniPutColor(mGroupName.Text(), u"Background", background.red, background.green, background.blue,
                    path.Text());
        backgroundWritten = background;
        // The current drawing window takes the new background at once.
        if (gAppState && gAppState->currentWindow >= 0) {
            const int16_t window = gAppState->currentWindow;
            // The window needs its new colour before it is invalidated, since the repaint that
            // follows uses it.
            SYS_SetWindowBackColor(window, background);
            // Right below left: the whole client area.
            SYS_InvalidateWindowRect(window, 1, 0, 0, 0);
        }
    }
}

namespace {

constexpr int32_t kChooseBackground = 130;
constexpr int32_t kBackgroundButton = 131;
constexpr int32_t kBackgroundName = 132;
constexpr int32_t kChooseForeground = 133;
constexpr int32_t kForegroundButton = 134;
constexpr int32_t kForegroundName = 135;

// The colour page: the background and foreground with the system colour chooser.
class ColorPrefsPage : public PrefsPage {
public:
    ColorPrefsPage(PreferencesDialog* dialog, ColorPrefs* group)
        : PrefsPage(dialog, group, 0), mColors(group) {
        AddToList();
        AddGroupBox(StringRef(2596).GetString().Text(), IntRect{0, 0, 220, 47});
        AddButton(kChooseBackground, 2597, IntRect{6, 19, 62, 38});
        mBackground = AddColorButton(kBackgroundButton, group->background, IntRect{68, 17, 90, 39});
        AddLabel(kBackgroundName, u"", IntRect{94, 20, 214, 33});
        AddGroupBox(StringRef(2599).GetString().Text(), IntRect{0, 52, 220, 99});
        AddButton(kChooseForeground, 2597, IntRect{6, 71, 62, 90});
        mForeground = AddColorButton(kForegroundButton, group->foreground, IntRect{68, 69, 90, 91});
        AddLabel(kForegroundName, u"", IntRect{94, 72, 214, 85});
        // PreviewRect repeats this box's position in its own numbers, so the two have to be
        // changed together.
        AddGroupBox(StringRef(2211).GetString().Text(), IntRect{0, 104, 220, PaneHeight() - 6});
        // The name labels were made empty; both colour buttons exist by now, so their names can be
        // filled in.
        RefreshNames();
    }

    void Show(bool show, bool focus) override {
        PrefsPage::Show(show, focus);
        if (show)
            RefreshNames();
    }

    // The buttons' colours go into the group before SaveGroup, which would otherwise work on the
    // old ones.
    void Save() override {
        if (mForeground)
            mColors->foreground = mForeground->GetColor();
        if (mBackground)
            mColors->background = mBackground->GetColor();
        SaveGroup();
    }

    void Revert() override { SetColors(mColors->foreground, mColors->background); }

    // The defaults are fetched into locals and put into the buttons, so the group keeps its
    // colours until the page is saved.
    void LoadDefaults() override {
        RgbColor foreground, background;
        mColors->GetColor(u"Foreground", RgbColor{40, 140, 240}, foreground, true);
        mColors->GetColor(u"Background", RgbColor{240, 240, 240}, background, true);
        SetColors(foreground, background);
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupDialog) {
            // The preview is no control but is drawn straight on the dialog, so it answers the
            // dialog's paint event, and just while this page is shown.
            if (event.reason == kEventPaint && IsShown()) {
                PaintPreview();
                event.handled = 1;
            }
            return;
        }
        if (id == kChooseBackground && event.reason == kEventButtonClick) {
            if (mBackground && mBackground->ChooseColor(false))
                RefreshNames();
        } else if (id == kChooseForeground && event.reason == kEventButtonClick) {
            if (mForeground && mForeground->ChooseColor(false))
                RefreshNames();
        } else if ((id == kBackgroundButton || id == kForegroundButton) &&
                   event.reason == kEventColorChosen) {
            RefreshNames();
        } else {
            // An event that matches no branch leaves here with its handled mark untouched.
            return;
        }
        event.handled = 1;
    }

private:
    void SetColors(const RgbColor& foreground, const RgbColor& background) {
        if (mForeground)
            mForeground->SetColor(foreground);
        if (mBackground)
            mBackground->SetColor(background);
        RefreshNames();
    }

    void RefreshNames() {
        if (mBackground)
            ShowColorName(kBackgroundName, 2598, mBackground->GetColor());
        if (mForeground)
            ShowColorName(kForegroundName, 2600, mForeground->GetColor());
        // The preview shows both colours, so a change of either one makes it stale.
        Dialog()->InvalidateRect(PreviewRect(), false);
    }

    // The preview box inset by 12, its top 11 lower still, in the dialog's coordinates.
    IntRect PreviewRect() const {
        IntRect pane;
        Dialog()->PageList()->GetPaneRect(&pane, true);
        // With a pane at 10,20 and a pane height of 250 the preview runs from 22,147 to 218,252.
        return IntRect{pane.left + 12, pane.top + 127, pane.left + 208, pane.top + PaneHeight() - 18};
    }

    // The sample text in the foreground colour, centred on the background colour.
    void PaintPreview() {
        if (!mBackground || !mForeground)
            return;
        const IntRect r = PreviewRect();
        SYS_SetColorRGB(mBackground->GetColor());
        SYS_FillRect(2, r.left, r.top, r.right, r.bottom, 0);
        const String sample = StringRef(2601).GetString();
        int32_t height = 0;
        const int32_t width = SYS_GetTextExtent(sample, &height);
        const RgbColor previous = SYS_SetBackColor(mBackground->GetColor());
        SYS_SetColorRGB(mForeground->GetColor());
        // In the box 196 wide a text 100 wide starts 98 - 50 = 48 from the left. Half the text
        // height is added to the middle, because y is the lower end of the text.
        SYS_DrawText(r.left + (r.right - r.left) / 2 - width / 2, r.top + (r.bottom - r.top) / 2 + height / 2,
                     sample, 0);
        // The back colour is put back so that later drawing does not inherit the preview's.
        SYS_SetBackColor(previous);
    }

    ColorPrefs* mColors;
    ColorButton* mBackground = nullptr;
    ColorButton* mForeground = nullptr;
};

} // namespace

void ColorPrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new ColorPrefsPage(dialog, this);
}
