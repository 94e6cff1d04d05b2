#pragma once
// The printer at LPT1, for the PC's print jobs. The environment variable GANDELOR_PRINTER names
// where the jobs go:
//   a file or device, e.g. /dev/usb/lp0    each job is appended to it (a file is created)
//   "|" and a command, e.g. "|lp -o raw"   each job goes to the command's standard input; its
//                                          own output is discarded, so it cannot spoil the screen
// Without the variable the jobs are appended to the print file, LPT1.PRN, which the program's
// start puts where it belongs and guards (see PrintFile). The bytes go as they are (code page
// 437, CR LF, form feed).
//
// Nothing here blocks for ever (see PrinterPatience), and the watch can end a job that waits.

#include <functional>
#include <string>
#include <string_view>

#include "platform/PrintWatch.h"

namespace gandelor::platform {

inline constexpr std::string_view PrintFileName = "LPT1.PRN";

// The file that stands in for LPT1 when GANDELOR_PRINTER names no printer.
struct PrintFile {
    std::string Name{PrintFileName};
    // Opens it to append a job, without blocking, creating it when missing: a descriptor that the
    // printer closes, -1 where it cannot be opened. Without it no job goes there.
    std::function<int(const std::string& name)> Open;
};

// The print file from now on; a program sets it up at its start, once it knows the data file.
void UsePrintFile(PrintFile file);

class PrinterDevice {
  public:
    explicit PrinterDevice(std::string destination, PrinterPatience patience = {});
    explicit PrinterDevice(PrintFile file, PrinterPatience patience = {});
    // GANDELOR_PRINTER's destination, else the print file in use.
    static PrinterDevice FromEnvironment();

    // False when the job could not be delivered whole: the file would not open or take it, the
    // printer stalled, the watch gave up, or the command could not be started or ended with a
    // status other than 0.
    bool Print(std::string_view job, const PrintWatch& watch = {}) const;

    const std::string& Destination() const { return destination_; }

  private:
    std::string destination_;
    PrinterPatience patience_;
    std::function<int(const std::string& name)> openFile_;  // for a destination that is a file
};

}  // namespace gandelor::platform
