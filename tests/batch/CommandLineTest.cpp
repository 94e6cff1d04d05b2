#include <ostream>

#include "GandelkoFixture.h"
#include "RecordBuilder.h"

namespace gandelor {
namespace {

using test::RecordBuilder;

// The virtual machine's clock reads 5.3.1996 9:05:00 when the command runs.
constexpr std::string_view Now = "5.3.1996 9:05";

struct CommandLine {
    std::vector<std::string> Parameters;
    RecordBuilder Before;
    std::vector<std::string> Shown;  // the lines written, UTF-8
    ExitCode Exit;
    RecordBuilder After;
};

void PrintTo(const CommandLine& command, std::ostream* out) {
    *out << "GANDELKO";
    for (const std::string& parameter : command.Parameters) *out << " " << parameter;
}

std::vector<std::string> Message(const std::string& text) {
    return {"", text};
}

RecordBuilder TwoProjects() {
    return RecordBuilder().Projects(2).Rates({80, 95, 110, 120});
}

RecordBuilder Open(int p) {
    return TwoProjects().Ended(p, "4.3.1996 8:00", "12:15", 3).Begun(p, "5.3.1996 8:00");
}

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

class CommandLineTest : public test::GandelkoTest,
                        public ::testing::WithParamInterface<CommandLine> {};

TEST_P(CommandLineTest, ShowsItsMessageAndSavesTheRecordUnlessRefused) {
    const CommandLine& command = GetParam();
    test::WriteRecordFile(file, command.Before.Build());
    const ino_t before = Inode();
    EXPECT_EQ(Run(command.Parameters), command.Exit);
    EXPECT_EQ(Lines(), command.Shown);
    EXPECT_TRUE(test::SameRecord(test::ReadRecordFile(file), command.After.Build()));
    // A refused command leaves the very file in place: an archive run's undo knows it by it.
    if (command.Exit == ExitCode::Refused)
        EXPECT_EQ(Inode(), before) << "a refused command writes nothing";
    else
        EXPECT_NE(Inode(), before) << "the record is saved after every command carried out";
}

INSTANTIATE_TEST_SUITE_P(Gandelko, CommandLineTest, ::testing::ValuesIn(CommandLines));

}  // namespace
}  // namespace gandelor
