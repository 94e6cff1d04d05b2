/*
 * Runs the two invoice requests, issuing and listing, and turns their failures into a message on
 * err and an exit code. Both first take the data file's reading lock and let it go before they
 * open the invoice folder, whose own lock then lasts until the function returns. Both also restore
 * missing files of registered invoices before doing their own work. Results go to out as UTF-8,
 * and only a successful flush lets the run end with the code it earned.
 */
#include "invoice/InvoiceCommand.h"

#include <system_error>

#include "archive/ArchiveFolder.h"
#include "database/DataFileAnswer.h"
#include "database/ReadingLock.h"
#include "files/SystemError.h"
#include "invoice/InvoiceIssue.h"
#include "invoice/InvoiceListing.h"
#include "invoice/InvoiceMaking.h"
#include "invoice/InvoiceRefused.h"
#include "platform/Cp437.h"

namespace gandelor {

namespace {

// Reads the registered document alone, so an invoice given back shows its own number, amount and
// day of issue, not today's.
void Tell(const IssuedInvoice& issued, const InvoiceFolder& folder, std::ostream& out) {
    const InvoiceDocument& d = issued.Invoice.Document;
    const std::string kind = d.Kind == InvoiceKind::Correction ? "Korrekturrechnung " : "Rechnung ";
    out << kind << d.Number << " \u00fcber " << GermanAmount(d.Gross) << " f\u00fcr Block "
        << issued.Block << " von Projekt " << issued.Invoice.Project
        << (issued.New ? " ausgestellt" : ", ausgestellt am " + GermanDate(d.IssueDate))
        << (d.Kind == InvoiceKind::Correction ? " (korrigiert " + d.Corrects + ")" : "") << ":\n";
    for (const InvoiceFile& file : issued.Invoice.Files)
        out << "  " << (folder.Path() / file.Name).string() << "\n";
}

ExitCode Issue(const InvoiceRequest& request, const std::filesystem::path& dataFile,
               const Settings& settings, std::ostream& out, PackedStamp now,
               const LockPatience& patience) {
    TimeDatabase record;
    {
        // The lock ends with these braces; the record is kept outside them, so other programs need
        // not wait while the invoice is made and written.
        const ReadingLock lock(dataFile, patience);
        record = lock.Saved().Record;
    }
    // With true, Open returns a folder or throws, which is why the optional is dereferenced
    // without a check.
    std::optional<InvoiceFolder> folder = InvoiceFolder::Open(dataFile, true);
    // Comes before issuing: if an earlier invoice's file cannot be restored, this throws and no
    // new number is given out.
    GiveBackMissingFiles(*folder);
    const IssuedInvoice issued =
        IssueInvoice(request, record, settings, StampDay(UnpackStamp(now)), *folder);
    Tell(issued, *folder, out);
    return ExitCode::Done;
}

ExitCode List(const InvoiceListRequest& request, const std::filesystem::path& dataFile,
              std::ostream& out, const LockPatience& patience) {
    // The data file's own checks: a list beside a missing data file is no list.
    { const ReadingLock lock(dataFile, patience); }
    const std::optional<InvoiceFolder> folder = InvoiceFolder::Open(dataFile, false);
    if (folder) GiveBackMissingFiles(*folder);
    const std::vector<RegisteredInvoice> none;
    // A reference, not a copy: it points into folder or at none, and both must live until the list
    // is printed. A missing folder is listed as no invoices.
    const std::vector<RegisteredInvoice>& invoices = folder ? folder->Invoices() : none;
    out << (request.Json ? InvoiceJson(invoices) : InvoiceTable(invoices));
    return ExitCode::Done;
}

}  // namespace

ExitCode RunInvoiceMode(const InvoiceModeRequest& request, const std::filesystem::path& dataFile,
                        const Settings& settings, std::ostream& out, std::ostream& err,
                        PackedStamp now, const LockPatience& patience) {
    ExitCode code = ExitCode::Done;
    try {
        if (const auto* issue = std::get_if<InvoiceRequest>(&request))
            code = Issue(*issue, dataFile, settings, out, now, patience);
        else
            code = List(std::get<InvoiceListRequest>(request), dataFile, out, patience);
    } catch (const DataFileError& failure) {
        const DataFileAnswer answer = AnswerTo(failure, dataFile, Teller::Screenless);
        err << answer.Message << "\n";
        return answer.Exit;
    } catch (const InvoiceRefused& refused) {
        err << refused.what() << "\n";
        return ExitCode::Refused;
    } catch (const ArchiveRefused& refused) {
        // These messages are in code page 437, unlike those of InvoiceRefused, which are UTF-8
        // already.
        err << platform::Cp437ToUtf8(refused.what()) << "\n";
        return ExitCode::FileProblem;
    } catch (const std::system_error& failure) {
        err << WithCause(failure, platform::Cp437ToUtf8(ErrorCause(failure.code().value())))
            << "\n";
        return ExitCode::FileProblem;
    }
    // Buffered output may fail only here. An invoice is already registered by then; asking for its
    // block by number prints it again as long as the entries are unchanged.
    if (!out.flush()) {
        err << "Die Ausgabe kann nicht geschrieben werden.\n";
        return ExitCode::FileProblem;
    }
    return code;
}

}  // namespace gandelor
