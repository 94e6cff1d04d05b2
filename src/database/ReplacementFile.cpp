#include "database/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace gandelor {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target) : target_(target) {
    std::string hidden = ".";
    hidden += target.filename().string();
    std::string pattern = (DirectoryOf(target) / hidden).string();
    pattern += ".XXXXXX";
    descriptor_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!descriptor_) ThrowErrno("mkostemp");
    passingName_ = pattern;
}

ReplacementFile::~ReplacementFile() {
    if (!placed_) ::unlink(passingName_.c_str());
}

void ReplacementFile::SetMode(mode_t mode) {
    if (::fchmod(Descriptor(), mode) != 0) ThrowErrno("fchmod");
}

void ReplacementFile::Append(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowErrno("write");
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void ReplacementFile::Sync() {
    if (::fsync(Descriptor()) != 0) ThrowErrno("fsync");
}

void ReplacementFile::ReplaceTarget() {
    if (::rename(passingName_.c_str(), target_.c_str()) != 0) ThrowErrno("rename");
    placed_ = true;
}

void ReplacementFile::PlaceUnlessTargetExists() {
    if (::link(passingName_.c_str(), target_.c_str()) != 0 && errno != EEXIST) ThrowErrno("link");
    if (::unlink(passingName_.c_str()) != 0) ThrowErrno("unlink");
    placed_ = true;
    SyncDirectory();
}

void ReplacementFile::SyncDirectory() const {
    const FileDescriptor directory(
        ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory) ThrowErrno("open directory");
    if (::fsync(directory.Get()) != 0) ThrowErrno("fsync directory");
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace gandelor
