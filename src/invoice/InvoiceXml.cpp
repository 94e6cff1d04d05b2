/*
 * Writes one invoice as CII XML, from the root element down, in a single pass over the document. A
 * Writer holds the pugixml tree and a cursor; the helpers for lines, parties and settlement open
 * their elements at that cursor and close them again, so the order of calls is the order of
 * elements in the output. Amounts, tax and dates are taken from the InvoiceDocument and formatted,
 * not recalculated. Corrections and tax exemptions add elements in several places, steered by Kind
 * and ExemptionReason.
 */
#include "invoice/InvoiceXml.h"

#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "invoice/InvoiceMaking.h"

namespace gandelor {

namespace {

using namespace std::chrono;

// Names the rule set the invoice claims to meet. Validators pick their checks by this identifier,
// so it has to change together with the elements written below.
constexpr std::string_view Guideline =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
constexpr std::string_view BusinessProcess = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
// Prices are per hour, quantities in minutes: the line amount is the quantity times the price per
// 60 minutes, rounded to the cent as the report rounds the wage.
constexpr std::string_view MinuteUnit = "MIN";
// Sent as the price's basis quantity in MinuteUnit, the unit of the billed quantity too, so that
// the units cancel out in the line amount.
constexpr std::string_view MinutesPerHour = "60";
constexpr std::string_view SepaCreditTransfer = "58";

// "TT.MM.JJJJ" as format 102, "JJJJMMTT".
std::string DayTextOfGerman(const std::string& german) {
    // The fixed positions below need all ten characters: "05.03.2026" gives "2026", "03" and "05",
    // joined to "20260305". A shorter or longer text, the empty one included, throws.
    if (german.size() != 10) throw std::invalid_argument("date " + german);
    return german.substr(6, 4) + german.substr(3, 2) + german.substr(0, 2);
}

// Elements in the order the schema wants them; pugixml escapes every text and attribute.
class Writer {
  public:
    // The cursor starts at the document itself, so the first Open makes the root element.
    // document_ is declared before current_ and is therefore already built when current_ takes it.
    Writer() : current_(document_) {
        pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
    }

    // Appends a child at the cursor and moves into it; what is written next lands inside until the
    // matching Close. A missing Close would nest the following elements one level too deep.
    void Open(std::string_view name) {
        current_ = current_.append_child(std::string(name).c_str());
    }
    void Close() { current_ = current_.parent(); }
    void Attribute(std::string_view name, std::string_view value) {
        current_.append_attribute(std::string(name).c_str()) = std::string(value).c_str();
    }
    void Text(std::string_view name, const std::string& text) {
        Open(name);
        current_.text().set(text.c_str());
        Close();
    }
    // An element with one attribute and a text.
    void Text(std::string_view name, std::string_view attribute, std::string_view value,
              const std::string& text) {
        Open(name);
        Attribute(attribute, value);
        current_.text().set(text.c_str());
        Close();
    }
    // An element holding one element: <a><b>text</b></a>.
    void Nested(std::string_view outer, std::string_view inner, const std::string& text) {
        Open(outer);
        Text(inner, text);
        Close();
    }
    // `day102` must already be "JJJJMMTT", as the format attribute promises. The date type is a
    // parameter because the date of a referenced invoice sits in the qdt namespace, the others in
    // udt.
    void Date(std::string_view name, std::string_view dateType, const std::string& day102) {
        Open(name);
        Text(dateType, "format", "102", day102);
        Close();
    }

    std::string Finish() const {
        std::ostringstream out;
        document_.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
        return out.str();
    }

  private:
    pugi::xml_document document_;
    pugi::xml_node current_;
};

// The lines and the tax summary both ask here, so they cannot disagree: "S", the standard rate,
// without an exemption reason, and "E", exempt, with one.
std::string_view CategoryOf(const InvoiceDocument& document) {
    return document.ExemptionReason.empty() ? "S" : "E";
}

void Line(Writer& xml, const InvoiceDocument& document, const InvoiceLine& line, int number) {
    xml.Open("ram:IncludedSupplyChainTradeLineItem");
    xml.Nested("ram:AssociatedDocumentLineDocument", "ram:LineID", std::to_string(number));
    xml.Open("ram:SpecifiedTradeProduct");
    xml.Text("ram:Name",
             document.ProjectName.empty() ? line.Text : document.ProjectName + ": " + line.Text);
    xml.Close();
    xml.Open("ram:SpecifiedLineTradeAgreement");
    // For 255 minutes at 8000 cents an hour this writes "80.00" per 60 MIN and a quantity of 255
    // MIN, which comes to 80.00 × 255 / 60 = 340.00. The total below is line.Net as it stands, so
    // it must already fit these figures.
    xml.Open("ram:NetPriceProductTradePrice");
    xml.Text("ram:ChargeAmount", AmountText(line.HourlyRate));
    xml.Text("ram:BasisQuantity", "unitCode", MinuteUnit, std::string(MinutesPerHour));
    xml.Close();
    xml.Close();
    xml.Open("ram:SpecifiedLineTradeDelivery");
    xml.Text("ram:BilledQuantity", "unitCode", MinuteUnit, std::to_string(line.BilledMinutes));
    xml.Close();
    xml.Open("ram:SpecifiedLineTradeSettlement");
    xml.Open("ram:ApplicableTradeTax");
    xml.Text("ram:TypeCode", "VAT");
    xml.Text("ram:CategoryCode", std::string(CategoryOf(document)));
    xml.Text("ram:RateApplicablePercent", std::to_string(document.VatPercent));
    xml.Close();
    xml.Nested("ram:SpecifiedTradeSettlementLineMonetarySummation", "ram:LineTotalAmount",
               AmountText(line.Net));
    xml.Close();
    xml.Close();
}

void Address(Writer& xml, const InvoiceParty& party) {
    xml.Open("ram:PostalTradeAddress");
    xml.Text("ram:PostcodeCode", party.PostCode);
    xml.Text("ram:LineOne", party.Street);
    xml.Text("ram:CityName", party.City);
    xml.Text("ram:CountryID", party.Country);
    xml.Close();
    xml.Open("ram:URIUniversalCommunication");
    xml.Text("ram:URIID", "schemeID", "EM", party.Email);
    xml.Close();
}

void TaxRegistration(Writer& xml, std::string_view scheme, const std::string& id) {
    // An empty id leaves out the whole element, so a buyer without a VAT number or a seller
    // without a tax number gets no empty registration.
    if (id.empty()) return;
    xml.Open("ram:SpecifiedTaxRegistration");
    xml.Text("ram:ID", "schemeID", scheme, id);
    xml.Close();
}

void Seller(Writer& xml, const InvoiceParty& seller) {
    xml.Open("ram:SellerTradeParty");
    // A seller known to the tax office by a tax number alone is identified by that number.
    if (seller.VatId.empty()) xml.Text("ram:ID", seller.TaxNumber);
    xml.Text("ram:Name", seller.Name);
    xml.Open("ram:DefinedTradeContact");
    xml.Text("ram:PersonName", seller.Contact);
    xml.Nested("ram:TelephoneUniversalCommunication", "ram:CompleteNumber", seller.Phone);
    xml.Nested("ram:EmailURIUniversalCommunication", "ram:URIID", seller.Email);
    xml.Close();
    Address(xml, seller);
    TaxRegistration(xml, "VA", seller.VatId);
    TaxRegistration(xml, "FC", seller.TaxNumber);
    xml.Close();
}

void Buyer(Writer& xml, const InvoiceParty& buyer) {
    xml.Open("ram:BuyerTradeParty");
    xml.Text("ram:Name", buyer.Name);
    Address(xml, buyer);
    TaxRegistration(xml, "VA", buyer.VatId);
    xml.Close();
}

void Settlement(Writer& xml, const InvoiceDocument& document) {
    xml.Open("ram:ApplicableHeaderTradeSettlement");
    xml.Text("ram:PaymentReference", document.Number);
    xml.Text("ram:InvoiceCurrencyCode", "EUR");
    xml.Open("ram:SpecifiedTradeSettlementPaymentMeans");
    xml.Text("ram:TypeCode", std::string(SepaCreditTransfer));
    xml.Open("ram:PayeePartyCreditorFinancialAccount");
    xml.Text("ram:IBANID", document.Iban);
    xml.Text("ram:AccountName", document.Seller.Name);
    xml.Close();
    if (!document.Bic.empty())
        xml.Nested("ram:PayeeSpecifiedCreditorFinancialInstitution", "ram:BICID", document.Bic);
    xml.Close();
    // One tax summary is enough, since every line carries the category and percentage of the
    // document. The exemption reason has its fixed place between the type code and the basis
    // amount.
    xml.Open("ram:ApplicableTradeTax");
    xml.Text("ram:CalculatedAmount", AmountText(document.Vat));
    xml.Text("ram:TypeCode", "VAT");
    if (!document.ExemptionReason.empty())
        xml.Text("ram:ExemptionReason", document.ExemptionReason);
    xml.Text("ram:BasisAmount", AmountText(document.Net));
    xml.Text("ram:CategoryCode", std::string(CategoryOf(document)));
    xml.Text("ram:RateApplicablePercent", std::to_string(document.VatPercent));
    xml.Close();
    xml.Open("ram:BillingSpecifiedPeriod");
    xml.Date("ram:StartDateTime", "udt:DateTimeString", IsoDate(document.PeriodStart, ""));
    xml.Date("ram:EndDateTime", "udt:DateTimeString", IsoDate(document.PeriodEnd, ""));
    xml.Close();
    xml.Open("ram:SpecifiedTradePaymentTerms");
    xml.Text("ram:Description", "Zahlbar ohne Abzug bis " + GermanDate(document.DueDate) + ".");
    xml.Date("ram:DueDateDateTime", "udt:DateTimeString", IsoDate(document.DueDate, ""));
    xml.Close();
    xml.Open("ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    // No allowances, charges or prepayments are written, so the line total equals the tax basis
    // and the amount due equals the gross amount. With 1000.00 net and 19 percent: 1000.00,
    // 1000.00, 190.00, 1190.00, 1190.00.
    xml.Text("ram:LineTotalAmount", AmountText(document.Net));
    xml.Text("ram:TaxBasisTotalAmount", AmountText(document.Net));
    xml.Text("ram:TaxTotalAmount", "currencyID", "EUR", AmountText(document.Vat));
    xml.Text("ram:GrandTotalAmount", AmountText(document.Gross));
    xml.Text("ram:DuePayableAmount", AmountText(document.Gross));
    xml.Close();
    // Points to the replaced invoice by number and day. CorrectsDate is German text, unlike the
    // other dates, and one that is not ten characters long makes the whole XML fail with
    // std::invalid_argument.
    if (document.Kind == InvoiceKind::Correction) {
        xml.Open("ram:InvoiceReferencedDocument");
        xml.Text("ram:IssuerAssignedID", document.Corrects);
        xml.Date("ram:FormattedIssueDateTime", "qdt:DateTimeString",
                 DayTextOfGerman(document.CorrectsDate));
        xml.Close();
    }
    xml.Close();
}

}  // namespace

// The sign is taken off first because -5 / 100 is 0 and would lose it: -5 becomes "-" and 5, then
// "-0.05"; 119000 becomes "1190.00". Whole numbers throughout keep the cents exact, and the dot
// does not depend on a locale.
std::string AmountText(Cents amount) {
    const char* sign = amount < 0 ? "-" : "";
    const Cents size = amount < 0 ? -amount : amount;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", sign, static_cast<long long>(size / 100),
                  static_cast<long long>(size % 100));
    return text;
}

std::string InvoiceXml(const InvoiceDocument& document) {
    Writer xml;
    xml.Open("rsm:CrossIndustryInvoice");
    xml.Attribute("xmlns:rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
    xml.Attribute("xmlns:ram",
                  "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:"
                  "100");
    xml.Attribute("xmlns:qdt", "urn:un:unece:uncefact:data:standard:QualifiedDataType:100");
    xml.Attribute("xmlns:udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");

    xml.Open("rsm:ExchangedDocumentContext");
    xml.Nested("ram:BusinessProcessSpecifiedDocumentContextParameter", "ram:ID",
               std::string(BusinessProcess));
    xml.Nested("ram:GuidelineSpecifiedDocumentContextParameter", "ram:ID", std::string(Guideline));
    xml.Close();

    xml.Open("rsm:ExchangedDocument");
    xml.Text("ram:ID", document.Number);
    // Codes of the UN list of document types: "384" is a corrected invoice, "380" a commercial
    // invoice.
    xml.Text("ram:TypeCode", document.Kind == InvoiceKind::Correction ? "384" : "380");
    xml.Date("ram:IssueDateTime", "udt:DateTimeString", IsoDate(document.IssueDate, ""));
    if (document.Kind == InvoiceKind::Correction)
        xml.Nested(
            "ram:IncludedNote", "ram:Content",
            "Korrektur der Rechnung " + document.Corrects + " vom " + document.CorrectsDate + ".");
    if (!document.ExemptionReason.empty())
        xml.Nested("ram:IncludedNote", "ram:Content", document.ExemptionReason);
    xml.Close();

    xml.Open("rsm:SupplyChainTradeTransaction");
    // The lines stand before the header parts in the schema's sequence, numbered from 1 in the
    // order of the document.
    for (std::size_t i = 0; i < document.Lines.size(); ++i)
        Line(xml, document, document.Lines[i], static_cast<int>(i) + 1);
    xml.Open("ram:ApplicableHeaderTradeAgreement");
    xml.Text("ram:BuyerReference", document.BuyerReference);
    Seller(xml, document.Seller);
    Buyer(xml, document.Buyer);
    xml.Close();
    // The schema demands this element even with nothing in it; the service period is given in the
    // settlement.
    xml.Open("ram:ApplicableHeaderTradeDelivery");
    xml.Close();
    Settlement(xml, document);
    xml.Close();

    xml.Close();
    return xml.Finish();
}

}  // namespace gandelor
