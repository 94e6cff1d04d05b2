/*
 * Runs GANDELKO's commands against prepared records and compares the exit code, the lines written
 * and the record left in the file. The cases stand in four tables that all feed the one
 * parameterized test at the end: it writes the record, runs the command and reads the file back.
 * The first table takes its stamps from the machine's clock, the others give a moment as the last
 * parameters. Many refusal rows carry two faults at once, so that the message expected also fixes
 * the order of the checks.
 */
#include <ostream>

#include "GandelkoFixture.h"
#include "RecordBuilder.h"

namespace gandelor {
namespace {

using test::RecordBuilder;

// The virtual machine's clock reads 5.3.1996 9:05:00 when the command runs.
constexpr std::string_view Now = "5.3.1996 9:05";

// One row of the tables. The rows are filled in by position, so a field added or moved here shifts
// the meaning of each row.
struct CommandLine {
    std::vector<std::string> Parameters;
    RecordBuilder Before;
    std::vector<std::string> Shown;  // the lines written, UTF-8
    ExitCode Exit;
    // What the file must hold afterwards; a refusal expects the same record as Before.
    RecordBuilder After;
};

// GoogleTest finds this by the argument's namespace and prints a failing row as the command typed,
// instead of as raw bytes.
void PrintTo(const CommandLine& command, std::ostream* out) {
    *out << "GANDELKO";
    for (const std::string& parameter : command.Parameters) *out << " " << parameter;
}

std::vector<std::string> Message(const std::string& text) {
    // A message is written after a line break, and Lines() cuts at each CR LF, so an empty line
    // comes first.
    return {"", text};
}

RecordBuilder TwoProjects() {
    // Four rates, so that the rate parameters 1 to 4 exist while 0, 5 and 99 do not.
    return RecordBuilder().Projects(2).Rates({80, 95, 110, 120});
}

RecordBuilder Open(int p) {
    // Two entries: one ended at rate 3, one still open. The 3 differs from the rate 1 that an end
    // without a rate parameter takes, so a rate copied from the entry before would show up.
    return TwoProjects().Ended(p, "4.3.1996 8:00", "12:15", 3).Begun(p, "5.3.1996 8:00");
}

RecordBuilder BilledBlock() {
    return TwoProjects().Billed(1, "4.3.1996 8:00", "12:15", 2);
}

// Refused with the message; the record stays as it was.
CommandLine Refused(std::vector<std::string> parameters, const RecordBuilder& before,
                    const std::string& message) {
    return {std::move(parameters), before, Message(message), ExitCode::Refused, before};
}

// The first letter picks the command in either case. A number may have a blank and a $ in front,
// as in " $2", but no blank behind. A begin on an open entry stamps that entry anew; after a
// billed entry it adds one. Among the refusals an unknown letter wins over too many parameters,
// and a rate that is no number ("e 9 x") over a project that does not exist. With "e 2 99" a full
// project comes first, then the missing begin, and the rate 99 is not complained of. K prints its
// 0 and saves an unchanged record.
const std::vector<CommandLine> CommandLines = {
    // Begin
    {{"b", "2"}, TwoProjects(), {}, ExitCode::Done, TwoProjects().Begun(2, Now)},
    {{"BEGIN", "2"}, TwoProjects(), {}, ExitCode::Done, TwoProjects().Begun(2, Now)},
    {{"Beginn", " $2"}, TwoProjects(), {}, ExitCode::Done, TwoProjects().Begun(2, Now)},
    {{"b", "1"},
     Open(1),
     {},
     ExitCode::Done,
     TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Begun(1, Now)},
    {{"b", "1"},
     TwoProjects().Billed(1, "4.3.1996 8:00", "12:15", 2),
     {},
     ExitCode::Done,
     TwoProjects().Billed(1, "4.3.1996 8:00", "12:15", 2).Begun(1, Now)},
    // End
    {{"e", "1"},
     Open(1),
     {},
     ExitCode::Done,
     TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Ended(1, "5.3.1996 8:00", "9:05", 1)},
    {{"Ende", "1", "4"},
     Open(1),
     {},
     ExitCode::Done,
     TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Ended(1, "5.3.1996 8:00", "9:05", 4)},
    // Refusals, in the order of the checks
    {{"x", "1"},
     Open(1),
     Message("Parameter Syntax: B=Begin, E=Ende."),
     ExitCode::Refused,
     Open(1)},
    {{"", "1", "2", "3", "4"},
     Open(1),
     Message("Parameter Syntax: B=Begin, E=Ende."),
     ExitCode::Refused,
     Open(1)},
    {{"b", "2", "3"}, Open(2), Message("Zu viele Parameter !"), ExitCode::Refused, Open(2)},
    {{"e", "2", "3", "4"}, Open(2), Message("Zu viele Parameter !"), ExitCode::Refused, Open(2)},
    {{"e"}, Open(1), Message("Projektparameter fehlt !"), ExitCode::Refused, Open(1)},
    {{"b", "eins"},
     Open(1),
     Message("Projektparameter muß numerisch sein !"),
     ExitCode::Refused,
     Open(1)},
    {{"b", "1 "},
     Open(1),
     Message("Projektparameter muß numerisch sein !"),
     ExitCode::Refused,
     Open(1)},
    {{"e", "x", "y"},
     Open(1),
     Message("Projektparameter muß numerisch sein !"),
     ExitCode::Refused,
     Open(1)},
    {{"e", "1", "x"},
     Open(1),
     Message("Satzparameter muß numerisch sein !"),
     ExitCode::Refused,
     Open(1)},
    {{"e", "9", "x"},
     Open(1),
     Message("Satzparameter muß numerisch sein !"),
     ExitCode::Refused,
     Open(1)},
    {{"b", "3"},
     Open(1),
     Message("Gewähltes Projekt existiert nicht !"),
     ExitCode::Refused,
     Open(1)},
    {{"b", "17"},
     RecordBuilder().Projects(16),
     Message("Gewähltes Projekt existiert nicht !"),
     ExitCode::Refused,
     RecordBuilder().Projects(16)},
    {{"b", "65537"},  // would be project 1 if cut to 16 bits
     RecordBuilder().Projects(16),
     Message("Gewähltes Projekt existiert nicht !"),
     ExitCode::Refused,
     RecordBuilder().Projects(16)},
    {{"b", "0"},
     Open(1),
     Message("Gewähltes Projekt existiert nicht !"),
     ExitCode::Refused,
     Open(1)},
    {{"e", "-1"},
     Open(1),
     Message("Gewähltes Projekt existiert nicht !"),
     ExitCode::Refused,
     Open(1)},
    {{"b", "2"},
     TwoProjects().Full(2),
     Message(" Projektbereich voll ! "),
     ExitCode::Refused,
     TwoProjects().Full(2)},
    {{"e", "2", "99"},
     TwoProjects().Full(2),
     Message(" Projektbereich voll ! "),
     ExitCode::Refused,
     TwoProjects().Full(2)},
    {{"e", "2", "99"},
     Open(1),
     Message("Kein Projektbeginn eingetragen !"),
     ExitCode::Refused,
     Open(1)},
    {{"e", "1"},
     RecordBuilder().Projects(1).Begun(1, "5.3.1996 8:00"),
     Message("Kein Verrechnungssatz eingetragen !"),
     ExitCode::Refused,
     RecordBuilder().Projects(1).Begun(1, "5.3.1996 8:00")},
    {{"e", "1", "5"},
     Open(1),
     Message("Gewählter Verrechnungssatz existiert nicht !"),
     ExitCode::Refused,
     Open(1)},
    {{"e", "1", "0"},
     Open(1),
     Message("Gewählter Verrechnungssatz existiert nicht !"),
     ExitCode::Refused,
     Open(1)},
    {{"e", "1", "-2"},
     Open(1),
     Message("Gewählter Verrechnungssatz existiert nicht !"),
     ExitCode::Refused,
     Open(1)},
    // The command K, with any parameters
    {{"k"}, Open(1), {"", "0"}, ExitCode::Done, Open(1)},
    {{"Kx", "1", "2", "3", "4"}, Open(1), {"", "0"}, ExitCode::Done, Open(1)},
};

// A table of late stamps is built in a call of its own: its records are large, and all tables
// built at once would not fit the stack.

// The moment given instead of the clock, seconds 0.
std::vector<CommandLine> LateStamps() {
    // A last parameter with a colon is the time; a date may stand before it, and without one the
    // clock's day counts. So "e 2 1:30" ends an entry begun on 4.3. at 22:00 on 5.3. at 1:30,
    // after midnight. A rate keeps its place before the date and time. The limits are inclusive:
    // 9:05 is the clock's own minute, and a begin at 12:15 may touch an entry that ended at 12:15.
    // If that entry is billed, 12:16 is the first minute allowed. An end equal to its begin is
    // accepted too.
    return {
        {{"b", "2", "8:30"},
         TwoProjects(),
         {},
         ExitCode::Done,
         TwoProjects().Begun(2, "5.3.1996 8:30")},
        {{"b", "2", "4.3.1996", "17:45"},
         TwoProjects(),
         {},
         ExitCode::Done,
         TwoProjects().Begun(2, "4.3.1996 17:45")},
        {{"b", "2", "05.03.1996", "08:05"},
         TwoProjects(),
         {},
         ExitCode::Done,
         TwoProjects().Begun(2, "5.3.1996 8:05")},
        {{"b", "2", "29.2.1996", "0:00"},
         TwoProjects(),
         {},
         ExitCode::Done,
         TwoProjects().Begun(2, "29.2.1996 0:00")},
        {{"b", "2", "9:05"}, TwoProjects(), {}, ExitCode::Done, TwoProjects().Begun(2, Now)},
        {{"b", "1", "7:30"},  // the open begin stamped anew, earlier
         Open(1),
         {},
         ExitCode::Done,
         TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Begun(1, "5.3.1996 7:30")},
        {{"b", "1", "4.3.1996", "12:15"},  // right at the end of the entry before
         Open(1),
         {},
         ExitCode::Done,
         TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Begun(1, "4.3.1996 12:15")},
        {{"b", "1", "4.3.1996", "12:16"},
         BilledBlock(),
         {},
         ExitCode::Done,
         BilledBlock().Begun(1, "4.3.1996 12:16")},
        {{"e", "1", "8:45"},
         Open(1),
         {},
         ExitCode::Done,
         TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Ended(1, "5.3.1996 8:00", "8:45", 1)},
        {{"e", "1", "4", "8:45"},
         Open(1),
         {},
         ExitCode::Done,
         TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Ended(1, "5.3.1996 8:00", "8:45", 4)},
        {{"Ende", "1", "$4", "5.3.1996", "8:00"},  // as long as nothing
         Open(1),
         {},
         ExitCode::Done,
         TwoProjects().Ended(1, "4.3.1996 8:00", "12:15", 3).Ended(1, "5.3.1996 8:00", "8:00", 4)},
        {{"e", "2", "1:30"},
         TwoProjects().Begun(2, "4.3.1996 22:00"),
         {},
         ExitCode::Done,
         TwoProjects().Ended(2, "4.3.1996 22:00", "5.3.1996 1:30", 1)},
    };
}

// Refused by the moment's form, checked after the other parameters.
std::vector<CommandLine> LateStampForms() {
    // The number of parameters is checked first, then project and rate as numbers, then the
    // moment, and only afterwards the record: "b 3 99:00" is told about the hour, not about the
    // absent project 3. Before the time, 5.3 counts as a badly formed date, but 1 without a dot as
    // one parameter too many. A form that can be read but lies outside its range gets the range
    // message, as -1:00 does. The year 96 is not completed to 1996. 2100 lies in the range but is
    // no leap year, so dividing by 4 alone would wrongly allow its 29.2.
    return {
        Refused({"b", "2", "8.30"}, TwoProjects(), "Zu viele Parameter !"),  // no time without ":"
        Refused({"b", "2", "1", "8:30"}, TwoProjects(), "Zu viele Parameter !"),
        Refused({"e", "1", "2", "3", "8:30"}, Open(1), "Zu viele Parameter !"),
        Refused({"e", "1", "2", "5.3.1996", "8:30", "x"}, Open(1), "Zu viele Parameter !"),
        Refused({"b", "x", "99:99"}, TwoProjects(), "Projektparameter muß numerisch sein !"),
        Refused({"e", "1", "x", "5.3.1996", "8:30"}, Open(1), "Satzparameter muß numerisch sein !"),
        Refused({"b", "2", "8:3x"}, TwoProjects(), "Uhrzeit in der Form HH:MM !"),
        Refused({"b", "2", ":30"}, TwoProjects(), "Uhrzeit in der Form HH:MM !"),
        Refused({"b", "2", "8:30:00"}, TwoProjects(), "Uhrzeit in der Form HH:MM !"),
        Refused({"b", "2", "24:00"}, TwoProjects(), "Nur Eingaben 0 bis 23 für Stunden erlaubt !"),
        Refused({"b", "2", "-1:00"}, TwoProjects(), "Nur Eingaben 0 bis 23 für Stunden erlaubt !"),
        Refused({"e", "1", "8:60"}, Open(1), "Nur Eingaben 0 bis 59 für Minuten erlaubt !"),
        Refused({"b", "2", "5.3", "8:30"}, TwoProjects(), "Datum in der Form TT.MM.JJJJ !"),
        Refused({"b", "2", "5.3.", "8:30"}, TwoProjects(), "Datum in der Form TT.MM.JJJJ !"),
        Refused({"b", "2", "5.3.1996.", "8:30"}, TwoProjects(), "Datum in der Form TT.MM.JJJJ !"),
        Refused({"b", "2", "0.3.1996", "8:30"}, TwoProjects(),
                "Nur Eingaben 1 bis 31 für Tage erlaubt !"),
        Refused({"b", "2", "32.3.1996", "8:30"}, TwoProjects(),
                "Nur Eingaben 1 bis 31 für Tage erlaubt !"),
        Refused({"b", "2", "5.13.1996", "8:30"}, TwoProjects(),
                "Nur Eingaben 1 bis 12 für Monate erlaubt !"),
        Refused({"b", "2", "5.3.96", "8:30"}, TwoProjects(),
                "Nur Eingaben 1980 bis 2107 für Jahre erlaubt !"),
        Refused({"b", "2", "5.3.1979", "8:30"}, TwoProjects(),
                "Nur Eingaben 1980 bis 2107 für Jahre erlaubt !"),
        Refused({"b", "2", "5.3.2108", "8:30"}, TwoProjects(),
                "Nur Eingaben 1980 bis 2107 für Jahre erlaubt !"),
        Refused({"b", "2", "31.4.1996", "8:30"}, TwoProjects(), "Diesen Tag hat der Monat nicht !"),
        Refused({"b", "2", "29.2.1995", "8:30"}, TwoProjects(), "Diesen Tag hat der Monat nicht !"),
        Refused({"b", "2", "29.2.2100", "8:30"}, TwoProjects(), "Diesen Tag hat der Monat nicht !"),
        Refused({"b", "2", "5.3.1996", "8:60"}, TwoProjects(),
                "Nur Eingaben 0 bis 59 für Minuten erlaubt !"),
        Refused({"b", "3", "99:00"}, TwoProjects(), "Nur Eingaben 0 bis 23 für Stunden erlaubt !"),
    };
}

// The record's checks first, then where the moment lies.
std::vector<CommandLine> LateStampRefusals() {
    // 9:06 is one minute ahead of the clock. Used together with a full project, a missing begin or
    // a rate 5, it shows that those checks come before the one for the future. A billed block
    // closes its last minute too: 12:15 is refused there although it is allowed after an entry
    // merely ended, even for an end that equals its begin. 3.3. at 10:00 lies before the whole
    // block and still gets the block's message, not the one about the last stamp. 12:14 and 7:59
    // each miss their limit by one minute.
    return {
        Refused({"b", "3", "8:30"}, TwoProjects(), "Gewähltes Projekt existiert nicht !"),
        Refused({"b", "2", "9:06"}, TwoProjects().Full(2), " Projektbereich voll ! "),
        Refused({"e", "2", "9:06"}, Open(1), "Kein Projektbeginn eingetragen !"),
        Refused({"e", "1", "5", "9:06"}, Open(1), "Gewählter Verrechnungssatz existiert nicht !"),
        Refused({"b", "2", "9:06"}, TwoProjects(), "Zeitpunkt liegt in der Zukunft !"),
        Refused({"b", "2", "6.3.1996", "0:00"}, TwoProjects(), "Zeitpunkt liegt in der Zukunft !"),
        Refused({"e", "1", "9:06"}, Open(1), "Zeitpunkt liegt in der Zukunft !"),
        Refused({"b", "1", "4.3.1996", "12:15"}, BilledBlock(),
                "Zeitpunkt liegt in einem abgerechneten Block !"),
        Refused({"b", "1", "3.3.1996", "10:00"}, BilledBlock(),
                "Zeitpunkt liegt in einem abgerechneten Block !"),
        Refused({"e", "1", "4.3.1996", "12:15"}, BilledBlock().Begun(1, "4.3.1996 12:15"),
                "Zeitpunkt liegt in einem abgerechneten Block !"),
        Refused({"b", "1", "4.3.1996", "12:14"}, Open(1),
                "Beginn liegt vor dem letzten Stempel des Projekts !"),
        Refused({"b", "2", "7:59"}, TwoProjects().Ended(2, "5.3.1996 7:00", "8:00", 1),
                "Beginn liegt vor dem letzten Stempel des Projekts !"),
        Refused({"e", "1", "7:59"}, Open(1), "Ende liegt vor dem Projektbeginn !"),
        Refused({"e", "1", "2", "4.3.1996", "23:59"}, Open(1),
                "Ende liegt vor dem Projektbeginn !"),
    };
}

// The fixture already derives from ::testing::Test, so the row comes in by WithParamInterface;
// TestWithParam would bring a second Test base.
class CommandLineTest : public test::GandelkoTest,
                        public ::testing::WithParamInterface<CommandLine> {};

TEST_P(CommandLineTest, ShowsItsMessageAndSavesTheRecordUnlessRefused) {
    const CommandLine& command = GetParam();
    test::WriteRecordFile(file, command.Before.Build());
    // Taken after the prepared file is written and before the run. A save puts a new file in
    // place, so the inode tells a save from none even for K, where the record before and after is
    // the same.
    const ino_t before = Inode();
    EXPECT_EQ(Run(command.Parameters), command.Exit);
    EXPECT_EQ(Lines(), command.Shown);
    // Compared as read back from the disk, so a change made only in memory would not pass.
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), command.After.Build()));
    // A refused command leaves the very file in place: an archive run's undo knows it by it.
    if (command.Exit == ExitCode::Refused)
        EXPECT_EQ(Inode(), before) << "a refused command writes nothing";
    else
        EXPECT_NE(Inode(), before) << "the record is saved after every command carried out";
}

// Without a name function the rows are known by their index, and a row put in the middle renumbers
// those behind it. The prefix tells the tables apart.
INSTANTIATE_TEST_SUITE_P(Gandelko, CommandLineTest, ::testing::ValuesIn(CommandLines));
INSTANTIATE_TEST_SUITE_P(LateStamps, CommandLineTest, ::testing::ValuesIn(LateStamps()));
INSTANTIATE_TEST_SUITE_P(LateStampForms, CommandLineTest, ::testing::ValuesIn(LateStampForms()));
INSTANTIATE_TEST_SUITE_P(LateStampRefusals, CommandLineTest,
                         ::testing::ValuesIn(LateStampRefusals()));

}  // namespace
}  // namespace gandelor
