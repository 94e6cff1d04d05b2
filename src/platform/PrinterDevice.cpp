#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/PrintCommand.h"

namespace gandelor::platform {

namespace {

PrintFile printFile;

// Not blocking, so that neither a FIFO without a reader nor a device that is not ready can hold
// the program: the first fails to open, the second is waited for in poll().
int OpenNamedFile(const std::string& name) {
    return open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
}

bool AppendToFile(int descriptor, std::string_view job, std::chrono::milliseconds stalled,
                  const PrintWatch& watch) {
    if (descriptor < 0) return false;
    const bool written = WriteWatched(descriptor, job, stalled, watch);
    // A serial line would hold the closing for the bytes it could not send.
    if (!written && isatty(descriptor)) tcflush(descriptor, TCOFLUSH);
    return close(descriptor) == 0 && written;
}

}  // namespace

void UsePrintFile(PrintFile file) {
    printFile = std::move(file);
}

PrinterDevice::PrinterDevice(std::string destination, PrinterPatience patience)
    : destination_(std::move(destination)), patience_(patience), openFile_(OpenNamedFile) {}

PrinterDevice::PrinterDevice(PrintFile file, PrinterPatience patience)
    : destination_(std::move(file.Name)), patience_(patience), openFile_(std::move(file.Open)) {}

PrinterDevice PrinterDevice::FromEnvironment() {
    const char* destination = std::getenv("GANDELOR_PRINTER");
    if (destination != nullptr && *destination != '\0') return PrinterDevice(destination);
    return PrinterDevice(printFile);
}

bool PrinterDevice::Print(std::string_view job, const PrintWatch& watch) const {
    if (destination_.starts_with('|'))
        return PipeToCommand(destination_.substr(1), job, patience_, watch);
    if (!openFile_) return false;
    return AppendToFile(openFile_(destination_), job, patience_.Stalled, watch);
}

}  // namespace gandelor::platform
