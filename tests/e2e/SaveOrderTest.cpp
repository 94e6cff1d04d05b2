// The save as the kernel sees it, traced by strace: the new copy is written and flushed before it
// takes the data file's name, and the folder is flushed after, so that a crash at any moment
// leaves the old or the whole new file under that name.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "RecordFile.h"
#include "SyscallTrace.h"

namespace gandelor::test {
namespace {

namespace fs = std::filesystem;

// What is wrong with the order of the save in the trace, if anything.
std::optional<std::string> OrderFault(const std::vector<TracedCall>& calls,
                                      const fs::path& folder) {
    std::size_t rename = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].Name.starts_with("rename") &&
            fs::path(calls[i].Path).filename() == "GANDELOR.DAT")
            rename = i;
    if (rename == calls.size()) return "no rename onto GANDELOR.DAT";
    // The new copy: the file in the folder written last before the rename.
    std::optional<std::size_t> lastWrite;
    for (std::size_t i = 0; i < rename; ++i)
        if (calls[i].Name == "write" && fs::path(calls[i].Path).parent_path() == folder)
            lastWrite = i;
    if (!lastWrite) return "no write of the new copy before the rename";
    bool copyFlushed = false;
    for (std::size_t i = *lastWrite + 1; i < rename; ++i)
        copyFlushed |= IsFlush(calls[i]) && calls[i].File == calls[*lastWrite].File;
    if (!copyFlushed) return "the new copy is not flushed between its last write and the rename";
    for (std::size_t i = rename + 1; i < calls.size(); ++i)
        if (IsFlush(calls[i]) && calls[i].Path == folder) return std::nullopt;
    return "the folder is not flushed after the rename";
}

TEST(SaveOrder, CopyWrittenAndFlushedThenRenamedThenTheFolderFlushed) {
    if (!TracingPossible()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted)";
    const TempDirectory directory;
    const fs::path folder = fs::canonical(directory.Path());
    WriteRecordFile(folder / "GANDELOR.DAT", RecordBuilder().Projects(1).Rates({80}).Build());
    const SyscallTrace traced = TraceProgram("gandelko", "b 1", folder);
    ASSERT_EQ(traced.Exit, 0) << traced.Text;
    EXPECT_EQ(OrderFault(traced.Calls, folder), std::nullopt) << traced.Text;
}

}  // namespace
}  // namespace gandelor::test
