// The STEP translator: the import with its log file "stepLogFile.log" in the private temporary folder,
// and the export with its fixed options and the file header.
#include "Files/CadTranslators.h"

#include "AcisGEI/AcisGei.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/FormatPanels.h"
#include "Files/KernelTranslator.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Utf8Text.h"

#include "Kernel/Api.h"
#include "Kernel/Translators.h"

#include <string>

namespace {

constexpr int kStepBinaryFileType = 11;
constexpr int kStepLogFileType = 10;
constexpr int16_t kTemporaryFolderKind = -6;
// Limit handed to Utf8OfText for the author and organization fields of the header; the file name
// is converted without it.
constexpr size_t kHeaderNameBytes = 512;

constexpr uint32_t kTextUnknown = 745;
constexpr uint32_t kTextStepName = 3997;
constexpr uint32_t kTextStepImport = 3998;
constexpr uint32_t kTextStepExport = 5292;

// The originating system of the files written: the engine writes them for our product's kernel layer.
constexpr const char* kStepOriginSystem = "Morvelta Kernel (Open CASCADE 7.6)";

String StepText(uint32_t number) {
    return StringRef(number).GetString();
}

// Sets each option by name through calls that take neither a list nor a file, so this has to run
// before api_xstep_write does; ExportStepFile calls it on each export instead of relying on values
// set earlier.
void SetStepWriteOptions() {
    api_xstep_set_step_file_tolerance(0.001);
    static const struct {
        const char* name;
        int value;
    } kSwitches[] = {
        {"acis_to_step_attrib_transf", 1},
        {"write_as_sheet", 1},
        {"write_solid_as_class2", 0},
        {"write_solid_as_class4", 0},
        {"write_as_solid", 1},
        {"step_write_short_names", 0},
        {"write_wire_as_class2", 1},
        {"write_solid_as_non_mani_srf", 0},
        {"write_sheet_as_non_mani_srf", 0},
        {"write_solid_as_class2_srf", 0},
        {"write_sheet_as_class2_srf", 0},
    };
    for (const auto& option : kSwitches)
        api_xstep_set_option(option.name, option.value);
    api_xstep_set_int_option("step_write_length_unit", 3);
    api_xstep_set_int_option("step_write_angle_unit", 0);
}

// Builds the header from the inside out: description and properties are filled first, then placed
// in the header, which is handed over last. Fields with nothing to say are set to empty text
// explicitly.
void SetStepHeader(const DrawingFileName& file) {
    St_HeaderFileDescProxy desc;
    desc.setDescription("");
    desc.setImplementationLevel("");
    St_HeaderFilePropProxy prop;
    prop.setFileName(Utf8OfText(file.name).c_str());
    // Declared outside the branches so that the text behind the c_str() pointers lives until the
    // header has been handed over.
    std::string author, organization;
    if (gPrefsManager) {
        author = Utf8OfText(gPrefsManager->userName, kHeaderNameBytes);
        organization = Utf8OfText(gPrefsManager->company, kHeaderNameBytes);
    } else {
        author = organization = Utf8OfText(StepText(kTextUnknown), kHeaderNameBytes);
    }
    prop.setAuthorName(author.c_str());
    prop.setOrganizationName(organization.c_str());
    prop.setPreprocessorVersion("");
    prop.setOriginSystem(kStepOriginSystem);
    prop.setAuthorization("");
    St_HeaderProxy header;
    header.setFileDesc(desc);
    header.setFileProp(prop);
    api_xstep_set_header(header);
}

} // namespace

int16_t ImportStepFile(const DrawingFileName& file, FormatDescriptor* descriptor) {
    // Healing only when the STEP format asks for it.
    const auto* format = dynamic_cast<StepFormat*>(descriptor);
    // A null descriptor, or one of another format, makes the cast give null, and healing is then
    // off.
    const int16_t heal = format ? format->autoRepair : 0;
    api_xstep_set_option("step_to_acis_attrib_transf", 1);
    SetTranslatorAbort(api_xstep_set_abort);
    // From here on, every way out of the function has to call ClearTranslatorReadUnit, the early
    // return for a missing file included.
    SetTranslatorReadUnit(StepText(kTextStepImport), 1);
    // The drawing is in inches: the reader converts every file into them.
    FileInfo inches;
    // The unit is given as its length in millimetres, 25.4 for an inch. It has to be set before
    // api_xstep_read runs.
    inches.set_units(kMillimetresPerInch);
    api_set_file_info(FileUnits, inches);
    std::FILE* stream =
        OpenDrawingFile(kStepBinaryFileType, kFileModeRead, file.GetFullPathText().Text(), nullptr);
    if (!stream) {
        ClearTranslatorReadUnit();
        AcisReportError(outcome(KERN_XLATE_NO_FILE), nullptr);
        return 0;
    }
    // Each import's log replaces the last one's; without a log the file is read all the same.
    String logPath;
    // The log is opened only when its path can be made; otherwise the pointer is null and the
    // reader is given that.
    std::FILE* log = GetFolderFilePath(kTemporaryFolderKind, u"stepLogFile.log", &logPath)
                         ? OpenDrawingFile(kStepLogFileType, kFileModeWrite, logPath.Text(), nullptr)
                         : nullptr;
    ENTITY_LIST list;
    const outcome result = api_xstep_read(list, stream, log, 1);
    // Both files are closed before the result is looked at, so a failed read closes them too.
    CloseDrawingFile(stream, kStepBinaryFileType);
    if (log)
        CloseDrawingFile(log, kStepLogFileType);
    // A reported error does not end the import: whatever entities the reader had put in the list
    // are still transferred below.
    if (!result.ok())
        AcisReportError(result, nullptr);
    int16_t converted = 0;
    // An empty list leaves the result 0, even when the read itself succeeded.
    if (list.count() > 0)
        converted = TransferNameLayerAttribs(list, StepText(kTextStepName), file, heal, nullptr) ? 1 : 0;
    ClearTranslatorReadUnit();
    return converted;
}

// Collects the entities and the points into two separate lists, then sets options and header
// before WriteExportFile gets the write function to call. Its result is returned unchanged.
int16_t ExportStepFile(const DrawingFileName& file, int16_t mode) {
    ENTITY_LIST list, points;
    CollectExportEntities(list, points, mode);
    SetStepWriteOptions();
    SetStepHeader(file);
    return WriteExportFile(file, kStepBinaryFileType, StepText(kTextStepExport), api_xstep_set_abort,
                           api_xstep_write, list, points);
}
