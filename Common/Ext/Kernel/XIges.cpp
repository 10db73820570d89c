// The IGES translator over the engine's exchange document: its options, the read and the write.
#include "Kernel/ExchangePrivate.h"

#include <IFSelect_ReturnStatus.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <IGESCAFControl_Writer.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESModel.hxx>
#include <Interface_Static.hxx>
#include <Message_ProgressScope.hxx>
#include <TCollection_HAsciiString.hxx>
#include <XSControl_WorkSession.hxx>

#include <cstring>
#include <optional>
#include <sstream>

namespace {

// One instance of these settings serves the whole process: the setters store into it, and
// api_xiges_read looks at it while it runs, so a change reaches the next read. The fields are ints
// used as switches, where nonzero counts as on.
struct IgesReadOptions {
    int copiousToMany = 0, copiousToStraight = 0, maskInclusive = 0;
    int freeCurves = 1, freeSurfs = 1, freePoints = 1, trimmedFaces = 1, solids = 1, heal = 1;
    int blanked = 1, groups = 1, subfigures = 1, attributes = 1, topologyAsTrim = 0, flavor = 0;
    double planeBound = 1.0;
    int resurface = 0;
};

// The initial values here are also the reset state, because api_xiges_reset_opts assigns a fresh
// instance. The unit is kept as the engine's own name, so it goes to write.iges.unit unchanged.
struct IgesWriteOptions {
    int solids = 1, outputType = 0, flavor = 0, curvePreference = 1, sheets = 1, attributes = 1;
    int surfacesAsSplines = 0, curvesAsSplines = 0, freeCurves = 1, sheetType = 0, lineEnd = 1, date = 0;
    int planeAsSweep = 0;
    std::string unit = "INCH";
};

// Options persist between calls: a value set for one file holds for the following files until it
// is set again.
IgesReadOptions gIgesRead;
IgesWriteOptions gIgesWrite;
// Null means that nobody listens. The read tests each pointer before it calls through it, so
// passing null to a setter switches that callback off.
xiges_unit_callback_fn gIgesUnitCallback = nullptr;
xiges_interop_status_fn gIgesStatusCallback = nullptr;

// Stores the value without a range check, so a setter whose option has a limited range must test
// it before coming here.
outcome IgesOptionSet(int& field, int value) {
    field = value;
    return outcome();
}

// The engine's unit names by the IGES unit flag (3: the name the file gives).
const char* IgesUnitOfFlag(int flag) {
    // The flag is the index itself, which is why entry 0 is a filler and entry 3 is null. Flag 2
    // gives "MM" and flag 10 gives "CM"; for flag 3 or a flag outside 1 to 11 the caller gets null
    // and has to find the unit another way.
    static const char* const kNames[] = {nullptr, "INCH", "MM",  nullptr, "FT", "MI",
                                         "M",     "KM",   "MIL", "UM",    "CM", "UIN"};
    return flag >= 1 && flag <= 11 ? kNames[flag] : nullptr;
}

bool IsIgesWriteUnit(const char* unit) {
    // The match is exact and case-sensitive: "MM" passes, "mm" does not. The list is shorter than
    // the one the read knows, so a file may be read in miles but not written in them.
    for (const char* known : {"INCH", "MM", "CM", "M", "FT"})
        if (std::strcmp(unit, known) == 0)
            return true;
    return false;
}

} // namespace

// ---- Read options ----

outcome xiges_read_set_copious_to_many(int on) {
    return IgesOptionSet(gIgesRead.copiousToMany, on);
}
outcome xiges_read_set_copious_to_straight_opt(int on) {
    return IgesOptionSet(gIgesRead.copiousToStraight, on);
}
outcome set_xiges_mask_inclusive_opt(int on) {
    return IgesOptionSet(gIgesRead.maskInclusive, on);
}
outcome api_xiges_Ig2Ac_ConvFreeCurves_Set(int on) {
    return IgesOptionSet(gIgesRead.freeCurves, on);
}
outcome api_xiges_Ig2Ac_ConvFreeSurfs_Set(int on) {
    return IgesOptionSet(gIgesRead.freeSurfs, on);
}
outcome api_xiges_Ig2Ac_ConvFreePoints_Set(int on) {
    return IgesOptionSet(gIgesRead.freePoints, on);
}
outcome api_xiges_Ig2Ac_ConvTrimmedFaces_Set(int on) {
    return IgesOptionSet(gIgesRead.trimmedFaces, on);
}
outcome api_xiges_Ig2Ac_ConvSolid_Set(int on) {
    return IgesOptionSet(gIgesRead.solids, on);
}
outcome api_xiges_Ig2Ac_HealBody_Set(int on) {
    return IgesOptionSet(gIgesRead.heal, on);
}
outcome api_xiges_Ig2Ac_ConvBlankedEnt_Set(int on) {
    return IgesOptionSet(gIgesRead.blanked, on);
}
outcome api_xiges_Ig2Ac_ConvGroupEnt_Set(int on) {
    return IgesOptionSet(gIgesRead.groups, on);
}
outcome api_xiges_Ig2Ac_ConvSubfigEnt_Set(int on) {
    return IgesOptionSet(gIgesRead.subfigures, on);
}
outcome api_xiges_Ig2Ac_TransferAttrib_Set(int on) {
    return IgesOptionSet(gIgesRead.attributes, on);
}
outcome api_xiges_Ig2Ac_ImportTopolAsTrim_Set(int on) {
    return IgesOptionSet(gIgesRead.topologyAsTrim, on);
}
outcome api_xiges_Ig2Ac_Flavor_Set(int flavor) {
    return IgesOptionSet(gIgesRead.flavor, flavor);
}
outcome api_xiges_Ig2Ac_PlaneBound_Set(double bound) {
    gIgesRead.planeBound = bound;
    return outcome();
}
outcome api_xiges_Ig2Ac_spline_resurface_option_Set(int on) {
    return IgesOptionSet(gIgesRead.resurface, on);
}
outcome api_xiges_set_conversion_unit_callback(xiges_unit_callback_fn callback) {
    gIgesUnitCallback = callback;
    return outcome();
}
outcome api_xiges_set_interopstatus_callback(xiges_interop_status_fn callback) {
    gIgesStatusCallback = callback;
    return outcome();
}

// ---- Write options ----

outcome api_xiges_reset_opts() {
    // Only the write options go back to their defaults; the read options and both callbacks keep
    // what was set.
    gIgesWrite = IgesWriteOptions();
    return outcome();
}
outcome api_xiges_Ac2Ig_ConvSolid_Set(int on, int output_type) {
    // The check comes before both stores, so a refused call leaves the switch and the output type
    // as they were.
    if (output_type != 0 && output_type != 1)
        return outcome(KERN_BAD_SIZE);
    gIgesWrite.solids = on;
    gIgesWrite.outputType = output_type;
    return outcome();
}
outcome api_xiges_Ac2Ig_Flavor_Set(int flavor) {
    // 0 leaves the file's global section as the engine made it; 1 and 2 choose the receiver name
    // that api_xiges_write puts there.
    if (flavor < 0 || flavor > 2)
        return outcome(KERN_BAD_SIZE);
    return IgesOptionSet(gIgesWrite.flavor, flavor);
}
outcome api_xiges_Ac2Ig_WriteUnit_Set(const char* unit) {
    // The null test must come first, since strcmp needs a real string. The name is copied into the
    // options, so the caller's buffer may go away after the call.
    if (!unit || !IsIgesWriteUnit(unit))
        return outcome(KERN_UNKNOWN_OPTION);
    gIgesWrite.unit = unit;
    return outcome();
}
outcome api_xiges_Ac2Ig_ConvTrimmedCrvPref_Set(int preference) {
    if (preference != 1 && preference != 2)
        return outcome(KERN_BAD_SIZE);
    return IgesOptionSet(gIgesWrite.curvePreference, preference);
}
outcome api_xiges_Ac2Ig_ConvTrimmedFaces_Set(int on) {
    return IgesOptionSet(gIgesWrite.sheets, on);
}
outcome api_xiges_Ac2Ig_TransferAttrib_Set(int on) {
    return IgesOptionSet(gIgesWrite.attributes, on);
}
outcome api_xiges_Ac2Ig_WriteAsSplines_Set(int on) {
    return IgesOptionSet(gIgesWrite.surfacesAsSplines, on);
}
outcome api_xiges_Ac2Ig_WriteCurvesAsSplines_Set(int on) {
    return IgesOptionSet(gIgesWrite.curvesAsSplines, on);
}
outcome api_xiges_Ac2Ig_ConvFreeCurves_Set(int on) {
    return IgesOptionSet(gIgesWrite.freeCurves, on);
}
outcome api_xiges_Ac2Ig_ExportSheetType_Set(int type) {
    return IgesOptionSet(gIgesWrite.sheetType, type);
}
outcome api_xiges_Ac2Ig_EOLcharLenForWrite_Set(int length) {
    // The length counts the characters that end a line: 1 keeps the bare line feed, 2 makes the
    // write put a carriage return before each one.
    if (length != 1 && length != 2)
        return outcome(KERN_BAD_SIZE);
    return IgesOptionSet(gIgesWrite.lineEnd, length);
}
outcome api_xiges_Ac2Ig_Date_Set(int form) {
    return IgesOptionSet(gIgesWrite.date, form);
}
outcome api_xiges_Ac2Ig_WritePlaneasSweep_Set(int on) {
    return IgesOptionSet(gIgesWrite.planeAsSweep, on);
}

outcome api_xiges_set_abort() {
    RequestExchangeAbort();
    return outcome();
}

// ---- Read ----

outcome api_xiges_read(ENTITY_LIST& list, std::FILE* file, std::FILE* log, int report) {
    // The tally and the damage count live outside the guarded body because they are used after it,
    // even when a Fail has cut it short.
    ExchangeTally tally;
    int damaged = 0;
    const outcome result = Guarded([&] {
        if (!file)
            Fail(KERN_XLATE_NO_FILE, "no file");
        InitExchangeEngine();
        // The engine reads IGES only from a file it opens itself.
        const std::string path = StreamPath(file);
        if (path.empty())
            Fail(KERN_XLATE_NO_FILE, "the IGES reader needs a file on disk");
        ExchangeRun run;
        // The engine's parameter has the opposite sense of the option: blanked at 1 sets it to 0
        // so that hidden entities come through, and blanked at 0 sets it to 1.
        Interface_Static::SetIVal("read.iges.onlyvisible", gIgesRead.blanked ? 0 : 1);
        // A fault the engine recovers from leaves the reader's work session held by what the jump
        // passed over: the reader is made where the leak checker does not follow it.
        std::optional<IGESCAFControl_Reader> made;
        {
            EngineKeepsAllocations kept;
            made.emplace();
        }
        // The optional lets the reader be built inside the short scope above and still live until
        // the transfer is done.
        IGESCAFControl_Reader& reader = *made;
        const bool attributes = gIgesRead.attributes != 0;
        reader.SetColorMode(attributes);
        reader.SetNameMode(attributes);
        reader.SetLayerMode(attributes);
        // This start value matters: when a fault ends ReadFile early the assignment never happens,
        // and the status still differs from RetDone, so the file is refused below.
        IFSelect_ReturnStatus status = IFSelect_RetVoid;
        {
            // The engine's IGES parser keeps its line buffers from one file to the next.
            EngineKeepsAllocations kept;
            CatchEngineFaults([&] { status = reader.ReadFile(path.c_str()); });
        }
        // The checks are logged before the test for an empty model, so their messages reach the
        // log even for a file that is then refused.
        if (status == IFSelect_RetDone)
            damaged = LogExchangeChecks(log, reader.WS()->ModelCheckList());
        // The null test must stand before NbEntities, which would otherwise be called through a
        // null handle.
        if (status != IFSelect_RetDone || reader.IGESModel().IsNull() ||
            reader.IGESModel()->NbEntities() == 0) {
            ExchangeLog(log, "the file holds no IGES data that can be read");
            Fail(KERN_XLATE_NOT_READ, "no IGES model");
        }
        // Before the transfer, which follows the references without guard.
        if (ModelReferencesLoop(reader.IGESModel())) {
            ExchangeLog(log, "the file's entities refer to themselves in a loop: it is damaged");
            Fail(KERN_XLATE_NOT_READ, "the IGES entities refer to themselves");
        }
        const IGESData_GlobalSection global = reader.IGESModel()->GlobalSection();
        const char* fileUnit = IgesUnitOfFlag(global.UnitFlag());
        // The flag's unit is preferred, then the name the file spells out, then inches. The
        // pointer taken here belongs to a string that global holds, so global has to outlive
        // fileUnit.
        if (!fileUnit && !global.UnitName().IsNull())
            fileUnit = global.UnitName()->ToCString();
        if (!fileUnit)
            fileUnit = "INCH";
        if (read_unit_callback_fn told = ExchangeReadUnitCallback())
            told(fileUnit);
        double scale = 1;
        const char* unit = ModelUnitName(scale);
        // A callback that returns 0 asks for the numbers unconverted, but this is granted only
        // when the flag itself names a unit; a file with flag 3 is converted all the same. For an
        // inch file with flag 1 the target unit becomes INCH and the scale 1, so a length of 2
        // stays 2, where a millimetre target would make it 50.8.
        if (gIgesUnitCallback && gIgesUnitCallback(fileUnit) == 0 && IgesUnitOfFlag(global.UnitFlag())) {
            // The file's numbers as they stand: no conversion at all.
            unit = IgesUnitOfFlag(global.UnitFlag());
            scale = 1;
        }
        // The engine's static parameters outlive the call, so each read and each write sets this
        // one anew before its transfer.
        Interface_Static::SetCVal("xstep.cascade.unit", unit);
        ExchangeLog(log, "IGES file of " + std::to_string(reader.IGESModel()->NbEntities()) +
                             " entities in " + fileUnit);

        ExchangeKinds kinds;
        kinds.solids = gIgesRead.solids != 0;
        kinds.sheets = gIgesRead.freeSurfs != 0;
        kinds.curves = gIgesRead.freeCurves != 0;
        kinds.points = gIgesRead.freePoints != 0;
        kinds.attributes = attributes;
        // The lambda hides the reader's type, which lets ReadTransferred serve the STEP read as
        // well. It captures the reader by reference and so must run while the reader lives.
        ReadTransferred([&](Handle(TDocStd_Document) & document,
                            const Message_ProgressRange& progress) { reader.Transfer(document, progress); },
                        kinds, scale, report != 0, list, tally, log);
    });
    // A failed read makes no report; the counts are passed on only when the guarded body ended
    // well.
    if (gIgesStatusCallback && result.ok())
        gIgesStatusCallback(tally.Made(), tally.leftOut);
    return ReadOutcome(result, damaged, list);
}

// ---- Write ----

outcome api_xiges_write(const ENTITY_LIST& list, std::FILE* file, std::FILE* log) {
    // The caller's stream is handed on only at the end, once the complete text is in memory, so a
    // failed transfer or print puts no partial file into it.
    return Guarded([&] {
        if (!file)
            Fail(KERN_XLATE_NO_FILE, "no file");
        InitExchangeEngine();
        ExchangeRun run;
        double scale = 1;
        Interface_Static::SetCVal("xstep.cascade.unit", ModelUnitName(scale));
        Interface_Static::SetCVal("write.iges.unit", gIgesWrite.unit.c_str());
        // The option counts the other way round from the engine: output type 0 sets the mode to 1,
        // which writes B-rep entities, and output type 1 sets it to 0, which writes trimmed faces.
        Interface_Static::SetIVal("write.iges.brep.mode", gIgesWrite.outputType == 0 ? 1 : 0);
        Interface_Static::SetIVal("write.surfacecurve.mode", gIgesWrite.curvePreference == 1 ? 1 : 0);
        Interface_Static::SetIVal("write.convertsurface.mode", gIgesWrite.surfacesAsSplines ? 1 : 0);

        ExchangeKinds kinds;
        kinds.solids = gIgesWrite.solids != 0;
        kinds.sheets = gIgesWrite.sheets != 0;
        kinds.curves = gIgesWrite.freeCurves != 0;
        kinds.attributes = gIgesWrite.attributes != 0;
        // The writer's constructor takes the unit and the B-rep mode from the static parameters,
        // so they must be set before this line; setting them later would not reach this writer.
        IGESCAFControl_Writer writer;
        writer.SetColorMode(kinds.attributes);
        writer.SetNameMode(kinds.attributes);
        writer.SetLayerMode(kinds.attributes);
        // The factor is the inverse of the one the read hands to ReadTransferred: a scale of 10
        // there is 0.1 here.
        const int shapes = WriteTransferred(
            list, kinds, 1.0 / scale,
            [&](const Handle(TDocStd_Document) & document, const Message_ProgressRange& progress) {
                return writer.Transfer(document, progress);
            },
            log);
        if (gIgesWrite.flavor != 0) {
            // This is a copy, so the changed section has to be set back into the model, and that
            // must happen before Write prints it.
            IGESData_GlobalSection global = writer.Model()->GlobalSection();
            global.SetReceiveName(
                new TCollection_HAsciiString(gIgesWrite.flavor == 1 ? "SolidWorks" : "AutoCAD"));
            writer.Model()->SetGlobalSection(global);
        }
        std::ostringstream text;
        if (!writer.Write(text))
            Fail(KERN_XLATE_NOT_WRITTEN, "the engine wrote no IGES text");
        std::string bytes = text.str();
        if (gIgesWrite.lineEnd == 2) {
            std::string crlf;
            // IGES lines are 80 columns wide, so one extra byte per 80 covers the added carriage
            // returns: 100 lines of 81 bytes reserve 8100 + 101 bytes and need 8200.
            crlf.reserve(bytes.size() + bytes.size() / 80);
            for (char c : bytes) {
                if (c == '\n')
                    crlf += '\r';
                crlf += c;
            }
            bytes.swap(crlf);
        }
        if (!WriteWholeStream(file, bytes))
            Fail(KERN_XLATE_NOT_WRITTEN, "the file did not take the data");
        ExchangeLog(log, "IGES file of " + std::to_string(shapes) + " shapes written in " + gIgesWrite.unit);
    });
}
