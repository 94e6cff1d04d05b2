#include "archive/ArchiveCommand.h"

#include <string>
#include <system_error>

#include "archive/ArchiveFolder.h"
#include "archive/ArchiveRun.h"
#include "batch/BatchMessages.h"
#include "batch/Gandelko.h"
#include "platform/Cp437.h"

namespace gandelor {

namespace {

std::string Entries(int count) {
    return std::to_string(count) + (count == 1 ? " Eintrag" : " Eintr\u00e4ge");
}

std::string ProjectLine(const ArchivedProject& project, const std::filesystem::path& archiveFile,
                        const std::filesystem::path& dataFile) {
    return "Projekt " + std::to_string(project.Project) + " (" +
           platform::Cp437GlyphsToUtf8(project.Name) + "): " + Entries(project.Archived) +
           " nach " + archiveFile.string() + ", " + Entries(project.Remaining) + " bleiben in " +
           dataFile.string() + ".\n";
}

int Code(ExitCode code) {
    return static_cast<int>(code);
}

}  // namespace

int RunArchiveCommand(const std::filesystem::path& dataFile, std::ostream& out, std::ostream& err,
                      PackedStamp now) {
    ArchiveOutcome outcome;
    try {
        outcome = ArchiveBilledBlocks(dataFile, now);
    } catch (const DataFileError& failure) {
        switch (failure.Problem()) {
            case DataFileProblem::Missing:
                err << FileMissingMessage(dataFile) << '\n';
                return Code(ExitCode::FileProblem);
            case DataFileProblem::Locked:
                err << FileInUseMessage(dataFile) << '\n';
                return Code(ExitCode::Locked);
            case DataFileProblem::Busy:
                err << platform::Cp437ToUtf8(FileBusyMessage(dataFile)) << '\n';
                return Code(ExitCode::Locked);
            default:
                err << platform::Cp437ToUtf8(failure.what()) << '\n';
                return Code(ExitCode::FileProblem);
        }
    } catch (const ArchiveRefused& refusal) {
        err << platform::Cp437ToUtf8(refusal.what()) << '\n';
        return Code(ExitCode::FileProblem);
    } catch (const std::system_error& failure) {
        err << "Archivieren fehlgeschlagen: " << failure.what() << '\n';
        return Code(ExitCode::FileProblem);
    }
    if (outcome.Projects.empty())
        out << "Nichts zu archivieren: kein Projekt hat eine Abrechnungsmarkierung.\n";
    for (const ArchivedProject& project : outcome.Projects)
        out << ProjectLine(project, outcome.ArchiveFile, dataFile);
    // A crontab's mail or a log must not miss what went where.
    out.flush();
    const bool told = !out.fail();
    if (!told) err << "Die Ausgabe kann nicht geschrieben werden.\n";
    if (!outcome.Flushed) {
        err << "Das Archiv ist angelegt, aber noch nicht sicher auf der Platte: "
            << dataFile.string() << " wurde gespeichert, sein Ordner nicht.\n";
        return Code(ExitCode::NotFlushed);
    }
    return Code(told ? ExitCode::Done : ExitCode::FileProblem);
}

}  // namespace gandelor
