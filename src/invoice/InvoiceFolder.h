#pragma once
// GANDELOR-Rechnungen beside the data file: the invoices' files and their register. One run at a
// time works in it, holding the folder's lock from reading the register until its files are
// written. The register is the word that counts: an invoice is issued once it is registered, and
// its files follow; a run that was killed between the two leaves files to be given back from the
// register, which every run does first. So a number is never used twice nor skipped, and no file
// lies there without its number registered.

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileDescriptor.h"
#include "invoice/InvoiceRegister.h"

namespace gandelor {

std::filesystem::path InvoiceFolderOf(const std::filesystem::path& dataFile);

class InvoiceFolder {
  public:
    // The folder of the data file, made unless it is there, or none where it is not there and
    // `make` is false. Waits for the lock while another run holds it. Throws ArchiveRefused for a
    // folder another user planted, InvoiceRefused for a damaged register, std::system_error.
    static std::optional<InvoiceFolder> Open(const std::filesystem::path& dataFile, bool make);

    const std::filesystem::path& Path() const { return folder_; }
    const std::vector<RegisteredInvoice>& Invoices() const { return invoices_; }

    // Adds the invoice to the register, durably: from here on it is issued.
    void Register(const RegisteredInvoice& invoice);
    // The file of a registered invoice, durably, in place of what the name held.
    void Write(std::string_view name, std::string_view bytes) const;
    bool Holds(std::string_view name) const;

  private:
    InvoiceFolder(std::filesystem::path folder, const struct stat& dataFile, FileDescriptor lock);

    std::filesystem::path folder_;
    struct stat dataFile_ {};
    FileDescriptor lock_;  // the folder itself, locked
    std::vector<RegisteredInvoice> invoices_;
};

}  // namespace gandelor
