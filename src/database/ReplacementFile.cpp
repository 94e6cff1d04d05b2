/*
 * Writes a file's new content in the target's own folder and then gives it the target's name. The
 * constructor opens it without a name where the file system can, else under a random hidden one;
 * Append and Sync fill and flush it, and ReplaceTarget or PlaceUnlessTargetExists puts it in
 * place. While named_ is set, a passing name is on disk that the destructor removes. Placing does
 * not flush the content, so Sync must come before it; after ReplaceTarget the caller still has to
 * call SyncDirectory.
 */
#include "database/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

#include "database/DurableFolder.h"

namespace gandelor {

namespace {

// Takes the code from errno, so nothing that may change errno belongs between the failed call and
// this one.
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string HiddenPrefix(const std::filesystem::path& target) {
    // Appended, not "." + name: g++ 12 warns falsely of overlapping copies then.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '.';
    return prefix;
}

// `.NAME.` and six letters or digits, as mkstemp names them.
bool LeftoverOfMkstemp(const std::string& name, const std::string& prefix) {
    // Must equal the number of X in the constructor's pattern, or leftovers are no longer
    // recognised.
    constexpr std::size_t RandomPart = 6;
    return name.size() == prefix.size() + RandomPart && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

std::filesystem::path PassingName(const std::filesystem::path& target) {
    return FolderOf(target) / (HiddenPrefix(target) + "neu");
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target)
    : target_(target), passingName_(PassingName(target)) {
    // O_EXCL must stay out: with it, an O_TMPFILE file could not be linked to a name later.
    descriptor_.Reset(
        ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (descriptor_) {
        unnamed_ = true;
        return;
    }
    // These codes can mean that the kernel or file system lacks O_TMPFILE; others, such as EACCES,
    // are real failures.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) ThrowErrno("open");
    std::string pattern = (FolderOf(target) / (HiddenPrefix(target) + "XXXXXX")).string();
    descriptor_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!descriptor_) ThrowErrno("mkostemp");
    // mkostemp has put the chosen characters in place of the X's, so this is the name on disk.
    passingName_ = pattern;
    named_ = true;
}

ReplacementFile::~ReplacementFile() {
    if (named_) ::unlink(passingName_.c_str());
}

// Without the privilege to change the owner, it tries the group alone (-1 leaves the owner as it
// is), so true promises only the group. Changing ownership can clear set-ID bits, so SetMode
// belongs after it.
bool ReplacementFile::TakeOwnerAndGroup(const struct stat& old) {
    if (::fchown(Descriptor(), old.st_uid, old.st_gid) == 0) return true;
    if (errno != EPERM) ThrowErrno("fchown");
    return ::fchown(Descriptor(), static_cast<uid_t>(-1), old.st_gid) == 0;
}

void ReplacementFile::SetMode(mode_t mode) {
    if (::fchmod(Descriptor(), mode) != 0) ThrowErrno("fchmod");
}

void ReplacementFile::Append(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowErrno("write");
        // A write may take only part: of 10 bytes with 4 written, the last 6 go round again.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void ReplacementFile::Sync() {
    if (::fsync(Descriptor()) != 0) ThrowErrno("fsync");
}

// An unnamed file is linked by its descriptor: directly where the system allows it, else through
// its entry in /proc.
void ReplacementFile::LinkAs(const std::filesystem::path& name) const {
    if (::linkat(Descriptor(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return;
    // The way through /proc would meet the same name. PlaceUnlessTargetExists looks for this code.
    if (errno == EEXIST) ThrowErrno("linkat");
    const std::string self = "/proc/self/fd/" + std::to_string(Descriptor());
    // The /proc entry is a symbolic link; the flag links the file behind it instead of the entry
    // itself.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        ThrowErrno("linkat");
}

void ReplacementFile::ReplaceTarget() {
    if (unnamed_) {
        // A crash left it behind, or a rename failed: the lock holder's to reuse.
        if (::unlink(passingName_.c_str()) != 0 && errno != ENOENT) ThrowErrno("unlink");
        LinkAs(passingName_);
        // Set before the rename, so that the destructor clears the name away if the rename fails.
        named_ = true;
    }
    if (::rename(passingName_.c_str(), target_.c_str()) != 0) ThrowErrno("rename");
    named_ = false;
}

bool ReplacementFile::PlaceUnlessTargetExists() {
    bool placed = true;
    if (unnamed_) {
        try {
            // A link does not overwrite, so testing for the target and placing the file are one
            // step, with no gap for another program.
            LinkAs(target_);
        } catch (const std::system_error& failure) {
            if (failure.code().value() != EEXIST) throw;
            placed = false;
        }
    } else {
        if (::link(passingName_.c_str(), target_.c_str()) != 0) {
            if (errno != EEXIST) ThrowErrno("link");
            placed = false;
        }
        // The passing name goes either way: once placed, the content lives on under the target's
        // name.
        if (::unlink(passingName_.c_str()) != 0) ThrowErrno("unlink");
        named_ = false;
    }
    SyncDirectory();
    return placed;
}

void ReplacementFile::SyncDirectory() const {
    SyncFolder(FolderOf(target_), descriptor_.Get());
}

// Goes by names alone, so a file that another writer is still filling would be removed too;
// callers must rule that out.
void RemoveLeftovers(const std::filesystem::path& target) {
    const std::string prefix = HiddenPrefix(target);
    const std::string passing = PassingName(target).filename().string();
    std::error_code failure;  // a folder that cannot be listed keeps its leftovers
    for (std::filesystem::directory_iterator entry(FolderOf(target), failure), end;
         !failure && entry != end; entry.increment(failure)) {
        const std::string name = entry->path().filename().string();
        if (name == passing || LeftoverOfMkstemp(name, prefix)) ::unlink(entry->path().c_str());
    }
}

mode_t NewFileMode() {
    // The mask can be read only by setting it, so it is put back at once. It belongs to the whole
    // process: no other thread should create files in between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644.
    return 0666 & ~mask;
}

}  // namespace gandelor
