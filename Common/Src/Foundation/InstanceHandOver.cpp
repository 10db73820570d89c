// The hand-over callbacks: a record from a second start is checked, copied and posted to the frame, so
// that the file is opened later in the frame's normal message handling.
#include "Foundation/InstanceHandOver.h"

#include "Platform/SysEntry.h"
#include "Platform/SysFiles.h"
#include "Platform/SysFrame.h"

#include <cstring>
#include <new>

namespace {

// The length of a field's text, or -1 when no terminator lies inside the field.
int TerminatedLength(const char16_t* field, int units) {
    for (int i = 0; i < units; ++i)
        if (field[i] == 0)
            return i;
    return -1;
}

// A record is passed on only when it can name nothing but one existing file: a sender that is cut off
// or confused must not make the running instance read past a field or open something else.
bool IsSoundRecord(const FileHandOverRecord& record) {
    constexpr int kFolderUnits = sizeof(record.folder) / sizeof(char16_t);
    constexpr int kNameUnits = sizeof(record.name) / sizeof(char16_t);
    int folderLength = TerminatedLength(record.folder, kFolderUnits);
    int nameLength = TerminatedLength(record.name, kNameUnits);
    if (folderLength <= 0 || nameLength <= 0 || record.folder[folderLength - 1] != u'/')
        return false;
    for (int i = 0; i < nameLength; ++i)
        if (record.name[i] == u'/')
            return false;
    char16_t path[kFolderUnits + kNameUnits];
    std::memcpy(path, record.folder, folderLength * sizeof(char16_t));
    std::memcpy(path + folderLength, record.name, (nameLength + 1) * sizeof(char16_t));
    return SYS_IsExistingFile(path);
}

} // namespace

uint32_t DdeServerCallback(uint16_t type, const uint8_t* data, uint32_t size) {
    switch (type) {
    case XTYP_CONNECT:
    case XTYP_CONNECT_CONFIRM:
        return 1;
    case XTYP_POKE: {
        if (!data || size != sizeof(FileHandOverRecord))
            return 0;
        auto* block = new (std::nothrow) FileHandOverRecord;
        if (!block)
            return 0;
        std::memcpy(block, data, sizeof(FileHandOverRecord));
        const auto record = reinterpret_cast<uintptr_t>(block);
        if (!IsSoundRecord(*block) ||
            !SYS_PostFrameMessage(WM_OPENHANDEDFILE, record,
                                  static_cast<intptr_t>(record + kHandOverNameOffset))) {
            delete block;
            return 0;
        }
        return DDE_FACK;
    }
    default:
        return 0;
    }
}

uint32_t DdeClientCallback(uint16_t type) {
    (void)type;
    return 0;
}
