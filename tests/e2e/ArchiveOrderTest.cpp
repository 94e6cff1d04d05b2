// gandelor --archive as the kernel sees it, traced by strace: at every moment of a crash the
// journal names an archive file that is whole or absent, the archive file is whole before the
// data file lets its entries go, and the journal outlasts the data file's save. Unnamed files are
// followed by their opening, not by a name.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "RecordFile.h"
#include "SyscallTrace.h"
#include "archive/ArchiveJournal.h"
#include "archive/ArchivePlaces.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

using Calls = std::vector<TracedCall>;
using Match = std::function<bool(const TracedCall&)>;

// The first call from `from` on that matches, if any.
std::optional<std::size_t> First(const Calls& calls, std::size_t from, const Match& match) {
    for (std::size_t i = from; i < calls.size(); ++i)
        if (match(calls[i])) return i;
    return std::nullopt;
}

Match Named(std::string_view prefix, const fs::path& path) {
    return [prefix, path](const TracedCall& call) {
        return call.Name.starts_with(prefix) && call.Path == path;
    };
}

Match FlushOf(const fs::path& folder) {
    return [folder](const TracedCall& call) { return IsFlush(call) && call.Path == folder; };
}

// The opening whose content `placed` (a rename or a link) put under its name: the unnamed file
// linked, or the file opened or linked under the old name before.
std::optional<int> ContentOf(const Calls& calls, std::size_t placed) {
    if (calls[placed].File >= 0) return calls[placed].File;
    for (std::size_t i = placed; i-- > 0;)
        if (calls[i].Path == calls[placed].From &&
            (calls[i].Name.starts_with("open") || calls[i].Name.starts_with("link")))
            return ContentOf(calls, i);
    return std::nullopt;
}

// Whether the content placed at `placed` was written, and flushed after its last write and
// before `placed`; the index of its first write where it was.
std::optional<std::size_t> WrittenAndFlushed(const Calls& calls, std::size_t placed) {
    const std::optional<int> file = ContentOf(calls, placed);
    if (!file) return std::nullopt;
    std::optional<std::size_t> firstWrite;
    bool flushed = false;
    for (std::size_t i = 0; i < placed; ++i) {
        if (calls[i].File != *file) continue;
        if (calls[i].Name == "write") {
            firstWrite = firstWrite.value_or(i);
            flushed = false;
        }
        flushed |= IsFlush(calls[i]);
    }
    return flushed ? firstWrite : std::nullopt;
}

// What is wrong with the order of the run in the trace, if anything.
std::optional<std::string> OrderFault(const Calls& calls, const fs::path& dataFile,
                                      const fs::path& archiveFile) {
    const fs::path folder = ArchiveFolderOf(dataFile);
    const fs::path journal = JournalPathOf(dataFile);
    const auto journalPlaced = First(calls, 0, Named("rename", journal));
    if (!journalPlaced) return "the journal is never renamed into place";
    if (!WrittenAndFlushed(calls, *journalPlaced))
        return "the journal's content is not flushed before its rename";
    const auto journalKept = First(calls, *journalPlaced, FlushOf(folder));
    if (!journalKept) return "the archive folder is not flushed after the journal's rename";
    const auto archivePlaced = First(calls, 0, Named("link", archiveFile));
    if (!archivePlaced) return "the archive file is never linked into place";
    const auto archiveWritten = WrittenAndFlushed(calls, *archivePlaced);
    if (!archiveWritten) return "the archive file's content is not flushed before its name appears";
    if (*archiveWritten < *journalKept)
        return "the archive file is written before the journal's folder is flushed";
    const auto archiveKept = First(calls, *archivePlaced, FlushOf(folder));
    if (!archiveKept) return "the archive folder is not flushed after the archive file's link";
    const auto saved = First(calls, 0, Named("rename", dataFile));
    if (!saved) return "the data file is never renamed into place";
    if (*saved < *archiveKept) return "the data file is saved before the archive file is kept";
    const auto savedKept = First(calls, *saved, FlushOf(dataFile.parent_path()));
    if (!savedKept) return "the data file's folder is not flushed after its rename";
    const auto removed = First(calls, *journalPlaced, Named("unlink", journal));
    if (!removed) return "the journal is never removed";
    if (*removed < *savedKept) return "the journal is removed before the data file's save is kept";
    return std::nullopt;
}

std::vector<fs::path> ArchiveFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (!entry.path().filename().string().starts_with('.')) files.push_back(entry.path());
    return files;
}

TEST(ArchiveOrder, JournalThenArchiveFileThenDataFileEachFlushedBeforeTheNextThenTheJournalGoes) {
    if (!TracingPossible()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted)";
    const TempDirectory directory;
    const fs::path folder = fs::canonical(directory.Path());
    const fs::path dataFile = folder / "GANDELOR.DAT";
    WriteRecordFile(dataFile, RecordBuilder()
                                  .Projects(1)
                                  .Rates({80})
                                  .Billed(1, "1.3.1996 8:00", "9:00", 1)
                                  .Ended(1, "2.3.1996 8:00", "9:00", 1)
                                  .Build());
    const SyscallTrace traced = TraceProgram("gandelor", "--archive", folder);
    ASSERT_EQ(traced.Exit, 0) << traced.Text;
    const std::vector<fs::path> archives = ArchiveFiles(ArchiveFolderOf(dataFile));
    ASSERT_EQ(archives.size(), 1u) << traced.Text;
    EXPECT_EQ(OrderFault(traced.Calls, dataFile, archives.front()), std::nullopt) << traced.Text;
}

}  // namespace
}  // namespace gandelor::test
