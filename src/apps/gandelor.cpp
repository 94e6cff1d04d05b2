// GANDELOR on the terminal it is started in.

#include <exception>
#include <iostream>
#include <string>

#include "database/DataFile.h"
#include "platform/Cp437.h"
#include "platform/EndRequested.h"
#include "platform/terminal/TerminalBackend.h"
#include "shell/Gandelor.h"

namespace {

using namespace gandelor;

// The terminal back end for as long as it lives; the terminal is given back when it goes.
class InstalledTerminal {
  public:
    InstalledTerminal() { platform::InstallBackend(terminal_); }
    ~InstalledTerminal() { platform::UninstallBackend(); }
    InstalledTerminal(const InstalledTerminal&) = delete;
    InstalledTerminal& operator=(const InstalledTerminal&) = delete;

  private:
    platform::TerminalBackend terminal_;
};

std::string Explanation(const DataFileError& error) {
    if (error.Problem() == DataFileProblem::Locked)
        return std::string(DataFileName) + " wird gerade von GANDELOR benutzt !";
    return platform::Cp437ToUtf8(error.what());
}

}  // namespace

int main() {
    constexpr int DataFileUnusable = 2;
    try {
        const InstalledTerminal terminal;
        return RunGandelor();
    } catch (const DataFileError& error) {
        std::cerr << Explanation(error) << '\n';
        return DataFileUnusable;
    } catch (const platform::EndRequested&) {
        return 0;  // asked to end before the data file was open: nothing to save
    } catch (const std::exception& error) {
        std::cerr << "GANDELOR: " << error.what() << '\n';
        return 1;
    }
}
