// One exchange format as the Import and Export dialogs offer it: its id, name and extension, the
// directions it supports, how an import or export through it runs, and its option panel in the dialog.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <vector>

class DialogControl;
class DrawingFileName;
class FileTypeTable;
class SysObject;
class vekEvent;

class FormatDescriptor {
public:
    // A missing name or extension becomes the empty text. `owner` is the dialog that made it, or null:
    // a descriptor without one never builds a panel nor touches settings.
    FormatDescriptor(FileTypeTable* owner, int16_t formatId, const char16_t* name, const char16_t* extension,
                     int16_t canImport, int16_t canExport, int16_t isText);
    // The panel's controls belong to the dialog.
    virtual ~FormatDescriptor() = default;
    FormatDescriptor(const FormatDescriptor&) = delete;
    FormatDescriptor& operator=(const FormatDescriptor&) = delete;

    // The name when the format supports the direction (1 import, 0 export), else null.
    virtual const String* GetName(int16_t importMode) const;
    // Asks for the file and opens it (scope set: into the current drawing); OpenFileByType's result,
    // 0 when cancelled.
    virtual int16_t Import();
    virtual int16_t CanImport() const { return importFlag; }
    // Writes the file, the selection and what is linked to it when the scope is set, else everything;
    // SaveFileByType's result.
    virtual int16_t Export(DrawingFileName& file);
    virtual int16_t CanExport() const { return exportFlag; }
    virtual int16_t IsTextFormat() const { return textFlag; }
    // Rewrites a text file with the line ending (a text of one or two characters); only for a
    // one-character ending unless forced. 1 when rewritten; a file that cannot be opened is left as
    // written.
    virtual int16_t ConvertLineEndings(const char16_t* path, const char* ending, int16_t force);
    // Stores the direction and shows its option panel; 1 when the format has options. The base has none.
    virtual int16_t ShowOptions(int16_t importMode);
    // Hides the controls of the current direction's panel; 1.
    virtual int16_t HideOptions();
    // An event of a control of the panel, and OK (98) and Cancel (99) of the dialog.
    virtual void OnPanelEvent(int32_t id, vekEvent& event);
    // What a panel puts in the OK event's handled field when it refuses the dialog's choice: the dialog
    // then stays open and nothing is transferred.
    static constexpr int16_t kOkRefused = -1;
    // Write or read the current direction's option keys in the dialogs settings file.
    virtual void SaveOptions() {}
    virtual void LoadOptions() {}
    // Gives the current direction's controls their innermost enclosing container among them, else
    // `parent`, as logical parent.
    virtual int16_t AdoptOptionsControls(SysObject* parent);
    // The same with the owning dialog as parent; 1 without an owner.
    virtual int16_t AdoptOptionsControlsInOwner();

    // Adds a control to the owning dialog and to the current direction's panel; the control, or null
    // (then deleted) when the dialog refused it.
    DialogControl* AddOptionsControl(DialogControl* control);
    template <typename T>
    T* AddOption(T* control) {
        return static_cast<T*>(AddOptionsControl(control));
    }
    // Places the panel once per descriptor.
    void EnsureOptionsPanel(SysObject* parent);

    FileTypeTable* GetOwner() const { return owner; }
    int16_t GetFormatId() const { return formatId; }
    const String& GetExtension() const { return extension; }
    int16_t GetImportMode() const { return importMode; }
    // The controls of the current direction's panel.
    const std::vector<DialogControl*>& PanelControls() const {
        return importMode ? importControls : exportControls;
    }

    int16_t scopeFlag = 0; // export: the selection only; import: into the current drawing

protected:
    // Shows or hides the current direction's panel controls.
    void ShowPanel(bool show);

    FileTypeTable* owner;
    int16_t formatId;
    String name;
    String extension;
    int16_t importFlag;
    int16_t exportFlag;
    int16_t importMode = 0;
    int16_t textFlag;
    String section; // the settings section of the format's options: its name
    std::vector<DialogControl*> exportControls;
    std::vector<DialogControl*> importControls;
    int16_t panelPlaced = 0;
};

// The untitled text, a dot and the extension: the file name proposed for a new file of a format.
String UntitledFileName(const String& extension);
