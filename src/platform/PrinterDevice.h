#pragma once
// The printer at LPT1, for the PC's print jobs. The environment variable GANDELOR_PRINTER names
// where the jobs go:
//   a file or device, e.g. /dev/usb/lp0    each job is appended to it (a file is created)
//   "|" and a command, e.g. "|lp -o raw"   each job goes to the command's standard input; its
//                                          own output is discarded, so it cannot spoil the screen
// Without the variable the jobs are appended to the file LPT1.PRN in the current directory, which
// is guarded as PrinterFile.h tells. The bytes go as they are (code page 437, CR LF, form feed).

#include <string>
#include <string_view>

namespace gandelor::platform {

class PrinterDevice {
  public:
    static constexpr std::string_view DefaultDestination = "LPT1.PRN";

    explicit PrinterDevice(std::string destination);
    static PrinterDevice FromEnvironment();

    // False when the job could not be delivered whole: the file would not open or take it, or
    // the command could not be started or did not end with status 0.
    bool Print(std::string_view job) const;

    const std::string& Destination() const { return destination_; }

  private:
    std::string destination_;
    bool defaultFile_ = false;
};

}  // namespace gandelor::platform
