// The exchange formats with their own import or export entries and option panels in the Import and
// Export dialog; their options live in the dialogs settings file under the format's name.
#pragma once

#include "Files/FormatDescriptor.h"

#include <cstdint>
#include <functional>
#include <vector>

class CheckBox;
class DrawingEntity;
class ComboBox;
class EditBox;
class RadioButton;
class SliderControl;

// A format with option panels: each panel is built once, on the first showing in its direction, then
// shown and synchronised with the options each time; OK copies the controls into the options.
class PanelFormat : public FormatDescriptor {
public:
    using FormatDescriptor::FormatDescriptor;
    int16_t ShowOptions(int16_t importMode) override;
    void OnPanelEvent(int32_t id, vekEvent& event) override;

protected:
    // Whether the format has a panel for the direction (1 import, 0 export).
    virtual bool HasPanel(int16_t forImport) const = 0;
    // Creates the current direction's controls through AddOption.
    virtual void BuildPanel() = 0;
    // Options to controls, and controls to options (on OK).
    virtual void SyncPanel() {}
    virtual void ReadPanel() {}
    // An event of a panel control other than OK and Cancel.
    virtual void OnPanelChange(int32_t, vekEvent&) {}

    // The dialogs settings file; empty when it cannot be formed.
    static String SettingsPath();

    bool mBuilt[2] = {false, false}; // export, import
};

// The undo group (or new drawing window) that an import reads into.
struct ImportTarget {
    bool group = false;
    DrawingEntity* last = nullptr; // the drawing's last entity before the import
};
// Into the current drawing as one undo group named after the file (scope flag set or `alwaysGroup`),
// else into a new drawing window.
ImportTarget BeginImport(const FormatDescriptor* format, const DrawingFileName& file, bool alwaysGroup);
// Records the new entities' creation and closes the group; the window keeps its state and title.
void EndImport(const ImportTarget& target);

// Asks for a file of the format and reads it with `reader` into the import target, then zooms to the
// drawing's extents. The reader's result, 0 when the file dialog is cancelled.
int16_t InsertingImport(FormatDescriptor* format, bool alwaysGroup,
                        const std::function<int16_t(const DrawingFileName&)>& reader);

// A format whose export panel chooses a version from a list, kept as "FlavorExport".
class VersionChoiceFormat : public PanelFormat {
public:
    VersionChoiceFormat(FileTypeTable* owner, int16_t formatId, const char16_t* name,
                        const char16_t* extension, int16_t isText, int32_t comboId,
                        std::vector<const char16_t*> items, uint32_t initial, uint32_t stored);
    void SaveOptions() override;
    void LoadOptions() override;

    uint32_t choice; // the index of the chosen item

protected:
    bool HasPanel(int16_t forImport) const override { return !forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;

private:
    int32_t mComboId;
    std::vector<const char16_t*> mItems;
    uint32_t mStoredDefault; // when the settings keep no choice
    ComboBox* mChoice = nullptr;
};

// Runs a writer inside the export scope of the scope flag: mode 3 exports the selection and what is
// linked to it, mode 2 everything. The writer's result.
int16_t ScopedExport(const FormatDescriptor* format, const std::function<int16_t(int16_t)>& writer);

class NativeFormatDescriptor : public VersionChoiceFormat {
public:
    // Choices 0 to 5 stand for the file versions 8 to 13.
    explicit NativeFormatDescriptor(FileTypeTable* owner);
    // Writes the chosen file version, then sets the current version back.
    int16_t Export(DrawingFileName& file) override;
};

class SatFormat : public VersionChoiceFormat {
public:
    // The choices are the kernel versions of the list.
    explicit SatFormat(FileTypeTable* owner);
    int16_t Import() override;
    int16_t Export(DrawingFileName& file) override;
};

class StepFormat : public PanelFormat {
public:
    explicit StepFormat(FileTypeTable* owner);
    int16_t Import() override;
    int16_t Export(DrawingFileName& file) override;
    void SaveOptions() override;
    void LoadOptions() override;

    int16_t autoRepair = 0;

protected:
    bool HasPanel(int16_t forImport) const override { return forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;

private:
    CheckBox* mRepair = nullptr;
};

class StlFormat : public PanelFormat {
public:
    explicit StlFormat(FileTypeTable* owner);
    int16_t Import() override;
    int16_t Export(DrawingFileName& file) override;
    void SaveOptions() override;
    void LoadOptions() override;

    int16_t ascii = 1;      // the text flag follows it
    int16_t importUnit = 0; // 0 to 4

protected:
    bool HasPanel(int16_t) const override { return true; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;
    void OnPanelChange(int32_t id, vekEvent& event) override;

private:
    // ASCII and the text flag become the state of the ASCII radio button.
    void TakeFormatChoice();
    void SetAscii(bool on);

    ComboBox* mUnit = nullptr;
    RadioButton* mAscii = nullptr;
    RadioButton* mBinary = nullptr;
};

class VrmlFormat : public PanelFormat {
public:
    explicit VrmlFormat(FileTypeTable* owner);
    int16_t Export(DrawingFileName& file) override;
    void SaveOptions() override;
    void LoadOptions() override;

    int16_t formatChoice = 1;

protected:
    bool HasPanel(int16_t forImport) const override { return !forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;
    void OnPanelChange(int32_t id, vekEvent& event) override;

private:
    RadioButton* mFirst = nullptr;
    RadioButton* mSecond = nullptr;
};

class ViewpointFormat : public PanelFormat {
public:
    explicit ViewpointFormat(FileTypeTable* owner);
    int16_t Import() override { return 0; }
    int16_t Export(DrawingFileName& file) override;
    void SaveOptions() override;
    void LoadOptions() override;

    float quality = 1.0f;
    String author;

protected:
    bool HasPanel(int16_t forImport) const override { return !forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;
    void OnPanelChange(int32_t id, vekEvent& event) override;

private:
    void ShowQuality();

    SliderControl* mSlider = nullptr;
    DialogControl* mQualityLabel = nullptr;
    EditBox* mAuthor = nullptr;
};

class Studio3dsFormat : public PanelFormat {
public:
    explicit Studio3dsFormat(FileTypeTable* owner);
    int16_t Import() override;
    void SaveOptions() override;
    void LoadOptions() override;

    int16_t groupMeshes = 1;
    int16_t smoothNormals = 1;

protected:
    bool HasPanel(int16_t forImport) const override { return forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;
    void OnPanelChange(int32_t id, vekEvent& event) override;

private:
    // Smoothing applies only to grouped meshes.
    void EnableSmoothing();

    CheckBox* mGroup = nullptr;
    CheckBox* mSmooth = nullptr;
};

class IllustratorFormat : public PanelFormat {
public:
    explicit IllustratorFormat(FileTypeTable* owner);
    int16_t Import() override;
    void SaveOptions() override;
    void LoadOptions() override;

    int16_t groupCurveSegments = 1;
    int16_t polygonsFromFills = 1;
    int16_t keepBezier = 0;

protected:
    bool HasPanel(int16_t forImport) const override { return forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;

private:
    CheckBox* mBoxes[3] = {nullptr, nullptr, nullptr};
};

class Rhino3dmFormat : public PanelFormat {
public:
    explicit Rhino3dmFormat(FileTypeTable* owner);
    int16_t Import() override;
    void SaveOptions() override;
    void LoadOptions() override;

    int16_t curveOption = 0;
    int16_t autoHeal = 0;

protected:
    bool HasPanel(int16_t forImport) const override { return forImport; }
    void BuildPanel() override;
    void SyncPanel() override;
    void ReadPanel() override;

private:
    RadioButton* mCurves[2] = {nullptr, nullptr};
    CheckBox* mHeal = nullptr;
};

class FactFormat : public FormatDescriptor {
public:
    explicit FactFormat(FileTypeTable* owner);
    int16_t Import() override;
    int16_t Export(DrawingFileName& file) override;
    // The export has an empty panel: nothing to set, and no "no options" text either.
    int16_t ShowOptions(int16_t importMode) override;
};

class ProEFormat : public FormatDescriptor {
public:
    explicit ProEFormat(FileTypeTable* owner);
    int16_t Import() override;
    int16_t Export(DrawingFileName&) override { return 0; }
};

// BMP and JPG: exports capture the current drawing window with nothing over it; a BMP import places the
// picture at the origin, one pixel of it on one pixel of the view.
class PictureFormat : public FormatDescriptor {
public:
    // Picture format 1 BMP, 2 JPEG.
    PictureFormat(FileTypeTable* owner, int16_t formatId, const char16_t* name, const char16_t* extension,
                  int16_t canImport, int16_t pictureFormat);
    int16_t Import() override;
    int16_t Export(DrawingFileName& file) override;

private:
    int16_t mPictureFormat;
};
