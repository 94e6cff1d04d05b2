/*
 * Expands the pattern of an invoice number by eating it from the front: ordinary characters are
 * copied, placeholders replaced, and a pattern that cannot be used ends in an InvoiceRefused. The
 * finished number is then checked as a file name.
 */
#include "invoice/InvoiceNumber.h"

#include "invoice/InvoiceRefused.h"

namespace gandelor {

namespace {

[[noreturn]] void Refuse(std::string_view why) {
    throw InvoiceRefused("GANDELOR.toml, rechnung.nummer: " + std::string(why) + ".");
}

std::string Padded(int number, int width) {
    // Pads but never cuts: at width 4, 7 becomes 0007 and 12345 stays as it is.
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

}  // namespace

std::string InvoiceNumber(std::string_view pattern, int year, int sequence) {
    std::string number;
    bool counted = false;
    while (!pattern.empty()) {
        if (pattern.front() != '{') {
            number += pattern.front();
            pattern.remove_prefix(1);
            continue;
        }
        const std::size_t close = pattern.find('}');
        if (close == std::string_view::npos) Refuse("eine { ohne }");
        // For "{nr}-A" the brace closes at 3, so the two characters "nr" are taken.
        const std::string_view placeholder = pattern.substr(1, close - 1);
        pattern.remove_prefix(close + 1);
        if (placeholder == "jahr") {
            number += std::to_string(year);
        } else if (placeholder == "nr") {
            number += std::to_string(sequence);
            counted = true;
        } else if (placeholder.size() == 5 && placeholder.starts_with("nr:0") &&
                   placeholder[4] >= '1' && placeholder[4] <= '9') {
            // The width is a single digit from 1 to 9; {nr:10} or {nr:012} is refused as unknown.
            number += Padded(sequence, placeholder[4] - '0');
            counted = true;
        } else {
            Refuse("unbekannter Platzhalter {" + std::string(placeholder) +
                   "}, erlaubt sind {jahr}, {nr} und {nr:04}");
        }
    }
    // The number names the invoice's files.
    if (!counted) Refuse("ohne {nr} bek\u00e4men zwei Rechnungen dieselbe Nummer");
    // Year and sequence add only digits here, so a slash can only come from the pattern's own
    // text.
    if (number.find('/') != std::string::npos || number.starts_with('.'))
        Refuse("die Nummer ist der Name der Rechnungsdateien: ohne / und nicht mit . am Anfang");
    return number;
}

}  // namespace gandelor
