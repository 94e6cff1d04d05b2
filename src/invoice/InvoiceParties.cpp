/*
 * Fills the part of an invoice document that comes from the settings, after checking that
 * everything it needs is there. The checks run in a fixed order: currency, seller, client, VAT.
 * They all come before the first assignment, so a refusal leaves the document as it was.
 */
#include "invoice/InvoiceParties.h"

#include <string>
#include <string_view>

#include "invoice/InvoiceRefused.h"
#include "settings/SettingsKeys.h"

namespace gandelor {

namespace {

// A value the invoice needs and the key it comes from.
struct Needed {
    std::string_view Key;
    // Refers to the settings' own string, so a Needed must not outlive it; the lists below last
    // for one call.
    const std::string& Value;
};

void RefuseMissing(const std::string& section, std::initializer_list<Needed> needed) {
    // The first empty value ends the check, so the order of the list decides which key the user is
    // told of first.
    for (const Needed& item : needed)
        if (item.Value.empty())
            throw InvoiceRefused("F\u00fcr eine Rechnung fehlt in GANDELOR.toml " + section + "." +
                                 std::string(item.Key) + ".");
}

}  // namespace

void TakeSettings(InvoiceDocument& document, const Settings& settings, int project) {
    if (settings.Money != Currency::EUR)
        throw InvoiceRefused(
            "Eine E-Rechnung braucht eine W\u00e4hrung nach ISO 4217; DM hat keine mehr. "
            "Rechnungen gibt es mit waehrung = \"EUR\" in [abrechnung] der GANDELOR.toml.");
    const SellerSettings& seller = settings.Seller;
    RefuseMissing("verkaeufer", {{"name", seller.Name},
                                 {"strasse", seller.Street},
                                 {"plz", seller.PostCode},
                                 {"ort", seller.City},
                                 {"land", seller.Country},
                                 {"iban", seller.Iban},
                                 {"kontakt", seller.Contact},
                                 {"telefon", seller.Phone},
                                 {"email", seller.Email}});
    // Either of the two numbers is enough, so they cannot stand in the list above, where each
    // value is required.
    if (seller.VatId.empty() && seller.TaxNumber.empty())
        throw InvoiceRefused(
            "F\u00fcr eine Rechnung fehlt in GANDELOR.toml verkaeufer.ust_id oder "
            "verkaeufer.steuernummer.");
    // A project without settings of its own gets an empty client. It is then refused below by its
    // first key, "kunde", like a project whose section leaves the name out.
    const auto own = settings.Projects.find(project);
    const ClientSettings client =
        own == settings.Projects.end() ? ClientSettings{} : own->second.Client;
    RefuseMissing(std::string(ProjectSectionName) + "." + std::to_string(project),
                  {{"kunde", client.Name},
                   {"strasse", client.Street},
                   {"plz", client.PostCode},
                   {"ort", client.City},
                   {"land", client.Country},
                   {"kaeufer_referenz", client.BuyerReference},
                   {"email", client.Email}});
    const InvoiceRules& rules = settings.Invoice;
    // An exemption makes the rate unnecessary. Past this check there is an exemption or a rate,
    // and the last line of this function relies on that.
    if (rules.Exemption.empty() && !rules.VatPercent)
        throw InvoiceRefused(
            "F\u00fcr eine Rechnung fehlt in GANDELOR.toml rechnung.umsatzsteuer (oder "
            "rechnung.befreiung).");

    document.Seller = {.Name = seller.Name,
                       .Street = seller.Street,
                       .PostCode = seller.PostCode,
                       .City = seller.City,
                       .Country = seller.Country,
                       .VatId = seller.VatId,
                       .TaxNumber = seller.TaxNumber,
                       .Contact = seller.Contact,
                       .Phone = seller.Phone,
                       .Email = seller.Email};
    // The tax number, contact and phone of the buyer stay empty.
    document.Buyer = {.Name = client.Name,
                      .Street = client.Street,
                      .PostCode = client.PostCode,
                      .City = client.City,
                      .Country = client.Country,
                      .VatId = client.VatId,
                      .TaxNumber = "",
                      .Contact = "",
                      .Phone = "",
                      .Email = client.Email};
    document.BuyerReference = client.BuyerReference;
    document.Iban = seller.Iban;
    document.Bic = seller.Bic;
    // Without a setting, payment is due after 14 days: an invoice of 1 March falls due on 15
    // March.
    document.PaymentDays = rules.PaymentDays.value_or(14);
    document.ExemptionReason = rules.Exemption;
    // An exemption wins over a rate that is also set: the VAT becomes 0 and the gross amount
    // equals the net. The rate is read only where the check above has found it.
    document.VatPercent = rules.Exemption.empty() ? *rules.VatPercent : 0;
}

}  // namespace gandelor
