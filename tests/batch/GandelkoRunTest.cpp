/*
 * Runs GANDELKO on the virtual machine for what depends on more than the record: the beeps, the
 * waiting, the screen, and a data file that is missing, too short or in use. The machine's tones
 * and milliseconds add up over the runs of one test, so a second run is judged by what it adds.
 * The tests with a file problem also check that the file was neither created nor changed.
 */
#include <fcntl.h>
#include <sys/file.h>

#include "DataFileFixture.h"
#include "GandelkoFixture.h"
#include "RecordBuilder.h"
#include "database/DataFile.h"
#include "database/SharedDataFile.h"

namespace gandelor {
namespace {

using platform::Tone;
using test::RecordBuilder;

// The second tone starts at 185 ms and lasts 85, so the beep takes the 270 ms counted in the tests
// below.
const std::vector<Tone> TwoToneBeep = {{400, 0, 85}, {320, 185, 85}};

class GandelkoRunTest : public test::GandelkoTest {
  protected:
    const TimeDatabase sample = RecordBuilder().Projects(2).Rates({80}).Build();
};

TEST_F(GandelkoRunTest, WithoutParametersShowsTheUsageAndWaitsForAKeyWithoutAFile) {
    Machine.TypeKeys("x");
    EXPECT_EQ(Run({}), ExitCode::Done);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "",
                           "",
                           "  O R V A  -  Software",
                           "",
                           "",
                           "",
                           "  Zeiterfassung GANDELOR von O R V A - Software",
                           "",
                           "",
                           "Syntax: GANDELKO b 1     (Beginn  Projekt No.1)",
                           "        GANDELKO e 1 4   (Ende    Projekt No.1  optional Satz No.4)",
                           "",
                           "",
                           "Weiter --> Taste drücken !",
                       }));
    // The wait must take the one key typed; with the script empty, the second run below has
    // nothing to wait for and throws.
    EXPECT_TRUE(Machine.ScriptUsedUp());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THROW(Run({}), platform::ScriptExhausted);  // no key, no end
}

TEST_F(GandelkoRunTest, ARefusalBeepsAndHoldsItsMessageTwoSecondsASuccessIsSilent) {
    test::WriteRecordFile(file, sample);
    EXPECT_EQ(Run({"b", "9"}), ExitCode::Refused);
    EXPECT_EQ(Machine.Tones(), TwoToneBeep);
    EXPECT_EQ(Machine.ElapsedMs(), 270 + 2000);

    // The totals below are those of the refusal alone: the success adds no tone and no time.
    EXPECT_EQ(Run({"b", "1"}), ExitCode::Done);
    EXPECT_EQ(Machine.Tones().size(), 2u);
    EXPECT_EQ(Machine.ElapsedMs(), 2270);
}

TEST_F(GandelkoRunTest, ALateStampHasNoSecondsAndTheMinuteStartedIsNotAhead) {
    test::WriteRecordFile(file, sample);
    Machine.Delay(31'000);  // the clock at 9:05:31
    // The refusal takes 2.27 seconds of the machine's time, so the clock is still within 9:05 for
    // the next run.
    EXPECT_EQ(Run({"b", "1", "9:06"}), ExitCode::Refused);
    EXPECT_EQ(Run({"b", "1", "9:05"}), ExitCode::Done);
    EXPECT_TRUE(test::SameRecord(
        test::ReadRecordFile(file),
        RecordBuilder().Projects(2).Rates({80}).Begun(1, "5.3.1996 9:05:00").Build()));
}

TEST_F(GandelkoRunTest, AMissingFileIsReportedAndNotCreated) {
    EXPECT_EQ(Run({"b", "1"}), ExitCode::FileProblem);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", file.string() + " - File fehlt."}));
    EXPECT_EQ(Machine.Tones(), TwoToneBeep);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(GandelkoRunTest, AShortFileIsReportedAndLeftAsItIs) {
    test::WriteFileBytes(file, "kurz");
    // x is no command either, yet the file problem is reported: the file is loaded before the
    // parameters are judged.
    EXPECT_EQ(Run({"x"}), ExitCode::FileProblem);
    // Stops here on a wrong count, since the next lines index Lines()[1].
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[1].find("GANDELOR.DAT ist zu kurz"), std::string::npos) << Lines()[1];
    EXPECT_EQ(test::FileBytes(file), "kurz");
}

TEST_F(GandelkoRunTest, AFileHeldForAChangeBeyondThePatienceIsReportedAndNotWritten) {
    test::WriteRecordFile(file, sample);
    TimeDatabase record;
    // The returned DataFile keeps the file held, so it needs a name that lives to the end of the
    // test; a temporary would let go before Run.
    const DataFile holder = LoadDatabase(record, file);
    const ino_t before = Inode();

    EXPECT_EQ(Run({"b", "1"}), ExitCode::Locked);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    // Only the end is compared, as the wait for the file may write lines of its own before it.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{
                  "", file.string() + " ist besetzt, bitte später nochmals versuchen !"}));
    EXPECT_EQ(Inode(), before);
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), sample));
}

// An open GANDELOR holds no lock while it waits for its user: the stamp lands at once, and the
// screen's next look at the file shows it.
TEST_F(GandelkoRunTest, StampsBesideAnOpenGandelor) {
    test::WriteRecordFile(file, sample);
    TimeDatabase shown;
    SharedDataFile gandelor(file, shown, test::MachinePatience());

    EXPECT_EQ(Run({"b", "1"}), ExitCode::Done);
    EXPECT_EQ(test::ReadRecordFile(file).openEntry(1), 1);
    // Until this call shown still has the record loaded at the start; the stamp so far is only in
    // the file.
    gandelor.Refresh(shown);
    EXPECT_EQ(shown.openEntry(1), 1);
    EXPECT_FALSE(gandelor.TakeFailure());
}

TEST_F(GandelkoRunTest, TheHiddenMessageRunsLetterByLetterAlongRow12) {
    test::WriteRecordFile(file, sample);
    // The surplus words would be refused as too many after b or e.
    EXPECT_EQ(Run({"i", "any", "number", "of", "parameters"}), ExitCode::Done);
    EXPECT_TEXT_AT(28, 12, "Wer stempelt, der verdient !");
    // The 28 letters fill columns 28 to 55; a blank on either side shows that nothing is shifted
    // or left over.
    EXPECT_EQ(TextAt(27, 12, 1), " ");
    EXPECT_EQ(TextAt(56, 12, 1), " ");
    for (int column = 28; column <= 55; ++column) {
        EXPECT_EQ(CellAt(column, 12).Foreground, 13) << column;  // LightMagenta
        EXPECT_EQ(CellAt(column, 12).Background, 0) << column;
    }
    EXPECT_EQ(Machine.Video().CursorColumn(), 1);
    EXPECT_EQ(Machine.Video().CursorRow(), 7);
    // 28 letters at 40 ms each make 1120, and the finished line stands for 4000 more.
    EXPECT_EQ(Machine.ElapsedMs(), 28 * 40 + 4000);
    EXPECT_TRUE(Machine.Tones().empty());
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), sample));
}

}  // namespace
}  // namespace gandelor
