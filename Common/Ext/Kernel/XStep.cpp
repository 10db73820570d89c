// The STEP translator over the engine's exchange document: its options, the file header, the read with its
// log and the write.
#include "Kernel/ExchangePrivate.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message_ProgressScope.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <TColStd_SequenceOfAsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <XSControl_WorkSession.hxx>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace {

// The switches by name, with their defaults.
std::map<std::string, int>& StepSwitches() {
    static std::map<std::string, int> switches = {
        {"step_to_acis_attrib_transf", 1},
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
    return switches;
}

int StepSwitch(const char* name) {
    return StepSwitches()[name];
}

int gStepLengthUnit = 3;
int gStepAngleUnit = 0;
double gStepTolerance = -1;
bool gStepHeaderSet = false;
St_HeaderProxy gStepHeader;

// The engine's unit names by the length unit codes (0: the model's own).
const char* StepUnitOfCode(int code) {
    static const char* const kNames[] = {nullptr, "INCH", "FT", "MM", "CM", "M"};
    return code >= 1 && code <= 5 ? kNames[code] : nullptr;
}

// The engine's short name of a unit as a STEP file names it ("millimetre": "MM"); others as they stand.
std::string StepUnitName(const std::string& unit) {
    static const std::map<std::string, std::string> kShort = {
        {"millimetre", "MM"}, {"centimetre", "CM"}, {"metre", "M"}, {"kilometre", "KM"}, {"micrometre", "UM"},
        {"inch", "INCH"},     {"foot", "FT"},       {"mile", "MI"}, {"mil", "MIL"},
    };
    const auto known = kShort.find(unit);
    return known == kShort.end() ? unit : known->second;
}

Handle(TCollection_HAsciiString) StepText(const std::string& text) {
    return new TCollection_HAsciiString(text.c_str());
}

void ApplyStepHeader(const Handle(StepData_StepModel) & model) {
    APIHeaderSection_MakeHeader header(model);
    const St_HeaderFilePropProxy& prop = gStepHeader.fileProp;
    const St_HeaderFileDescProxy& desc = gStepHeader.fileDesc;
    header.SetName(StepText(prop.fileName));
    header.SetAuthorValue(1, StepText(prop.authorName));
    header.SetOrganizationValue(1, StepText(prop.organizationName));
    header.SetPreprocessorVersion(StepText(prop.preprocessorVersion));
    header.SetOriginatingSystem(StepText(prop.originSystem));
    header.SetAuthorisation(StepText(prop.authorization));
    header.SetDescriptionValue(1, StepText(desc.description));
    // A reader needs the level to know how to read the file.
    header.SetImplementationLevel(
        StepText(desc.implementationLevel.empty() ? "2;1" : desc.implementationLevel));
}

STEPControl_StepModelType StepWriteMode() {
    if (StepSwitch("write_solid_as_class2"))
        return STEPControl_GeometricCurveSet;
    if (StepSwitch("write_solid_as_class4") || StepSwitch("write_solid_as_non_mani_srf") ||
        StepSwitch("write_sheet_as_non_mani_srf"))
        return STEPControl_ShellBasedSurfaceModel;
    return STEPControl_AsIs;
}

} // namespace

// ---- Options and header ----

outcome api_xstep_set_option(const char* name, int value) {
    if (!name || StepSwitches().count(name) == 0)
        return outcome(KERN_UNKNOWN_OPTION);
    StepSwitches()[name] = value;
    return outcome();
}

outcome api_xstep_set_int_option(const char* name, int value) {
    const std::string option = name ? name : "";
    if (option == "step_write_length_unit") {
        if (value < 0 || value > 5)
            return outcome(KERN_BAD_SIZE);
        gStepLengthUnit = value;
        return outcome();
    }
    if (option == "step_write_angle_unit") {
        gStepAngleUnit = value;
        return outcome();
    }
    return outcome(KERN_UNKNOWN_OPTION);
}

outcome api_xstep_set_step_file_tolerance(double tolerance) {
    if (!(tolerance > 0))
        return outcome(KERN_BAD_SIZE);
    gStepTolerance = tolerance;
    return outcome();
}

outcome api_xstep_set_header(const St_HeaderProxy& header) {
    gStepHeader = header;
    gStepHeaderSet = true;
    return outcome();
}

outcome api_xstep_set_abort() {
    RequestExchangeAbort();
    return outcome();
}

namespace {

// Whether an entity of a STEP file's data refers to itself, directly or through others. The engine
// follows references without guard while it reads a file (its checks and its transfer recurse through
// them), so a damaged file whose references loop would run it out of stack: the text is scanned first.
bool StepTextReferencesLoop(const std::string& text) {
    std::unordered_map<uint64_t, std::vector<uint64_t>> refers;
    size_t at = 0;
    // An entity's number as the engine's reader takes it: read as a long that stops at its largest value,
    // then kept to its low 32 bits, so that numbers the engine takes for one are one here too.
    const auto number = [&](size_t& i) {
        uint64_t n = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            n = n > (uint64_t(INT64_MAX) - 9) / 10 ? uint64_t(INT64_MAX) : n * 10 + uint64_t(text[i] - '0');
        return uint64_t(uint32_t(n));
    };
    std::vector<uint64_t>* current = nullptr;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\'') {
            // A string, its quotes doubled inside it.
            for (++at; at < text.size(); ++at)
                if (text[at] == '\'' && !(at + 1 < text.size() && text[at + 1] == '\'' && ++at))
                    break;
            ++at;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            const size_t end = text.find("*/", at + 2);
            at = end == std::string::npos ? text.size() : end + 2;
        } else if (c == '#') {
            ++at;
            const uint64_t n = number(at);
            if (!current) {
                current = &refers[n];
            } else {
                current->push_back(n);
            }
        } else if (c == ';') {
            current = nullptr;
            ++at;
        } else {
            ++at;
        }
    }
    return ReferencesLoop(refers);
}

} // namespace

// ---- Read ----

outcome api_xstep_read(ENTITY_LIST& list, std::FILE* file, std::FILE* log, int report) {
    int damaged = 0;
    const outcome result = Guarded([&] {
        if (!file)
            Fail(KERN_XLATE_NO_FILE, "no file");
        InitExchangeEngine();
        ExchangeRun run;
        std::string bytes;
        if (!ReadWholeStream(file, bytes))
            Fail(KERN_XLATE_NOT_READ, "the file cannot be read");
        if (StepTextReferencesLoop(bytes)) {
            ExchangeLog(log, "the file's entities refer to themselves in a loop: it is damaged");
            Fail(KERN_XLATE_NOT_READ, "the STEP entities refer to themselves");
        }
        // A fault the engine recovers from leaves the reader's work session held by what the jump
        // passed over: the reader is made where the leak checker does not follow it.
        std::optional<STEPCAFControl_Reader> made;
        {
            EngineKeepsAllocations kept;
            made.emplace();
        }
        STEPCAFControl_Reader& reader = *made;
        const bool attributes = StepSwitch("step_to_acis_attrib_transf") != 0;
        reader.SetColorMode(attributes);
        reader.SetNameMode(attributes);
        reader.SetLayerMode(attributes);
        std::istringstream in(bytes);
        IFSelect_ReturnStatus status = IFSelect_RetVoid;
        {
            // The engine's STEP parser drops what it made of an entity whose fields it cannot read.
            EngineKeepsAllocations kept;
            CatchEngineFaults([&] { status = reader.ChangeReader().ReadStream("STEP", in); });
        }
        if (status == IFSelect_RetDone)
            damaged = LogExchangeChecks(log, reader.ChangeReader().WS()->ModelCheckList());
        if (status != IFSelect_RetDone || reader.NbRootsForTransfer() == 0) {
            ExchangeLog(log, "the file holds no STEP data that can be read");
            Fail(KERN_XLATE_NOT_READ, "no STEP model");
        }
        TColStd_SequenceOfAsciiString lengths, angles, solidAngles;
        reader.ChangeReader().FileUnits(lengths, angles, solidAngles);
        const std::string fileUnit =
            StepUnitName(lengths.IsEmpty() ? "millimetre" : lengths.First().ToCString());
        if (read_unit_callback_fn told = ExchangeReadUnitCallback())
            told(fileUnit.c_str());
        double scale = 1;
        Interface_Static::SetCVal("xstep.cascade.unit", ModelUnitName(scale));
        ExchangeLog(log, "STEP file of " + std::to_string(reader.ChangeReader().Model()->NbEntities()) +
                             " entities in " + fileUnit);

        ExchangeTally tally;
        ExchangeKinds kinds;
        kinds.attributes = attributes;
        ReadTransferred([&](Handle(TDocStd_Document) & document,
                            const Message_ProgressRange& progress) { reader.Transfer(document, progress); },
                        kinds, scale, report != 0, list, tally, log);
    });
    return ReadOutcome(result, damaged, list);
}

// ---- Write ----

outcome api_xstep_write(const ENTITY_LIST& list, std::FILE* file, std::FILE* log) {
    return Guarded([&] {
        if (!file)
            Fail(KERN_XLATE_NO_FILE, "no file");
        InitExchangeEngine();
        ExchangeRun run;
        double scale = 1;
        const char* modelUnit = ModelUnitName(scale);
        const char* fileUnit = StepUnitOfCode(gStepLengthUnit);
        Interface_Static::SetCVal("xstep.cascade.unit", modelUnit);
        Interface_Static::SetCVal("write.step.unit", fileUnit ? fileUnit : modelUnit);
        Interface_Static::SetIVal("write.precision.mode", gStepTolerance > 0 ? 2 : 0);
        if (gStepTolerance > 0)
            Interface_Static::SetRVal("write.precision.val", gStepTolerance / scale);

        ExchangeKinds kinds;
        kinds.solids = StepSwitch("write_as_solid") != 0;
        kinds.sheets = StepSwitch("write_as_sheet") != 0;
        kinds.curves = StepSwitch("write_wire_as_class2") != 0;
        kinds.attributes = StepSwitch("acis_to_step_attrib_transf") != 0;
        STEPCAFControl_Writer writer;
        writer.SetColorMode(kinds.attributes);
        writer.SetNameMode(kinds.attributes);
        writer.SetLayerMode(kinds.attributes);
        const int shapes = WriteTransferred(
            list, kinds, 1.0 / scale,
            [&](const Handle(TDocStd_Document) & document, const Message_ProgressRange& progress) {
                // The engine's STEP writer keeps the default placement it makes for its first file.
                EngineKeepsAllocations kept;
                return writer.Transfer(document, StepWriteMode(), nullptr, progress);
            },
            log);
        Handle(StepData_StepModel) model = writer.ChangeWriter().Model();
        Handle(StepData_Protocol) protocol =
            Handle(StepData_Protocol)::DownCast(writer.ChangeWriter().WS()->Protocol());
        if (model.IsNull() || protocol.IsNull())
            Fail(KERN_XLATE_NOT_WRITTEN, "no STEP model");
        if (gStepHeaderSet)
            ApplyStepHeader(model);
        // The engine's STEP writer prints only to files it opens itself: the text is made here instead.
        std::ostringstream text;
        StepData_StepWriter printer(model);
        printer.SendModel(protocol);
        if (!printer.Print(text))
            Fail(KERN_XLATE_NOT_WRITTEN, "the engine wrote no STEP text");
        if (!WriteWholeStream(file, text.str()))
            Fail(KERN_XLATE_NOT_WRITTEN, "the file did not take the data");
        ExchangeLog(log, "STEP file of " + std::to_string(shapes) + " shapes written");
    });
}
