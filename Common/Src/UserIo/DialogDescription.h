// Dialog description files: a dialog writes its caption, client size and every control's id, kind,
// text and rectangle into "<section>_Dump.ini", and applies such a file each time it opens, so that
// texts and layouts can be changed without changing the program. Rectangles may be expressions over
// the client size ("$cliWd", "$cliHt") and the file's own "DlgParams" and "DlgMacros".
#pragma once

#include "Foundation/IniStore.h"
#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <utility>
#include <vector>

class ProgressDialog;

// Value and name pairs. A pair whose value or name is already present is refused; lookups search
// from the last pair, names compared exactly.
class NameTable {
public:
    bool Add(int32_t value, const char16_t* name);
    // The name of the value, null when none.
    const char16_t* NameOf(int32_t value) const;
    // The value of the name through `value`; false when none.
    bool ValueOf(const char16_t* name, int32_t* value) const;

private:
    std::vector<std::pair<int32_t, String>> mPairs;
};

// The control kinds' names ("DIALOG" ... "OWNERDRAW") and the standard ids' names ("DONTCARE", "OK" ...).
void BuildControlKindNames(NameTable& table);
void BuildControlIdNames(NameTable& table);

// The description file of the dialog: its section name + "_Dump.ini" in the dialogs folder. False when
// that folder is not available.
bool DescriptionFileName(const DialogBase& dialog, String& path);

// Writes one section per control whose rectangle can be read ("c1", "c2" ...), after the "Dialog"
// section. Begin asks before replacing an existing file (anything but Yes stops the walk).
class DescriptionWriter : public ControlVisitor {
public:
    explicit DescriptionWriter(DialogBase& dialog) : mDialog(dialog) {}
    ~DescriptionWriter() override;
    bool Begin(int32_t count, void* argument) override;
    bool Visit(DialogControl* control, void* argument) override;
    int32_t End(void* argument) override;

private:
    DialogBase& mDialog;
    IniStore mStore;
    NameTable mKinds;
    NameTable mIds;
    ProgressDialog* mProgress = nullptr;
    int32_t mTotal = 1;
    int32_t mDone = 0;
    int32_t mSection = 0;
    bool mOpen = false;
};

// Applies the file: client size or size, caption, then for the n-th visited control the section "cn",
// whose "Id" names the control (or the dialog) it changes. Does nothing unless the file loads, its
// "IgnoreThisDlg" is false, its parameters and macros load and it has a "Dialog" section. Entries that
// cannot be read (an unknown id name, a rectangle or size that does not evaluate) are skipped and
// reported in `Errors`, each naming the file, section and key.
class DescriptionReader : public ControlVisitor {
public:
    explicit DescriptionReader(DialogBase& dialog) : mDialog(dialog) {}
    ~DescriptionReader() override;
    bool Begin(int32_t count, void* argument) override;
    bool Visit(DialogControl* control, void* argument) override;
    int32_t End(void* argument) override;

    bool Applied() const { return mOpen; }
    const std::vector<String>& Errors() const { return mErrors; }

private:
    void Report(const char16_t* section, const char16_t* key, const String& value, const char16_t* why);

    DialogBase& mDialog;
    IniStore mStore;
    NameTable mKinds;
    NameTable mIds;
    int32_t mSection = 0;
    bool mOpen = false;
    std::vector<String> mErrors;
};
