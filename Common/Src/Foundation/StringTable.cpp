// Numbered user-interface texts.
#include "Foundation/StringTable.h"

// Minimal until the numbered-text table is built (loading the compiled strings file, lookups with
// their statistics, Strings.ini): no table is loaded, so every number reads as the empty text.
StringTable* gStringTable = nullptr;

// Minimal until the numbered-text table is built: ends nothing, as no lookup is counted.
StringRef::~StringRef() {}

// Minimal until the numbered-text table is built: the table's text of the number when one is loaded.
const String& StringRef::GetString() {
    return gStringTable ? gStringTable->Lookup(mNumber) : gEmptyString;
}

// Minimal until the numbered-text table is built: the table's text, null without a table.
const char16_t* StringRef::GetText() {
    return gStringTable ? gStringTable->Lookup(mNumber).Text() : nullptr;
}

// Minimal until the numbered-text table is built: nothing is stored, so there is no text.
const String& StringTable::Lookup(uint32_t) {
    return gEmptyString;
}

// Minimal until the numbered-text table is built: the language is the default one.
const char16_t* StringTable::GetLanguage(char16_t*, int32_t) const {
    return u"Strings_English";
}
