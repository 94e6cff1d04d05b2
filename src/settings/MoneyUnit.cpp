#include "settings/MoneyUnit.h"

#include "platform/Cp437.h"

namespace gandelor {

namespace {

// The sign in one cell, after the figure moved into the cell the sign no longer takes.
std::string WithOneCellSign(std::string_view figure, std::string_view sign) {
    std::string text = " ";
    return text.append(figure).append(" ").append(sign);
}

}  // namespace

std::string WithCurrency(std::string_view figure, const Settings& settings, MoneyOutput output) {
    std::string text(figure);
    if (settings.Money == Currency::DM) return text + " DM";
    switch (output) {
        case MoneyOutput::Screen:
            return WithOneCellSign(figure, std::string_view(&platform::EuroCell, 1));
        case MoneyOutput::Printer:
            if (!settings.PrinterEuro) return text.append(" ").append(EuroCode);
            return WithOneCellSign(figure,
                                   std::string(1, static_cast<char>(*settings.PrinterEuro)));
        case MoneyOutput::Text:
            break;
    }
    return text + " \u20AC";
}

}  // namespace gandelor
