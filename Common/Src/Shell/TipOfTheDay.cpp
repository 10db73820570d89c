// The tip of the day.
#include "Shell/TipOfTheDay.h"

#include "Drafting/Fonts.h"
#include "Drafting/TextStyle.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Platform/SysDraw.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"

#include <climits>
#include <memory>

namespace {

// A modal dialog shows numbered tips from an ini file, one at a time. The constructor reads the
// next tip's number and the start-up choice from the settings file, the opening event loads a tip,
// and the Next button loads another and repaints. Loading only changes the tip text and the
// number; Paint draws from that text and from a style shared by all dialogs of the run. The
// destructor writes both settings back, even for a dialog that was never run.
constexpr int32_t kCheckId = 102;
constexpr int32_t kNextId = 103;
constexpr char16_t kTipSection[] = u"Tip of the Day";

// The dialog is 414 by 231. Painting fills only the top 193 rows, so the check box and buttons,
// which start at 200, are not painted over.
constexpr IntRect kDrawingArea{0, 0, 414, 193};
constexpr IntRect kPictureRect{17, 19, 77, 141};
constexpr IntRect kTipRect{101, 93, 389, 173};

// Null until a style is first asked for. The references handed out point into this object, so a
// reload ends the life of the earlier ones.
std::unique_ptr<TipStyle> gTipStyle;

// The font and sizes of the first installed face of the list, with the per-face sizes that override
// the general ones.
void ReadFont(const char16_t* file, TipStyle& style) {
    String list;
    IniGetString(u"winfonts", u"Header", u"Arial,Times New Roman,Garamond,Georgia,Impact", &list, file);
    // The general sizes are stored before the face is looked up, so they hold when no face of the
    // list is found. They are also the defaults for the per-face keys.
    const int16_t headerSize = IniGetShort(u"winfonts", u"HeaderSize", 36, nullptr, file);
    const int16_t tipSize = IniGetShort(u"winfonts", u"TipSize", 13, nullptr, file);
    style.headerSize = headerSize;
    style.tipSize = tipSize;
    style.font = -1;
    FontListEntry* entry = gFontList ? gFontList->FindFirstOf(list.Text(), 0) : nullptr;
    if (!entry)
        return;
    // The font number is the entry's index in the font list, taken from the pointer difference; it
    // stays -1 when no entry was found.
    style.font = static_cast<int32_t>(entry - gFontList->Entries());
    // For an entry named Arial the keys are HeaderSize_Arial and TipSize_Arial.
    String key(u"HeaderSize_");
    key += entry->name;
    style.headerSize = IniGetShort(u"winfonts", key.Text(), headerSize, nullptr, file);
    key = u"TipSize_";
    key += entry->name;
    style.tipSize = IniGetShort(u"winfonts", key.Text(), tipSize, nullptr, file);
}

String TipsFilePath() {
    char16_t name[260];
    const char16_t* tips = gStringTable ? gStringTable->GetTipsFile(name, 260) : nullptr;
    String path;
    // A missing string table and a null or empty name all lead to tips.ini.
    GetFolderFilePath(2, tips && *tips ? tips : u"tips.ini", &path);
    return path;
}

} // namespace

String ExpandTipTokens(const String& text) {
    // Both strings need named variables: the table below keeps bare pointers to their text, which
    // must stay valid until the loop is done.
    const String optionEq = StringRef(49).GetString();
    const String option = StringRef(5364).GetString();
    const struct {
        const char16_t* token;
        const char16_t* by;
    } replacements[] = {
        {u"$$OPTION_EQ$$", optionEq.Text()},
        {u"\\e", optionEq.Text()},
        {u"$$OPTION$$", option.Text()},
        {u"\\o", option.Text()},
        {u"$$BR$$", u"\r"},
        {u"\\n", u"\r"},
        {u"\\r", u"\r"},
        {u"$$DEG$$", u"\u00B0"},
        {u"\\d", u"\u00B0"},
    };
    String result = text;
    // Each pass works on the result of the one before, so the order of the table counts: text put
    // in by an early entry is searched by the later ones. A tip "Hold \o\nDrag" first gets string
    // 5364 for "\o", then a carriage return for "\n".
    for (const auto& replacement : replacements) {
        String replaced;
        if (CopyReplace(result.Text(), &replaced, replacement.token, replacement.by, 1))
            result = replaced;
    }
    return result;
}

bool ReadNextTip(const char16_t* tipsFile, int32_t* next, String* text) {
    const int32_t number = *next;
    // A stored number at the top of the range has no tip: it wraps like any other past the last.
    *next = number < INT32_MAX ? number + 1 : 1;
    String read;
    String key;
    key.Format(u"%d", number);
    // An empty value counts as no tip, so a gap in the numbering ends the sequence. With tips 0 to
    // 4 and *next at 5, key "5" yields nothing, tip 0 is read and *next becomes 1. A negative
    // number goes straight to tip 0.
    if (number >= 0 && IniGetString(u"database", key.Text(), u"", &read, tipsFile) > 0) {
        *text = ExpandTipTokens(read);
        return true;
    }
    *next = 1;
    if (IniGetString(u"database", u"0", u"", &read, tipsFile) > 0) {
        *text = ExpandTipTokens(read);
        return true;
    }
    text->Clear();
    return false;
}

const TipStyle& ReloadTipStyle(const char16_t* tipsFile) {
    auto style = std::make_unique<TipStyle>();
    ReadFont(tipsFile, *style);
    style->text = RgbColor{77, 77, 77};
    style->background = RgbColor{255, 255, 255};
    IniGetColor(u"winfonts", u"FontColor", &style->text.red, &style->text.green, &style->text.blue, tipsFile);
    IniGetColor(u"winfonts", u"BackgroundColor", &style->background.red, &style->background.green,
                &style->background.blue, tipsFile);
    // The cached style is replaced only once the new one is complete.
    gTipStyle = std::move(style);
    return *gTipStyle;
}

// The file name matters only for the first call; later calls return the cached style whatever file
// they name.
const TipStyle& ReadTipStyle(const char16_t* tipsFile) {
    if (!gTipStyle)
        return ReloadTipStyle(tipsFile);
    return *gTipStyle;
}

TipOfTheDay::TipOfTheDay()
    : DialogBase(nullptr, StringRef(5407).GetString().Text(), IntRect{0, 0, 414, 231}, kModal, 0,
                 kTipSection) {
    mCheck = new CheckBox(this, kCheckId, 0, StringRef(5408).GetString().Text(), IntRect{20, 203, 224, 219});
    AddControl(mCheck);
    AddControl(
        new PushButton(this, kNextId, 0, StringRef(327).GetString().Text(), IntRect{254, 200, 324, 223}));
    AddControl(
        new PushButton(this, kIdClose, 0, StringRef(2221).GetString().Text(), IntRect{334, 200, 404, 223}));
    tipsFile = TipsFilePath();
    const String& settings = GetSettingsFile();
    // The destructor writes this key with the same spelling; the two must stay alike, or the saved
    // choice is not found again.
    showAtStartup = IniGetBool(kTipSection, u"TipsAtStatup", 1, settings.Text()) ? 1 : 0;
    nextTip = IniGetLong(kTipSection, u"NxtTipId", nextTip, nullptr, settings.Text());
    if (nextTip < 0)
        nextTip = 0;
    // The box shows the setting from the start, so that a dialog that never opened saves it unchanged.
    mCheck->SetCheck(showAtStartup);
}

TipOfTheDay::~TipOfTheDay() {
    const String& settings = GetSettingsFile();
    // The number was already advanced when the tip was loaded, so the next run goes on with the
    // tip after the last one shown.
    IniPutLong(kTipSection, u"NxtTipId", nextTip, settings.Text());
    IniPutBool(kTipSection, u"TipsAtStatup", mCheck ? mCheck->IsChecked() : showAtStartup != 0,
               settings.Text());
}

bool TipOfTheDay::LoadNextTip() {
    return ReadNextTip(tipsFile.Text(), &nextTip, &tipText);
}

// Cases that break mark the event as handled; the early returns leave it unmarked.
void TipOfTheDay::OnEvent(int32_t id, vekEvent& event) {
    switch (event.reason) {
    case kEventDialogOpening:
        if (id != kDialogId)
            return;
        if (LoadNextTip()) {
            mCheck->SetCheck(showAtStartup);
            CenterOver(nullptr);
        } else {
            MessageBox(1, StringRef(5409).GetString().Text(), StringRef(5407).GetString().Text());
            EndModal(0);
        }
        break;
    case kEventPaint:
        if (id != kDialogId)
            return;
        Paint();
        break;
    case kEventButtonClick:
        if (id == kNextId) {
            LoadNextTip();
            // Only the tip's rectangle needs a repaint. If no tip could be read the text is empty,
            // and the area shows none.
            InvalidateRect(kTipRect, true);
        } else if (id == kIdClose) {
            EndModal(kIdClose);
        } else {
            return;
        }
        break;
    default:
        return;
    }
    event.handled = 1;
}

void TipOfTheDay::Paint() {
    const TipStyle& style = ReadTipStyle(tipsFile.Text());
    SYS_SetColorRGB(style.background);
    // Texts draw over the area's colour, not in boxes of their own.
    SYS_SetBackColor(style.background);
    SYS_FillRect(2, kDrawingArea.left, kDrawingArea.top, kDrawingArea.right, kDrawingArea.bottom, 0);
    SYS_SetColorRGB(style.text);
    // Two adjacent lines make a rule two pixels thick between the heading and the tip.
    SYS_DrawLine(kTipRect.left, 72, kTipRect.right, 72);
    SYS_DrawLine(kTipRect.left, 73, kTipRect.right, 73);
    if (const SysBitmap* bulb = gToolIcons.GetIcon("LIGHTBULB.bmp", 0))
        DrawBitmapInRect(bulb, kPictureRect,
                         kBitmapFit | kBitmapCentre | kBitmapKeepProportions | kBitmapAlpha);
    // A style without a face holds -1, which must not reach the unsigned font id below, where it
    // would turn into 65535.
    const int32_t font = style.font >= 0 ? style.font : 0;
    SYS_SetColorRGB(style.text);
    SYS_SelectFont(font, style.headerSize, 0, 0);
    SYS_DrawText(kTipRect.left, 66, StringRef(5486).GetString(), 0);
    TextStyle tip;
    tip.fontId = static_cast<uint16_t>(font);
    tip.pixelSize = style.tipSize;
    // The tip's line breaks are carriage returns; the text layout breaks lines at line feeds.
    String shown = tipText;
    ReplaceChar(&shown, u'\r', u'\n', 1);
    SYS_DrawTextInRect(-1, tip, 0, kTipRect.left, kTipRect.top, kTipRect.right, kTipRect.bottom,
                       shown.Text());
}

void ShowTipOfTheDay(int force) {
    // The dialog is built even if it is not shown, because its constructor is what reads the
    // start-up setting tested next.
    TipOfTheDay dialog;
    if (force || dialog.showAtStartup)
        dialog.RunModal();
}
