#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "RecordFile.h"
#include "VirtualMachine.h"
#include "batch/Gandelko.h"
#include "cli/GandelkoCommandLine.h"

namespace gandelor::test {

// GANDELKO run on the virtual machine, with its data file in a scratch directory.
class GandelkoTest : public VirtualMachineTest {
  protected:
    // The parameters read as GANDELKO's main reads them: none of them --help or --version.
    ExitCode Run(const std::vector<std::string>& parameters) {
        const std::vector<std::string_view> views(parameters.begin(), parameters.end());
        return RunGandelko(std::get<GandelkoCommand>(cli::GandelkoRunOf(views)), file);
    }

    // What GANDELKO wrote, line by line, as UTF-8.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string text = Utf8(Machine.Transcript());
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find("\r\n", at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    ino_t Inode() const {
        struct stat status {};
        ::stat(file.c_str(), &status);
        return status.st_ino;
    }

    TempDirectory directory;
    const std::filesystem::path file = directory / "GANDELOR.DAT";
};

}  // namespace gandelor::test
