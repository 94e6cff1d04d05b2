// The built gandelko, run as a batch file would run it, in a scratch directory.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "RecordFile.h"
#include "database/FileDescriptor.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using testing::RecordBuilder;

struct Outcome {
    int Exit = -1;
    std::string Shown;  // standard error
};

class GandelkoEndToEnd : public ::testing::Test {
  protected:
    // Starts gandelko in the scratch directory with nothing on standard input.
    pid_t Start(const std::vector<std::string>& parameters, int index = 0) const {
        const fs::path program = fs::path(std::getenv("GANDELOR_BIN")) / "gandelko";
        const fs::path shown = directory / ("shown-" + std::to_string(index));
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& parameter : parameters)
                argv.push_back(const_cast<char*>(parameter.c_str()));
            argv.push_back(nullptr);
            const int nothing = ::open("/dev/null", O_RDONLY);
            const int errors = ::open(shown.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::chdir(directory.Path().c_str()) != 0 || nothing < 0 || errors < 0) ::_exit(127);
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(errors, STDERR_FILENO);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        return child;
    }

    Outcome Finish(pid_t child, int index = 0) const {
        int status = 0;
        ::waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                testing::FileBytes(directory / ("shown-" + std::to_string(index)))};
    }

    Outcome Gandelko(const std::vector<std::string>& parameters) const {
        return Finish(Start(parameters));
    }

    static PackedStamp ClockNow() {
        const std::time_t now = std::time(nullptr);
        struct tm local {};
        ::localtime_r(&now, &local);
        return PackStamp({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec});
    }

    testing::TempDirectory directory;
    const fs::path file = directory / "GANDELOR.DAT";
    const TimeDatabase sample = RecordBuilder().Projects(16).Rates({80, 95}).Build();
};

TEST_F(GandelkoEndToEnd, ABeginAndAnEndLandInTheFile) {
    testing::WriteRecordFile(file, sample);
    const PackedStamp before = ClockNow();
    EXPECT_EQ(Gandelko({"b", "3"}).Exit, 0);
    const Outcome end = Gandelko({"e", "3", "2"});
    const PackedStamp after = ClockNow();
    EXPECT_EQ(end.Exit, 0);
    EXPECT_EQ(end.Shown, "");

    const TimeDatabase record = testing::ReadRecordFile(file);
    EXPECT_EQ(record.state(3, 1), EntryState::Ended);
    EXPECT_EQ(record.rateNumber(3, 1), 2);
    EXPECT_GE(record.beginStamp(3, 1), before);
    EXPECT_LE(record.beginStamp(3, 1), record.endStamp(3, 1));
    EXPECT_LE(record.endStamp(3, 1), after);
}

TEST_F(GandelkoEndToEnd, ARefusalExitsWith1AndTellsWhy) {
    testing::WriteRecordFile(file, sample);
    const Outcome refused = Gandelko({"b", "17"});
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Shown, "\r\nGewähltes Projekt existiert nicht !\r\n");
    EXPECT_TRUE(testing::SameRecord(testing::ReadRecordFile(file), sample));
}

TEST_F(GandelkoEndToEnd, AMissingFileExitsWith2AndIsNotCreated) {
    const Outcome missing = Gandelko({"b", "1"});
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_EQ(missing.Shown, "\r\nGANDELOR.DAT - File fehlt.\r\n");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(GandelkoEndToEnd, AFileLockedByAnotherProcessExitsWith3AndStaysAsItWas) {
    testing::WriteRecordFile(file, sample);
    const std::string before = testing::FileBytes(file);
    const FileDescriptor gandelor(::open(file.c_str(), O_RDONLY));
    ASSERT_EQ(::flock(gandelor.Get(), LOCK_EX | LOCK_NB), 0);
    const Outcome locked = Gandelko({"b", "1"});
    EXPECT_EQ(locked.Exit, 3);
    EXPECT_EQ(locked.Shown, "\r\nGANDELOR.DAT wird gerade von GANDELOR benutzt !\r\n");
    EXPECT_EQ(testing::FileBytes(file), before);
}

TEST_F(GandelkoEndToEnd, GandelkosStartedAtOnceAllLandTheirStamps) {
    testing::WriteRecordFile(file, sample);
    constexpr int Runs = 4;
    std::vector<pid_t> children;
    for (int p = 1; p <= Runs; ++p) children.push_back(Start({"b", std::to_string(p)}, p));
    for (int p = 1; p <= Runs; ++p)
        EXPECT_EQ(Finish(children[static_cast<std::size_t>(p - 1)], p).Exit, 0) << p;
    const TimeDatabase record = testing::ReadRecordFile(file);
    for (int p = 1; p <= Runs; ++p) EXPECT_EQ(record.state(p, 1), EntryState::Begun) << p;
}

TEST_F(GandelkoEndToEnd, TheHiddenMessageIsNotReadableInTheProgram) {
    const std::string program =
        testing::FileBytes(fs::path(std::getenv("GANDELOR_BIN")) / "gandelko");
    ASSERT_GT(program.size(), 1000u);
    EXPECT_EQ(program.find("stempelt"), std::string::npos);
}

}  // namespace
}  // namespace gandelor
