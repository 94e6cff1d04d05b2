#include "export/ScreenlessModes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <sstream>
#include <string>
#include <vector>

#include "DataFileTesting.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "database/FileDescriptor.h"

namespace gandelor {
namespace {

using testing::RecordBuilder;
using testing::TempDirectory;

const PackedStamp Now = testing::Stamp("9.3.1996 10:17");

class ScreenlessModesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::WriteRecordFile(DataFile, RecordBuilder()
                                               .Projects(3)
                                               .Rates({60})
                                               .Billed(1, "5.3.1996 8:00", "9:00", 1)
                                               .Ended(1, "6.3.1996 8:00", "8:30", 1)
                                               .Begun(1, "9.3.1996 8:00")
                                               .Ended(3, "6.3.1996 8:00", "8:30", 1)
                                               .Begun(3, "9.3.1996 9:59")
                                               .Build());
    }

    int Run(std::vector<std::string_view> arguments) {
        Out.str("");
        Err.str("");
        return RunScreenlessMode(arguments, DataFile, Out, Err, Now);
    }

    TempDirectory Directory;
    std::filesystem::path DataFile = Directory / "GANDELOR.DAT";
    std::ostringstream Out;
    std::ostringstream Err;
};

TEST_F(ScreenlessModesTest, RefusalsAndFileProblems) {
    struct Case {
        std::vector<std::string_view> Arguments;
        int Exit;
        std::string Message;
    };
    const std::string missing = (Directory / "FEHLT.DAT").string();
    const std::string folder = Directory.Path().string();
    const Case cases[] = {
        {{"--export"}, 1, "Exportformat fehlt: csv, json oder timeclock.\n"},
        {{"--export", "xml"},
         1,
         "Unbekanntes Exportformat \u201exml\u201c: csv, json oder timeclock.\n"},
        {{"--export", "csv", "--project"}, 1, "Projektparameter fehlt !\n"},
        {{"--export", "csv", "--project", "x"}, 1, "Projektparameter mu\u00df numerisch sein !\n"},
        {{"--export", "csv", "--project", "17"},
         1,
         "Gew\u00e4hltes Projekt 17 existiert nicht !\n"},
        {{"--export", "csv", "--project", "4"}, 1, "Gew\u00e4hltes Projekt 4 existiert nicht !\n"},
        {{"--export", "csv", "--project", "0"}, 1, "Gew\u00e4hltes Projekt 0 existiert nicht !\n"},
        {{"--export", "json", "--german"}, 1, "--german gilt nur f\u00fcr das Format csv.\n"},
        {{"--export", "csv", "--all"}, 1, "Unbekannte Option \u201e--all\u201c.\n"},
        {{"--status", "--csv"}, 1, "Unbekannte Option \u201e--csv\u201c.\n"},
        {{"--export", "csv", missing}, 2, missing + " fehlt.\n"},
        {{"--export", "csv", folder}, 2, folder + " kann nicht gelesen werden: Is a directory.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.back());
        EXPECT_EQ(Run(c.Arguments), c.Exit);
        EXPECT_EQ(Err.str(), c.Message);
        EXPECT_EQ(Out.str(), "");
    }

    std::filesystem::resize_file(DataFile, RecordSize - 1);
    EXPECT_EQ(Run({"--status"}), 2);
    EXPECT_EQ(Err.str(), DataFile.string() + " ist zu kurz (58288 statt 58289 Bytes).\n");
    std::filesystem::remove(DataFile);
    EXPECT_EQ(Run({"--export", "csv"}), 2);
    EXPECT_EQ(Err.str(), DataFile.string() + " fehlt.\n");
    EXPECT_EQ(testing::DirectoryEntries(Directory.Path()), std::vector<std::filesystem::path>{})
        << "nothing created";
}

TEST_F(ScreenlessModesTest, StatusListsRunningProjects) {
    EXPECT_EQ(Run({"--status"}), 0);
    EXPECT_EQ(Out.str(),
              "1\tProjekt 1\t1996-03-09T08:00\t2:17\n"
              "3\tProjekt 3\t1996-03-09T09:59\t0:18\n");
    EXPECT_EQ(Run({"--status", "--json"}), 0);
    EXPECT_EQ(Out.str(),
              "{\"running\":[\n"
              " {\"project\":1,\"name\":\"Projekt 1\",\"begin\":\"1996-03-09T08:00\","
              "\"elapsedMinutes\":137,\"elapsed\":\"2:17\"},\n"
              " {\"project\":3,\"name\":\"Projekt 3\",\"begin\":\"1996-03-09T09:59\","
              "\"elapsedMinutes\":18,\"elapsed\":\"0:18\"}]}\n");
    EXPECT_EQ(Err.str(), "");

    testing::WriteRecordFile(DataFile, RecordBuilder().Projects(1).Build());
    EXPECT_EQ(Run({"--status"}), 1) << "nothing runs";
    EXPECT_EQ(Out.str(), "");
    EXPECT_EQ(Run({"--status", "--json"}), 1);
    EXPECT_EQ(Out.str(), "{\"running\":[]}\n");
}

TEST_F(ScreenlessModesTest, ExportSelectsProjectsAndFiles) {
    ASSERT_EQ(Run({"--export", "csv", "--project", "3", "--project", "3", "--open"}), 0);
    EXPECT_EQ(Out.str(),
              "Projekt,Projektname,Eintrag,Zustand,Beginn,Ende,Minuten,Dauer,Satznummer,"
              "Stundensatz,Lohn,Block,Saldo\r\n"
              "3,Projekt 3,1,beendet,1996-03-06T08:00,1996-03-06T08:30,30,0:30,1,60.00,30.00,1,"
              "30.00\r\n"
              "3,Projekt 3,2,begonnen,1996-03-09T09:59,,,,,,,1,\r\n");

    // The data file named once more is read once.
    const std::filesystem::path archive = Directory / "ARCHIV.DAT";
    testing::WriteRecordFile(
        archive,
        RecordBuilder().Projects(1).Rates({60}).Billed(1, "1.3.1996 8:00", "9:00", 1).Build());
    ASSERT_EQ(Run({"--export", "timeclock", "--project", "1", archive.string(),
                   (Directory / "." / "GANDELOR.DAT").string()}),
              0);
    EXPECT_EQ(Out.str(),
              "i 1996/03/01 08:00:00 Projekte:1 Projekt 1  Eintrag 1\n"
              "o 1996/03/01 09:00:00\n"
              "i 1996/03/05 08:00:00 Projekte:1 Projekt 1  Eintrag 2\n"
              "o 1996/03/05 09:00:00\n"
              "i 1996/03/06 08:00:00 Projekte:1 Projekt 1  Eintrag 3\n"
              "o 1996/03/06 08:30:00\n"
              "i 1996/03/09 08:00:00 Projekte:1 Projekt 1  Eintrag 4\n");
}

TEST_F(ScreenlessModesTest, ReadsAFileInUseAsLastSavedAndWritesNothing) {
    const std::string before = testing::FileBytes(DataFile);
    const FileDescriptor holder(::open(DataFile.c_str(), O_RDWR));
    ASSERT_EQ(::flock(holder.Get(), LOCK_EX), 0);

    EXPECT_EQ(Run({"--export", "json"}), 0);
    EXPECT_NE(Out.str().find("\"number\":3"), std::string::npos);
    EXPECT_EQ(Err.str(), DataFile.string() +
                             " wird gerade von GANDELOR benutzt: die Ausgabe zeigt den zuletzt "
                             "gespeicherten Stand.\n");
    EXPECT_EQ(Run({"--status"}), 0);
    EXPECT_NE(Err.str(), "");

    EXPECT_EQ(::flock(holder.Get(), LOCK_EX | LOCK_NB), 0) << "the holder's lock is still its own";
    EXPECT_EQ(testing::FileBytes(DataFile), before);
    EXPECT_EQ(testing::DirectoryEntries(Directory.Path()),
              std::vector<std::filesystem::path>{"GANDELOR.DAT"});
}

}  // namespace
}  // namespace gandelor
