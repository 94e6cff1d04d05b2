#pragma once
// Faults of a real file system for tests, each present while its object lives: files that may not
// grow, a directory that may not be written, a file system that is full. They work for root too.

#include <linux/capability.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace gandelor::test {

class Fault {
  public:
    Fault() = default;
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;
    virtual ~Fault() = default;
};

// No file may grow beyond half a record; a write past it fails instead of raising SIGXFSZ.
class FileSizeLimit : public Fault {
  public:
    FileSizeLimit();
    ~FileSizeLimit() override;

  private:
    rlimit previous_{};
    void (*handler_)(int);
};

// Root passes over file modes: the calling thread gives up that power while this lives.
class ModesBindRoot {
  public:
    ModesBindRoot();
    ModesBindRoot(const ModesBindRoot&) = delete;
    ModesBindRoot& operator=(const ModesBindRoot&) = delete;
    ~ModesBindRoot();

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct previous_[2]{};
};

// The directory may not be written.
class ReadOnlyDirectory : public Fault {
  public:
    explicit ReadOnlyDirectory(std::filesystem::path directory);
    ~ReadOnlyDirectory() override;

  private:
    std::filesystem::path directory_;
    ModesBindRoot binding_;
};

// The file has lost its write permission, as by chmod a-w while a program holds it.
class ReadOnlyFile : public Fault {
  public:
    explicit ReadOnlyFile(std::filesystem::path file);
    ~ReadOnlyFile() override;

  private:
    std::filesystem::path file_;
    std::filesystem::perms previous_;
    ModesBindRoot binding_;
};

// Every free byte of the file system is taken by a file of that name.
class FullFileSystem : public Fault {
  public:
    explicit FullFileSystem(std::filesystem::path filler);
    ~FullFileSystem() override;

  private:
    std::filesystem::path filler_;
};

// A file system of 256 KiB mounted at a new directory under `at`, where the machine allows it.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const std::filesystem::path& at);
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem();

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return at_; }

  private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

// A fault a save may meet, for tests that take each in turn.
struct SaveFault {
    const char* Name;
    std::function<std::unique_ptr<Fault>(const std::filesystem::path& directory)> Begin;
    bool NeedsOwnFileSystem = false;  // the directory must lie on a SmallFileSystem
};
void PrintTo(const SaveFault& fault, std::ostream* out);

// The file size limit, a read-only directory, a read-only GANDELOR.DAT and a full file system.
std::vector<SaveFault> SaveFaults();

}  // namespace gandelor::test
