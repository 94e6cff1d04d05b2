#include "billing/ScreenReport.h"

#include <algorithm>
#include <string>

#include "report/ReportLines.h"
#include "report/ReportWalk.h"
#include "screen/Colours.h"
#include "screen/Mouse.h"
#include "screen/UserAnswer.h"
#include "screen/WorkScreen.h"
#include "settings/SettingsInForce.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

constexpr int HeadingRow = 2;
constexpr int LastEntryRow = 22;
constexpr int LastWindowRow = 23;
constexpr int FooterRow = 24;
constexpr int EntryColumn = 4;
constexpr int RuleColumn = 3;
constexpr int BalanceColumn = 61;

// Where the walk stands on the screen.
struct Page {
    int Row = HeadingRow;  // the next row to write, 2..26
    int FirstEntry = 1;    // the number of the entry shown first on the page
};

void WriteHeadings() {
    SetTextColour(ColourSet::Yellow);
    WriteAt(7, HeadingRow, "Projektbegin");
    WriteAt(27, HeadingRow, "Projektende");
    WriteAt(45, HeadingRow, "Zeit");
    WriteAt(52, HeadingRow, "Summe");
    WriteAt(61, HeadingRow, "Satz");
    WriteAt(73, HeadingRow, "Lohn");
    SetTextColour(ColourSet::LightCyan);
}

// Every slot the walk reaches starts a fresh page with the headings.
void BeginSlot(Page& page) {
    if (page.Row != HeadingRow) return;
    WriteHeadings();
    page.Row = HeadingRow + 1;
}

void WriteBalance(int row, Pfennig balance) {
    SetTextColour(ColourSet::White);
    WriteAt(BalanceColumn, row, BalanceText(balance, LineFormat::Screen, CurrentSettings()));
    SetTextColour(ColourSet::LightCyan);
}

void WriteEntry(Page& page, const ReportEntry& entry) {
    WriteAt(EntryColumn, page.Row++, EntryLine(entry, LineFormat::Screen, CurrentSettings()));
    if (!entry.BlockBalance) return;
    WriteAt(3, page.Row, std::string(76, SeparatorByte));
    WriteBalance(page.Row + 1, *entry.BlockBalance);
    page.Row += 3;  // an empty row follows the block
}

// The first page's last window row holds nothing left of a balance: the rule goes there.
void WriteRuleLine(const RoundingRule& rule) {
    const std::string line = RuleLine(rule);
    if (line.empty()) return;
    SetTextColour(ColourSet::Yellow);
    WriteAt(RuleColumn, LastWindowRow, line);
    SetTextColour(ColourSet::LightCyan);
}

// The footer of a page with its range of entries and the prompt after it, then the wait.
UserAnswer FooterAnswer(int first, int last, int promptColumn, std::string_view prompt) {
    SetColours(ColourSet::Green, ColourSet::White);
    WriteAt(EntryColumn, FooterRow,
            " Eintrag " + std::to_string(first) + " bis " + std::to_string(last) + " ");
    SetColours(ColourSet::Black, ColourSet::LightGreen);
    WriteAt(promptColumn, FooterRow, prompt);
    ParkCursor();
    return WaitForUserAnswer(MousePresent());
}

bool Leaves(const UserAnswer& answer) {
    return answer.Source == AnswerSource::RightButton ||
           (answer.Source == AnswerSource::Keyboard && answer.Key == platform::Keys::Escape);
}

// Ends the page after its last entry and opens the next one; false when the user leaves.
bool TurnPage(Page& page, int lastEntry, std::string_view title) {
    if (Leaves(FooterAnswer(page.FirstEntry, lastEntry, 30,
                            " T a s t e   d r \x81 c k e n  !  ESC = MENU ")))
        return false;
    OpenWorkScreen(ColourSet::Green, title);
    page = {.Row = HeadingRow, .FirstEntry = lastEntry + 1};
    return true;
}

// The counted entries and the slot that ended the walk; false when the user left.
bool ShowEntries(const Report& report, Page& page, std::string_view title) {
    for (const ReportEntry& entry : report.Entries) {
        BeginSlot(page);
        // The separator and the balance of a block stay on the page of its last entry, inside
        // the window, clear of the footer.
        if (entry.BlockBalance && page.Row + 2 > LastWindowRow) {
            if (!TurnPage(page, entry.Slot - 1, title)) return false;
            BeginSlot(page);
        }
        WriteEntry(page, entry);
        if (page.Row > LastEntryRow && !TurnPage(page, entry.Slot, title)) return false;
    }
    if (report.Entries.size() < SlotsUsed) {
        BeginSlot(page);
        if (report.OpenBegin) WriteAt(3, page.Row, "!");
    }
    return true;
}

void ShowEnd(const Report& report, const Page& page) {
    const int lastCounted = static_cast<int>(report.Entries.size());
    if (page.FirstEntry > lastCounted && report.FinalBalance == 0) return;
    WriteBalance(page.Row + 1, report.FinalBalance);
    FooterAnswer(std::min(page.FirstEntry, lastCounted), lastCounted, 28,
                 " E  N  D  E     T a s t e   d r \x81 c k e n   ! ");
}

}  // namespace

void ScreenReport(int project, std::string_view title) {
    const RoundingRule rule = CurrentSettings().RoundingFor(project);
    const Report report = ComputeReport(Program.Database, project, rule);
    WriteRuleLine(rule);
    Page page;
    if (ShowEntries(report, page, title)) ShowEnd(report, page);
}

}  // namespace gandelor
