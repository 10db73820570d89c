// Loading and saving the calculator's table: "UserMacros.ini" and the sections of dialog and
// palette files.
#include "Tools/CalcVariableTable.h"

#include "Files/SystemFolders.h"

// Minimal until the ini file API lands: no file is read.
bool CalcVariableTable::LoadUserMacros(const char16_t* file, const char16_t* paramsSection,
                                       const char16_t* macrosSection, const char16_t* constsSection) {
    (void)paramsSection;
    (void)macrosSection;
    (void)constsSection;
    String path;
    if (!file && !GetFolderFilePath(3, u"UserMacros.ini", &path))
        return false;
    return false;
}

// Minimal until the ini file API lands: nothing is written.
bool CalcVariableTable::SaveSections(const char16_t* file) const {
    (void)file;
    return false;
}
