/*
 * Runs one archive pass and turns what comes of it into German lines and an exit code. A failure
 * thrown by ArchiveBilledBlocks and caught here ends the command with a message on the error
 * stream and no project lines. Otherwise the changed projects are listed first, and the two late
 * problems, unwritten output and an unflushed folder, are weighed after that.
 */
#include "archive/ArchiveCommand.h"

#include <string>
#include <system_error>

#include "archive/ArchiveFolder.h"
#include "archive/ArchiveRun.h"
#include "database/DataFileAnswer.h"
#include "files/SystemError.h"
#include "platform/Cp437.h"

namespace gandelor {

namespace {

// Only 1 takes the singular: 0 gives "0 Einträge", which ProjectLine needs when no entry of a
// project remains.
std::string Entries(int count) {
    return std::to_string(count) + (count == 1 ? " Eintrag" : " Eintr\u00e4ge");
}

std::string ProjectLine(const ArchivedProject& project, const std::filesystem::path& archiveFile,
                        const std::filesystem::path& dataFile) {
    return "Projekt " + std::to_string(project.Project) + " (" +
           platform::Cp437GlyphsToUtf8(project.Name) + "): " + Entries(project.Archived) +
           " nach " + archiveFile.string() + ", " + Entries(project.Remaining) +
           (project.Remaining == 1 ? " bleibt in " : " bleiben in ") + dataFile.string() + ".\n";
}

}  // namespace

ExitCode RunArchiveCommand(const std::filesystem::path& dataFile, std::ostream& out,
                           std::ostream& err, PackedStamp now) {
    ArchiveOutcome outcome;
    try {
        outcome = ArchiveBilledBlocks(dataFile, now);
    } catch (const DataFileError& failure) {
        const DataFileAnswer answer = AnswerTo(failure, dataFile, Teller::Archive);
        err << answer.Message << '\n';
        return answer.Exit;
    } catch (const ArchiveRefused& refusal) {
        err << platform::Cp437ToUtf8(refusal.what()) << '\n';
        return ExitCode::FileProblem;
    } catch (const std::system_error& failure) {
        err << "Archivieren fehlgeschlagen: "
            << WithCause(failure, platform::Cp437ToUtf8(ErrorCause(failure.code().value())))
            << '\n';
        return ExitCode::FileProblem;
    }
    // Nothing to archive is a success without a line: cron mails whatever a job prints.
    for (const ArchivedProject& project : outcome.Projects)
        out << ProjectLine(project, outcome.ArchiveFile, dataFile);
    // A crontab's mail or a log must not miss what went where.
    out.flush();
    // Buffered lines may fail only when flushed, so the stream state is read after the flush, not
    // before it.
    const bool told = !out.fail();
    if (!told) err << "Die Ausgabe kann nicht geschrieben werden.\n";
    if (!outcome.Flushed) {
        err << "Das Archiv ist angelegt, aber noch nicht sicher auf der Platte: "
            << dataFile.string() << " wurde gespeichert, sein Ordner nicht.\n";
        // Takes precedence over failed output: with both problems both messages are written, but
        // the exit code is NotFlushed.
        return ExitCode::NotFlushed;
    }
    return told ? ExitCode::Done : ExitCode::FileProblem;
}

}  // namespace gandelor
