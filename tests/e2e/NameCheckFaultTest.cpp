// A data file whose name cannot be looked at: every lstat and fstat of a run that locks it (here
// gandelor --archive, which shows no message pause) fails from one call on, for each call in turn.
// The name check answers at once with exit code 2, instead of waiting 30 seconds for a file that
// only seemed to have moved.

#include <gtest/gtest.h>

#include "FaultedRun.h"
#include "RecordBuilder.h"
#include "RecordFile.h"

namespace gandelor::test {
namespace {

TEST(NameCheckFault, AFailedLookAtTheDataFileAnswersAtOnce) {
    const TempDirectory directory;
    const TimeDatabase sample = RecordBuilder().Projects(2).Rates({80}).Build();
    WriteRecordFile(directory / "GANDELOR.DAT", sample);
    const CallCounts calls = CountCalls("gandelor", {"--archive"}, directory.Path());
    int refused = 0;
    for (const char* function : {"lstat", "fstat"}) {
        for (long call = 1; call <= calls.at(function); ++call) {
            WriteRecordFile(directory / "GANDELOR.DAT", sample);
            const ScriptOutcome run = RunWithFault("gandelor", {"--archive"}, directory.Path(),
                                                   {function, call, "EIO", true});
            if (run.Exit == 0) continue;
            ++refused;
            // A wait for a file that only seemed to have moved would end in 3, "besetzt".
            EXPECT_EQ(run.Exit, 2) << function << call << ": " << run.Shown;
            EXPECT_NE(run.Shown.find("Eingabe-/Ausgabefehler"), std::string::npos) << run.Shown;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace gandelor::test
