/*
 * Decides what a request for an invoice leads to, and makes again the registered files that are
 * gone. IssueInvoice computes the project's report, cuts it into billed blocks, chooses one and
 * looks for the latest registered invoice that shares an entry with it. Comparing the entries of
 * the two then settles whether the old invoice is given back, the request is refused, or a new
 * invoice or correction is made. Its own refusals all come before Register, so a refused request
 * leaves the register as it was.
 */
#include "invoice/InvoiceIssue.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "invoice/BilledBlock.h"
#include "invoice/InvoiceDigest.h"
#include "invoice/InvoiceFiles.h"
#include "invoice/InvoiceMaking.h"
#include "invoice/InvoiceNumber.h"
#include "invoice/InvoiceRefused.h"
#include "platform/Cp437.h"
#include "report/ReportWalk.h"

namespace gandelor {

namespace {

using namespace std::chrono;

// Brings the block into the form the register keeps, so that both can be compared entry by entry.
// Durations become plain minutes: 4 hours 15 are 4 * 60 + 15 = 255.
std::vector<BilledEntry> EntriesOf(const BilledBlock& block) {
    std::vector<BilledEntry> entries;
    for (const ReportEntry& entry : block.Entries)
        entries.push_back({.Begin = PackStamp(entry.Begin),
                           .End = PackStamp(entry.End),
                           .RateNumber = entry.RateNumber,
                           .Rate = entry.Rate,
                           .BilledMinutes = entry.Duration.Hours * 60 + entry.Duration.Minutes,
                           .Wage = entry.Wage});
    return entries;
}

// Entries are recognised by their begin, not by the block's number, which shifts when an earlier
// billing mark comes or goes. One common begin is enough, so a block with a changed end or rate,
// or with an entry added, still finds its invoice.
bool SharesAnEntry(const RegisteredInvoice& invoice, int project,
                   const std::vector<BilledEntry>& entries) {
    return invoice.Project == project &&
           std::any_of(entries.begin(), entries.end(), [&](const BilledEntry& entry) {
               return std::any_of(
                   invoice.Entries.begin(), invoice.Entries.end(),
                   [&](const BilledEntry& billed) { return billed.Begin == entry.Begin; });
           });
}

// The latest invoice issued for entries of the block (a correction replaces the one before).
const RegisteredInvoice* InvoiceOfBlock(const InvoiceFolder& folder, int project,
                                        const std::vector<BilledEntry>& entries) {
    const std::vector<RegisteredInvoice>& invoices = folder.Invoices();
    // Register appends, so searching from the back meets a correction before the invoice it
    // corrects. A second correction therefore refers to the first one.
    const auto found = std::find_if(invoices.rbegin(), invoices.rend(), [&](const auto& invoice) {
        return SharesAnEntry(invoice, project, entries);
    });
    // Points into the folder's own list and is valid until Register replaces that list.
    return found == invoices.rend() ? nullptr : &*found;
}

// What differs between the entries an invoice billed and the block's entries now.
std::string Changes(const std::vector<BilledEntry>& was, const std::vector<BilledEntry>& now) {
    const auto differ = [&](auto field) {
        // With both ends given, lists of different length are unequal too, whatever field is
        // compared.
        return !std::equal(
            was.begin(), was.end(), now.begin(), now.end(),
            [&](const BilledEntry& a, const BilledEntry& b) { return field(a) == field(b); });
    };
    // Asked first, because an entry added or removed would make the times and the rates differ as
    // well.
    if (differ([](const BilledEntry& e) { return e.Begin; })) return "die Eintr\u00e4ge";
    const bool times = differ([](const BilledEntry& e) { return e.End; });
    const bool rates = differ([](const BilledEntry& e) { return std::pair(e.RateNumber, e.Rate); });
    if (times && rates) return "die Zeiten und die Stundens\u00e4tze";
    if (times) return "die Zeiten";
    if (rates) return "die Stundens\u00e4tze";
    // Begins, ends and rates agree here, so the difference is in what was computed from them, such
    // as billed minutes or wage after a change of rounding.
    return "die Betr\u00e4ge";
}

// The result refers into blocks, which the caller has to keep for as long as it uses the block.
const BilledBlock& ChosenBlock(const InvoiceRequest& request,
                               const std::vector<BilledBlock>& blocks,
                               const InvoiceFolder& folder) {
    const std::string project = std::to_string(request.Project);
    if (blocks.empty())
        throw InvoiceRefused("Projekt " + project + " hat keinen abgerechneten Block.");
    if (request.Block) {
        if (*request.Block < 1 || *request.Block > static_cast<int>(blocks.size()))
            throw InvoiceRefused(
                "Projekt " + project + " hat " + std::to_string(blocks.size()) +
                (blocks.size() == 1 ? " abgerechneten Block" : " abgerechnete Bl\u00f6cke") +
                ", keinen Block " + std::to_string(*request.Block) + ".");
        // Blocks count from 1 and the vector from 0: block 3 is blocks[2]. The check above keeps
        // the index in range.
        return blocks[static_cast<std::size_t>(*request.Block) - 1];
    }
    // Without a number the latest block that has no invoice is taken: of blocks 1 to 3 with an
    // invoice for 3, it is block 2. A correction thus needs its block named, as a block found here
    // has nothing to correct.
    const auto open = std::find_if(blocks.rbegin(), blocks.rend(), [&](const BilledBlock& block) {
        return !InvoiceOfBlock(folder, request.Project, EntriesOf(block));
    });
    if (open == blocks.rend())
        throw InvoiceRefused("Jeder abgerechnete Block von Projekt " + project +
                             " hat schon eine Rechnung; nichts ausgestellt.");
    return *open;
}

}  // namespace

// Files still present are left alone, whatever they contain. A missing one is made from the
// registered document and written only if its digest is the registered one, so the recipient's
// copy and the restored file cannot differ unnoticed.
void GiveBackMissingFiles(const InvoiceFolder& folder) {
    for (const RegisteredInvoice& invoice : folder.Invoices()) {
        const bool complete =
            std::all_of(invoice.Files.begin(), invoice.Files.end(),
                        [&](const InvoiceFile& f) { return folder.Holds(f.Name); });
        // Spares making the XML and the PDF of each invoice whose files are all there.
        if (complete) continue;
        const std::vector<MadeFile> made = InvoiceFiles(invoice.Document);
        for (const InvoiceFile& registered : invoice.Files) {
            if (folder.Holds(registered.Name)) continue;
            const auto same = std::find_if(made.begin(), made.end(), [&](const MadeFile& file) {
                return file.Name == registered.Name && Sha256Hex(file.Bytes) == registered.Digest;
            });
            // Happens when the same document no longer gives the same bytes, for instance after a
            // change to how the PDF is laid out. Refusing is preferred to putting a different file
            // under an issued number.
            if (same == made.end())
                throw InvoiceRefused("Die Datei " + (folder.Path() / registered.Name).string() +
                                     " der Rechnung " + invoice.Document.Number +
                                     " fehlt und ist aus dem Register nicht genau so zu machen.");
            folder.Write(same->Name, same->Bytes);
        }
    }
}

IssuedInvoice IssueInvoice(const InvoiceRequest& request, const TimeDatabase& record,
                           const Settings& settings, sys_days today, InvoiceFolder& folder) {
    // Comes first, since the project number is used below to look up the rounding, the report and
    // the name.
    if (request.Project < 1 || request.Project > ProjectCount)
        throw InvoiceRefused("Gew\u00e4hltes Projekt " + std::to_string(request.Project) +
                             " existiert nicht !");
    const std::vector<BilledBlock> blocks = BilledBlocksOf(
        ComputeReport(record, request.Project, settings.RoundingFor(request.Project)));
    const BilledBlock& block = ChosenBlock(request, blocks, folder);
    const std::vector<BilledEntry> entries = EntriesOf(block);
    const RegisteredInvoice* issued = InvoiceOfBlock(folder, request.Project, entries);
    const std::string named =
        "Block " + std::to_string(block.Number) + " von Projekt " + std::to_string(request.Project);
    // Only the entries are compared: asking again with another PerDay gives back the invoice as it
    // was issued. The block number returned is today's, which may differ from the registered one.
    if (issued && issued->Entries == entries) {
        if (request.Correction)
            throw InvoiceRefused(named + " ist seit der Rechnung " + issued->Document.Number +
                                 " unver\u00e4ndert; es gibt nichts zu korrigieren.");
        return {.Invoice = *issued, .Block = block.Number, .New = false};
    }
    if (issued && !request.Correction)
        throw InvoiceRefused(named + " hat sich seit der Rechnung " + issued->Document.Number +
                             " vom " + GermanDate(issued->Document.IssueDate) +
                             " ge\u00e4ndert: " + Changes(issued->Entries, entries) +
                             ". Eine Korrekturrechnung stellt --correction aus.");
    // After this check a found invoice and a requested correction go together, so further down
    // `issued` alone tells that a correction is being made.
    if (!issued && request.Correction)
        throw InvoiceRefused(named + " hat keine Rechnung, die zu korrigieren w\u00e4re.");

    // The sequence is the register's length plus one: after four invoices comes 5. It counts
    // corrections too and does not start again with a new year. Document and Files are filled in
    // below, as each step needs the one before.
    RegisteredInvoice invoice{.Sequence = static_cast<int>(folder.Invoices().size()) + 1,
                              .Project = request.Project,
                              .Block = block.Number,
                              .PerDay = request.PerDay,
                              .Entries = entries,
                              .Document = {},
                              .Files = {}};
    invoice.Document =
        MakeInvoice(block, settings,
                    {.Project = request.Project,
                     .ProjectName = platform::Cp437GlyphsToUtf8(record.name(request.Project)),
                     .IssueDate = today,
                     .PerDay = request.PerDay});
    const std::string& pattern = settings.Invoice.NumberPattern;
    invoice.Document.Number =
        InvoiceNumber(pattern.empty() ? DefaultNumberPattern : pattern,
                      static_cast<int>(year_month_day(today).year()), invoice.Sequence);
    // The pattern may have been changed since earlier invoices, or may leave out what tells two of
    // them apart, and so spell a number already given. The register is searched for it before
    // anything is written.
    const bool taken = std::any_of(folder.Invoices().begin(), folder.Invoices().end(),
                                   [&](const RegisteredInvoice& other) {
                                       return other.Document.Number == invoice.Document.Number;
                                   });
    if (taken)
        throw InvoiceRefused("GANDELOR.toml, rechnung.nummer: die Nummer " +
                             invoice.Document.Number + " hat schon eine Rechnung.");
    // Has to be set before the files are made, because they are built from the document, kind and
    // corrected number included.
    if (issued) {
        invoice.Document.Kind = InvoiceKind::Correction;
        invoice.Document.Corrects = issued->Document.Number;
        invoice.Document.CorrectsDate = GermanDate(issued->Document.IssueDate);
    }
    // Made in memory before registering: the register needs their digests, and a failure while
    // making them leaves no number used.
    const std::vector<MadeFile> made = InvoiceFiles(invoice.Document);
    for (const MadeFile& file : made)
        invoice.Files.push_back({.Name = file.Name, .Digest = Sha256Hex(file.Bytes)});
    // From here on `issued` must not be used, as Register replaces the list it points into.
    folder.Register(invoice);
    // Writes the same bytes whose digests were registered. If this fails, the invoice stays issued
    // and GiveBackMissingFiles makes the missing files on the next run.
    for (const MadeFile& file : made) folder.Write(file.Name, file.Bytes);
    return {.Invoice = invoice, .Block = block.Number, .New = true};
}

}  // namespace gandelor
