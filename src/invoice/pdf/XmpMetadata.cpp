/*
 * Joins fixed XML text and the document's facts into one metadata packet. XmpMetadata escapes
 * title, author and date through XmlEscaped, while the constants go in as they stand.
 * ExtensionSchema describes the fx fields, and the last block of the packet then gives them their
 * values, so both have to name the same fields.
 */
#include "invoice/pdf/XmpMetadata.h"

namespace gandelor {

namespace {

// Both texts are put into the XML without escaping, so they must not contain an ampersand or an
// angle bracket.
struct ExtensionProperty {
    const char* Name;
    const char* Description;
};

// The extension schema's descriptions of the fields, in the words PDF/A readers expect.
constexpr ExtensionProperty FacturXProperties[] = {
    {"DocumentFileName", "The name of the embedded XML document"},
    {"DocumentType", "The type of the hybrid document in capital letters, e.g. INVOICE or ORDER"},
    {"Version", "The actual version of the standard applying to the embedded XML document"},
    {"ConformanceLevel", "The conformance level of the embedded XML document"},
};

// Used twice, as the URI the extension schema declares and as the one bound to the fx prefix. A
// reader matches the two character by character, the closing # included, so both come from this
// constant.
constexpr char FacturXNamespace[] = "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#";

// Builds one list item for each entry of FacturXProperties and sets them into the schema's
// sequence. A further fx field in XmpMetadata needs an entry in that array too, or it stays
// undescribed.
std::string ExtensionSchema() {
    std::string properties;
    for (const ExtensionProperty& property : FacturXProperties) {
        // The first literal is made a std::string because two character pointers cannot be added;
        // from there on each + appends to a string.
        properties += std::string(R"(
            <rdf:li rdf:parseType="Resource">
              <pdfaProperty:name>)") +
                      property.Name + R"(</pdfaProperty:name>
              <pdfaProperty:valueType>Text</pdfaProperty:valueType>
              <pdfaProperty:category>external</pdfaProperty:category>
              <pdfaProperty:description>)" +
                      property.Description + R"(</pdfaProperty:description>
            </rdf:li>)";
    }
    return std::string(R"(
    <rdf:Description rdf:about=""
        xmlns:pdfaExtension="http://www.aiim.org/pdfa/ns/extension/"
        xmlns:pdfaSchema="http://www.aiim.org/pdfa/ns/schema#"
        xmlns:pdfaProperty="http://www.aiim.org/pdfa/ns/property#">
      <pdfaExtension:schemas>
        <rdf:Bag>
          <rdf:li rdf:parseType="Resource">
            <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>
            <pdfaSchema:namespaceURI>)") +
           FacturXNamespace + R"(</pdfaSchema:namespaceURI>
            <pdfaSchema:prefix>fx</pdfaSchema:prefix>
            <pdfaSchema:property>
              <rdf:Seq>)" +
           properties + R"(
              </rdf:Seq>
            </pdfaSchema:property>
          </rdf:li>
        </rdf:Bag>
      </pdfaExtension:schemas>
    </rdf:Description>)";
}

}  // namespace

// Goes through the text once and writes to a second string, so the ampersand of a replacement is
// not escaped again: "A&B" grows from 3 to 7 characters. Text that is already escaped would be
// escaped twice, so callers pass it raw. Bytes of multi-byte characters pass unchanged. The
// apostrophe is not replaced, so an attribute value must stand in double quotes.
std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string XmpMetadata(const DocumentFacts& facts) {
    // Escaped once and used for creation, modification and metadata date, which are therefore
    // equal. The format is not checked here; the caller has to deliver it as DocumentFacts
    // describes.
    const std::string date = XmlEscaped(facts.Date);
    // The packet's header carries a byte order mark and neither encoding nor length, as PDF/A
    // wants; the trailer lets an editor write in place.
    return std::string("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>") +
           R"(
<x:xmpmeta xmlns:x="adobe:ns:meta/">
  <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
    <rdf:Description rdf:about="" xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/">
      <pdfaid:part>3</pdfaid:part>
      <pdfaid:conformance>B</pdfaid:conformance>
    </rdf:Description>
    <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">
      <dc:format>application/pdf</dc:format>
      <dc:title><rdf:Alt><rdf:li xml:lang="x-default">)" +
           XmlEscaped(facts.Title) + R"(</rdf:li></rdf:Alt></dc:title>
      <dc:creator><rdf:Seq><rdf:li>)" +
           XmlEscaped(facts.Author) + R"(</rdf:li></rdf:Seq></dc:creator>
    </rdf:Description>
    <rdf:Description rdf:about="" xmlns:pdf="http://ns.adobe.com/pdf/1.3/">
      <pdf:Producer>)" +
           Producer + R"(</pdf:Producer>
    </rdf:Description>
    <rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/">
      <xmp:CreatorTool>)" +
           Producer + R"(</xmp:CreatorTool>
      <xmp:CreateDate>)" +
           date + R"(</xmp:CreateDate>
      <xmp:ModifyDate>)" +
           date + R"(</xmp:ModifyDate>
      <xmp:MetadataDate>)" +
           date + R"(</xmp:MetadataDate>
    </rdf:Description>)" +
           ExtensionSchema() + R"(
    <rdf:Description rdf:about="" xmlns:fx=")" +
           FacturXNamespace + R"(">
      <fx:DocumentType>INVOICE</fx:DocumentType>
      <fx:DocumentFileName>)" +
           AttachmentName + R"(</fx:DocumentFileName>
      <fx:Version>1.0</fx:Version>
      <fx:ConformanceLevel>XRECHNUNG</fx:ConformanceLevel>
    </rdf:Description>
  </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";
}

}  // namespace gandelor
