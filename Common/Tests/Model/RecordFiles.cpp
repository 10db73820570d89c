// Helpers of the file-record tests.
#include "RecordFiles.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"

Bytes Contents(std::FILE* file) {
    Bytes out;
    std::rewind(file);
    // An int, so that a 0xFF byte is not taken for EOF.
    for (int c; (c = std::fgetc(file)) != EOF;)
        out.push_back(static_cast<uint8_t>(c));
    return out;
}

// The caller closes the file, and closing it deletes it.
std::FILE* FileOf(const Bytes& bytes) {
    std::FILE* file = std::tmpfile();
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

// The old version is read before the new one is set. Version 8 gets width 2, version 9 width 3.
SaveVersion::SaveVersion(int16_t version) : saved_(GetSaveFileVersion()) {
    SetSaveFileVersion(version);
    SetBinaryCharWidth(version >= 9 ? 3 : 2);
}

SaveVersion::~SaveVersion() {
    SetSaveFileVersion(saved_);
    SetBinaryCharWidth(3);
}
