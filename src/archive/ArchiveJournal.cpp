#include "archive/ArchiveJournal.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "archive/ArchivePlaces.h"
#include "archive/BilledBlocks.h"
#include "database/ReplacementFile.h"

namespace gandelor {

std::filesystem::path JournalPathOf(const std::filesystem::path& dataFile) {
    // Appended, not "." + name: g++ 12 warns falsely of overlapping copies then.
    std::string journal = ".";
    journal += dataFile.filename().string();
    journal += ".Archivlauf";
    return ArchiveFolderOf(dataFile) / journal;
}

void WriteJournal(const std::filesystem::path& path, const TimeDatabase& archive, mode_t mode) {
    ReplacementFile file(path);
    file.SetMode(mode);
    file.Append(RecordBytes(archive));
    file.Sync();
    file.ReplaceTarget();
    file.SyncDirectory();
}

bool StillHeld(const std::filesystem::path& journal, const TimeDatabase& dataRecord) {
    TimeDatabase archived;
    std::ifstream in(journal, std::ios::binary);
    const auto bytes = RecordBytes(archived);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw std::system_error(std::make_error_code(std::errc::io_error), journal.string());
    // The entries decide, not the names or rates: those may have been edited since.
    const TimeDatabase held = SplitBilledBlocks(dataRecord).Archive;
    return std::memcmp(&held.Stamps, &archived.Stamps, sizeof held.Stamps) == 0 &&
           std::memcmp(&held.EntryFlags, &archived.EntryFlags, sizeof held.EntryFlags) == 0;
}

}  // namespace gandelor
