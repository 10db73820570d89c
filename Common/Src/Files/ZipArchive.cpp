// Zip archives through minizip.
#include "Files/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a path, with its final separator; empty without one.
std::string ZipFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WriteZipEntry(const std::string& scratch, const std::string& entryName, const std::string& bytes,
                   const std::tm& when) {
    zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(when.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(when.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(when.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(when.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(when.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(when.tm_year + 1900);
    const int large = bytes.size() >= 0xFFFFFFFFu ? 1 : 0;
    bool written = zipOpenNewFileInZip64(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         Z_DEFLATED, Z_DEFAULT_COMPRESSION, large) == ZIP_OK;
    // The entry is fed in pieces: the library takes at most an unsigned int at a time.
    for (size_t at = 0; written && at < bytes.size(); at += 1u << 20) {
        const size_t piece = std::min<size_t>(bytes.size() - at, 1u << 20);
        written = zipWriteInFileInZip(zip, bytes.data() + at, static_cast<unsigned>(piece)) == ZIP_OK;
    }
    if (zipCloseFileInZip(zip) != ZIP_OK)
        written = false;
    if (zipClose(zip, nullptr) != ZIP_OK)
        written = false;
    return written;
}

} // namespace

bool WriteSingleFileZip(const std::string& archivePath, const std::string& filePath,
                        const std::string& entryName) {
    struct stat status {};
    if (archivePath.empty() || ::stat(filePath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    std::tm when{};
    const std::time_t modified = status.st_mtime;
    if (!::localtime_r(&modified, &when))
        return false;
    const std::string name = archivePath.substr(ZipFolderOf(archivePath).size());
    const std::string scratch = ZipFolderOf(archivePath) + "." + name + ".saving";
    ::unlink(scratch.c_str());
    if (!WriteZipEntry(scratch, entryName, bytes, when) ||
        std::rename(scratch.c_str(), archivePath.c_str())) {
        ::unlink(scratch.c_str());
        return false;
    }
    return true;
}
