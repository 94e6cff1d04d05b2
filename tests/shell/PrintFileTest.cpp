// LPT1.PRN in a folder other users may share: beside the data file, created no wider than it, and
// not written through another user's link.
#include "shell/PrintFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "RecordFile.h"
#include "ScopedEnvironment.h"
#include "platform/PrinterDevice.h"

namespace gandelor {
namespace {

namespace fs = std::filesystem;
using platform::PrinterDevice;

class PrintFileTest : public ::testing::Test {
  protected:
    PrintFileTest() { unsetenv("GANDELOR_PRINTER"); }
    ~PrintFileTest() override { platform::UsePrintFile({}); }

    test::TempDirectory directory;
    const fs::path dataFile = directory / "GANDELOR.DAT";
    const fs::path file = directory / "LPT1.PRN";
};

TEST_F(PrintFileTest, LiesInTheDataFilesFolderUnlessGandelorPrinterNamesAPrinter) {
    for (const auto& [data, destination] : {std::pair{"/srv/zeit/KUNDE.DAT", "/srv/zeit/LPT1.PRN"},
                                            {"KUNDE.DAT", "LPT1.PRN"},
                                            {"", "LPT1.PRN"}}) {
        platform::UsePrintFile(PrintFileBeside(data, 0600));
        EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), destination) << data;
    }
    const test::ScopedEnvironment named("GANDELOR_PRINTER", "/dev/usb/lp0");
    EXPECT_EQ(PrinterDevice::FromEnvironment().Destination(), "/dev/usb/lp0");
}

TEST_F(PrintFileTest, IsCreatedWithTheDataFilesModeAndNeverWiderThanTheUmask) {
    struct Case {
        mode_t DataFile;
        mode_t Created;
    };
    const mode_t previous = ::umask(022);
    // An archive file has no write bits; its owner prints to the file again all the same.
    for (const Case mode :
         {Case{0600, 0600}, Case{0640, 0640}, Case{0666, 0644}, Case{0444, 0644}}) {
        platform::UsePrintFile(PrintFileBeside(dataFile, mode.DataFile));
        fs::remove(file);
        EXPECT_TRUE(PrinterDevice::FromEnvironment().Print("Bericht\r\n"));
        struct stat created {};
        ::stat(file.c_str(), &created);
        EXPECT_EQ(created.st_mode & 0777, mode.Created) << std::oct << mode.DataFile;
    }
    ::umask(previous);
}

// A link of the user's own is followed; one of another user only when the user names it.
TEST_F(PrintFileTest, ALinkOfAnotherUserIsFollowedOnlyWhenNamedExplicitly) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link";
    test::TempDirectory home;
    const fs::path profile = home / ".profile";
    test::WriteFileBytes(profile, "PATH=/bin\n");
    fs::create_symlink(profile, file);
    platform::UsePrintFile(PrintFileBeside(dataFile, 0600));

    EXPECT_TRUE(PrinterDevice::FromEnvironment().Print("eigen\n"));
    EXPECT_EQ(test::FileBytes(profile), "PATH=/bin\neigen\n");

    ASSERT_EQ(::lchown(file.c_str(), 4101, 4101), 0);
    EXPECT_FALSE(PrinterDevice::FromEnvironment().Print("fremd\n"));
    EXPECT_EQ(test::FileBytes(profile), "PATH=/bin\neigen\n");

    const test::ScopedEnvironment named("GANDELOR_PRINTER", file.string());
    EXPECT_TRUE(PrinterDevice::FromEnvironment().Print("gew\x84hlt\n"));
    EXPECT_EQ(test::FileBytes(profile), "PATH=/bin\neigen\ngew\x84hlt\n");
}

}  // namespace
}  // namespace gandelor
