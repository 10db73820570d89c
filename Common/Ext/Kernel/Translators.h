// The kernel's IGES and STEP translators: their options, the reads that turn a file into a list of kernel
// entities and the writes that turn such a list into a file, both carrying each entity's name, layer
// number and render colour; the STEP file header, the progress report and the abort of a running
// translation; and the generic named attributes in which names and layer numbers travel.
#pragma once

#include "Kernel/Attrib.h"
#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

#include <cstdio>
#include <string>

// ---- Errors of the translators ----

constexpr err_mess_type KERN_XLATE_NOT_READ = 150;    // nothing could be read from the file
constexpr err_mess_type KERN_XLATE_DAMAGED = 151;     // entities of the file were damaged and left out
constexpr err_mess_type KERN_XLATE_ABORTED = 152;     // the user stopped the translation
constexpr err_mess_type KERN_XLATE_NOT_WRITTEN = 153; // the file could not be written
constexpr err_mess_type KERN_XLATE_NOTHING = 154;     // the list holds nothing the format can hold
constexpr err_mess_type KERN_XLATE_NO_FILE = 155;     // no open file, or one the reader cannot reach

// ---- Attributes shared with the translators ----

// The name of an entity read or to be written (a text attribute, UTF-8) and its layer number (an integer
// attribute).
constexpr const char* kXacisNameAttrib = "ATTRIB_XACIS_NAME";
constexpr const char* kXacisLayerAttrib = "ATTRIB_XACIS_LAYER";

// What a generic named attribute does when its owner is split (the new piece gets a copy, or nothing),
// merged into another (its own stays, or it goes), transformed (its value does not depend on placement)
// and copied (the copy gets a copy, or nothing).
enum split_action { SplitLose = 0, SplitKeep = 1 };
enum merge_action { MergeLose = 0, MergeKeep = 1 };
enum trans_action { TransIgnore = 1 };
enum copy_action { CopyLose = 0, CopyCopy = 2 };

// A named attribute of the program's choice: an integer or a text under a name.
class ATTRIB_GEN_NAME : public ATTRIB {
public:
    ATTRIB_GEN_NAME(ENTITY* owner, const char* name, split_action split, merge_action merge,
                    copy_action copy);
    int identity(int level = 0) const override;
    const char* type_name() const override { return "gen_name"; }
    const char* name() const { return name_.c_str(); }
    // True for an integer attribute, false for a text one.
    virtual bool is_integer() const = 0;
    void split_owner(ENTITY* new_piece) override;
    void merge_owner(ENTITY* other, logical delete_owner) override;

protected:
    split_action split_;
    merge_action merge_;
    copy_action copy_;

private:
    std::string name_;
};

class ATTRIB_GEN_INTEGER : public ATTRIB_GEN_NAME {
public:
    ATTRIB_GEN_INTEGER(ENTITY* owner, const char* name, int value, split_action split, merge_action merge,
                       copy_action copy)
        : ATTRIB_GEN_NAME(owner, name, split, merge, copy), value_(value) {}
    bool is_integer() const override { return true; }
    int value() const { return value_; }
    ATTRIB* make_copy() const override;

private:
    int value_;
};

class ATTRIB_GEN_STRING : public ATTRIB_GEN_NAME {
public:
    ATTRIB_GEN_STRING(ENTITY* owner, const char* name, const char* value, split_action split,
                      merge_action merge, copy_action copy)
        : ATTRIB_GEN_NAME(owner, name, split, merge, copy), value_(value ? value : "") {}
    bool is_integer() const override { return false; }
    const char* value() const { return value_.c_str(); }
    ATTRIB* make_copy() const override;

private:
    std::string value_;
};

// Attaches an integer or a text attribute of the name to the entity, replacing one of that name it had.
outcome api_add_generic_named_attribute(ENTITY* entity, const char* name, int value, split_action split,
                                        merge_action merge, trans_action trans, copy_action copy);
outcome api_add_generic_named_attribute(ENTITY* entity, const char* name, const char* value,
                                        split_action split, merge_action merge, trans_action trans,
                                        copy_action copy);
// The entity's attribute of the name, or null (a success either way).
outcome api_find_named_attribute(const ENTITY* entity, const char* name, ATTRIB_GEN_NAME*& attrib);
// Deletes the entity's attribute of the name; nothing when it has none.
outcome api_remove_generic_named_attribute(ENTITY* entity, const char* name);

// ---- Every translation ----

// The report of the running translation, called now and then with the fraction done (0 to 1); setting
// `abort` to 1 stops the translation. Null: no reports.
typedef void (*SPAXProgressReportFn)(double fraction, int& abort);
extern SPAXProgressReportFn SPAXProgressReport_fct;

// Told the length unit of each file read ("MM", "INCH", ...) before its entities are converted into the
// model's unit, which is that of the file information (api_set_file_info; millimetres when none was set).
// Null: none is told.
typedef void (*read_unit_callback_fn)(const char* file_unit);
outcome api_set_read_unit_callback(read_unit_callback_fn callback);

// Reads take the file from the open stream's start; writes put the whole file into the open stream, so
// that the caller opens and closes both. A log stream, when given, receives the translation's messages
// as text lines. What a read returns is new top-level entities (bodies, bare edges, points) and the wires
// of new wire bodies, each with its name, layer number and colour as the file gives them; the caller
// owns them. A read stopped by the user, or one of a file that cannot be read, returns nothing; a read
// of a file with damaged entities returns the others with KERN_XLATE_DAMAGED.

// ---- IGES ----

// Read options, kept until changed. "Accepted" options are stored and change nothing: the engine's reader
// has no such choice.
outcome xiges_read_set_copious_to_many(int on);         // accepted
outcome xiges_read_set_copious_to_straight_opt(int on); // accepted
outcome set_xiges_mask_inclusive_opt(int on);           // accepted
outcome api_xiges_Ig2Ac_ConvFreeCurves_Set(int on);     // free curves become bare edges and wires
outcome api_xiges_Ig2Ac_ConvFreeSurfs_Set(int on);      // faces and shells of no solid become sheet bodies
outcome api_xiges_Ig2Ac_ConvFreePoints_Set(int on);     // points become kernel points
outcome api_xiges_Ig2Ac_ConvTrimmedFaces_Set(int on);   // accepted: every face is read trimmed
outcome api_xiges_Ig2Ac_ConvSolid_Set(int on);          // solids become solid bodies
outcome api_xiges_Ig2Ac_HealBody_Set(int on);           // accepted: the engine's reader always fixes
outcome api_xiges_Ig2Ac_ConvBlankedEnt_Set(int on);     // blanked (hidden) entities are read too
outcome api_xiges_Ig2Ac_ConvGroupEnt_Set(int on);       // accepted: groups are always read as members
outcome api_xiges_Ig2Ac_ConvSubfigEnt_Set(int on);      // accepted: subfigures are always read placed
outcome api_xiges_Ig2Ac_TransferAttrib_Set(int on);     // names, layers and colours are read
outcome api_xiges_Ig2Ac_ImportTopolAsTrim_Set(int on);  // accepted
outcome api_xiges_Ig2Ac_Flavor_Set(int flavor);         // accepted
outcome api_xiges_Ig2Ac_PlaneBound_Set(double bound);   // accepted
outcome api_xiges_Ig2Ac_spline_resurface_option_Set(int on); // accepted
// Asked, with the file's unit name, whether to convert a file into the model's unit (nonzero) or to take
// its coordinates as they stand (0); null: always converted.
typedef int (*xiges_unit_callback_fn)(const char* file_unit);
outcome api_xiges_set_conversion_unit_callback(xiges_unit_callback_fn callback);
// Told after each read how many of the file's root entities became kernel entities and how many were
// left out; null: nobody is told.
typedef void (*xiges_interop_status_fn)(int converted, int left_out);
outcome api_xiges_set_interopstatus_callback(xiges_interop_status_fn callback);
// Reads the IGES file of the open stream into the list; `report` 1 sends progress reports.
outcome api_xiges_read(ENTITY_LIST& list, std::FILE* file, std::FILE* log, int report);
// Asks the running IGES translation to stop.
outcome api_xiges_set_abort();

// Write options, kept until changed; api_xiges_reset_opts brings back the defaults given here.
outcome api_xiges_reset_opts();
// Solids are written (on, the default), as manifold solid B-reps (output type 0, the default) or as
// trimmed surfaces (1).
outcome api_xiges_Ac2Ig_ConvSolid_Set(int on, int output_type);
// The receiving system the file is written for: 0 any (the default), 1 SolidWorks, 2 AutoCAD; named in
// the file's global section.
outcome api_xiges_Ac2Ig_Flavor_Set(int flavor);
// The file's length unit: "INCH" (the default), "MM", "CM", "M" or "FT"; KERN_UNKNOWN_OPTION otherwise.
outcome api_xiges_Ac2Ig_WriteUnit_Set(const char* unit);
// The preferred form of the trimming curves of faces: 1 parameter-space curves written with the model
// space ones (the default), 2 model-space curves only.
outcome api_xiges_Ac2Ig_ConvTrimmedCrvPref_Set(int preference);
outcome api_xiges_Ac2Ig_ConvTrimmedFaces_Set(int on);     // sheets are written (the default)
outcome api_xiges_Ac2Ig_TransferAttrib_Set(int on);       // names, layers and colours (the default)
outcome api_xiges_Ac2Ig_WriteAsSplines_Set(int on);       // every surface as a B-spline (default off)
outcome api_xiges_Ac2Ig_WriteCurvesAsSplines_Set(int on); // accepted
outcome api_xiges_Ac2Ig_ConvFreeCurves_Set(int on);       // bare edges and wire bodies (the default)
outcome api_xiges_Ac2Ig_ExportSheetType_Set(int type);    // accepted
// Characters that end each line of the file: 1 a line feed (the default), 2 a carriage return and a
// line feed.
outcome api_xiges_Ac2Ig_EOLcharLenForWrite_Set(int length);
outcome api_xiges_Ac2Ig_Date_Set(int form);            // accepted: the engine writes the date itself
outcome api_xiges_Ac2Ig_WritePlaneasSweep_Set(int on); // accepted
// Writes the list's entities as an IGES file into the open stream. Points are written, and the edges of
// wire bodies each as a curve of its own.
outcome api_xiges_write(const ENTITY_LIST& list, std::FILE* file, std::FILE* log);

// ---- STEP ----

// Switches by name, kept until changed; an unknown name fails with KERN_UNKNOWN_OPTION:
//   "step_to_acis_attrib_transf" names, layers and colours are read (default 1);
//   "acis_to_step_attrib_transf" and are written (default 1);
//   "write_as_solid", "write_as_sheet", "write_wire_as_class2": solids, sheets and curves are written
//   (default 1 each);
//   "write_solid_as_class2": everything as curves (wireframe); "write_solid_as_class4",
//   "write_solid_as_non_mani_srf", "write_sheet_as_non_mani_srf": solids and sheets as surface models
//   (default 0 each);
//   "write_solid_as_class2_srf", "write_sheet_as_class2_srf", "step_write_short_names": accepted.
outcome api_xstep_set_option(const char* name, int value);
// Integer options: "step_write_length_unit" the file's length unit (0 the model's own, 1 inch, 2 foot,
// 3 millimetre (the default), 4 centimetre, 5 metre); "step_write_angle_unit" is accepted (0 radian):
// the engine writes every angle in radians.
outcome api_xstep_set_int_option(const char* name, int value);
// The precision the file states, in model units (the engine's own estimate when none is set).
outcome api_xstep_set_step_file_tolerance(double tolerance);

// The two parts of the file header, each text UTF-8; texts never set are written empty, except the
// implementation level, which a STEP file must state ("2;1" when it is left empty).
class St_HeaderFileDescProxy {
public:
    void setDescription(const char* text) { description = text ? text : ""; }
    void setImplementationLevel(const char* text) { implementationLevel = text ? text : ""; }
    std::string description, implementationLevel;
};
class St_HeaderFilePropProxy {
public:
    void setFileName(const char* text) { fileName = text ? text : ""; }
    void setAuthorName(const char* text) { authorName = text ? text : ""; }
    void setOrganizationName(const char* text) { organizationName = text ? text : ""; }
    void setPreprocessorVersion(const char* text) { preprocessorVersion = text ? text : ""; }
    void setOriginSystem(const char* text) { originSystem = text ? text : ""; }
    void setAuthorization(const char* text) { authorization = text ? text : ""; }
    std::string fileName, authorName, organizationName, preprocessorVersion, originSystem, authorization;
};
class St_HeaderProxy {
public:
    void setFileDesc(const St_HeaderFileDescProxy& desc) { fileDesc = desc; }
    void setFileProp(const St_HeaderFilePropProxy& prop) { fileProp = prop; }
    St_HeaderFileDescProxy fileDesc;
    St_HeaderFilePropProxy fileProp;
};
// The header of the files written from now on.
outcome api_xstep_set_header(const St_HeaderProxy& header);
// Reads the STEP file of the open stream into the list; `report` 1 sends progress reports. The log, when
// given, lists the file's damaged entities and what was read.
outcome api_xstep_read(ENTITY_LIST& list, std::FILE* file, std::FILE* log, int report);
// Writes the list's entities as a STEP file into the open stream.
outcome api_xstep_write(const ENTITY_LIST& list, std::FILE* file, std::FILE* log);
// Asks the running STEP translation to stop.
outcome api_xstep_set_abort();
