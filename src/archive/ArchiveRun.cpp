#include "archive/ArchiveRun.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "archive/ArchiveJournal.h"
#include "archive/ArchivePlaces.h"
#include "archive/DurableFolder.h"
#include "database/ClockStamp.h"
#include "database/DataFile.h"
#include "database/ReplacementFile.h"

namespace gandelor {

namespace {

namespace fs = std::filesystem;

bool HoldsExactly(const fs::path& file, const TimeDatabase& record) {
    std::ifstream in(file, std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(in), {}};
    const auto expected = RecordBytes(record);
    return in && held.size() == expected.size() &&
           std::equal(expected.begin(), expected.end(), held.begin(),
                      [](std::uint8_t byte, char heldByte) {
                          return byte == static_cast<std::uint8_t>(heldByte);
                      });
}

// Files a killed run left half-written in the archive folder.
void RemovePassingFiles(const fs::path& dataFile) {
    const fs::path folder = ArchiveFolderOf(dataFile);
    const fs::path journal = JournalPathOf(dataFile).filename();
    std::error_code absent;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, absent))
        if (IsPassingArchiveFile(entry.path().filename(), journal)) RemoveDurably(entry.path());
}

// Called with the data file locked and its record read.
void SettleInterruptedRun(const fs::path& dataFile, const TimeDatabase& record) {
    const fs::path journalPath = JournalPathOf(dataFile);
    const std::optional<ArchiveJournal> journal = ReadJournal(journalPath);
    if (!journal) return;
    if (Fingerprint(record) != journal->SavedFingerprint) {
        const fs::path archive = ArchiveFolderOf(dataFile) / journal->ArchiveName;
        if (fs::exists(archive) && HoldsExactly(archive, SplitBilledBlocks(record).Archive))
            RemoveDurably(archive);
    }
    RemoveDurably(journalPath);
}

mode_t ModeOf(const fs::path& dataFile) {
    struct stat status {};
    if (::stat(dataFile.c_str(), &status) != 0)
        throw std::system_error(errno, std::generic_category(), "stat " + dataFile.string());
    return status.st_mode & 0666;
}

void WriteArchiveFile(const fs::path& path, const TimeDatabase& archive, mode_t mode) {
    {
        ReplacementFile file(path);
        file.SetMode(mode);
        file.Append(RecordBytes(archive));
        file.Sync();
        file.PlaceUnlessTargetExists();
    }
    // The name was free when chosen; a file that took it since is somebody else's.
    if (!HoldsExactly(path, archive))
        throw std::system_error(std::make_error_code(std::errc::file_exists), path.string());
}

}  // namespace

ArchiveOutcome ArchiveBilledBlocks(const fs::path& dataFile) {
    TimeDatabase record;
    DataFile file = LoadDatabase(record, dataFile);
    SettleInterruptedRun(dataFile, record);
    RemovePassingFiles(dataFile);

    BilledBlocks split = SplitBilledBlocks(record);
    if (split.Projects.empty()) return {};
    const fs::path folder = ArchiveFolderOf(dataFile);
    CreateFolderDurably(folder);
    const fs::path name = FreeArchiveName(folder, ClockStamp());
    const fs::path journal = JournalPathOf(dataFile);
    WriteJournal(journal, {name, Fingerprint(split.Remaining)});
    WriteArchiveFile(folder / name, split.Archive, ModeOf(dataFile));
    SaveDatabase(file, split.Remaining);
    RemoveDurably(journal);
    return {folder / name, std::move(split.Projects)};
}

void FinishInterruptedArchive(const fs::path& dataFile) {
    std::error_code unknown;
    if (!fs::exists(JournalPathOf(dataFile), unknown)) return;
    try {
        TimeDatabase record;
        const DataFile file = LoadDatabase(record, dataFile);
        SettleInterruptedRun(dataFile, record);
        RemovePassingFiles(dataFile);
    } catch (const DataFileError&) {
    } catch (const std::system_error&) {
    }
}

}  // namespace gandelor
