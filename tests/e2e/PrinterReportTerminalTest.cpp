// The report sent to the printer from a real terminal: F9 switches to it, F8 prints into the file
// that GANDELOR_PRINTER names.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "GandelorSession.h"
#include "PtyTerminal.h"
#include "RecordBuilder.h"
#include "RecordFile.h"
#include "files/FileDescriptor.h"
#include "report/PrinterReport.h"

namespace gandelor::test {
namespace {

// Project 2 has a billing block, one more entry and an open begin.
TimeDatabase PrinterFixture() {
    return RecordBuilder()
        .Project(1, "Haus")
        .Project(2, "B\x81ro Kr\x84mer")
        .Rates({80, 95})
        .Ended(1, "1.3.1996 8:00", "9:00", 1)
        .Ended(2, "4.3.1996 8:00", "12:15", 1)
        .Billed(2, "4.3.1996 13:00", "17:30", 2)
        .Ended(2, "5.3.1996 8:30", "9:00", 1)
        .Begun(2, "5.3.1996 10:00")
        .Build();
}

// F9 and a key at its prompt: the report goes to the printer.
void SwitchToPrinter(PtyTerminal& terminal) {
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); })) << terminal.Dump();
    terminal.PressFunctionKey(9);
    const std::string prompt = " D r u c k e r    e i n s c h a l t e n   ! ";
    ASSERT_TRUE(WaitForSettledText(terminal, prompt)) << terminal.Dump();
    EXPECT_TRUE(ShownAt(terminal, 19, 11, prompt, AnsiYellow, AnsiBlue));
    terminal.PressKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal, " DRUCKER aktiv"); }))
        << terminal.Dump();
    EXPECT_TRUE(Highlighted(terminal, 21));
}

TEST(PrinterReportTerminalTest, F9ThenF8PrintsTheReportIntoThePrinterFile) {
    TempDirectory directory;
    const TimeDatabase fixture = PrinterFixture();
    WriteRecordFile(directory / "GANDELOR.DAT", fixture);
    const auto printer = directory / "printer.out";
    PtyTerminal::Options options = AtFixedTime(directory.Path());
    options.Environment.emplace_back("GANDELOR_PRINTER", printer.string());
    PtyTerminal terminal("gandelor", options);
    SwitchToPrinter(terminal);

    terminal.PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(terminal, 2)) << terminal.Dump();
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal, " DRUCKER aktiv"); }))
        << terminal.Dump();
    EXPECT_TRUE(Highlighted(terminal, 16));
    terminal.PressFunctionKey(10);
    ASSERT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(terminal.Bells(), 0);

    const std::string printed = FileBytes(printer);
    const std::string separator(78, '\xC4');
    const std::string top =
        "B\x81ro Kr\x84mer\n\n\r\n"
        "  Projektbeginn        Projektende       Zeit   Summe     Satz         Lohn\r\n" +
        separator + "\r\n" +
        "04.03.1996   8:00   04.03.1996  12:15    4:15    4:15    1= 80,-     340.00 DM\r\n";
    EXPECT_EQ(printed.substr(0, top.size()), top);
    EXPECT_TRUE(printed.ends_with("!\r\n" + separator + "\r\n" + std::string(60, ' ') +
                                  "Saldo:    40.00 DM\r\n\f\r\n"));
    EXPECT_EQ(printed, PrinterReport(fixture, 2, {}));
    EXPECT_TRUE(SameRecord(ReadRecordFile(directory / "GANDELOR.DAT"), fixture));
}

TEST(PrinterReportTerminalTest, APrintCommandThatTakesItsTimeHasTheWaitNoticeOnTheScreen) {
    TempDirectory directory;
    const TimeDatabase fixture = PrinterFixture();
    WriteRecordFile(directory / "GANDELOR.DAT", fixture);
    const auto release = directory / "release";
    ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
    PtyTerminal::Options options = AtFixedTime(directory.Path());
    // The command holds the job until the test lets it go, or ten seconds have passed.
    options.Environment.emplace_back("GANDELOR_PRINTER", "|cat >job.prn; timeout 10 cat release");
    PtyTerminal terminal("gandelor", options);
    SwitchToPrinter(terminal);

    terminal.PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(terminal, 2)) << terminal.Dump();
    const bool noticeShown = WaitForSettledText(terminal, "B i t t e    w a r t e n  !");
    FileDescriptor letGo;  // the end of the held command's input, once it reads
    const bool held = terminal.WaitUntil([&] {
        letGo.Reset(::open(release.c_str(), O_WRONLY | O_NONBLOCK));
        return static_cast<bool>(letGo);
    });
    letGo.Reset();
    ASSERT_TRUE(noticeShown) << terminal.Dump();
    ASSERT_TRUE(held) << "the print command never waited";
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal, " DRUCKER aktiv"); }))
        << terminal.Dump();
    EXPECT_EQ(terminal.ReadFile("job.prn"), PrinterReport(fixture, 2, {}));
    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

// A report longer than a pipe as small as it gets: 25 entries, each closing a billing block.
TimeDatabase LongReportFixture() {
    RecordBuilder builder;
    builder.Project(1, "Haus").Rates({80});
    for (int day = 1; day <= 25; ++day)
        builder.Billed(1, std::to_string(day) + ".2.1996 8:00", "9:00", 1);
    return builder.Build();
}

// A FIFO open for reading, its pipe as small as it gets: a printer that takes a page at a time.
FileDescriptor SmallFifo(const std::filesystem::path& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    FileDescriptor reader(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
    EXPECT_GE(::fcntl(reader.Get(), F_SETPIPE_SZ, 4096), 0);
    return reader;
}

// A printer that takes nothing: the FIFO is never read, and the report is longer than its pipe.
class PrinterThatTakesNothing {
  public:
    explicit PrinterThatTakesNothing(const TempDirectory& directory)
        : path_(directory / "printer.fifo"), reader_(SmallFifo(path_)) {
        WriteRecordFile(directory / "GANDELOR.DAT", LongReportFixture());
    }
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
    FileDescriptor reader_;
};

// A slow printer: after each pause it takes one page, all that the FIFO's small pipe holds, until
// it is told that the job is over.
class SlowPrinter {
  public:
    SlowPrinter(const TempDirectory& directory, std::chrono::milliseconds pause)
        : path_(directory / "printer.fifo"),
          reader_(SmallFifo(path_)),
          thread_([this, pause](const std::stop_token& stop) { Take(stop, pause); }) {}
    std::string Path() const { return path_.string(); }

    // The bytes taken.
    std::string Finish() {
        thread_.request_stop();
        thread_.join();
        return received_;
    }

  private:
    // After the stop it takes once more: what the job's last write left.
    void Take(const std::stop_token& stop, std::chrono::milliseconds pause) {
        for (bool last = false; !last;) {
            last = stop.stop_requested();
            std::this_thread::sleep_for(pause);
            char page[4096];
            const ssize_t got = ::read(reader_.Get(), page, sizeof page);
            if (got > 0) received_.append(page, static_cast<std::size_t>(got));
        }
    }

    std::filesystem::path path_;
    FileDescriptor reader_;
    std::string received_;
    std::jthread thread_;  // last: it uses all the above
};

// At the fixed time, in `directory`, printing to `printer`.
PtyTerminal::Options PrintingTo(const TempDirectory& directory, const std::string& printer,
                                int clockSpeed = 1) {
    PtyTerminal::Options options = AtFixedTime(directory.Path(), clockSpeed);
    options.Environment.emplace_back("GANDELOR_PRINTER", printer);
    return options;
}

// F9, then F8 for `project`: the report is on its way to the printer.
void PrintProject(PtyTerminal& terminal, int project) {
    SwitchToPrinter(terminal);
    terminal.PressFunctionKey(8);
    ASSERT_TRUE(ChooseProject(terminal, project)) << terminal.Dump();
}

TEST(PrinterReportTerminalTest, APrinterThatTakesNothingForTenSecondsIsNotReadyAndTheRunGoesOn) {
    TempDirectory directory;
    const PrinterThatTakesNothing printer(directory);
    // The ten seconds pass on the program's clock, here a hundred times as fast.
    PtyTerminal terminal("gandelor", PrintingTo(directory, printer.Path(), 100));
    PrintProject(terminal, 1);
    ASSERT_TRUE(terminal.WaitForText(" Drucker nicht bereit ! ")) << terminal.Dump();
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal, " DRUCKER aktiv"); }))
        << terminal.Dump();
    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

// The printer's patience is ten seconds without progress on the program's clock, here a second;
// the printer pauses a little more than half of that before it takes each page, and the report
// has two.
TEST(PrinterReportTerminalTest, APrinterSlowerThanItsPipeButWithinPatienceGetsTheWholeReport) {
    TempDirectory directory;
    const TimeDatabase fixture = LongReportFixture();
    WriteRecordFile(directory / "GANDELOR.DAT", fixture);
    SlowPrinter printer(directory, std::chrono::milliseconds(600));
    PtyTerminal terminal("gandelor", PrintingTo(directory, printer.Path(), 10));
    PrintProject(terminal, 1);
    const std::string notice = "B i t t e    w a r t e n  !";
    ASSERT_TRUE(WaitForSettledText(terminal, notice)) << terminal.Dump();
    ASSERT_TRUE(terminal.WaitUntil([&] {
        return TitleScreenShown(terminal, " DRUCKER aktiv") && !terminal.ScreenContains(notice);
    })) << terminal.Dump();
    EXPECT_EQ(printer.Finish(), PrinterReport(fixture, 1, {}));
    EXPECT_EQ(terminal.Output().find("Drucker nicht bereit"), std::string::npos) << terminal.Dump();
    EXPECT_EQ(terminal.Bells(), 0);
    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

TEST(PrinterReportTerminalTest, APrintCommandThatRunsOnAfterTakingTheReportIsNotWaitedFor) {
    TempDirectory directory;
    WriteRecordFile(directory / "GANDELOR.DAT", PrinterFixture());
    PtyTerminal terminal("gandelor", PrintingTo(directory, "|cat >job.prn; sleep 20"));
    PrintProject(terminal, 2);
    ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal, " DRUCKER aktiv"); },
                                   std::chrono::seconds(5)))
        << terminal.Dump();
    EXPECT_EQ(terminal.Bells(), 0);
    EXPECT_EQ(terminal.ReadFile("job.prn"), PrinterReport(PrinterFixture(), 2, {}));
    terminal.PressFunctionKey(10);
    EXPECT_EQ(terminal.WaitForExit(std::chrono::seconds(2)), 0);
}

class EndInTheMiddleOfAPrint : public ::testing::TestWithParam<const char*> {};

// nullptr: the FIFO that takes nothing; else a print command.
TEST_P(EndInTheMiddleOfAPrint, SavesAndEndsAtOnce) {
    TempDirectory directory;
    const PrinterThatTakesNothing fifo(directory);
    const std::string before = FileBytes(directory / "GANDELOR.DAT");
    PtyTerminal terminal("gandelor", PrintingTo(directory, GetParam() ? GetParam() : fifo.Path()));
    PrintProject(terminal, 1);
    ASSERT_TRUE(WaitForSettledText(terminal, "B i t t e    w a r t e n  !")) << terminal.Dump();

    terminal.Signal(SIGTERM);
    EXPECT_EQ(terminal.WaitForExit(std::chrono::seconds(2)), 0);
    EXPECT_FALSE(terminal.AlternateScreen());
    EXPECT_EQ(FileBytes(directory / "GANDELOR.DAT"), before);
}

INSTANTIATE_TEST_SUITE_P(Printers, EndInTheMiddleOfAPrint, ::testing::Values(nullptr, "|sleep 20"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Fifo" : "Command");
                         });

}  // namespace
}  // namespace gandelor::test
