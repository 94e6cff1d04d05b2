/*
 * Builds the invoice document of a billed block from the block's entries, the settings and the
 * order. MakeInvoice lets TakeSettings go first, because the due date and the VAT are computed
 * from the payment days and the rate it sets. The number is left unset here. The date helpers are
 * shared with the listing and the register, which writes its days with IsoDate.
 */
#include "invoice/InvoiceMaking.h"

#include <algorithm>
#include <cstdio>

#include "invoice/InvoiceParties.h"

namespace gandelor {

namespace {

using namespace std::chrono;

std::string DateText(const StampParts& stamp) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", stamp.Day % 100, stamp.Month % 100,
                  stamp.Year % 10000);
    return text;
}

std::string TimeText(const StampParts& stamp) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", stamp.Hour % 100, stamp.Minute % 100);
    return text;
}

int MinutesOf(HoursMinutes duration) {
    return duration.Hours * 60 + duration.Minutes;
}

InvoiceLine LineOf(const ReportEntry& entry) {
    // An entry that runs past midnight belongs to the day it begins. A rate of 85 becomes 8500
    // cents, and the net amount is the entry's wage as it stands, not minutes times rate worked
    // out anew.
    return {.Day = StampDay(entry.Begin),
            .Text = DateText(entry.Begin) + " " + TimeText(entry.Begin) + "\u2013" +
                    TimeText(entry.End),
            .BilledMinutes = MinutesOf(entry.Duration),
            .HourlyRate = Cents{100} * entry.Rate,
            .Net = entry.Wage};
}

// The entries of a day at one rate as one line, in the order the days and rates first appear.
std::vector<InvoiceLine> DayLines(const std::vector<ReportEntry>& entries) {
    std::vector<InvoiceLine> lines;
    for (const ReportEntry& entry : entries) {
        const InvoiceLine own = LineOf(entry);
        auto same = lines.begin();
        // The whole list is searched, not just its last line: entries of one day at 80, 90 and
        // again 80 give two lines, the third entry being added to the first.
        while (same != lines.end() && (same->Day != own.Day || same->HourlyRate != own.HourlyRate))
            ++same;
        if (same == lines.end()) {
            lines.push_back(own);
            // The line may come to stand for several entries, so it shows the date without the
            // times, even if no second entry follows.
            lines.back().Text = DateText(entry.Begin);
            continue;
        }
        same->BilledMinutes += own.BilledMinutes;
        same->Net += own.Net;
    }
    return lines;
}

}  // namespace

sys_days StampDay(const StampParts& stamp) {
    return sys_days(year(stamp.Year) / month(static_cast<unsigned>(stamp.Month)) /
                    day(static_cast<unsigned>(stamp.Day)));
}

std::string GermanDate(sys_days day) {
    const year_month_day date(day);
    return DateText({.Year = static_cast<int>(date.year()),
                     .Month = static_cast<int>(static_cast<unsigned>(date.month())),
                     .Day = static_cast<int>(static_cast<unsigned>(date.day()))});
}

std::string IsoDate(sys_days day, std::string_view separator) {
    const year_month_day date(day);
    // A string_view need not end in a null character, which %s relies on, hence the copy.
    const std::string between(separator);
    char text[24];
    std::snprintf(text, sizeof text, "%04d%s%02u%s%02u", static_cast<int>(date.year()) % 10000,
                  between.c_str(), static_cast<unsigned>(date.month()), between.c_str(),
                  static_cast<unsigned>(date.day()));
    return text;
}

Cents VatOf(Cents net, int percent) {
    // Adding 50 before the division rounds to the nearest cent: 1003 at 19 percent is 19057, plus
    // 50 is 19107, which gives 191.
    return (net * percent + 50) / 100;
}

InvoiceDocument MakeInvoice(const BilledBlock& block, const Settings& settings,
                            const InvoiceOrder& order) {
    InvoiceDocument document;
    TakeSettings(document, settings, order.Project);
    document.IssueDate = order.IssueDate;
    document.DueDate = order.IssueDate + days(document.PaymentDays);
    // front() and back() need a block with at least one entry.
    document.PeriodStart = StampDay(block.Entries.front().Begin);
    // An end before its begin (a clock set back by hand) ends the period no earlier.
    document.PeriodEnd = std::max(document.PeriodStart, StampDay(block.Entries.back().End));
    document.ProjectName = order.ProjectName;
    if (order.PerDay) {
        document.Lines = DayLines(block.Entries);
    } else {
        for (const ReportEntry& entry : block.Entries) document.Lines.push_back(LineOf(entry));
    }
    // The VAT is taken once on the block's balance, not line by line, so roundings of single lines
    // cannot add up.
    document.Net = block.Balance;
    document.Vat = VatOf(document.Net, document.VatPercent);
    document.Gross = document.Net + document.Vat;
    return document;
}

}  // namespace gandelor
