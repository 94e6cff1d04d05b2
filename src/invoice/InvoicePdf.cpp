/*
 * Has the PDF made by a shared module that is loaded on demand, and turns every failure on the way
 * into an InvoicePdfError. The module is looked up relative to the running program, opened, asked
 * for its one entry function, and hands its answer back through a callback.
 */
#include "invoice/InvoicePdf.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "invoice/InvoicePdfError.h"
#include "invoice/InvoicePdfModule.h"

namespace gandelor {

namespace {

namespace fs = std::filesystem;

struct ModuleCloser {
    // Because of RTLD_NODELETE this gives back the handle but leaves the module in memory.
    void operator()(void* module) const { dlclose(module); }
};
using Module = std::unique_ptr<void, ModuleCloser>;

fs::path ModulePath() {
    std::error_code failure;
    // The link names the running program itself, so the working directory plays no part:
    // /opt/g/bin/gandelor leads to /opt/g/lib/gandelor/modules/invoice-pdf.so.
    const fs::path program = fs::read_symlink("/proc/self/exe", failure);
    if (failure) throw InvoicePdfError("Das PDF der Rechnung: das Programm findet sich nicht.");
    return (program.parent_path() / InvoicePdfModulePath).lexically_normal();
}

// Stays in memory once loaded: glib's types, which pango registers, cannot be unloaded.
Module LoadModule() {
    const fs::path path = ModulePath();
    // RTLD_NOW resolves the module's functions at once, so a missing one fails here with a message
    // and not in the middle of drawing.
    Module module(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!module) {
        throw InvoicePdfError("Das PDF der Rechnung: " + path.string() +
                              " ist nicht zu laden: " + dlerror());
    }
    return module;
}

void Append(void* text, const char* bytes, std::size_t size) {
    // The string grows in the program's own code, so the module never allocates for it.
    static_cast<std::string*>(text)->append(bytes, size);
}

}  // namespace

std::string InvoicePdf(const InvoiceDocument& invoice, std::string_view xml) {
    const Module module = LoadModule();
    const auto entry =
        reinterpret_cast<GandelorInvoicePdfEntry>(dlsym(module.get(), InvoicePdfEntryName));
    if (!entry) throw InvoicePdfError(std::string("Das PDF der Rechnung: ") + dlerror());
    std::string answer;
    // The same string receives the PDF or the reason for its failure; only the returned bool tells
    // which.
    if (!entry(&invoice, xml.data(), xml.size(), Append, &answer)) {
        throw InvoicePdfError("Das PDF der Rechnung: " + answer);
    }
    return answer;
}

}  // namespace gandelor
