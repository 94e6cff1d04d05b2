#include "archive/ArchiveJournal.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "archive/ArchivePlaces.h"
#include "database/ReplacementFile.h"

namespace gandelor {

namespace {

constexpr std::string_view FirstLine = "GANDELOR-Archivlauf";

[[noreturn]] void ThrowGarbled(const std::filesystem::path& path) {
    throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence), path.string());
}

}  // namespace

std::filesystem::path JournalPathOf(const std::filesystem::path& dataFile) {
    return ArchiveFolderOf(dataFile) / ("." + dataFile.filename().string() + ".Archivlauf");
}

std::uint64_t Fingerprint(const TimeDatabase& record) {
    // FNV-1a: the journal needs to tell two records apart, not to resist an attacker.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t byte : RecordBytes(record)) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    return hash;
}

void WriteJournal(const std::filesystem::path& path, const ArchiveJournal& journal) {
    std::ostringstream text;
    text << FirstLine << '\n'
         << journal.ArchiveName.string() << '\n'
         << std::hex << journal.SavedFingerprint << '\n';
    const std::string bytes = text.str();
    ReplacementFile file(path);
    file.SetMode(NewFileMode());
    file.Append({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    file.Sync();
    file.ReplaceTarget();
    file.SyncDirectory();
}

std::optional<ArchiveJournal> ReadJournal(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    std::ifstream in(path);
    std::string first;
    std::string name;
    ArchiveJournal journal;
    if (!std::getline(in, first) || first != FirstLine || !std::getline(in, name) || name.empty() ||
        name.find('/') != std::string::npos || !(in >> std::hex >> journal.SavedFingerprint))
        ThrowGarbled(path);
    journal.ArchiveName = name;
    return journal;
}

}  // namespace gandelor
