#include "files/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "files/DurableFolder.h"
#include "files/SystemError.h"

namespace gandelor {

namespace {

// A replacement waits for its rename as `.NAME.neu`; one written where unnamed files are not
// known is `.NAME.` and six letters or digits, as mkstemp names them.
constexpr std::string_view PassingEnd = ".neu";
constexpr std::size_t RandomPart = 6;

// How long the end after NAME is in a leftover's name without its leading dot; 0 for no leftover.
std::size_t LeftoverEnd(std::string_view rest) {
    if (rest.ends_with(PassingEnd)) return PassingEnd.size();
    if (rest.size() <= RandomPart || rest[rest.size() - RandomPart - 1] != '.') return 0;
    const std::string_view random = rest.substr(rest.size() - RandomPart);
    const bool made = std::all_of(random.begin(), random.end(),
                                  [](unsigned char c) { return std::isalnum(c) != 0; });
    return made ? RandomPart + 1 : 0;
}

}  // namespace

std::string HiddenName(const std::filesystem::path& file, std::string_view end) {
    // Appended, not "." + name: g++ 12 warns falsely of overlapping copies then.
    std::string name = ".";
    name += file.filename().string();
    name += end;
    return name;
}

std::filesystem::path PassingName(const std::filesystem::path& target) {
    return FolderOf(target) / HiddenName(target, PassingEnd);
}

std::optional<std::string> LeftoverTarget(std::string_view name) {
    if (!name.starts_with('.')) return std::nullopt;
    const std::string_view rest = name.substr(1);
    const std::size_t end = LeftoverEnd(rest);
    if (end == 0 || end >= rest.size()) return std::nullopt;
    return std::string(rest.substr(0, rest.size() - end));
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target)
    : target_(target), passingName_(PassingName(target)) {
    descriptor_.Reset(
        ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (descriptor_) {
        unnamed_ = true;
        return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        ThrowErrno("open", FolderOf(target));
    std::string pattern = (FolderOf(target) / HiddenName(target, ".XXXXXX")).string();
    descriptor_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!descriptor_) ThrowErrno("mkostemp", pattern);
    passingName_ = pattern;
    named_ = true;
}

ReplacementFile::~ReplacementFile() {
    if (named_) ::unlink(passingName_.c_str());
}

bool ReplacementFile::TakeOwnerAndGroup(const struct stat& old) {
    return GiveOwnerAndGroup(Descriptor(), old.st_uid, old.st_gid, target_);
}

void ReplacementFile::SetMode(mode_t mode) {
    if (::fchmod(Descriptor(), mode) != 0) ThrowErrno("fchmod", target_);
}

void ReplacementFile::TakeShape(const FileShape& shape) {
    // Ownership first: a change of owner or group may clear bits of the mode.
    GiveOwnerAndGroup(Descriptor(), shape.Owner, shape.Group, target_);
    SetMode(shape.Mode);
}

void ReplacementFile::Append(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowErrno("write", target_);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void ReplacementFile::Sync() {
    if (::fsync(Descriptor()) != 0) ThrowErrno("fsync", target_);
}

// An unnamed file is linked by its descriptor: directly where the system allows it, else through
// its entry in /proc.
void ReplacementFile::LinkAs(const std::filesystem::path& name) const {
    if (::linkat(Descriptor(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return;
    if (errno == EEXIST) ThrowErrno("linkat", name);
    const std::string self = "/proc/self/fd/" + std::to_string(Descriptor());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        ThrowErrno("linkat", name);
}

void ReplacementFile::ReplaceTarget() {
    if (unnamed_) {
        // A crash left it behind, or a rename failed: the lock holder's to reuse.
        if (::unlink(passingName_.c_str()) != 0 && errno != ENOENT)
            ThrowErrno("unlink", passingName_);
        LinkAs(passingName_);
        named_ = true;
    }
    if (::rename(passingName_.c_str(), target_.c_str()) != 0)
        ThrowErrno("rename " + passingName_.string(), target_);
    named_ = false;
}

bool ReplacementFile::PlaceUnlessTargetExists() {
    bool placed = true;
    if (unnamed_) {
        try {
            LinkAs(target_);
        } catch (const std::system_error& failure) {
            if (failure.code().value() != EEXIST) throw;
            placed = false;
        }
    } else {
        if (::link(passingName_.c_str(), target_.c_str()) != 0) {
            if (errno != EEXIST) ThrowErrno("link", target_);
            placed = false;
        }
        if (::unlink(passingName_.c_str()) != 0) ThrowErrno("unlink", passingName_);
        named_ = false;
    }
    SyncDirectory();
    return placed;
}

void ReplacementFile::SyncDirectory() const {
    SyncFolder(FolderOf(target_), descriptor_.Get());
}

void RemoveLeftovers(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    std::error_code failure;  // a folder that cannot be listed keeps its leftovers
    for (std::filesystem::directory_iterator entry(FolderOf(target), failure), end;
         !failure && entry != end; entry.increment(failure)) {
        if (LeftoverTarget(entry->path().filename().string()) == name)
            ::unlink(entry->path().c_str());
    }
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace gandelor
