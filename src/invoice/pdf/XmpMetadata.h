#pragma once
// The document's XMP metadata: PDF/A-3B identification, the title, author, producer and dates
// that the document information dictionary repeats, and the ZUGFeRD/Factur-X fields that name the
// attached XML, with the extension schema PDF/A requires for them.

#include <string>

namespace gandelor {

struct DocumentFacts {
    std::string Title;
    std::string Author;
    std::string Date;  // ISO 8601 with its offset, "2026-03-05T00:00:00+00:00"
};

inline constexpr char Producer[] = "GANDELOR";
inline constexpr char AttachmentName[] = "xrechnung.xml";

std::string XmpMetadata(const DocumentFacts& facts);

// Text escaped for XML content and attribute values.
std::string XmlEscaped(const std::string& text);

}  // namespace gandelor
