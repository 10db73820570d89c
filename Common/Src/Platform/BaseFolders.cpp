// Base folders: where the installation, the user's data, documents and temporary files live.
#include "Platform/BaseFolders.h"

#include "Platform/QtText.h"
#include "Platform/SysFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kBaseFolderCount = 6;
constexpr int kTempIndex = 5;

QString WithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void Warn(const QString& text) {
    std::fprintf(stderr, "platform: %s\n", text.toLocal8Bit().constData());
}

QString ProgramFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists the kernel still knows where the program file is.
    QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.canonicalFilePath()).absolutePath() : QString();
}

// A folder the user's files go to: made when missing, as the program writes there from the start.
QString UserFolder(QStandardPaths::StandardLocation location) {
    QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty()) {
        Warn(QStringLiteral("no standard folder of kind %1").arg(int(location)));
        return QString();
    }
    if (!QDir().mkpath(folder))
        Warn(QStringLiteral("cannot create %1").arg(folder));
    return WithSlash(folder);
}

QString ComputeBaseFolder(int index) {
    switch (index) {
    case 0:
        return InstallRootOfProgramFolder(ProgramFolder());
    case 1:
        // The maker and product folders are added by the folder kinds, which makes the user's settings
        // folder Qt's application-data folder of that organisation and application.
        return UserFolder(QStandardPaths::GenericDataLocation);
    case 2:
    case 3:
        // There is no folder shared by all users that a user may write; the user's configuration folder
        // takes the shared settings.
        return UserFolder(QStandardPaths::GenericConfigLocation);
    case 4:
        return UserFolder(QStandardPaths::DocumentsLocation);
    case 5:
        return MakePrivateTempFolder(QDir::tempPath());
    default:
        return QString();
    }
}

struct BaseFolderCache {
    std::array<bool, kBaseFolderCount> known{};
    std::array<bool, kBaseFolderCount> overridden{};
    std::array<String, kBaseFolderCount> folders;
};

BaseFolderCache& Cache() {
    static BaseFolderCache cache;
    return cache;
}

} // namespace

QString InstallRootOfProgramFolder(const QString& programFolder) {
    QString folder = WithSlash(programFolder);
    if (folder.isEmpty())
        return QStringLiteral("/Resources/");
    if (folder.endsWith(QStringLiteral("/exe/")))
        folder.chop(4);
    return folder + QStringLiteral("Resources/");
}

bool IsPrivateFolder(const QString& path, QString* why) {
    QByteArray native = QFile::encodeName(path);
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *why = QStringLiteral("not a folder (a link or a file)");
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        *why = QStringLiteral("owned by user %1").arg(info.st_uid);
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        *why = QStringLiteral("open to other users (mode %1)").arg(info.st_mode & 0777, 0, 8);
        return false;
    }
    return true;
}

QString MakePrivateTempFolder(const QString& systemTemp) {
    QString base = WithSlash(systemTemp.isEmpty() ? QStringLiteral("/tmp") : systemTemp);
    QString path = base + QStringLiteral("morvelta-%1").arg(::geteuid());
    QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        Warn(QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    } else {
        QString why;
        if (IsPrivateFolder(path, &why))
            return path + u'/';
        Warn(QStringLiteral("refusing temporary folder %1: %2").arg(path, why));
    }
    // The fixed name is taken by something we cannot trust: a random name nobody could plant.
    QByteArray pattern = QFile::encodeName(path + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        Warn(QStringLiteral("cannot create a temporary folder: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return QString();
    }
    return QFile::decodeName(pattern) + u'/';
}

const String& SYS_GetBaseFolder(int index) {
    static const String none;
    if (index < 0 || index >= kBaseFolderCount)
        return none;
    BaseFolderCache& cache = Cache();
    // A private temporary folder removed while the program runs (by a clean-up of the system's
    // temporary folder) is made again the safe way, never recreated by a plain folder creation.
    if (index == kTempIndex && cache.known[index] && !cache.overridden[index] &&
        !QFileInfo(ToQString(cache.folders[index])).isDir())
        cache.known[index] = false;
    if (!cache.known[index]) {
        cache.folders[index] = ToString(ComputeBaseFolder(index));
        cache.known[index] = true;
    }
    return cache.folders[index];
}

const String& SYS_GetWindowsFolder() {
    // Nothing here plays the part of the Windows folder; callers treat an empty folder as unavailable.
    static const String none;
    return none;
}

void SYS_OverrideBaseFolder(int index, const char16_t* folder) {
    if (index < 0 || index >= kBaseFolderCount)
        return;
    BaseFolderCache& cache = Cache();
    cache.known[index] = folder != nullptr;
    cache.overridden[index] = folder != nullptr;
    cache.folders[index] = folder ? ToString(WithSlash(ToQString(folder))) : String();
}
