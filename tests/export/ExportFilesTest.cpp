/*
 * Checks which files an export reads while the journal of an interrupted archive run still lies in
 * the archive folder. The fixture writes the journal and the archive file; each test then writes
 * the data file, and by its content decides whether the run ended before or after its save. Export
 * reads the files as the program would and returns their list, the number of entries and the
 * notes, which the tests compare with the counts taken from the undivided record.
 */
#include "export/ExportFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "archive/ArchiveJournal.h"
#include "archive/BilledBlocks.h"
#include "export/ExportEntries.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using test::RecordBuilder;

// A run of `gandelor --archive` killed on its way leaves its journal; the next start settles it.
// Until then an export names the journal's archive file among its files.
class DeadArchiveRunTest : public ::testing::Test {
  protected:
    // The folder must exist before the journal and the archive file can be written into it. The
    // data file is left to the tests.
    void SetUp() override {
        fs::create_directory(folder);
        WriteJournal(journal, {split.Archive, archive.filename()}, test::OwnFileShape());
        test::WriteRecordFile(archive, split.Archive);
    }

    struct Read {
        std::vector<fs::path> Files;
        std::size_t Entries = 0;
        std::string Notes;
    };

    Read Export(const std::vector<fs::path>& archiveFiles) const {
        ExportWalk walk({}, {});
        std::ostringstream notes;
        // The reader hands over one record at a time and the walk gathers them. Entries() consumes
        // the walk, so it may only be called once all files are read.
        const std::vector<fs::path> files =
            ReadExportFiles(archiveFiles, dataFile, {.Wait = Unpaused}, notes,
                            [&walk](const TimeDatabase& file) { walk.Add(file); });
        return {files, std::move(walk).Entries().size(), notes.str()};
    }

    // Passed as the waiting function, so that a test fails instead of pausing if the reader ever
    // finds the lock taken.
    static void Unpaused(std::chrono::milliseconds) { ADD_FAILURE() << "nobody holds the lock"; }

    // The members below build on each other in this order: the paths need the directory, and the
    // split and the counts need the whole record.
    test::TempDirectory directory;
    const fs::path dataFile = directory / "GANDELOR.DAT";
    const fs::path folder = directory / "GANDELOR-Archiv";
    const fs::path journal = folder / ".GANDELOR.DAT.Archivlauf";
    const fs::path archive = folder / "GANDELOR-1996-03-05-0905.DAT";
    const TimeDatabase whole = RecordBuilder()
                                   .Projects(2)
                                   .Rates({60})
                                   .Billed(1, "4.3.1996 8:00", "9:00", 1)
                                   .Ended(1, "5.3.1996 8:00", "8:30", 1)
                                   .Ended(2, "4.3.1996 10:00", "11:00", 1)
                                   .Billed(2, "5.3.1996 10:00", "11:00", 1)
                                   .Begun(2, "6.3.1996 8:00")
                                   .Build();
    const std::size_t history = ExportEntries(std::span(&whole, 1), {}, {}).size();
    const BilledBlocks split = SplitBilledBlocks(whole);
    const std::size_t archived = ExportEntries(std::span(&split.Archive, 1), {}, {}).size();
};

TEST_F(DeadArchiveRunTest, KilledBeforeItsSaveItsArchiveFileIsLeftOut) {
    // The data file still holds all entries, so reading the archive file as well would count its
    // entries twice.
    test::WriteRecordFile(dataFile, whole);
    const Read read = Export({archive});
    EXPECT_EQ(read.Entries, history) << "each entry once";
    EXPECT_EQ(read.Files, std::vector<fs::path>{dataFile});
    EXPECT_EQ(read.Notes, archive.string() +
                              " ist von einem abgebrochenen Archivlauf und wird ausgelassen: "
                              "seine Eintr\u00e4ge stehen noch in " +
                              dataFile.string() + ".\n");

    // Named by another way, it is still the same file.
    EXPECT_EQ(
        Export({directory / "GANDELOR-Archiv/../GANDELOR-Archiv/GANDELOR-1996-03-05-0905.DAT"})
            .Entries,
        history);
    EXPECT_TRUE(fs::exists(journal)) << "a reader settles nothing";
}

TEST_F(DeadArchiveRunTest, KilledAfterItsSaveEveryFileCounts) {
    // Now the archive file alone holds the billed entries; leaving it out would lose them.
    test::WriteRecordFile(dataFile, split.Remaining);
    const Read read = Export({archive});
    EXPECT_EQ(read.Entries, history) << "nothing missing";
    EXPECT_EQ(read.Files, (std::vector<fs::path>{archive, dataFile}));
    EXPECT_EQ(read.Notes, "");
}

TEST_F(DeadArchiveRunTest, OnlyTheFileWithTheJournalsEntriesIsLeftOut) {
    test::WriteRecordFile(dataFile, whole);
    // The user's own file under the name the journal gives, and a copy of the archive elsewhere.
    const TimeDatabase own =
        RecordBuilder().Projects(1).Ended(1, "1.2.1996 8:00", "9:00", 1).Build();
    // Neither the name nor the content alone is enough to leave a file out. This one has the
    // journal's name but other entries and adds its single entry; the copy has the entries but
    // another path, so they count a second time.
    test::WriteRecordFile(archive, own);
    const fs::path copy = directory / "KOPIE.DAT";
    test::WriteRecordFile(copy, split.Archive);
    EXPECT_EQ(Export({archive}).Entries, history + 1);
    EXPECT_EQ(Export({copy}).Entries, history + archived) << "a copy is a file of the user's";
}

TEST_F(DeadArchiveRunTest, AJournalThatCannotBeReadStopsTheExport) {
    test::WriteRecordFile(dataFile, whole);
    fs::remove(journal);
    // A directory in the journal's place cannot be read as a file, whatever rights the user
    // running the test has.
    fs::create_directory(journal);
    EXPECT_EQ(test::ProblemOf([&] { Export({archive}); }), DataFileProblem::Unreadable);
    EXPECT_EQ(Export({}).Entries, history) << "without archive files it is not asked";
}

}  // namespace
}  // namespace gandelor
