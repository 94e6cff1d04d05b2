/*
 * Holds the fixed texts for refused commands and declares the function that shows them. The
 * constants are views of string literals, so they stay valid for the whole run and can be returned
 * or stored as std::string_view without a copy. Letters outside ASCII are written as hex escapes,
 * which fixes their bytes whatever the encoding of the source.
 */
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

// A late stamp's moment: its form, then where it lies.
inline constexpr std::string_view DateFormMessage = "Datum in der Form TT.MM.JJJJ !";
inline constexpr std::string_view TimeFormMessage = "Uhrzeit in der Form HH:MM !";
// A hex escape takes in every hex digit after it; the r is none, so this literal needs no split.
inline constexpr std::string_view DayRangeMessage = "Nur Eingaben 1 bis 31 f\x81r Tage erlaubt !";
inline constexpr std::string_view MonthRangeMessage =
    "Nur Eingaben 1 bis 12 f\x81r Monate erlaubt !";
// A stamp has seven year bits, counted from 1980: 1980 + 127 = 2107.
inline constexpr std::string_view YearRangeMessage =
    "Nur Eingaben 1980 bis 2107 f\x81r Jahre erlaubt !";
inline constexpr std::string_view HourRangeMessage =
    "Nur Eingaben 0 bis 23 f\x81r Stunden erlaubt !";
inline constexpr std::string_view MinuteRangeMessage =
    "Nur Eingaben 0 bis 59 f\x81r Minuten erlaubt !";
inline constexpr std::string_view NoSuchDayMessage = "Diesen Tag hat der Monat nicht !";
inline constexpr std::string_view FutureMomentMessage = "Zeitpunkt liegt in der Zukunft !";
// Also the refusal of a moment equal to the end stamp of the last billed entry.
inline constexpr std::string_view BilledMomentMessage =
    "Zeitpunkt liegt in einem abgerechneten Block !";
// Measured against the closed entries only, not a begin still open; a moment equal to their latest
// stamp passes.
inline constexpr std::string_view BeginBeforeLastStampMessage =
    "Beginn liegt vor dem letzten Stempel des Projekts !";
inline constexpr std::string_view EndBeforeBeginMessage = "Ende liegt vor dem Projektbeginn !";

// An empty line, the message on a line of its own, the beep, and two seconds to read it.
void ShowBatchMessage(std::string_view message);

}  // namespace gandelor
