// Results of kernel calls: the outcome with its error number, the kernel's own message table, and the
// guarded section (API block) inside which a kernel error ends the block instead of the program.
#pragma once

#include <memory>

class ENTITY;

typedef int err_mess_type;
typedef int logical;

// Error numbers of the kernel layer. Messages come from find_err_mess.
enum KernelError : err_mess_type {
    KERN_OK = 0,
    KERN_FAILED = 1,         // an operation that produced nothing
    KERN_INTERRUPTED = 12,   // message 12 of the base error module: stopped by the user
    KERN_NOT_STARTED = 101,  // the modeller is not running
    KERN_NULL_ENTITY = 102,  // a null entity or list was given
    KERN_WRONG_TYPE = 103,   // an entity of the wrong kind was given
    KERN_ZERO_VECTOR = 104,  // a zero-length vector or coincident points
    KERN_BAD_SIZE = 105,     // a size, radius or count out of range
    KERN_EMPTY_LIST = 106,   // an empty list was given
    KERN_OCCT_FAILURE = 107, // the geometry engine raised an error
    KERN_BOOLEAN_FAILED = 108,
    KERN_FACET_FAILED = 109,
    KERN_PROPS_FAILED = 110,
    KERN_SAVE_FAILED = 111,
    KERN_RESTORE_DAMAGED = 112, // saved data damaged, truncated or not kernel data
    KERN_RESTORE_NEWER = 113,   // saved data of a newer layout than this program reads
    KERN_UNKNOWN_OPTION = 114,
    KERN_DEAD_ENTITY = 115, // the entity was deleted by an earlier operation
    KERN_TRANSFORM_FAILED = 116,
    KERN_NO_GEOMETRY = 117,
    KERN_NOT_AVAILABLE = 118, // the call exists but this kernel cannot do it
    KERN_BAD_VERSION = 119,   // a save version this kernel does not write
    KERN_SHEET_FAILED = 120,
    KERN_STITCH_FAILED = 121,
    KERN_FILE_ERROR = 122, // the file could not be read or written
    KERN_EMPTY_BODY = 123, // a body without faces where one with faces is needed
    KERN_COVER_FAILED = 124,
    KERN_SWEEP_FAILED = 125,
};

// What is known about an error beyond its number.
class error_info {
public:
    error_info(err_mess_type number, const char* detail);
    virtual ~error_info();
    err_mess_type error_number() const { return number_; }
    // The geometry engine's own words, for logs; never shown as the message.
    const char* detail() const { return detail_.get(); }
    virtual int type() const { return 0; }

private:
    err_mess_type number_;
    std::unique_ptr<char[]> detail_;
};

// An error that names the kernel entity at fault.
class standard_error_info : public error_info {
public:
    standard_error_info(err_mess_type number, const char* detail, ENTITY* entity)
        : error_info(number, detail), entity_(entity) {}
    static int id() { return 1; }
    int type() const override { return id(); }
    ENTITY* entity() const { return entity_; }

private:
    ENTITY* entity_;
};

// Result of every api_ call: error number 0 is success.
class outcome {
public:
    outcome(err_mess_type number = 0, error_info* info = nullptr);
    outcome(err_mess_type number, std::shared_ptr<error_info> info)
        : number_(number), info_(std::move(info)) {}
    err_mess_type error_number() const { return number_; }
    bool ok() const { return number_ == 0; }
    error_info* get_error_info() const { return info_.get(); }

private:
    err_mess_type number_;
    std::shared_ptr<error_info> info_;
};

// The kernel's message for an error number; an unknown number gives a text that says so.
const char* find_err_mess(err_mess_type number);

// A module of numbered kernel messages.
class message_module {
public:
    explicit constexpr message_module(int base) : base_(base) {}
    err_mess_type message_code(int index) const { return base_ + index; }

private:
    int base_;
};
extern const message_module spabase_errorbase_errmod;

// Raises a kernel error: the running kernel call (or API block) ends with an outcome holding it.
[[noreturn]] void sys_error(err_mess_type number, error_info* info = nullptr);

// True when the last kernel error raised was a user interruption.
bool acis_interrupted();

// What sys_error throws; caught by every api_ function and by API_END, never left to reach the program.
struct acis_exception {
    err_mess_type number;
    std::shared_ptr<error_info> info;
};

// The callback that long kernel operations call now and then; it may raise sys_error to stop them.
typedef void (*acis_interrupt_checker)(const char*);
void set_acis_interrupt_checker(acis_interrupt_checker checker);

// Counts the guarded sections open on the stack, so that an interruption is raised again only where an
// outer section will catch it.
class api_block_scope {
public:
    api_block_scope();
    ~api_block_scope();
    api_block_scope(const api_block_scope&) = delete;
    api_block_scope& operator=(const api_block_scope&) = delete;
    // Raises a caught interruption again when an outer section is open.
    static void pass_interrupt_on(const outcome& result);
};

// The bulletin board of a guarded section: api_bb_end with a failed result undoes what the kernel calls
// since the matching api_bb_begin changed in bodies and edges (shapes, placements, handles; entities made
// are deleted, entities deleted come back), attributes excepted. Sections nest; an inner section that
// ends well is undone with its outer one.
void api_bb_begin(logical top = 1);
void api_bb_end(outcome& result, logical top = 1, logical reserved = 0);

// Guarded section: a kernel error raised between the two ends the section, and `result` holds it; a
// failed result undoes the section's changes (api_bb_end). A user interruption is raised again after
// the section so that it leaves the whole operation.
// `result` is declared in the enclosing scope, so that it can be read after the section.
#define API_BEGIN                                                                                            \
    outcome result(0);                                                                                       \
    {                                                                                                        \
        api_block_scope api_scope_;                                                                          \
        api_bb_begin(1);                                                                                     \
        try {
#define API_END                                                                                              \
    }                                                                                                        \
    catch (const acis_exception& caught) {                                                                   \
        result = outcome(caught.number, caught.info);                                                        \
    }                                                                                                        \
    api_bb_end(result, 1, 0);                                                                                \
    api_block_scope::pass_interrupt_on(result);                                                              \
    }
