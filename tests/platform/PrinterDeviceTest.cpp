/*
 * Exercises printing to the kinds of destination a string can name: a file that is appended to, a
 * FIFO, or, after a leading '|', a shell command that gets the job on its standard input. A
 * fixture gives each test a scratch directory of its own. The parameterised part uses printers
 * that stop reading or run on, and checks that Print still returns within seconds, because its
 * patience runs out or because the watch asks to give up.
 */
#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string that
        // lives until the result is copied into directory.
        std::string pattern = (fs::temp_directory_path() / "printer-XXXXXX").string();
        directory = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(directory); }

    // A file that cannot be opened reads as "", so an empty result does not show that the file
    // exists.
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
    // The code page bytes 0x81 and 0x84, the CR LF and the form feed must reach the file
    // unconverted; the second job then follows without a separator.
    EXPECT_TRUE(printer.Print("Stundenzettel f\x81r M\x84rz\r\n\f"));
    EXPECT_TRUE(printer.Print("zweite Seite\r\n"));
    EXPECT_EQ(Contents(file), "Stundenzettel f\x81r M\x84rz\r\n\fzweite Seite\r\n");
}

TEST_F(PrinterDeviceTest, DestinationComesFromTheEnvironmentElseLpt1Prn) {
    unsetenv("GANDELOR_PRINTER");
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "LPT1.PRN");
    // A variable that is set but empty counts like one that is not set.
    setenv("GANDELOR_PRINTER", "", 1);
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "LPT1.PRN");
    setenv("GANDELOR_PRINTER", "|lp -o raw", 1);
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "|lp -o raw");
    unsetenv("GANDELOR_PRINTER");
}

TEST_F(PrinterDeviceTest, PipesTheJobIntoACommandAndKeepsItsOutputOffTheScreen) {
    const fs::path file = directory / "job";
    const fs::path screen = directory / "screen";
    // The redirection is done on descriptor 1 itself, since that is what a child process inherits;
    // redirecting std::cout would not touch the command's output. The saved copy is put back
    // before the expectations, so that their messages reach the real output.
    const int savedOutput = dup(STDOUT_FILENO);
    const int screenFile = open(screen.c_str(), O_WRONLY | O_CREAT, 0644);
    dup2(screenFile, STDOUT_FILENO);
    // tee repeats the job on its standard output and echo adds a line; both would land in the
    // screen file if the command wrote to the inherited descriptor.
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
    const fs::path fifo = directory / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A plain blocking open for writing would wait here for a reader, so this also shows that
    // Print does not hang on such a FIFO.
    EXPECT_FALSE(PrinterDevice(fifo.string()).Print("x"));  // nobody reads it
    EXPECT_FALSE(PrinterDevice((directory / "missing" / "lpt1").string()).Print("x"));
    EXPECT_FALSE(PrinterDevice(directory.string()).Print("x"));  // a directory
    // A single byte fits into the pipe, so the write can succeed; the exit status 3 must then make
    // the job fail.
    EXPECT_FALSE(PrinterDevice("|exit 3").Print("x"));
    EXPECT_FALSE(PrinterDevice("|").Print("x"));
    EXPECT_FALSE(PrinterDevice(PrintFile{}).Print("x"));  // a print file not set up
}

// The command exits with status 0, so the failure has to come from the job not having been taken
// in full.
TEST_F(PrinterDeviceTest, CommandThatTakesNoInputFailsWithoutEndingTheProgram) {
    // More than a pipe holds, so the writer meets the closed pipe (SIGPIPE, EPIPE).
    EXPECT_FALSE(PrinterDevice("|true").Print(std::string(1 << 20, 'x')));
}

using std::chrono::milliseconds;

struct StuckPrinter {
    const char* Name;
    const char* Command;  // nullptr: a FIFO whose reader never reads
    // Decides where the printer gets stuck: 100 bytes fit into the pipe and only the command's end
    // is outstanding, while Large stalls the writing itself.
    std::size_t JobSize;
    PrinterPatience Patience;
    bool GivesUp;  // the watch asks to give the job up
    bool Printed;
};
// GoogleTest finds this function through the type's namespace, so it must stay beside
// StuckPrinter; it makes a failing case show its name.
void PrintTo(const StuckPrinter& printer, std::ostream* out) {
    *out << printer.Name;
}

class PrinterThatHangs : public PrinterDeviceTest,
                         public ::testing::WithParamInterface<StuckPrinter> {};

// More than any pipe holds, so a printer that does not read stops taking the job.
constexpr std::size_t Large = 1 << 20;
constexpr PrinterPatience Short{milliseconds(100), milliseconds(100)};
// Far beyond the five seconds the test allows, so in these cases only the watch can end the wait
// in time.
constexpr PrinterPatience Long{milliseconds(60'000), milliseconds(60'000)};

TEST_P(PrinterThatHangs, DoesNotHoldTheProgram) {
    const StuckPrinter& printer = GetParam();
    const fs::path fifo = directory / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets this open return without a writer. With a reader present Print can open the
    // FIFO, but nothing is ever read from it.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    // The byte is there before Print starts, so the watch's descriptor is readable from the first
    // wait on.
    ASSERT_EQ(write(wake[1], "!", 1), 1);
    int askedToGiveUp = 0;
    const PrintWatch watch{printer.GivesUp ? wake[0] : -1, [&] {
                               ++askedToGiveUp;
                               return true;
                           }};
    const PrinterDevice device(printer.Command ? printer.Command : fifo.string(), printer.Patience);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(device.Print(std::string(printer.JobSize, 'x'), watch), printer.Printed);
    // Five seconds lie well above the 100 ms limits and well below the 20 s sleep, so waiting for
    // the command to end would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The callback leaves the byte in the pipe, so the descriptor stays readable; the question
    // must still be put just once.
    EXPECT_EQ(askedToGiveUp, printer.GivesUp ? 1 : 0);
    close(reader);
    close(wake[0]);
    close(wake[1]);
}

// Printed depends on whether the whole job was handed over, not on how the wait ended: giving up
// with Large returns false, but with 100 bytes already in the pipe it returns true.
INSTANTIATE_TEST_SUITE_P(
    Printers, PrinterThatHangs,
    ::testing::Values(
        StuckPrinter{"UnreadFifoTimesOut", nullptr, Large, Short, false, false},
        StuckPrinter{"UnreadFifoGivenUp", nullptr, Large, Long, true, false},
        StuckPrinter{"CommandThatDoesNotReadTimesOut", "|sleep 20", Large, Short, false, false},
        StuckPrinter{"CommandThatDoesNotReadGivenUp", "|sleep 20", Large, Long, true, false},
        // Once it has read the whole job, a command may take its time: it counts as printing.
        StuckPrinter{"CommandThatRunsOn", "|cat >/dev/null; sleep 20", 100, Short, false, true},
        StuckPrinter{"CommandThatRunsOnGivenUp", "|sleep 20", 100, Long, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace gandelor::platform
