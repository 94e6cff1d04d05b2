#include "export/ExportFiles.h"

#include <sys/stat.h>

#include <optional>
#include <set>
#include <system_error>

#include "archive/ArchiveFolder.h"
#include "archive/ArchiveJournal.h"
#include "database/DataFileAnswer.h"
#include "database/DataFileError.h"

namespace gandelor {

namespace {

namespace fs = std::filesystem;

// The archive file of a dead run that did not take its entries out of the data file.
struct UndoneRun {
    FileIdentity ArchiveFile;
    TimeDatabase Archive;
};

// With the data file's lock held no run is at work: a journal there is a dead run's.
std::optional<UndoneRun> UndoneRunOf(const fs::path& dataFile, const TimeDatabase& dataRecord) {
    const fs::path journalPath = JournalPathOf(dataFile);
    std::optional<Journal> journal;
    try {
        journal = ReadJournal(journalPath);
    } catch (const std::system_error& failure) {
        throw DataFileError(DataFileProblem::Unreadable, journalPath, "kann nicht gelesen werden",
                            failure.code().value());
    } catch (const ArchiveRefused&) {
        // A link, a FIFO or a folder under the journal's name: no run of the user's left it.
        throw DataFileError(DataFileProblem::Unreadable, journalPath,
                            "kann nicht gelesen werden: keine gew\x94hnliche Datei");
    }
    if (!journal || !StillHeld(*journal, dataRecord)) return std::nullopt;
    // A journal that names no archive file carries it as its own second name.
    const fs::path archive = journal->ArchiveName.empty()
                                 ? journalPath
                                 : journalPath.parent_path() / journal->ArchiveName;
    struct stat status {};
    if (::stat(archive.c_str(), &status) != 0) return std::nullopt;  // died before writing it
    return UndoneRun{{status.st_dev, status.st_ino}, journal->Archive};
}

}  // namespace

std::vector<fs::path> ReadExportFiles(std::span<const fs::path> archiveFiles,
                                      const fs::path& dataFile, const LockPatience& patience,
                                      std::ostream& notes,
                                      const std::function<void(const TimeDatabase&)>& take) {
    const ReadingLock lock(dataFile, patience);
    const SavedRecord& data = lock.Saved();
    // Only an archive file named beside the data file can show entries twice.
    const std::optional<UndoneRun> undone =
        archiveFiles.empty() ? std::nullopt : UndoneRunOf(dataFile, data.Record);
    std::set<FileIdentity> seen;
    std::vector<fs::path> taken;
    const auto takeFile = [&](const fs::path& path, const SavedRecord& saved) {
        seen.insert(saved.Identity);
        if (undone && saved.Identity == undone->ArchiveFile &&
            SameEntries(saved.Record, undone->Archive)) {
            notes << path.string()
                  << " ist von einem abgebrochenen Archivlauf und wird ausgelassen: seine "
                     "Eintr\u00e4ge stehen noch in "
                  << dataFile.string() << ".\n";
            return;
        }
        taken.push_back(path);
        take(saved.Record);
    };
    for (const fs::path& path : archiveFiles) {
        const FileDescriptor file = OpenSavedFile(path);
        if (!file) throw DataFileError(DataFileProblem::Missing, path, "fehlt");
        const FileIdentity identity = IdentityOf(file.Get(), path);
        if (seen.contains(identity)) continue;
        if (identity == data.Identity)
            takeFile(path, data);
        else
            takeFile(path, ReadSavedRecord(file.Get(), path));
    }
    if (!seen.contains(data.Identity)) takeFile(dataFile, data);
    return taken;
}

}  // namespace gandelor
