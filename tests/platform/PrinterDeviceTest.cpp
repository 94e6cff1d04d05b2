#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gandelor::platform {
namespace {

namespace fs = std::filesystem;

class PrinterDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "printer-XXXXXX").string();
        directory = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string Contents(const fs::path& path) const {
        std::ifstream file(path, std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    fs::path directory;
};

TEST_F(PrinterDeviceTest, AppendsEveryJobToTheFileAsItIs) {
    const fs::path file = directory / "lpt1";
    const PrinterDevice printer(file.string());
    EXPECT_TRUE(printer.Print("Stundenzettel f\x81r M\x84rz\r\n\f"));
    EXPECT_TRUE(printer.Print("zweite Seite\r\n"));
    EXPECT_EQ(Contents(file), "Stundenzettel f\x81r M\x84rz\r\n\fzweite Seite\r\n");
}

TEST_F(PrinterDeviceTest, DestinationComesFromTheEnvironmentElseLpt1Prn) {
    unsetenv("GANDELOR_PRINTER");
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "LPT1.PRN");
    setenv("GANDELOR_PRINTER", "", 1);
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "LPT1.PRN");
    setenv("GANDELOR_PRINTER", "|lp -o raw", 1);
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "|lp -o raw");
    unsetenv("GANDELOR_PRINTER");
}

TEST_F(PrinterDeviceTest, Lpt1PrnLiesInTheDataFilesFolder) {
    for (const auto& [dataFile, destination] :
         {std::pair{"/srv/zeit/KUNDE.DAT", "/srv/zeit/LPT1.PRN"},
          {"KUNDE.DAT", "LPT1.PRN"},
          {"", "LPT1.PRN"}}) {
        setenv("GANDELOR_DATA", dataFile, 1);
        EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), destination) << dataFile;
    }
    setenv("GANDELOR_PRINTER", "/dev/usb/lp0", 1);
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "/dev/usb/lp0");
    unsetenv("GANDELOR_PRINTER");
    unsetenv("GANDELOR_DATA");
}

TEST_F(PrinterDeviceTest, PipesTheJobIntoACommandAndKeepsItsOutputOffTheScreen) {
    const fs::path file = directory / "job";
    const fs::path screen = directory / "screen";
    const int savedOutput = dup(STDOUT_FILENO);
    const int screenFile = open(screen.c_str(), O_WRONLY | O_CREAT, 0644);
    dup2(screenFile, STDOUT_FILENO);
    const bool printed =
        PrinterDevice("|tee '" + file.string() + "'; echo request id is 1").Print("\x84\r\n");
    dup2(savedOutput, STDOUT_FILENO);
    close(screenFile);
    close(savedOutput);
    EXPECT_TRUE(printed);
    EXPECT_EQ(Contents(file), "\x84\r\n");
    EXPECT_EQ(Contents(screen), "");
}

TEST_F(PrinterDeviceTest, FailuresAreReported) {
    EXPECT_FALSE(PrinterDevice((directory / "missing" / "lpt1").string()).Print("x"));
    EXPECT_FALSE(PrinterDevice(directory.string()).Print("x"));  // a directory
    EXPECT_FALSE(PrinterDevice("|exit 3").Print("x"));
    EXPECT_FALSE(PrinterDevice("|").Print("x"));
}

TEST_F(PrinterDeviceTest, CommandThatTakesNoInputFailsWithoutEndingTheProgram) {
    // More than a pipe holds, so the writer meets the closed pipe (SIGPIPE, EPIPE).
    EXPECT_FALSE(PrinterDevice("|true").Print(std::string(1 << 20, 'x')));
}

}  // namespace
}  // namespace gandelor::platform
