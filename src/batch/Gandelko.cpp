/*
 * Takes one parsed command through load, change and save, then picks the exit code. CarryOut
 * yields a refusal text or nothing, and the database is written back only without a refusal. A
 * DataFileError from loading or saving gets its own message and exit code. The usage screen alone
 * bypasses the data file.
 */
#include "batch/Gandelko.h"

#include <optional>

#include "batch/BatchMessages.h"
#include "batch/BatchStamp.h"
#include "batch/HiddenMessage.h"
#include "batch/UsageScreen.h"
#include "database/DataFileAnswer.h"
#include "platform/Platform.h"

namespace gandelor {

namespace {

// The refusal message of the command, if it is refused.
std::optional<std::string_view> CarryOut(TimeDatabase& database, const GandelkoCommand& command) {
    if (const auto* begin = std::get_if<BeginStamp>(&command))
        return CarryOutStamp(database, *begin);
    if (const auto* end = std::get_if<EndStamp>(&command)) return CarryOutStamp(database, *end);
    if (const auto* refused = std::get_if<RefusedParameters>(&command)) return refused->Message;
    // The hidden message and the zero line end here without a refusal, so the file is loaded and
    // saved for them too, with the record unchanged.
    return std::nullopt;
}

void ShowZero() {
    platform::WriteLine();
    platform::Write(0L);
    platform::WriteLine();
    platform::Delay(1500);
}

}  // namespace

ExitCode RunGandelko(const GandelkoCommand& command, const std::filesystem::path& dataFile) {
    if (std::holds_alternative<UsageScreen>(command)) {
        ShowUsageScreen();
        return ExitCode::Done;
    }
    std::optional<std::string_view> refusal;
    // The DataFile lives only inside this block: it is destroyed before the messages below, and on
    // a throw before the handler runs.
    try {
        TimeDatabase database;
        DataFile file = LoadDatabase(database, dataFile, {.Wait = platform::Pause});
        refusal = CarryOut(database, command);
        // A refusal leaves the record as it was, so the file stays the very same file.
        if (!refusal) SaveDatabase(file, database);
    } catch (const DataFileError& failure) {
        const DataFileAnswer answer = AnswerTo(failure, dataFile, Teller::Gandelko);
        ShowBatchMessage(answer.Message);
        return answer.Exit;
    }

    if (refusal) {
        ShowBatchMessage(*refusal);
        return ExitCode::Refused;
    }
    if (std::holds_alternative<HiddenBatchMessage>(command)) ShowHiddenBatchMessage();
    if (std::holds_alternative<ZeroLine>(command)) ShowZero();
    return ExitCode::Done;
}

}  // namespace gandelor
