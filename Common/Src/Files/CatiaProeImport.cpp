// CATIA v4 model files and Pro/E parts and assemblies: no translator library for either is available to
// this program, so both imports refuse with a message that names the format, and change nothing.
#include "Files/CadTranslators.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Shell/MessageBox.h"

namespace {

constexpr uint32_t kTextCatiaRefused = 818;
constexpr uint32_t kTextProeRefused = 820;
constexpr uint32_t kTextCatiaImport = 4922;
constexpr uint32_t kTextProeImport = 5271;

int16_t RefuseImport(uint32_t text, uint32_t caption) {
    ShowMessageBox(1, StringRef(text).GetString(), StringRef(caption).GetString());
    return 0;
}

} // namespace

int16_t ImportCatiaFile(const DrawingFileName&) {
    return RefuseImport(kTextCatiaRefused, kTextCatiaImport);
}

int16_t ImportProeFile(const DrawingFileName&, FormatDescriptor*) {
    return RefuseImport(kTextProeRefused, kTextProeImport);
}
