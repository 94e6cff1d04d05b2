#pragma once
// GANDELKO's messages, in code page 437.

#include <string_view>

namespace gandelor {

inline constexpr std::string_view SyntaxMessage = "Parameter Syntax: B=Begin, E=Ende.";
inline constexpr std::string_view TooManyParametersMessage = "Zu viele Parameter !";
inline constexpr std::string_view ProjectParameterMissingMessage = "Projektparameter fehlt !";
inline constexpr std::string_view ProjectNotNumericMessage =
    "Projektparameter mu\xE1 numerisch sein !";
inline constexpr std::string_view RateNotNumericMessage = "Satzparameter mu\xE1 numerisch sein !";
inline constexpr std::string_view NoSuchProjectMessage = "Gew\x84hltes Projekt existiert nicht !";
inline constexpr std::string_view ProjectFullMessage = " Projektbereich voll ! ";
inline constexpr std::string_view NoBeginMessage = "Kein Projektbeginn eingetragen !";
inline constexpr std::string_view NoRatesMessage = "Kein Verrechnungssatz eingetragen !";
inline constexpr std::string_view NoSuchRateMessage =
    "Gew\x84hlter Verrechnungssatz existiert nicht !";

// An empty line, the message on a line of its own, the beep, and two seconds to read it.
void ShowBatchMessage(std::string_view message);

}  // namespace gandelor
