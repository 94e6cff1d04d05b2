/*
 * Turns plain PDF pages into a PDF/A-3 file that carries the invoice's XML. The pages are loaded
 * into qpdf, then the document gets its information dictionary and XMP metadata, the sRGB output
 * intent and the attached XML, and its fonts their glyph maps; the result is written to memory.
 * The dates set here all come from the one day given in the parts, not from the clock.
 */
#include "invoice/pdf/PdfA3.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "invoice/pdf/XmpMetadata.h"

namespace gandelor {

namespace {

// From Debian's icc-profiles-free.
constexpr char SrgbProfile[] = "/usr/share/color/icc/sRGB.icc";
constexpr char SrgbName[] = "sRGB IEC61966-2.1";

std::string ReadProfile() {
    std::ifstream file(SrgbProfile, std::ios::binary);
    std::string profile{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Stream buffer iterators do not touch the stream's state, so !file means the profile could
    // not be opened. An empty file is refused too, as the output intent needs a real profile.
    if (!file || profile.empty()) {
        throw std::runtime_error(std::string("das Farbprofil ") + SrgbProfile +
                                 " fehlt (Paket icc-profiles-free).");
    }
    return profile;
}

// Midnight UTC of the day, as the information dictionary and XMP write a date.
struct Dates {
    std::string Pdf;  // "D:20260305000000+00'00'"
    std::string Xmp;  // "2026-03-05T00:00:00+00:00"
};

Dates DatesOf(const PdfA3Parts& parts) {
    const int year = parts.Year;
    const unsigned month = parts.Month;
    const unsigned dayOfMonth = parts.Day;
    char pdf[32];
    char xmp[32];
    std::snprintf(pdf, sizeof pdf, "D:%04d%02u%02u000000+00'00'", year, month, dayOfMonth);
    std::snprintf(xmp, sizeof xmp, "%04d-%02u-%02uT00:00:00+00:00", year, month, dayOfMonth);
    return {pdf, xmp};
}

QPDFObjectHandle Name(const char* name) {
    return QPDFObjectHandle::newName(name);
}

// PDF/A wants the information dictionary and the XMP metadata to agree, so title, author and date
// go to both from the same values. A change to one has to be made in the other.
void SetInformation(QPDF& pdf, const PdfA3Parts& parts, const Dates& dates) {
    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(parts.Title));
    info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(parts.Author));
    info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(Producer));
    info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(Producer));
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(dates.Pdf));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(dates.Pdf));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));

    QPDFObjectHandle metadata = QPDFObjectHandle::newStream(
        &pdf, XmpMetadata(DocumentFacts{parts.Title, parts.Author, dates.Xmp}));
    metadata.getDict().replaceKey("/Type", Name("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", Name("/XML"));
    pdf.getRoot().replaceKey("/Metadata", metadata);
}

void SetOutputIntent(QPDF& pdf) {
    QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, ReadProfile());
    // Three colour components, as the profile is RGB.
    profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
    intent.replaceKey("/Type", Name("/OutputIntent"));
    // This subtype serves every part of PDF/A, not just the first.
    intent.replaceKey("/S", Name("/GTS_PDFA1"));
    intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString(SrgbName));
    intent.replaceKey("/Info", QPDFObjectHandle::newString(SrgbName));
    intent.replaceKey("/DestOutputProfile", profile);
    pdf.getRoot().replaceKey("/OutputIntents",
                             QPDFObjectHandle::newArray({pdf.makeIndirectObject(intent)}));
}

// The XML becomes a stream, described by a file specification that is entered twice: by name among
// the embedded files, where viewers find attachments, and under /AF in the catalog, as PDF/A-3
// requires. /Alternative says that the XML is the same invoice in another form.
void Attach(QPDF& pdf, const PdfA3Parts& parts, const Dates& dates) {
    auto stream = QPDFEFStreamObjectHelper::createEFStream(pdf, std::string(parts.Xml));
    stream.setSubtype("text/xml").setModDate(dates.Pdf);
    auto file = QPDFFileSpecObjectHelper::createFileSpec(pdf, AttachmentName, stream);
    file.setDescription("Rechnung als XRechnung (EN 16931)");
    file.getObjectHandle().replaceKey("/AFRelationship", Name("/Alternative"));
    QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(AttachmentName, file);
    pdf.getRoot().replaceKey("/AF", QPDFObjectHandle::newArray({file.getObjectHandle()}));
}

// PDF/A wants every embedded TrueType CID font to say how its CIDs map to glyphs; cairo's
// subsets number their glyphs as their CIDs and leave the default unsaid.
void NameGlyphMaps(QPDF& pdf) {
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        // The type is asked first because the document's objects are of all kinds. A map that is
        // already there is kept.
        if (object.isDictionary() && object.getKey("/Subtype").isNameAndEquals("/CIDFontType2") &&
            !object.hasKey("/CIDToGIDMap")) {
            object.replaceKey("/CIDToGIDMap", Name("/Identity"));
        }
    }
}

}  // namespace

std::string PdfA3(const PdfA3Parts& parts) {
    QPDF pdf;
    // qpdf reads from this memory without copying it, so parts.Pages must stay alive until the
    // write is done. The first argument just names the source in error messages.
    pdf.processMemoryFile("Rechnung", parts.Pages.data(), parts.Pages.size());
    const Dates dates = DatesOf(parts);
    SetInformation(pdf, parts, dates);
    SetOutputIntent(pdf);
    Attach(pdf, parts, dates);
    NameGlyphMaps(pdf);

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setMinimumPDFVersion("1.7");
    // Derives the file identifier from the content rather than from the time of writing.
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char*>(written->getBuffer()), written->getSize()};
}

}  // namespace gandelor
