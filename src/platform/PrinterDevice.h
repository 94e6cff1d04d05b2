#pragma once
// The printer at LPT1, for the PC's print jobs. The environment variable GANDELOR_PRINTER names
// where the jobs go:
//   a file or device, e.g. /dev/usb/lp0    each job is appended to it (a file is created)
//   "|" and a command, e.g. "|lp -o raw"   each job goes to the command's standard input; its
//                                          own output is discarded, so it cannot spoil the screen
// Without the variable the jobs are appended to the file LPT1.PRN in the data file's folder (the
// current directory unless GANDELOR_DATA names a file elsewhere), which is guarded as
// PrinterFile.h tells. The bytes go as they are (code page 437, CR LF, form feed).
//
// Nothing here blocks for ever (see PrinterPatience), and the watch can end a job that waits.

#include <string>
#include <string_view>

#include "platform/PrintWatch.h"

namespace gandelor::platform {

class PrinterDevice {
  public:
    static constexpr std::string_view DefaultDestination = "LPT1.PRN";

    explicit PrinterDevice(std::string destination, PrinterPatience patience = {});
    static PrinterDevice FromEnvironment();

    // False when the job could not be delivered whole: the file would not open or take it, the
    // printer stalled, the watch gave up, or the command could not be started or ended with a
    // status other than 0.
    bool Print(std::string_view job, const PrintWatch& watch = {}) const;

    const std::string& Destination() const { return destination_; }

  private:
    std::string destination_;
    PrinterPatience patience_;
    bool defaultFile_ = false;
};

}  // namespace gandelor::platform
