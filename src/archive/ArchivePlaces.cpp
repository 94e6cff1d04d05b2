/*
 * Derives the paths of an archive run from the data file's path and the run's minute, and
 * recognises half-written files by name. The archive folder is taken from the name behind the
 * links, so each way of reaching a data file ends at the same folder.
 */
#include "archive/ArchivePlaces.h"

#include <cstdio>
#include <optional>
#include <string>

#include "files/OwnLinks.h"
#include "files/ReplacementFile.h"

namespace gandelor {

namespace {

constexpr std::string_view FolderName = "GANDELOR-Archiv";
constexpr std::string_view Prefix = "GANDELOR-";
constexpr std::string_view Suffix = ".DAT";

// Seconds are left out, so runs within one minute share this text and ArchiveName needs its run
// number to tell them apart.
std::string MinuteText(PackedStamp moment) {
    const StampParts parts = UnpackStamp(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d%02d", parts.Year, parts.Month, parts.Day,
                  parts.Hour, parts.Minute);
    return text;
}

}  // namespace

std::filesystem::path DataFileItself(const std::filesystem::path& dataFile) {
    // A foreign link yields no name; the data file's own open refuses it.
    std::filesystem::path itself = FollowLinks(dataFile).Name;
    return itself.empty() ? dataFile : itself;
}

std::filesystem::path ArchiveFolderOf(const std::filesystem::path& dataFile) {
    return DataFileItself(dataFile).parent_path() / FolderName;
}

std::filesystem::path ArchiveName(PackedStamp moment, int run) {
    std::string name = std::string(Prefix) + MinuteText(moment);
    if (run > 1) name.append("-").append(std::to_string(run));
    return name + std::string(Suffix);
}

bool IsPassingArchiveFile(const std::filesystem::path& name, const std::filesystem::path& journal) {
    const std::optional<std::string> target = LeftoverTarget(name.string());
    // The journal must match exactly, whereas an archive name of whatever minute passes on prefix
    // and suffix.
    return target && (*target == journal.string() ||
                      (target->starts_with(Prefix) && target->ends_with(Suffix)));
}

}  // namespace gandelor
