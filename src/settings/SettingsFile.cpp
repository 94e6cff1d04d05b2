/*
 * Finds the settings file that belongs to a data file, reads it whole and hands its text to
 * SettingsOfText. A missing file leaves the start values in place and FromFile false; other
 * failures to open or read it end in SettingsError.
 */
#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "files/FileDescriptor.h"
#include "files/OwnLinks.h"
#include "files/SystemError.h"
#include "settings/SettingsError.h"
#include "settings/SettingsReading.h"

namespace gandelor {

namespace {

constexpr std::string_view FileName = "GANDELOR.toml";
// The archive folder's name, as archive/ArchivePlaces gives it.
constexpr std::string_view ArchiveFolderName = "GANDELOR-Archiv";

[[noreturn]] void ThrowUnreadable(const std::filesystem::path& file, const std::string& cause) {
    throw SettingsError(file.string() + " kann nicht gelesen werden: " + cause + ".");
}

// The file's text; none when there is no such file.
std::optional<std::string> TextOfFile(const std::filesystem::path& file) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!descriptor) {
        // ENOTDIR means that a part of the path before the name is no folder, so the file cannot
        // exist there either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowUnreadable(file, ErrorCause(errno));
    }
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0) ThrowUnreadable(file, ErrorCause(errno));
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (S_ISDIR(status.st_mode)) ThrowUnreadable(file, ErrorCause(EISDIR));
    // A FIFO without a writer would read as empty and pass for a file that sets nothing.
    if (!S_ISREG(status.st_mode)) ThrowUnreadable(file, "keine gew\x94hnliche Datei");
    std::string text;
    std::array<char, 4096> block{};
    for (;;) {
        const ssize_t got = ::read(descriptor.Get(), block.data(), block.size());
        if (got == 0) return text;
        if (got < 0) {
            // A signal came before any byte was read, so trying again loses nothing.
            if (errno == EINTR) continue;
            ThrowUnreadable(file, ErrorCause(errno));
        }
        text.append(block.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace

std::filesystem::path SettingsFileOf(const std::filesystem::path& dataFile) {
    const std::filesystem::path itself = FollowLinks(dataFile).Name;
    std::filesystem::path folder = (itself.empty() ? dataFile : itself).parent_path();
    // For a data file in /a/GANDELOR-Archiv this gives /a/GANDELOR.toml; only one level is
    // climbed.
    if (folder.filename() == ArchiveFolderName) folder = folder.parent_path();
    return folder / FileName;
}

LoadedSettings LoadSettings(const std::filesystem::path& dataFile) {
    LoadedSettings loaded{.Values = {}, .File = SettingsFileOf(dataFile)};
    if (const std::optional<std::string> text = TextOfFile(loaded.File)) {
        loaded.Values = SettingsOfText(*text, loaded.File);
        loaded.FromFile = true;
    }
    return loaded;
}

}  // namespace gandelor
