#include "billing/BillingMarks.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "database/NumberFromText.h"
#include "recording/ProjectChooser.h"
#include "screen/Colours.h"
#include "screen/LineInput.h"
#include "screen/Messages.h"
#include "screen/StampDateText.h"
#include "screen/Window.h"
#include "screen/WorkScreen.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

constexpr int DateColumn = 18;
constexpr int DateRow = 12;

struct DatePart {
    int Lowest;
    int Highest;
    std::string_view RangeMessage;
};

// Day, month and year in the order they are typed and checked. A year outside 1980..2107 does
// not fit a stamp, whose seven year bits would wrap it onto another year.
constexpr std::array<DatePart, 3> DateParts = {{
    {1, 31, " Nur Eingaben 1 bis 31 f\x81r Tage erlaubt ! "},
    {1, 12, " Nur Eingaben 1 bis 12 f\x81r Monate erlaubt ! "},
    {1980, 2107, " Nur Eingaben 1980 bis 2107 f\x81r Jahre erlaubt ! "},
}};

// Cuts the text before the first "." and that "." off the rest. Without a "." the part is empty
// and the rest stays, so the conversion refuses it.
std::string_view TakeDatePart(std::string_view& rest) {
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view part = rest.substr(0, dot);
    rest.remove_prefix(dot + 1);
    return part;
}

// The end of the typed day as a stamp (its seconds halve to 58, later than any stamp of the
// day), or nothing after the first failing part was reported.
std::optional<PackedStamp> DayEndFromText(std::string_view text) {
    std::array<int, DateParts.size()> values{};
    for (std::size_t i = 0; i < DateParts.size(); ++i) {
        const bool last = i + 1 == DateParts.size();
        const std::optional<std::int32_t> number = NumberFromText(last ? text : TakeDatePart(text));
        CheckDatePart(number);
        if (Program.AbortFlag > 0) return std::nullopt;
        if (*number < DateParts[i].Lowest || *number > DateParts[i].Highest) {
            FlashMessage(ColourSet::Blue, ColourSet::Yellow, 21, 14, DateParts[i].RangeMessage,
                         2000, Beep::Yes);
            BlankRow(14);
            return std::nullopt;
        }
        values[i] = *number;
    }
    return PackStamp({.Year = values[2],
                      .Month = values[1],
                      .Day = values[0],
                      .Hour = 23,
                      .Minute = 59,
                      .Second = 59});
}

// The slot's begin stamp; no stamp for slot 0.
PackedStamp BeginOf(int project, int slot) {
    return slot >= 1 ? Program.Database.beginStamp(project, slot) : 0;
}

void MarkChosenProject() {
    OpenWorkScreen(ColourSet::LightGray, " Abrechnung ");
    ProjectChooser();
    if (Program.AbortFlag > 0) return;
    const int project = Program.ChosenProject;

    for (int row = 1; row <= 22; ++row) BlankRow(row);
    SetTextColour(ColourSet::LightGray);
    OpenWindow();
    SetColours(ColourSet::White, ColourSet::Black);
    std::string title = " ";
    title += Program.Database.name(project);
    title += ' ';
    Program.ScreenTitle = std::move(title);
    CentreTitle();
    Program.PosX = DateColumn;
    Program.PosY = DateRow;

    std::optional<PackedStamp> dayEnd;
    while (!dayEnd) {
        Program.AbortFlag = 0;
        SetTextColour(ColourSet::Yellow);
        const std::string text =
            LineInput(DateColumn, DateRow, 10, " Abrechnung bis Datum  (TT.MM.JJJJ)  ");
        if (text.empty()) return;
        dayEnd = DayEndFromText(text);
    }

    const int slot = Program.Database.lastEndedBy(project, *dayEnd);
    if (slot >= 1) Program.Database.setState(project, slot, EntryState::Billed);
    FlashMessage(ColourSet::Green, ColourSet::White, 22, 15,
                 " Abrechnung zum " + StampDateText(BeginOf(project, slot)) + " gespeichert ! ",
                 3000, Beep::No);
}

}  // namespace

void SetBillingMark() {
    MarkChosenProject();
    Program.MenuRow = 120;
}

void DeleteBillingMark() {
    OpenWorkScreen(ColourSet::Yellow, " Abrechnung l\x94schen ");
    ProjectChooser();
    if (Program.AbortFlag > 0) return;
    const int project = Program.ChosenProject;
    const int slot = Program.Database.lastBillingMark(project);
    if (slot == 0) return;
    Program.Database.setState(project, slot, EntryState::Ended);
    FlashMessage(ColourSet::Magenta, ColourSet::White, Program.PosX + 9, Program.PosY + 5,
                 " Abrechnung zum " + StampDateText(Program.Database.beginStamp(project, slot)) +
                     " gel\x94scht. ",
                 2000, Beep::No);
}

void CheckDatePart(const std::optional<std::int32_t>& part) {
    if (part) return;
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, Program.PosX + 5, Program.PosY + 2,
                 " Datum in der Form  TT.MM.JJJJ ! ", 1500, Beep::Yes);
    BlankRow(Program.PosY + 2);
    Program.AbortFlag = 1;
}

}  // namespace gandelor
