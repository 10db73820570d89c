// The rules behind the base folders, in Qt terms, for the platform layer's sources and its tests.
#pragma once

#include <QString>

// The installation root for the folder that holds the program file (with or without a trailing '/'):
// a last part "exe" (exact case) is dropped, and the shipped files lie in its "Resources/". Ends with '/'.
QString InstallRootOfProgramFolder(const QString& programFolder);

// True when `path` is a real folder (not a link), owned by this user, that no one else may enter.
// `why` receives the reason when it is not.
bool IsPrivateFolder(const QString& path, QString* why);

// The user's private temporary folder under `systemTemp`: "morvelta-<user id>", made with mode 0700.
// One that exists but is not private (planted by someone else, or opened up) is refused, and a fresh
// folder with a random name is made beside it instead. Ends with '/'; empty when nothing could be made.
QString MakePrivateTempFolder(const QString& systemTemp);
