/*
 * Tests the two commands for project names, entry at the end of the list (F3) and renaming by
 * number (F4), through key scripts and through the screens they draw. Each script case gives the
 * names before, the keys and the names after; KeyScriptTest::Run stores the first, runs the
 * command and compares the last, and the keys must be used up exactly. The screen tests let the
 * script run dry on purpose, so that the exception leaves the prompt under test on the screen. The
 * last test compares whole records to see which bytes a removal touches.
 */
#include <string>
#include <vector>

#include "MasterDataFixture.h"
#include "RecordBuilder.h"
#include "RecordChanges.h"
#include "masterdata/EditProjectNames.h"
#include "masterdata/EnterProjectNames.h"

namespace gandelor {
namespace {

using test::Names;
using test::Plus;

using NameScript = test::KeyScript<test::NameList>;
using NameScriptTest = test::KeyScriptTest<test::NameList>;
// Fixes the template to name lists so that it can be passed as the name generator of both suites
// below.
constexpr auto ScriptName = test::ScriptName<test::NameList>;

const std::string FullMessage = " Keine weiteren Projekteinträge möglich ! ";

class EnterProjectNamesScript : public NameScriptTest {};
TEST_P(EnterProjectNamesScript, RecordAfter) {
    Run(EnterProjectNames);
}

// A lone "0" leaves, which is why most scripts end in "0\r"; " 0" and "00" are compared as text
// and stored as names. With {"A", "B"} and "\r\r\r" the first two Enters remove B and A, and the
// third finds an empty list and leaves. The sixteenth name fills the list: the command shows the
// message and ends without reading another key, so those scripts have no closing 0. The bytes \x81
// and \x94 are ü and ö in code page 437 and must be stored unconverted.
INSTANTIATE_TEST_SUITE_P(
    F3, EnterProjectNamesScript,
    ::testing::Values(
        NameScript{"AppendToEmptyList", {}, "Alpha\r0\r", {"Alpha"}},
        NameScript{
            "AppendKeepsCp437", {"A"}, "M\x81ller & S\x94hne\r0\r", {"A", "M\x81ller & S\x94hne"}},
        NameScript{
            "FortyCharactersAtMost", {}, std::string(41, 'x') + "\r0\r", {std::string(40, 'x')}},
        NameScript{"ReturnRemovesTheLast", {"A", "B"}, "\r0\r", {"A"}},
        NameScript{"ReturnOnEmptyListLeaves", {"A", "B"}, "\r\r\r", {}},
        NameScript{"ZeroLeaves", {"A"}, "0\r", {"A"}},
        NameScript{"BlankZeroIsAName", {"A"}, " 0\r0\r", {"A", " 0"}},
        NameScript{"TwoZerosAreAName", {}, "00\r0\r", {"00"}},
        NameScript{"SixteenthNameFillsTheList", Names(15), "P16\r", Names(16), FullMessage, 21, 21},
        NameScript{"SixteenNamesCannotBeRemoved", Names(16), "", Names(16), FullMessage, 21, 21}),
    ScriptName);

class EditProjectNamesScript : public NameScriptTest {};
TEST_P(EditProjectNamesScript, RecordAfter) {
    Run(EditProjectNames);
}

const std::vector<std::string> Six = Names(6);

// An empty Enter at the number leaves, but at the name it stores a single blank: "2\r\r\r" chooses
// place 2, stores " " and then leaves. A "0" as name ends the whole editor, so "2\r0\r" needs no
// further Enter. Numbers may be hexadecimal, "$A" being 10, and may have a blank in front but not
// behind. The message row moves with the list, from 7 for no names to 13 for six.
INSTANTIATE_TEST_SUITE_P(
    F4, EditProjectNamesScript,
    ::testing::Values(
        NameScript{"ReturnLeaves", Six, "\r", Six},
        NameScript{"RenameOneAfterAnother",
                   Six,
                   "1\rEins\r6\rSechs\r\r",
                   {"Eins", "P2", "P3", "P4", "P5", "Sechs"}},
        NameScript{"LeadingBlankIsRead",
                   Six,
                   " 5\rF\x81nf\r\r",
                   {"P1", "P2", "P3", "P4", "F\x81nf", "P6"}},
        NameScript{"DollarAIsTen", Names(10), "$A\rZehn\r\r", Plus(Names(9), std::string("Zehn"))},
        NameScript{"SixteenthCanBeRenamed", Names(16), "16\rX\r\r",
                   Plus(Names(15), std::string("X"))},
        NameScript{"TrailingBlankIsNoNumber", Six, "5 \r\r", Six,
                   " Numerische Eingabe erforderlich ! ", 24, 13},
        NameScript{"MinusOneIsOutOfRange", Six, "-1\r\r", Six, " Nur Eingaben 1 bis 6 erlaubt ! ",
                   24, 13},
        NameScript{"ZeroIsOutOfRange", Six, "0\r\r", Six, " Nur Eingaben 1 bis 6 erlaubt ! ", 24,
                   13},
        NameScript{"EmptyListRefusesEveryNumber",
                   {},
                   "1\r\r",
                   {},
                   " Nur Eingaben 1 bis 0 erlaubt ! ",
                   24,
                   7},
        NameScript{"RefusedNumberIsAskedAgain",
                   Six,
                   "7\r2\rZwei\r\r",
                   {"P1", "Zwei", "P3", "P4", "P5", "P6"}},
        NameScript{"NothingTypedStoresABlank", Six, "2\r\r\r", {"P1", " ", "P3", "P4", "P5", "P6"}},
        NameScript{"ZeroAsNameLeaves", Six, "2\r0\r", Six},
        NameScript{"BlankZeroIsAName", Six, "2\r 0\r\r", {"P1", " 0", "P3", "P4", "P5", "P6"}},
        NameScript{"TwoZerosAreAName", Six, "2\r00\r\r", {"P1", "00", "P3", "P4", "P5", "P6"}}),
    ScriptName);

class ProjectNameScreenTest : public test::MasterDataTest {};

TEST_F(ProjectNameScreenTest, EntryListsNamesFromColumn18AndAsksBelow) {
    Store(Names(10));
    // No keys are scripted, so the command stops at its first read with the list and prompt drawn.
    EXPECT_THROW(EnterProjectNames(), platform::ScriptExhausted);
    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(ColourSet::Yellow));
    EXPECT_TEXT_AT(32, 1, " Eingabe: Projekte ");
    EXPECT_EQ(CellAt(32, 1).Background, static_cast<int>(ColourSet::White));
    EXPECT_TEXT_AT(12, 3, " 1 =  P1");
    EXPECT_TEXT_AT(12, 12, "10 =  P10");
    EXPECT_EQ(CellAt(12, 12).Foreground, static_cast<int>(ColourSet::LightGreen));
    EXPECT_TEXT_AT(2, 15, "Projektbezeichnung eingeben. 0 = MENU " + std::string(40, '_'));
    EXPECT_EQ(CellAt(2, 15).Foreground, static_cast<int>(ColourSet::LightCyan));
    EXPECT_TEXT_AT(18, 17, "RETURN ohne Eingabe = Letzten Eintrag löschen.");
    EXPECT_EQ(CellAt(18, 17).Foreground, static_cast<int>(ColourSet::LightCyan));
}

// With two names the list ends in row 4 and the prompts move up accordingly. The name prompt has
// two blanks where the entry command has a full stop and one blank, so the texts of the two
// commands cannot be shared.
TEST_F(ProjectNameScreenTest, EditorAsksForTheNumberThenTheName) {
    Store(Names(2));
    Machine.TypeKeys("2\r");
    EXPECT_THROW(EditProjectNames(), platform::ScriptExhausted);
    EXPECT_EQ(CellAt(1, 1).Foreground, static_cast<int>(ColourSet::Green));
    EXPECT_TEXT_AT(32, 1, " Editor: Projekte ");
    EXPECT_TEXT_AT(24, 7, "Projektnummer für Änderung eingeben   2");
    EXPECT_EQ(CellAt(24, 7).Foreground, static_cast<int>(ColourSet::White));
    EXPECT_TEXT_AT(2, 9, "Projektbezeichnung eingeben  0 = MENU " + std::string(40, '_'));
    EXPECT_EQ(CellAt(2, 9).Foreground, static_cast<int>(ColourSet::LightCyan));
}

// A removal sets the length of the last name and nothing else: the letters of "Bravo" and the
// entry booked on project 2 stay in the record. The expected list therefore holds a single offset,
// and any other changed byte fails the test.
TEST_F(ProjectNameScreenTest, RemovingANameKeepsItsCharactersAndEntries) {
    Program.Database = test::RecordBuilder()
                           .Project(1, "A")
                           .Project(2, "Bravo")
                           .Ended(2, "4.3.1996 8:00", "9:00", 1)
                           .Build();
    // A copy, taken before the command changes the program's record.
    const TimeDatabase before = Program.Database;
    Machine.TypeKeys("\r0\r");
    EnterProjectNames();
    EXPECT_EQ(test::ChangedOffsets(before, Program.Database),
              std::vector<std::size_t>{test::NameLengthOffset(2)});
}

}  // namespace
}  // namespace gandelor
