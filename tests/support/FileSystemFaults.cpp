/*
 * Brings about real file system faults through limits, capabilities, modes and a mounted tmpfs;
 * destructors undo them. SaveFaults wraps them in factories, so that a test can start each one
 * when its program is already running.
 */
#include "FileSystemFaults.h"

#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "database/TimeDatabase.h"

namespace gandelor::test {

FileSizeLimit::FileSizeLimit() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit small = previous_;
    // Only the soft limit drops; the hard one stays, so the destructor may raise it again without
    // privileges.
    small.rlim_cur = RecordSize / 2;
    ::setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, handler_);
}

ModesBindRoot::ModesBindRoot() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    ::syscall(SYS_capget, &header_, previous_);
    __user_cap_data_struct reduced[2] = {previous_[0], previous_[1]};
    // Only the effective set shrinks. The permitted set keeps the three bits, which lets the
    // destructor take them back. All three numbers lie below 32, hence in the first element.
    reduced[0].effective &=
        ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH | 1U << CAP_FOWNER);
    ::syscall(SYS_capset, &header_, reduced);
}

ModesBindRoot::~ModesBindRoot() {
    ::syscall(SYS_capset, &header_, previous_);
}

// The test owns what it makes read-only, so it may change the mode without the power.
ReadOnlyDirectory::ReadOnlyDirectory(std::filesystem::path directory)
    : directory_(std::move(directory)) {
    std::filesystem::permissions(directory_, std::filesystem::perms(0555));
}

ReadOnlyDirectory::~ReadOnlyDirectory() {
    std::filesystem::permissions(directory_, std::filesystem::perms(0755));
}

// previous_ is read through file_, so file_ must stay declared before it. The file must exist.
ReadOnlyFile::ReadOnlyFile(std::filesystem::path file)
    : file_(std::move(file)), previous_(std::filesystem::status(file_).permissions()) {
    std::filesystem::permissions(file_, std::filesystem::perms(0444));
}

ReadOnlyFile::~ReadOnlyFile() {
    std::filesystem::permissions(file_, previous_);
}

FullFileSystem::FullFileSystem(std::filesystem::path filler) : filler_(std::move(filler)) {
    std::FILE* file = std::fopen(filler_.c_str(), "wb");
    const std::string block(4096, 'x');
    // A short count means that no space is left, which ends the loop.
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
    }
    std::fclose(file);
}

FullFileSystem::~FullFileSystem() {
    std::filesystem::remove(filler_);
}

SmallFileSystem::SmallFileSystem(const std::filesystem::path& at) : at_(at / "klein") {
    std::filesystem::create_directory(at_);
    // Mounting needs privileges; without them Mounted() is false and the caller can skip its test.
    mounted_ = ::mount("gandelor-test", at_.c_str(), "tmpfs", 0, "size=256k") == 0;
}

SmallFileSystem::~SmallFileSystem() {
    if (mounted_) ::umount(at_.c_str());
}

void PrintTo(const SaveFault& fault, std::ostream* out) {
    *out << fault.Name;
}

std::vector<SaveFault> SaveFaults() {
    using Directory = const std::filesystem::path&;
    return {
        {"FileSizeLimit", [](Directory) { return std::make_unique<FileSizeLimit>(); }},
        {"DirectoryReadOnly",
         [](Directory directory) { return std::make_unique<ReadOnlyDirectory>(directory); }},
        {"FileReadOnly",
         [](Directory directory) {
             return std::make_unique<ReadOnlyFile>(directory / "GANDELOR.DAT");
         }},
        {"FileSystemFull",
         [](Directory directory) {
             // The filler takes all the space it finds, so the flag below asks for a small file
             // system of its own.
             return std::make_unique<FullFileSystem>(directory / "Fuellung");
         },
         true},
    };
}

}  // namespace gandelor::test
