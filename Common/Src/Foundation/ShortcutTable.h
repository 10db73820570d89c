// The shortcut table: every command a key can be bound to, with its key, and the named key sets kept in
// the user's shortcuts file.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <vector>

// One binding slot. An empty entry has empty texts and every number 0.
struct ShortcutEntry {
    String name; // menu or palette title, ":" and the item's name
    String text; // a description, mostly empty
    uint16_t key = 0;
    uint16_t savedKey = 0;
    int16_t group = 0;
    int16_t item = 0;
    int16_t subIndex = 0;  // a tool's cell in its flyout palette, -1 for a top-level cell; 0 for menus
    int16_t postsTool = 0; // run by posting the tool command, else through the menu dispatch
    int32_t written = 0;   // marks entries already written while a key set is saved
};

constexpr int kShortcutSlots = 512;
constexpr int kReservedKeyCount = 20;

class ShortcutTable {
public:
    ShortcutTable();

    // Appends a command when the name is not empty and a slot is free; extra commands are dropped.
    void AddCommand(int16_t group, int16_t item, int16_t subIndex, int16_t postsTool, uint16_t key,
                    const String& name, const String& text);
    // Rebuilds the command list with its built-in keys (with `clear` from an empty table) and sorts it.
    void RebuildCommands(int16_t clear);
    // Adds the fixed list of menu commands.
    void BuildCommandList();
    // Runs the first command that holds the key; false when none does, the key is reserved or keys are off.
    bool RunKey(uint16_t key);
    void RunEntry(int index);
    bool FindKey(int16_t group, int16_t subIndex, int16_t item, uint16_t* key) const;
    bool IsReservedKey(uint16_t key) const;
    // Whether the key is free, asking or warning as the flags say; may take the key from its command.
    bool ClearKey(uint16_t key, int16_t ask, int16_t allowClear);
    bool SetEntryKey(int index, uint16_t key);
    // The index of the n-th (from 0) entry with exactly that name.
    bool FindCommand(const String& name, int* index, int n) const;
    void Sort();
    // Prints every command (`all`) or those with a key, with dot leaders and keys, in columns under a
    // header naming the key set and counting the pages. True when every page could be started; false
    // after a cancelled Print dialog, a job that could not start, a page too small for one column or
    // one row (the user is told), or a page the printer refused.
    bool PrintAssignments(int16_t ownerWindow, int16_t all);

    String name;
    int16_t count = 0;
    std::vector<ShortcutEntry> entries; // kShortcutSlots slots
    uint16_t reservedKeys[kReservedKeyCount] = {};
    int16_t editing = 0;
};

extern ShortcutTable* gShortcutTable;

void CreateShortcutTable();
void DestroyShortcutTable();

// "F1" ... "F15" (any case) give 240 ... 254, one printable character its code, anything else 0.
uint16_t KeyFromName(const String& name);
// The key's name: "F1" ... "F15", the character itself, empty for 0.
const String& KeyName(uint16_t key, String& out);

// Key-set names become section names of the shortcuts file: an empty name, or one holding "[", "]", a
// line break or another control character, is refused by every function below.
bool IsValidKeySetName(const String& name);
// With a name, makes it the current set; then rebuilds the commands and binds the set's keys. True when
// at least one key was bound.
bool LoadKeySet(const String* name);
bool SaveKeySet(const String* name);
bool DeleteKeySet(const String* name);
void SetKeySetName(const String* name);
bool GetKeySetName(String& out);
// The key sets of the shortcuts file in file order.
bool FirstKeySet(int16_t* position, String& out);
bool NextKeySet(int16_t* position, String& out);
bool KeySetAt(int16_t position, String& out);

// The entry's name split at its first separator, its key and its description.
bool GetShortcutEntry(int index, String* menuPart, String* itemPart, uint16_t* key, String* text);
bool FirstShortcutMenu(int16_t* position, String& out);
bool NextShortcutMenu(int16_t* position, String& out);
bool FindShortcutMenu(int16_t* position, const String& menuPart, String& itemPart);
bool NextShortcutMenuItem(int16_t* position, String& itemPart);

// How many entries a print-out shows (all, or those with a key) and the first of them with the longest
// name; index and length are -1 when there is none.
void CountShortcutEntries(int16_t all, int16_t* count, int16_t* longest, int16_t* longestLength);
// Fills the background behind a text about to be drawn at (x, baseline y) in the current font, `size`
// points (times the print scale) up from the baseline, so that it covers what was drawn there before.
void FillTextBackground(int32_t x, int32_t y, int32_t size, const String& text);

// Runs the Short Cut Manager dialog (the target of its menu command).
void OpenShortcutManager();

bool BeginShortcutEdit();
bool ShortcutEditChanged();
void EndShortcutEdit(int16_t keep);
