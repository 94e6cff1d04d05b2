#include "billing/BillingMarks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/NumberFromText.h"
#include "recording/ProjectChooser.h"
#include "screen/Colours.h"
#include "screen/DateTimeText.h"
#include "screen/LineInput.h"
#include "screen/Messages.h"
#include "screen/Window.h"
#include "state/ProgramState.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

constexpr int DateColumn = 18;
constexpr int DateRow = 12;
constexpr int RefusalRow = DateRow + 2;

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

// Shows below the date prompt why the typed date was refused, then blanks the row again.
void RefuseDate(int column, std::string_view message, int holdMilliseconds) {
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, column, RefusalRow, message, holdMilliseconds,
                 Beep::Yes);
    BlankRow(RefusalRow);
}

// The end of the typed day as a stamp (its seconds halve to 58, later than any stamp of the
// day), or nothing after the first failing part was reported.
std::optional<PackedStamp> DayEndFromText(std::string_view text) {
    std::array<int, DateParts.size()> values{};
    for (std::size_t i = 0; i < DateParts.size(); ++i) {
        const bool last = i + 1 == DateParts.size();
        const std::optional<std::int32_t> number = NumberFromText(last ? text : TakeDatePart(text));
        if (!number) {
            RefuseDate(DateColumn + 5, " Datum in der Form  TT.MM.JJJJ ! ", 1500);
            return std::nullopt;
        }
        if (*number < DateParts[i].Lowest || *number > DateParts[i].Highest) {
            RefuseDate(21, DateParts[i].RangeMessage, 2000);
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

}  // namespace

void SetBillingMark() {
    const std::optional<int> project =
        ChooseProjectOnWorkScreen(ColourSet::LightGray, " Abrechnung ");
    if (!project) return;

    for (int row = 1; row <= 22; ++row) BlankRow(row);
    SetTextColour(ColourSet::LightGray);
    OpenWindow();
    SetColours(ColourSet::White, ColourSet::Black);
    std::string title = " ";
    title += Program.Database.name(*project);
    title += ' ';
    CentreTitle(title);

    std::optional<PackedStamp> dayEnd;
    while (!dayEnd) {
        SetTextColour(ColourSet::Yellow);
        const std::string text =
            LineInput(DateColumn, DateRow, 10, " Abrechnung bis Datum  (TT.MM.JJJJ)  ");
        if (text.empty()) return;
        dayEnd = DayEndFromText(text);
    }

    // The mark goes where the record puts it now: an entry ended meanwhile is billed with it.
    const int slot = ChangeRecord([p = *project, dayEnd = *dayEnd](TimeDatabase& record) {
        const int last = record.lastEndedBy(p, dayEnd);
        if (last >= 1) record.setState(p, last, EntryState::Billed);
        return last;
    });
    FlashMessage(ColourSet::Green, ColourSet::White, 22, 15,
                 " Abrechnung zum " + StampDateText(BeginOf(*project, slot)) + " gespeichert ! ",
                 3000, Beep::No);
}

void DeleteBillingMark() {
    const std::optional<int> project =
        ChooseProjectOnWorkScreen(ColourSet::Yellow, " Abrechnung l\x94schen ");
    if (!project) return;
    const int slot = ChangeRecord([p = *project](TimeDatabase& record) {
        const int last = record.lastBillingMark(p);
        if (last >= 1) record.setState(p, last, EntryState::Ended);
        return last;
    });
    if (slot == 0) return;
    const ListPlacement list = ProjectListPlacement();
    FlashMessage(ColourSet::Magenta, ColourSet::White, list.Column + 9, list.RowBelow + 5,
                 " Abrechnung zum " + StampDateText(Program.Database.beginStamp(*project, slot)) +
                     " gel\x94scht. ",
                 2000, Beep::No);
}

}  // namespace gandelor
