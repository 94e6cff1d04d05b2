#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "database/FileDescriptor.h"

namespace gandelor {

// The new content of a file, written under a passing name beside it and put in its place in one
// step, so that a crash leaves either the old or the whole new file. Removed again unless placed.
// Failures throw std::system_error.
class ReplacementFile {
  public:
    explicit ReplacementFile(const std::filesystem::path& target);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    int Descriptor() const { return descriptor_.Get(); }
    void SetMode(mode_t mode);
    void Append(std::span<const std::uint8_t> bytes);
    void Sync();

    // Renames it over the target; SyncDirectory then makes the new name durable.
    void ReplaceTarget();
    // Gives it the target's name unless that name exists already (then it is left alone), and
    // makes the new name durable.
    void PlaceUnlessTargetExists();
    void SyncDirectory() const;

    // The descriptor of the placed file, which now lives under the target's name.
    FileDescriptor Release() { return std::move(descriptor_); }

  private:
    std::filesystem::path target_;
    std::filesystem::path passingName_;
    FileDescriptor descriptor_;
    bool placed_ = false;
};

// The mode a newly created file gets: read and write for all, less the process's umask.
mode_t NewFileMode();

}  // namespace gandelor
