#pragma once
// Turns cairo's pages into a PDF/A-3B ZUGFeRD document: the XML attached as the invoice's
// alternative form, the XMP metadata, an sRGB output intent, and a file identifier that is a
// digest of the content, so that the same input gives the same bytes. Written in C++17, as the
// qpdf headers of Debian 12 do not compile as C++20 under clang.

#include <string>
#include <string_view>

namespace gandelor {

struct PdfA3Parts {
    std::string_view Pages;  // the PDF as cairo wrote it
    std::string_view Xml;
    std::string Title;
    std::string Author;
    // The day of creation, modification and the attachment.
    int Year = 0;
    unsigned Month = 0;
    unsigned Day = 0;
};

std::string PdfA3(const PdfA3Parts& parts);

}  // namespace gandelor
