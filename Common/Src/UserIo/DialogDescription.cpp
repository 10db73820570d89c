// Dialog description files: writing a dialog's description, applying one when the dialog opens, and
// the client-area menu that offers both to translators.
#include "UserIo/DialogDescription.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/SysFiles.h"
#include "Shell/ErrorLog.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Tools/Calculator.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>

namespace {

constexpr char16_t kDialogSection[] = u"Dialog";

// Kinds whose text the description carries: the dialog, labels, radio and check buttons, push
// buttons and group boxes. An edit box's text is the user's, never the layout's.
bool KindHasText(int16_t kind) {
    return kind == kKindDialog || kind == kKindLabel || kind == kKindRadio || kind == kKindCheckBox ||
           kind == kKindPushButton || kind == kKindGroupBox;
}

bool StartsWithDigit(const String& text) {
    return text.Length() > 0 && text[0] >= u'0' && text[0] <= u'9';
}

// A decimal id written as "%lu"; false when anything but digits follows.
bool ParseDecimalId(const String& text, int32_t* id) {
    uint64_t value = 0;
    for (int i = 0; i < text.Length(); ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - u'0');
        if (value > 0xFFFFFFFFull)
            return false;
    }
    *id = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
}

} // namespace

bool NameTable::Add(int32_t value, const char16_t* name) {
    if (!name)
        return false;
    for (const auto& pair : mPairs) {
        if (pair.first == value || pair.second == name)
            return false;
    }
    mPairs.emplace_back(value, String(name));
    return true;
}

const char16_t* NameTable::NameOf(int32_t value) const {
    for (auto it = mPairs.rbegin(); it != mPairs.rend(); ++it) {
        if (it->first == value)
            return it->second.Text();
    }
    return nullptr;
}

bool NameTable::ValueOf(const char16_t* name, int32_t* value) const {
    if (!name)
        return false;
    for (auto it = mPairs.rbegin(); it != mPairs.rend(); ++it) {
        if (it->second == name) {
            if (value)
                *value = it->first;
            return true;
        }
    }
    return false;
}

void BuildControlKindNames(NameTable& table) {
    static const char16_t* const kNames[] = {u"DIALOG",  u"TEXT",     u"EDIT",    u"RADIOBTN", u"CHECKBTN",
                                             u"PUSHBTN", u"GROUPBOX", u"LIST",    u"BOX",      u"BITMAP",
                                             u"TABSET",  u"DROPLIST", u"ANIMATE", u"PROGRESS", u"SLIDER",
                                             u"SPIN",    u"OWNERDRAW"};
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kNames)); ++i)
        table.Add(i + 1, kNames[i]);
}

void BuildControlIdNames(NameTable& table) {
    static const struct {
        int32_t id;
        const char16_t* name;
    } kIds[] = {{-1, u"DONTCARE"},    {kIdCancel, u"CANCEL"}, {kIdOk, u"OK"},         {kIdApply, u"APPLY"},
                {kIdAbort, u"ABORT"}, {kIdRetry, u"RETRY"},   {kIdIgnore, u"IGNORE"}, {kIdYes, u"YES"},
                {kIdNo, u"NO"},       {kIdClose, u"CLOSE"},   {kIdHelp, u"HELP"}};
    for (const auto& entry : kIds)
        table.Add(entry.id, entry.name);
}

bool DescriptionFileName(const DialogBase& dialog, String& path) {
    String folder;
    if (!GetInstallFolder(24, folder))
        return false;
    path = folder + dialog.GetSectionName() + u"_Dump.ini";
    return true;
}

String DialogBase::NextControlKey(int32_t& counter) {
    ++counter;
    return String().Format(u"c%d", counter);
}

String DialogBase::ControlKey(const DialogControl*, int32_t& counter) {
    return NextControlKey(counter);
}

void DialogBase::AdjustDescriptionRect(DialogControl*, IntRect&, int16_t) {}

int16_t DialogBase::WriteDescription() {
    DescriptionWriter writer(*this);
    return ForEachControl(writer, this) ? 1 : 0;
}

int16_t DialogBase::ReadDescription() {
    DescriptionReader reader(*this);
    ForEachControl(reader, this);
    return reader.Applied() ? 1 : 0;
}

bool DialogBase::RunDescriptionMenu(const vekEvent& event) {
    if (!IniGetBool(u"Localization", u"DialogDumpIsOn", 0, GetSettingsFile().Text()))
        return false;
    PopupMenu menu(60);
    menu.AddItem(1, StringRef(3504).GetString());
    menu.EnableItem(1, false);
    menu.AddSeparator();
    menu.AddItem(3, StringRef(5181).GetString());
    menu.AddItem(4, StringRef(5183).GetString());
    IntPoint point{event.x, event.y};
    ClientToScreen(point);
    int16_t group = 0;
    const int32_t item = menu.Show(-1, point.x, point.y, 0, &group);
    if (group == 60 && (item == 3 || item == 4)) {
        // The dialog takes no input while its description is written or applied.
        Disable();
        if (item == 3)
            WriteDescription();
        else
            ReadDescription();
        Enable(true);
    }
    return true;
}

DescriptionWriter::~DescriptionWriter() {
    delete mProgress;
}

bool DescriptionWriter::Begin(int32_t count, void*) {
    mTotal = std::max<int32_t>(count, 1);
    String path;
    if (!DescriptionFileName(mDialog, path))
        return false;
    IntRect rect;
    if (mDialog.GetRect(&rect, 0) && SYS_FileExists(path.Text()) &&
        ShowMessageBox(2, StringRef(5187).GetString(), StringRef(5186).GetString()) != 1)
        return false;
    mProgress = new ProgressDialog(0, 0, 0);
    mProgress->RunModal();
    mProgress->SetLabel1(StringRef(5185).GetText(), 1);
    BuildControlKindNames(mKinds);
    BuildControlIdNames(mIds);
    // A missing file is fine: the held reference writes it when the store is released.
    mStore.Open(path.Text(), 1);
    mOpen = true;

    String caption;
    mDialog.GetText(caption);
    IntRect client;
    SYS_GetClientRect(mDialog.Window(), &client);
    mStore.PutString(kDialogSection, u"UName", mDialog.GetSectionName().Text());
    mStore.PutString(kDialogSection, u"IgnoreThisDlg", u"TRUE");
    mStore.PutPair(kDialogSection, u"ClientWdHt", client.right - client.left, client.bottom - client.top);
    mStore.PutString(kDialogSection, u"ApplyText", u"FALSE");
    mStore.PutString(kDialogSection, u"Text", caption.Text());
    return true;
}

bool DescriptionWriter::Visit(DialogControl* control, void*) {
    IntRect rect;
    if (!control || !control->GetRect(&rect, 1))
        return true;
    ++mDone;
    if (mProgress)
        mProgress->SetFraction(static_cast<double>(mDone) / mTotal);
    const String section = mDialog.ControlKey(control, mSection);
    const char16_t* idName = mIds.NameOf(control->Id());
    mStore.PutString(section.Text(), u"Id",
                     idName ? idName : String().Format(u"%lu", static_cast<uint32_t>(control->Id())).Text());
    const char16_t* kindName = mKinds.NameOf(control->Kind());
    mStore.PutString(section.Text(), u"Type",
                     kindName ? kindName : String().Format(u"UNKNOWN_%d", control->Kind()).Text());
    if (KindHasText(control->Kind())) {
        String text;
        control->GetText(text);
        mStore.PutString(section.Text(), u"Text", text.Text());
    }
    mDialog.AdjustDescriptionRect(control, rect, 1);
    mStore.PutRect(section.Text(), u"Rect", rect.left, rect.top, rect.right, rect.bottom);
    return true;
}

int32_t DescriptionWriter::End(void*) {
    const bool written = mOpen;
    // Releasing the held reference writes the file.
    if (mOpen)
        mStore.Release();
    mOpen = false;
    if (mProgress)
        mProgress->Close();
    delete mProgress;
    mProgress = nullptr;
    return written ? 1 : 0;
}

DescriptionReader::~DescriptionReader() = default;

void DescriptionReader::Report(const char16_t* section, const char16_t* key, const String& value,
                               const char16_t* why) {
    String text;
    text.Format(u"%s [%s] %s=%s: %s", mStore.GetPath(), section, key, value, why);
    LogError(text, u"dialog description", 0);
    mErrors.push_back(text);
}

bool DescriptionReader::Begin(int32_t, void*) {
    String path;
    if (!DescriptionFileName(mDialog, path) || !SYS_FileExists(path.Text()) || !mStore.Open(path.Text(), 1))
        return false;
    if (mStore.GetBool(kDialogSection, u"IgnoreThisDlg", 0) ||
        !LoadCalculatorSections(path.Text(), u"DlgParams", u"DlgMacros", nullptr) ||
        !mStore.HasSection(kDialogSection))
        return false;
    mOpen = true;
    BuildControlKindNames(mKinds);
    BuildControlIdNames(mIds);

    int16_t missing = 0;
    int32_t width = 0, height = 0;
    const String clientSize = mStore.GetValue(kDialogSection, u"ClientWdHt", u"", &missing);
    if (!missing) {
        IntRect screen;
        if (!mStore.GetPair(kDialogSection, u"ClientWdHt", &width, &height) || width <= 0 || height <= 0)
            Report(kDialogSection, u"ClientWdHt", clientSize, u"not a width and height");
        else if (mDialog.GetRect(&screen, 0))
            // A dialog window's rectangle is its client area: the same top-left, the new size.
            mDialog.SetRect(IntRect{screen.left, screen.top, screen.left + width, screen.top + height}, 0, 0);
    } else {
        const String size = mStore.GetValue(kDialogSection, u"WdHt", u"", &missing);
        if (!missing) {
            if (!mStore.GetPair(kDialogSection, u"WdHt", &width, &height) || width <= 0 || height <= 0)
                Report(kDialogSection, u"WdHt", size, u"not a width and height");
            else
                mDialog.SetSize(width, height);
        }
    }
    IntRect client;
    SYS_GetClientRect(mDialog.Window(), &client);
    SetCalculatorVariable(u"$cliWd", client.right - client.left);
    SetCalculatorVariable(u"$cliHt", client.bottom - client.top);
    if (mStore.GetBool(kDialogSection, u"ApplyText", 0)) {
        const String caption = mStore.GetValue(kDialogSection, u"Text", u"", &missing);
        if (!missing)
            mDialog.SetText(caption.Text());
    }
    return true;
}

bool DescriptionReader::Visit(DialogControl* control, void*) {
    const String section = mDialog.ControlKey(control, mSection);
    if (!mStore.HasSection(section.Text()))
        return true;
    const String idText = mStore.GetValue(section.Text(), u"Id", u"");
    int32_t id = 0;
    if (StartsWithDigit(idText)) {
        if (!ParseDecimalId(idText, &id)) {
            Report(section.Text(), u"Id", idText, u"not a number");
            return true;
        }
    } else if (!idText.IsEmpty() && !mIds.ValueOf(idText.Text(), &id)) {
        Report(section.Text(), u"Id", idText, u"no such id name");
        return true;
    }
    if (id == 0)
        return true;
    SysObject* target = id == mDialog.Id() ? static_cast<SysObject*>(&mDialog) : mDialog.FindControl(id);
    if (!target)
        return true;
    if (KindHasText(target->Kind()) && mStore.GetBool(section.Text(), u"ApplyText", 0)) {
        int16_t missing = 0;
        const String text = mStore.GetValue(section.Text(), u"Text", u"", &missing);
        if (!missing)
            target->SetText(text.Text());
    }
    int16_t missing = 0;
    const String rectText = mStore.GetValue(section.Text(), u"Rect", u"", &missing);
    if (missing)
        return true;
    IntRect rect;
    if (!mStore.GetRect(section.Text(), u"Rect", &rect.left, &rect.top, &rect.right, &rect.bottom)) {
        Report(section.Text(), u"Rect", rectText, u"not four numbers or expressions");
        return true;
    }
    mDialog.AdjustDescriptionRect(target == &mDialog ? nullptr : static_cast<DialogControl*>(target), rect,
                                  0);
    if (!target->SetRect(rect, 1, 0))
        Report(section.Text(), u"Rect", rectText, u"an empty rectangle");
    return true;
}

int32_t DescriptionReader::End(void*) {
    if (mOpen)
        mStore.Release();
    return mOpen ? 1 : 0;
}
