#include "batch/Gandelko.h"

#include <optional>

#include "batch/BatchCommand.h"
#include "batch/BatchMessages.h"
#include "batch/BatchStamp.h"
#include "batch/HiddenMessage.h"
#include "batch/UsageScreen.h"
#include "database/DataFileAnswer.h"
#include "platform/Platform.h"

namespace gandelor {

namespace {

// The refusal message of the command, if it is refused.
std::optional<std::string_view> CarryOut(TimeDatabase& database, BatchCommand command,
                                         std::span<const std::string_view> parameters) {
    switch (command) {
        case BatchCommand::Begin:
        case BatchCommand::End:
            return CarryOutStamp(database, command, parameters);
        case BatchCommand::Unknown:
            return SyntaxMessage;
        case BatchCommand::HiddenMessage:
        case BatchCommand::ShowZero:
            break;
    }
    return std::nullopt;
}

void ShowZero() {
    platform::WriteLine();
    platform::Write(0L);
    platform::WriteLine();
    platform::Delay(1500);
}

}  // namespace

ExitCode RunGandelko(std::span<const std::string_view> parameters,
                     const std::filesystem::path& dataFile) {
    if (parameters.empty()) {
        ShowUsageScreen();
        return ExitCode::Done;
    }
    const BatchCommand command = BatchCommandOf(parameters.front());
    std::optional<std::string_view> refusal;
    try {
        TimeDatabase database;
        DataFile file = LoadDatabase(database, dataFile);
        refusal = CarryOut(database, command, parameters);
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
    if (command == BatchCommand::HiddenMessage) ShowHiddenBatchMessage();
    if (command == BatchCommand::ShowZero) ShowZero();
    return ExitCode::Done;
}

}  // namespace gandelor
