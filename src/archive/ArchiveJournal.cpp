/*
 * Stores and reads back the record by which a later start settles an archive run cut short. The
 * layout is RecordSize bytes of the archive record, then the archive file's name up to the end of
 * the file, without length or terminator. An archive file holding the record alone therefore reads
 * as a journal with an empty name, and ReadJournal serves for both. StillHeld splits the data
 * file's record afresh and compares the result with the journal's entries.
 */
#include "archive/ArchiveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "archive/ArchiveFolder.h"
#include "archive/ArchivePlaces.h"
#include "archive/BilledBlocks.h"
#include "files/FileDescriptor.h"
#include "files/ReadFully.h"
#include "files/ReplacementFile.h"
#include "files/SystemError.h"

namespace gandelor {

namespace {

// The longest archive name a journal may carry; names are short, anything longer is damage.
constexpr std::size_t MaxNameLength = 255;

constexpr std::string_view NotAPlainFile = "ist keine gew\x94hnliche Datei und wird nicht benutzt";

}  // namespace

std::filesystem::path JournalPathOf(const std::filesystem::path& dataFile) {
    return ArchiveFolderOf(dataFile) / HiddenName(DataFileItself(dataFile), ".Archivlauf");
}

void WriteJournal(const std::filesystem::path& path, const Journal& journal,
                  const FileShape& shape) {
    ReplacementFile file(path);
    file.TakeShape(shape);
    file.Append(RecordBytes(journal.Archive));
    const std::string name = journal.ArchiveName.string();
    file.Append({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
    file.Sync();
    file.ReplaceTarget();
    file.SyncDirectory();
}

std::optional<Journal> ReadJournal(const std::filesystem::path& path) {
    // Only a plain file is a journal: a link or a FIFO planted under its name is not read.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT) return std::nullopt;
        // With O_NOFOLLOW, open reports a symbolic link in the last place of the path as ELOOP.
        if (errno == ELOOP) throw ArchiveRefused(path, NotAPlainFile);
        ThrowErrno("open", path);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) ThrowErrno("fstat", path);
    // O_NONBLOCK lets the open of a FIFO return at once, so it is turned away here. The check is
    // on the opened descriptor, so exchanging the name meanwhile does not matter.
    if (!S_ISREG(status.st_mode)) throw ArchiveRefused(path, NotAPlainFile);
    // One byte more than the longest journal makes an overlong one show: a name of 256 bytes gives
    // RecordSize + 256 and is refused, not cut to 255.
    std::vector<std::uint8_t> bytes(RecordSize + MaxNameLength + 1);
    const std::size_t got = ReadFully(file.Get(), 0, bytes, path);
    if (got < RecordSize || got > RecordSize + MaxNameLength)
        throw std::system_error(std::make_error_code(std::errc::io_error), path.string());
    Journal journal;
    std::memcpy(RecordBytes(journal.Archive).data(), bytes.data(), RecordSize);
    journal.ArchiveName = std::string(bytes.begin() + RecordSize, bytes.begin() + got);
    return journal;
}

bool SameEntries(const TimeDatabase& a, const TimeDatabase& b) {
    return std::memcmp(&a.Stamps, &b.Stamps, sizeof a.Stamps) == 0 &&
           std::memcmp(&a.EntryFlags, &b.EntryFlags, sizeof a.EntryFlags) == 0;
}

bool StillHeld(const Journal& journal, const TimeDatabase& dataRecord) {
    // The entries decide, not the names or rates: those may have been edited since.
    return SameEntries(SplitBilledBlocks(dataRecord).Archive, journal.Archive);
}

}  // namespace gandelor
