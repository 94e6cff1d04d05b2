/*
 * Lays a summary out as German text: two titles, the headings, then for each period a title, a row
 * with a bar per project and a sum, and last the total. The figures are gone through twice: the
 * constructor of Table takes the column widths and the longest billed time from them, and only
 * then are rows written. Both passes make their cells with FigureCells, so that what is measured
 * is what is printed. The lines gather in one string, which is moved out at the end.
 */
#include "export/SummaryTable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "export/ExportTexts.h"
#include "settings/MoneyUnit.h"

namespace gandelor {

namespace {

using namespace std::chrono;

constexpr std::int64_t BarCells = 20;

// SGR sequences every colour terminal knows.
constexpr std::string_view Bold = "\x1b[1m";
constexpr std::string_view BarColour = "\x1b[36m";  // cyan
constexpr std::string_view Plain = "\x1b[0m";

constexpr std::array<std::string_view, 12> MonthNames = {
    "Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

struct PeriodWords {
    std::string_view Each;  // "je Monat"
    std::string_view Own;   // "im Monat seines Beginns"
};

PeriodWords WordsOf(SummaryPeriod period) {
    switch (period) {
        case SummaryPeriod::Week:
            return {"je Woche", "in der Woche seines Beginns"};
        case SummaryPeriod::Month:
            return {"je Monat", "im Monat seines Beginns"};
        case SummaryPeriod::Year:
            break;
    }
    return {"je Jahr", "im Jahr seines Beginns"};
}

// Every glyph a project name or a heading holds takes one cell.
std::size_t CellsOf(std::string_view utf8) {
    // Bytes of the form 10xxxxxx only continue a character, so they are not counted: "März" has
    // five bytes but four cells.
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Aligned(std::string_view text, std::size_t cells, bool right) {
    // The min keeps the unsigned difference from wrapping round when the text is wider than the
    // column. Such a text is not cut but pushes the rest of its row to the right: 1234 in three
    // cells takes four.
    const std::string padding(cells - std::min(cells, CellsOf(text)), ' ');
    return right ? Joined({padding, text}) : Joined({text, padding});
}

std::string TwoDigits(unsigned value) {
    std::string digits = value < 10 ? "0" : "";
    digits += std::to_string(value);
    return digits;
}

// "05.03.1996", as the report writes a day.
std::string DayText(sys_days day) {
    const year_month_day date{day};
    return Joined({TwoDigits(static_cast<unsigned>(date.day())), ".",
                   TwoDigits(static_cast<unsigned>(date.month())), ".",
                   std::to_string(static_cast<int>(date.year()))});
}

std::string PeriodTitle(SummaryPeriod period, const PeriodFigures& figures) {
    const year_month_day first{figures.First};
    switch (period) {
        case SummaryPeriod::Week: {
            // The year must come with the week, not from the first day: by ISO 8601, 30.12.2024
            // lies in week 1 of 2025.
            const IsoWeek week = IsoWeekOf(figures.First);
            return Joined({"KW ", TwoDigits(static_cast<unsigned>(week.Week)), "/",
                           std::to_string(week.Year), ", ", DayText(figures.First), " bis ",
                           DayText(figures.Last)});
        }
        case SummaryPeriod::Month:
            return Joined({MonthNames[static_cast<unsigned>(first.month()) - 1], " ",
                           std::to_string(static_cast<int>(first.year()))});
        case SummaryPeriod::Year:
            break;
    }
    return std::to_string(static_cast<int>(first.year()));
}

std::string BoundsText(const Summary& summary) {
    if (summary.From && summary.To)
        return Joined({" vom ", DayText(*summary.From), " bis ", DayText(*summary.To)});
    if (summary.From) return Joined({" ab ", DayText(*summary.From)});
    if (summary.To) return Joined({" bis ", DayText(*summary.To)});
    return "";
}

struct Cells {
    std::string Number;
    std::string Name;
    std::string Billed;
    std::string Real;
    std::string Money;
};

Cells FigureCells(std::string number, std::string name, const SummaryFigures& figures,
                  const Settings& settings) {
    return {std::move(number), std::move(name), DurationText(figures.BilledMinutes),
            DurationText(figures.RealMinutes),
            WithCurrency(MoneyFigure(figures.Wage), settings, MoneyOutput::Text)};
}

class Table {
  public:
    Table(const Summary& summary, const Settings& settings, bool colour)
        : settings_(settings), colour_(colour) {
        for (const PeriodFigures& period : summary.Periods)
            for (const ProjectFigures& project : period.Projects) {
                Widen(FigureCells("", project.Name, project.Figures, settings));
                // One maximum over all periods lets bars be compared between them: 600 minutes
                // where another month has 1200 fill ten of the 20 cells.
                longest_ = std::max(longest_, project.Figures.BilledMinutes);
            }
        // The sum can need more digits than any project's row, so it has a say in the widths too.
        Widen(FigureCells("", "", summary.Total, settings));
    }

    void Title(std::string_view text) { Line(Styled(Bold, text)); }
    void Blank() { out_ += '\n'; }

    // The headings and the sums, in bold.
    void StrongRow(const Cells& cells) {
        Line(Styled(Bold, RowText(cells, std::string(static_cast<std::size_t>(BarCells), ' '))));
    }

    void ProjectRow(const ProjectFigures& project) {
        // The bar comes padded to its full width and is coloured afterwards; the colour codes take
        // no cells and must not go through Aligned, which would count them.
        const std::string bar = SummaryBar(project.Figures.BilledMinutes, longest_);
        Line(RowText(
            FigureCells(std::to_string(project.Project), project.Name, project.Figures, settings_),
            Styled(BarColour, bar)));
    }

    std::string Text() && { return std::move(out_); }

  private:
    void Widen(const Cells& cells) {
        widths_.Name = std::max(widths_.Name, CellsOf(cells.Name));
        widths_.Billed = std::max(widths_.Billed, CellsOf(cells.Billed));
        widths_.Real = std::max(widths_.Real, CellsOf(cells.Real));
        widths_.Money = std::max(widths_.Money, CellsOf(cells.Money));
    }

    std::string RowText(const Cells& cells, std::string_view bar) const {
        return Joined({Aligned(cells.Number, 3, true), " ",
                       Aligned(cells.Name, widths_.Name, false), " ", bar, "  ",
                       Aligned(cells.Billed, widths_.Billed, true), "  ",
                       Aligned(cells.Real, widths_.Real, true), "  ",
                       Aligned(cells.Money, widths_.Money, true)});
    }

    std::string Styled(std::string_view style, std::string_view text) const {
        if (!colour_) return std::string(text);
        // Plain ends every style at once, so styles cannot be nested: a coloured bar within a bold
        // row would end the bold there.
        return Joined({style, text, Plain});
    }

    void Line(std::string_view text) {
        out_ += text;
        out_ += '\n';
    }

    struct Widths {
        // The widths start from the headings, so short figures never make a column narrower than
        // its heading; "Summe" and "Gesamt" fit within "Projekt".
        std::size_t Name = CellsOf(std::string_view("Projekt"));
        std::size_t Billed = CellsOf(std::string_view("verrechnet"));
        std::size_t Real = CellsOf(std::string_view("gearbeitet"));
        std::size_t Money = CellsOf(std::string_view("Betrag"));
    };

    // Held by reference: the settings must outlive the table.
    const Settings& settings_;
    bool colour_;
    Widths widths_;
    std::int64_t longest_ = 0;
    std::string out_;
};

}  // namespace

std::string SummaryBar(std::int64_t minutes, std::int64_t longest) {
    // This also keeps a longest of 0, as when nothing was billed, from being divided by below.
    if (minutes <= 0 || longest <= 0) return std::string(static_cast<std::size_t>(BarCells), ' ');
    // Half of longest is added to round to the nearest eighth. 90 minutes against 480 give (14400
    // + 240) / 480 = 30 eighths, three full cells and six eighths; one minute gives 0 and is
    // raised to 1.
    const std::int64_t eighths =
        std::max<std::int64_t>(1, (minutes * BarCells * 8 + longest / 2) / longest);
    std::string bar;
    for (std::int64_t cell = 0; cell < eighths / 8; ++cell) bar += "\u2588";
    // U+2589 (seven eighths) down to U+258F (one eighth).
    constexpr std::array<std::string_view, 8> Parts = {"",       "\u258F", "\u258E", "\u258D",
                                                       "\u258C", "\u258B", "\u258A", "\u2589"};
    bar += Parts[static_cast<std::size_t>(eighths % 8)];
    // A begun cell counts as a whole one: 30 eighths use four cells and leave 16 blanks. Minutes
    // must not exceed longest, or the count of blanks could fall below zero; Table keeps to this,
    // as longest_ is the maximum of its rows.
    const std::int64_t used = eighths / 8 + (eighths % 8 != 0);
    return bar.append(static_cast<std::size_t>(BarCells - used), ' ');
}

std::string SummaryTable(const Summary& summary, const Settings& settings, bool colour) {
    const PeriodWords words = WordsOf(summary.Period);
    // The whole summary must be known here, since the width of the first row depends on the last.
    Table table(summary, settings, colour);
    table.Title(Joined({"Stunden und Betr\u00e4ge ", words.Each, BoundsText(summary)}));
    table.Title(Joined({"beendete Eintr\u00e4ge, jeder ", words.Own}));
    table.Blank();
    if (summary.Periods.empty()) {
        table.Title("Keine beendeten Eintr\u00e4ge.");
        return std::move(table).Text();
    }
    table.StrongRow({"Nr", "Projekt", "verrechnet", "gearbeitet", "Betrag"});
    for (const PeriodFigures& period : summary.Periods) {
        table.Title(PeriodTitle(summary.Period, period));
        for (const ProjectFigures& project : period.Projects) table.ProjectRow(project);
        table.StrongRow(FigureCells("", "Summe", period.Total, settings));
        table.Blank();
    }
    table.StrongRow(FigureCells("", "Gesamt", summary.Total, settings));
    return std::move(table).Text();
}

}  // namespace gandelor
