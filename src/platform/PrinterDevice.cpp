#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/PrintCommand.h"
#include "platform/PrinterFile.h"

namespace gandelor::platform {

namespace {

bool AppendToFile(const std::string& path, std::string_view job, bool defaultFile,
                  std::chrono::milliseconds stalled, const PrintWatch& watch) {
    // Not blocking, so that neither a FIFO without a reader nor a device that is not ready can
    // hold the program: the first fails to open, the second is waited for in poll().
    const int descriptor =
        defaultFile
            ? OpenDefaultPrinterFile(path)
            : open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (descriptor < 0) return false;
    const bool written = WriteWatched(descriptor, job, stalled, watch);
    // A serial line would hold the closing for the bytes it could not send.
    if (!written && isatty(descriptor)) tcflush(descriptor, TCOFLUSH);
    return close(descriptor) == 0 && written;
}

}  // namespace

PrinterDevice::PrinterDevice(std::string destination, PrinterPatience patience)
    : destination_(std::move(destination)), patience_(patience) {}

PrinterDevice PrinterDevice::FromEnvironment() {
    const char* destination = std::getenv("GANDELOR_PRINTER");
    if (destination != nullptr && *destination != '\0') return PrinterDevice(destination);
    // The print file keeps to the data file's folder, as the PC's LPT1.PRN kept to its directory.
    const char* dataFile = std::getenv("GANDELOR_DATA");
    const std::filesystem::path folder =
        dataFile != nullptr ? std::filesystem::path(dataFile).parent_path() : "";
    PrinterDevice printer{(folder / DefaultDestination).string()};
    printer.defaultFile_ = true;
    return printer;
}

bool PrinterDevice::Print(std::string_view job, const PrintWatch& watch) const {
    if (destination_.starts_with('|'))
        return PipeToCommand(destination_.substr(1), job, patience_, watch);
    return AppendToFile(destination_, job, defaultFile_, patience_.Stalled, watch);
}

}  // namespace gandelor::platform
