// Zip archives the exports leave beside their files. The zip library is used only behind this header.
#pragma once

#include <string>

// Writes the archive at `archivePath` holding the one file at `filePath` as the entry `entryName`,
// deflated at the library's default level, dated by the file's modification time. The archive is made
// beside its name and then takes it, so that an old archive is replaced only by a whole new one. False,
// with an old archive left as it was, when the file cannot be read or the archive cannot be written.
bool WriteSingleFileZip(const std::string& archivePath, const std::string& filePath,
                        const std::string& entryName);
