// The IGES translator: the import into the drawing, the read into an array of drawing entities for the
// trimmed-surface builder, and the export, with the translator options the IGES format's settings give.
#include "Files/CadTranslators.h"

#include "AcisGEI/AcisGei.h"
#include "Files/CadFormats.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/KernelTranslator.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Translators.h"

#include <memory>

namespace {

constexpr int kIgesReadFileType = 11;
constexpr int kIgesWriteFileType = 10;

constexpr uint32_t kTextIgesName = 817;
constexpr uint32_t kTextIgesImport = 819;
constexpr uint32_t kTextIgesExport = 821;

// Export targets of the format: 1 AutoCAD and 2 SolidWorks have a flavour of their own.
constexpr uint32_t kTargetAutoCad = 1;
constexpr uint32_t kTargetSolidWorks = 2;
constexpr int kFlavorGeneric = 0;
constexpr int kFlavorSolidWorks = 1;
constexpr int kFlavorAutoCad = 2;

String IgesText(uint32_t number) {
    return StringRef(number).GetString();
}

// The descriptor given, or a default one made for the call.
struct IgesOptions {
    explicit IgesOptions(FormatDescriptor* descriptor) : format(dynamic_cast<IgesFormat*>(descriptor)) {
        if (!format) {
            own = std::make_unique<IgesFormat>(nullptr);
            format = own.get();
        }
    }
    IgesFormat* format;
    std::unique_ptr<IgesFormat> own;
};

// Every file's units are converted into the drawing's.
int IgesUnitCallback(const char*) {
    return 1;
}

void SetIgesReadOptions() {
    xiges_read_set_copious_to_many(0);
    xiges_read_set_copious_to_straight_opt(0);
    set_xiges_mask_inclusive_opt(0);
    api_xiges_Ig2Ac_ConvFreeCurves_Set(1);
    api_xiges_Ig2Ac_ConvFreeSurfs_Set(1);
    api_xiges_Ig2Ac_ConvFreePoints_Set(1);
    api_xiges_Ig2Ac_ConvTrimmedFaces_Set(1);
    api_xiges_Ig2Ac_ConvSolid_Set(1);
    api_xiges_Ig2Ac_HealBody_Set(1);
    api_xiges_Ig2Ac_ConvBlankedEnt_Set(1);
    api_xiges_Ig2Ac_ConvGroupEnt_Set(1);
    api_xiges_Ig2Ac_ConvSubfigEnt_Set(1);
    api_xiges_Ig2Ac_TransferAttrib_Set(1);
    api_xiges_Ig2Ac_ImportTopolAsTrim_Set(0);
    api_xiges_Ig2Ac_Flavor_Set(0);
    api_xiges_Ig2Ac_PlaneBound_Set(1.0);
    api_xiges_Ig2Ac_spline_resurface_option_Set(0);
    api_xiges_set_conversion_unit_callback(IgesUnitCallback);
}

const char* IgesWriteUnit(int16_t units) {
    switch (units) {
    case 1:
        return "FT";
    case 2:
        return "MM";
    case 3:
        return "CM";
    case 4:
        return "M";
    default:
        return "INCH";
    }
}

void SetIgesWriteOptions(const IgesFormat& format) {
    api_xiges_reset_opts();
    api_xiges_Ac2Ig_ConvSolid_Set(1, format.writeMsbo ? 0 : 1);
    // Pro/E and Alias read the generic flavour.
    const int flavor = format.exportTarget == kTargetAutoCad      ? kFlavorAutoCad
                       : format.exportTarget == kTargetSolidWorks ? kFlavorSolidWorks
                                                                  : kFlavorGeneric;
    api_xiges_Ac2Ig_Flavor_Set(flavor);
    api_xiges_Ac2Ig_WriteUnit_Set(IgesWriteUnit(format.exportUnits));
    api_xiges_Ac2Ig_ConvTrimmedCrvPref_Set(format.write2dCurves ? 1 : 2);
    api_xiges_Ac2Ig_ConvTrimmedFaces_Set(1);
    api_xiges_Ac2Ig_TransferAttrib_Set(1);
    api_xiges_Ac2Ig_WriteAsSplines_Set(0);
    api_xiges_Ac2Ig_WriteCurvesAsSplines_Set(0);
    api_xiges_Ac2Ig_ConvFreeCurves_Set(1);
    api_xiges_Ac2Ig_ExportSheetType_Set(0);
    api_xiges_Ac2Ig_EOLcharLenForWrite_Set(1);
    api_xiges_Ac2Ig_Date_Set(2);
    api_xiges_Ac2Ig_WritePlaneasSweep_Set(1);
}

// Reads the file into the list with the read options; a file that cannot be opened gives false. A
// failed read is reported once, and the list holds what was read.
bool ReadIgesList(const DrawingFileName& file, ENTITY_LIST& list, int report) {
    SetIgesReadOptions();
    // The drawing is in inches: the reader converts every file into them.
    FileInfo inches;
    inches.set_units(kMillimetresPerInch);
    api_set_file_info(FileUnits, inches);
    std::FILE* stream =
        OpenDrawingFile(kIgesReadFileType, kFileModeRead, file.GetFullPathText().Text(), nullptr);
    if (!stream) {
        AcisReportError(outcome(KERN_XLATE_NO_FILE), nullptr);
        return false;
    }
    const outcome result = api_xiges_read(list, stream, nullptr, report);
    CloseDrawingFile(stream, kIgesReadFileType);
    if (!result.ok())
        AcisReportError(result, nullptr);
    return result.ok();
}

} // namespace

int16_t IgesTranslate(const DrawingFileName& file, FormatDescriptor* descriptor) {
    const IgesOptions options(descriptor);
    SetTranslatorAbort(api_xiges_set_abort);
    SetTranslatorReadUnit(IgesText(kTextIgesImport), 1);
    ENTITY_LIST list;
    ReadIgesList(file, list, 1);
    int16_t result = 0;
    if (list.count() > 0) {
        TransferNameLayerAttribs(list, IgesText(kTextIgesName), file, options.format->autoHeal, nullptr);
        result = 1;
    }
    ClearTranslatorReadUnit();
    return result;
}

int16_t ReadIgesEntities(const DrawingFileName& file, DynArray* target) {
    api_xiges_set_interopstatus_callback(nullptr);
    api_checking(0);
    ENTITY_LIST list;
    const bool read = ReadIgesList(file, list, 0);
    api_checking(1);
    if (!read) {
        for (int i = 0; i < list.count(); ++i)
            api_del_entity(get_owner(list[i]));
        return 0;
    }
    return TransferNameLayerAttribs(list, IgesText(kTextIgesName), file, 0, target) ? 1 : 0;
}

int16_t ExportIgesFile(const DrawingFileName& file, int16_t mode, FormatDescriptor* descriptor) {
    const IgesOptions options(descriptor);
    ENTITY_LIST list, points;
    CollectExportEntities(list, points, mode);
    SetIgesWriteOptions(*options.format);
    return WriteExportFile(file, kIgesWriteFileType, IgesText(kTextIgesExport), api_xiges_set_abort,
                           api_xiges_write, list, points);
}
