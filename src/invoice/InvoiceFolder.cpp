/*
 * Keeps the invoices and their register in a folder beside the data file, under an exclusive lock.
 * Open checks or makes the folder, locks it and only then reads the register into memory; the lock
 * moves into the returned object and lasts as long as that does. Register and Write both replace
 * whole files through WriteDurably, with a shape derived from the data file's status taken in
 * Open.
 */
#include "invoice/InvoiceFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <system_error>

#include "archive/ArchiveFolder.h"
#include "archive/ArchivePlaces.h"
#include "files/DurableFolder.h"
#include "files/ReadFully.h"
#include "files/ReplacementFile.h"
#include "files/SystemError.h"
#include "invoice/InvoiceRefused.h"

namespace gandelor {

namespace {

constexpr std::string_view FolderName = "GANDELOR-Rechnungen";
constexpr std::string_view RegisterName = "Rechnungsregister";

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// None when there is no register yet.
std::optional<std::string> RegisterBytes(const std::filesystem::path& path) {
    // O_NOFOLLOW makes a symbolic link under this name an error, and O_NONBLOCK keeps the open
    // from waiting for a writer should the name be a FIFO.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT) return std::nullopt;
        ThrowErrno("open", path);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) ThrowErrno("fstat", path);
    // Asked of the open descriptor, so the answer is about the very file that is read below.
    if (!S_ISREG(status.st_mode))
        throw InvoiceRefused(path.string() + " ist keine gew\u00f6hnliche Datei.");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    const std::size_t got = ReadFully(file.Get(), 0, bytes, path);
    // The file may have become shorter since fstat, so only the bytes read go into the text.
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got));
}

void WriteDurably(const std::filesystem::path& path, std::string_view bytes,
                  const FileShape& shape) {
    ReplacementFile file(path);
    file.TakeShape(shape);
    file.Append(BytesOf(bytes));
    // The order counts: the bytes reach the disk before the new file takes the name, and the
    // directory is synced last so that the change of name lasts too.
    file.Sync();
    file.ReplaceTarget();
    file.SyncDirectory();
}

}  // namespace

std::filesystem::path InvoiceFolderOf(const std::filesystem::path& dataFile) {
    return DataFileItself(dataFile).parent_path() / FolderName;
}

std::optional<InvoiceFolder> InvoiceFolder::Open(const std::filesystem::path& dataFile, bool make) {
    const std::filesystem::path folder = InvoiceFolderOf(dataFile);
    struct stat data {};
    if (::stat(dataFile.c_str(), &data) != 0) ThrowErrno("stat", dataFile);
    if (make)
        MakeArchiveFolder(folder, data);
    else if (!TrustedArchiveFolder(folder, data))
        return std::nullopt;
    FileDescriptor lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!lock) ThrowErrno("open", folder);
    // Waits as long as another run holds the lock; a signal only starts the wait again.
    while (::flock(lock.Get(), LOCK_EX) != 0)
        if (errno != EINTR) ThrowErrno("flock", folder);
    InvoiceFolder opened(folder, data, std::move(lock));
    const std::filesystem::path registerPath = folder / RegisterName;
    // Read under the lock, since two runs that read the same register would both count up to the
    // same next number. Without a register the list stays empty.
    if (const std::optional<std::string> text = RegisterBytes(registerPath))
        opened.invoices_ = RegisterOfText(*text, registerPath.string());
    return opened;
}

InvoiceFolder::InvoiceFolder(std::filesystem::path folder, const struct stat& dataFile,
                             FileDescriptor lock)
    : folder_(std::move(folder)), dataFile_(dataFile), lock_(std::move(lock)) {}

void InvoiceFolder::Register(const RegisteredInvoice& invoice) {
    // Works on a copy, so a failed write leaves the list in memory as the register on disk was.
    std::vector<RegisteredInvoice> invoices = invoices_;
    invoices.push_back(invoice);
    WriteDurably(folder_ / RegisterName, RegisterText(invoices), ArchiveFileShape(dataFile_));
    // Frees the old list: references and pointers obtained through Invoices() end here.
    invoices_ = std::move(invoices);
}

void InvoiceFolder::Write(std::string_view name, std::string_view bytes) const {
    WriteDurably(folder_ / name, bytes, ArchiveFileShape(dataFile_));
}

bool InvoiceFolder::Holds(std::string_view name) const {
    struct stat status {};
    // Tells only that the name exists. A symbolic link counts even when its target is gone, and
    // the content is not compared with the registered digest.
    return ::lstat((folder_ / name).c_str(), &status) == 0;
}

}  // namespace gandelor
