#include "batch/BatchMessages.h"

#include "platform/Platform.h"
#include "platform/TwoToneBeep.h"

namespace gandelor {

std::string FileMissingMessage(const std::filesystem::path& dataFile) {
    return dataFile.string() + " - File fehlt.";
}

std::string FileInUseMessage(const std::filesystem::path& dataFile) {
    return dataFile.string() + " wird gerade von GANDELOR benutzt !";
}

std::string FileBusyMessage(const std::filesystem::path& dataFile) {
    return dataFile.string() + " ist besetzt, bitte sp\x84ter nochmals versuchen !";
}

void ShowBatchMessage(std::string_view message) {
    platform::WriteLine();
    platform::WriteLine(message);
    platform::TwoToneBeep();
    platform::Delay(2000);
}

}  // namespace gandelor
