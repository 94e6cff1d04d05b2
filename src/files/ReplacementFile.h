#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/FileDescriptor.h"
#include "files/FileShape.h"

namespace gandelor {

// The new content of a file, written beside it and put in its place in one step, so that a crash
// leaves either the old or the whole new file. The file has no name while it is written, so that
// a crash leaves nothing behind; it gets its passing name only for the rename. Where the file
// system knows no unnamed files, it is written under a name of the pattern `.NAME.XXXXXX`. Either
// way removed again unless placed. Failures throw std::system_error.
class ReplacementFile {
  public:
    explicit ReplacementFile(const std::filesystem::path& target);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    int Descriptor() const { return descriptor_.Get(); }
    // Owner and group of the old file; where the saver may not give the owner away, the group.
    // False when not even the group can be kept.
    bool TakeOwnerAndGroup(const struct stat& old);
    void SetMode(mode_t mode);
    // The shape's owner and group as far as the writer may give them, then its mode.
    void TakeShape(const FileShape& shape);
    void Append(std::span<const std::uint8_t> bytes);
    void Sync();

    // Renames it over the target; SyncDirectory then makes the new name durable.
    void ReplaceTarget();
    // Gives it the target's name unless that name exists already (then it is left alone and the
    // answer is false), and makes the folder durable.
    bool PlaceUnlessTargetExists();
    void SyncDirectory() const;

    // The descriptor of the placed file, which now lives under the target's name.
    FileDescriptor Release() { return std::move(descriptor_); }

  private:
    void LinkAs(const std::filesystem::path& name) const;

    std::filesystem::path target_;
    std::filesystem::path passingName_;
    FileDescriptor descriptor_;
    bool unnamed_ = false;
    bool named_ = false;  // the passing name exists
};

// `.NAME` and the end, for a file's hidden companions: its replacement's names and the like.
std::string HiddenName(const std::filesystem::path& file, std::string_view end);

// The one name under which a replacement waits for its rename; a crash may leave it behind.
std::filesystem::path PassingName(const std::filesystem::path& target);

// The name of the target whose leftover a file of this name is (the passing name or a name of the
// pattern `.NAME.XXXXXX`); none for any other name.
std::optional<std::string> LeftoverTarget(std::string_view name);

// Removes what crashed saves left beside the target: the passing name and names of the pattern
// `.NAME.XXXXXX`. Only while the target's lock is held, so that no save at work loses its file.
void RemoveLeftovers(const std::filesystem::path& target);

// The mode a newly created file gets: read and write for all, less the process's umask.
mode_t NewFileMode();

}  // namespace gandelor
