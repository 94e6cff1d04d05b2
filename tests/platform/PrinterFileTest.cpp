// LPT1.PRN in a folder other users may share: created no wider than the data file, and not
// written through another user's link.
#include "platform/PrinterFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "RecordFile.h"
#include "platform/PrinterDevice.h"

namespace gandelor::platform {
namespace {

namespace fs = std::filesystem;

// The default printer, with the current directory a scratch one for LPT1.PRN.
class PrinterFileTest : public ::testing::Test {
  protected:
    PrinterFileTest() : home_(fs::current_path()) {
        fs::current_path(directory.Path());
        unsetenv("GANDELOR_PRINTER");
    }
    ~PrinterFileTest() override {
        fs::current_path(home_);
        SetDefaultPrinterFileMode(0600);
    }

    testing::TempDirectory directory;
    const fs::path file = directory / "LPT1.PRN";

  private:
    fs::path home_;
};

TEST_F(PrinterFileTest, IsCreatedWithTheDataFilesModeAndNeverWiderThanTheUmask) {
    struct Case {
        mode_t DataFile;
        mode_t Created;
    };
    const mode_t previous = ::umask(022);
    for (const Case mode : {Case{0600, 0600}, Case{0640, 0640}, Case{0666, 0644}}) {
        SetDefaultPrinterFileMode(mode.DataFile);
        fs::remove(file);
        EXPECT_TRUE(PrinterDevice::FromEnvironment().Print("Bericht\r\n"));
        struct stat created {};
        ::stat(file.c_str(), &created);
        EXPECT_EQ(created.st_mode & 0777, mode.Created) << std::oct << mode.DataFile;
    }
    ::umask(previous);
}

// A link of the user's own is followed; one of another user only when the user names it.
TEST_F(PrinterFileTest, ALinkOfAnotherUserIsFollowedOnlyWhenNamedExplicitly) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link";
    testing::TempDirectory home;
    const fs::path profile = home / ".profile";
    testing::WriteFileBytes(profile, "PATH=/bin\n");
    fs::create_symlink(profile, file);

    EXPECT_TRUE(PrinterDevice::FromEnvironment().Print("eigen\n"));
    EXPECT_EQ(testing::FileBytes(profile), "PATH=/bin\neigen\n");

    ASSERT_EQ(::lchown(file.c_str(), 4101, 4101), 0);
    EXPECT_FALSE(PrinterDevice::FromEnvironment().Print("fremd\n"));
    EXPECT_EQ(testing::FileBytes(profile), "PATH=/bin\neigen\n");

    setenv("GANDELOR_PRINTER", file.c_str(), 1);
    EXPECT_TRUE(PrinterDevice::FromEnvironment().Print("gew\x84hlt\n"));
    EXPECT_EQ(testing::FileBytes(profile), "PATH=/bin\neigen\ngew\x84hlt\n");
    unsetenv("GANDELOR_PRINTER");
}

}  // namespace
}  // namespace gandelor::platform
