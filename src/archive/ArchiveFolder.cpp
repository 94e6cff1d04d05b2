#include "archive/ArchiveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "files/DurableFolder.h"
#include "files/FileDescriptor.h"
#include "files/OwnLinks.h"

namespace gandelor {

namespace {

constexpr mode_t ReadAndWrite = 0666;

// Whoever owns it, or owns it as a group the data file lets write, could change the data file
// anyway; so could anyone where the data file is writable for all.
bool MadeByAWriterOf(const struct stat& folder, const struct stat& dataFile) {
    return folder.st_uid == ::geteuid() || folder.st_uid == 0 || folder.st_uid == dataFile.st_uid ||
           (folder.st_gid == dataFile.st_gid && (dataFile.st_mode & S_IWGRP) != 0) ||
           (dataFile.st_mode & S_IWOTH) != 0;
}

FileShape FolderShape(const struct stat& dataFile) {
    const mode_t mode = dataFile.st_mode & ReadAndWrite;
    return {dataFile.st_uid, dataFile.st_gid, mode | (mode & 0444) >> 2};
}

}  // namespace

ArchiveRefused::ArchiveRefused(const std::filesystem::path& path, std::string_view reason)
    : std::runtime_error(path.string() + " " + std::string(reason)) {}

FileShape ArchiveFileShape(const struct stat& dataFile) {
    // Read only: an archive is never written again, so nobody changes one by accident.
    return {dataFile.st_uid, dataFile.st_gid, dataFile.st_mode & 0444};
}

bool TrustedArchiveFolder(const std::filesystem::path& folder, const struct stat& dataFile) {
    const LinkEnd end = FollowLinks(folder);
    if (end.ForeignLink)
        throw ArchiveRefused(folder,
                             "ist ein symbolischer Verweis eines anderen Benutzers und wird nicht "
                             "benutzt");
    if (end.Error != 0)
        throw std::system_error(end.Error, std::generic_category(), "lstat " + folder.string());
    if (!end.Exists) return false;
    // Checked on the folder opened, so that one put in place meanwhile is not taken for it.
    const FileDescriptor opened(::open(end.Name.c_str(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (!opened || ::fstat(opened.Get(), &status) != 0)
        throw std::system_error(errno, std::generic_category(), "open " + folder.string());
    if (!S_ISDIR(status.st_mode)) throw ArchiveRefused(folder, "ist kein Ordner");
    if (!LeadsThroughOwnLinksTo(folder, opened.Get()) || !MadeByAWriterOf(status, dataFile))
        throw ArchiveRefused(folder,
                             "geh\x94rt einem Benutzer, der die Datendatei nicht \x84ndern darf, "
                             "und wird nicht benutzt");
    return true;
}

void MakeArchiveFolder(const std::filesystem::path& folder, const struct stat& dataFile) {
    CreateFolderDurably(folder, FolderShape(dataFile));
    TrustedArchiveFolder(folder, dataFile);
}

}  // namespace gandelor
