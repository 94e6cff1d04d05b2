/*
 * Feeds whole TOML texts to SettingsOfText and checks either the settings that result or the
 * message the text is refused with. Good texts are compared with start values changed by hand, so
 * a key that alters something it should not is caught as well. Bad texts are compared by their
 * full message: file, line, the key or section where one can be named, and what is allowed. Only
 * one fault is told per text, the earliest in the file, so one expected message is enough.
 */
#include "settings/SettingsReading.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/SettingsError.h"

namespace gandelor {
namespace {

// The message a text is refused with, as GANDELKO shows it (code page 437); empty when taken.
std::string Refusal(std::string_view text) {
    try {
        // The path only serves as a name in the messages; nothing is opened under it, and the
        // settings read are dropped.
        SettingsOfText(text, "/daten/GANDELOR.toml");
    } catch (const SettingsError& refused) {
        return refused.what();
    }
    return {};
}

TEST(SettingsReading, GoodFilesSetWhatTheyNameAndLeaveTheRestAtTheStartValues) {
    struct Case {
        std::string_view Text;
        // A plain function pointer is enough, as none of the lambdas captures anything. One that
        // does nothing means that the text sets nothing or only repeats start values.
        void (*Change)(Settings&);  // from the start values to what the text sets
    };
    const Case cases[] = {
        {"", [](Settings&) {}},
        {"# nur ein Kommentar\n\n", [](Settings&) {}},
        {"[abrechnung]\n", [](Settings&) {}},
        {"[abrechnung]\nwaehrung = \"EUR\"\n", [](Settings& s) { s.Money = Currency::EUR; }},
        {"[abrechnung]\nwaehrung = \"DM\"\nrunden = 1\nrundungsart = \"auf\"\nlange_laufzeit = "
         "10\n",
         [](Settings&) {}},
        {"[abrechnung]\nrunden = 15\nrundungsart = \"kaufmaennisch\"\nlange_laufzeit = 99\n",
         [](Settings& s) {
             s.Rounding = {15, RoundingMode::HalfUp};
             s.LongRunHours = 99;
         }},
        {"[abrechnung]\nrunden = 60\nrundungsart = \"ab\"\nlange_laufzeit = 1\n",
         [](Settings& s) {
             s.Rounding = {60, RoundingMode::Down};
             s.LongRunHours = 1;
         }},
        // Every step there is.
        {"abrechnung.runden = 5", [](Settings& s) { s.Rounding.StepMinutes = 5; }},
        {"abrechnung.runden = 6", [](Settings& s) { s.Rounding.StepMinutes = 6; }},
        {"abrechnung.runden = 10", [](Settings& s) { s.Rounding.StepMinutes = 10; }},
        {"abrechnung.runden = 30", [](Settings& s) { s.Rounding.StepMinutes = 30; }},
        // TOML's other ways to write a section.
        {"abrechnung = { waehrung = \"EUR\", runden = 6 }\n",
         [](Settings& s) {
             s.Money = Currency::EUR;
             s.Rounding.StepMinutes = 6;
         }},
        {"[projekt.3]\nrunden = 6\n", [](Settings& s) { s.Projects[3].StepMinutes = 6; }},
        {"[projekt]\n[projekt.1]\nrundungsart = \"ab\"\n[projekt.16]\n",
         [](Settings& s) {
             // The bare [projekt] header above the numbered sections is taken as well and sets
             // nothing.
             s.Projects[1].Mode = RoundingMode::Down;
             // A project section without keys is taken too; its entry equals a default one.
             s.Projects[16] = {};
         }},
        {"projekt.12 = { runden = 30, rundungsart = \"kaufmaennisch\" }",
         [](Settings& s) {
             s.Projects[12] = {30, RoundingMode::HalfUp};
         }},
        // The printer's euro byte, as code pages write it.
        {"[abrechnung]\nwaehrung = \"EUR\"\ndrucker_euro = 0xD5\n",
         [](Settings& s) {
             s.Money = Currency::EUR;
             // TOML reads the 0xD5 in the text as the integer 213. The two cases below use the
             // ends of the allowed range, 128 and 255.
             s.PrinterEuro = 0xD5;
         }},
        {"abrechnung.drucker_euro = 128", [](Settings& s) { s.PrinterEuro = 0x80; }},
        {"abrechnung.drucker_euro = 255", [](Settings& s) { s.PrinterEuro = 0xFF; }},
        {"\xEF\xBB\xBF[abrechnung]\r\nwaehrung = \"EUR\"\r\n",
         [](Settings& s) { s.Money = Currency::EUR; }},
        // Texts as UTF-8, whatever they hold but control characters.
        {"[rechnung]\nnummer = \"{jahr}/{nr}\"\nzahlungsziel_tage = 0\numsatzsteuer = 7\n"
         "befreiung = \"\"\n[verkaeufer]\nname = \"J\xC3\xB6rg \\\"&\\\" S\xC3\xB6hne\"\n"
         "steuernummer = '12/345\\67890'\n",
         [](Settings& s) {
             // The braces stay in the pattern as typed, since reading does not fill them in. Zero
             // payment days and an empty exemption are values in their own right and not refused.
             s.Invoice = {.NumberPattern = "{jahr}/{nr}",
                          .PaymentDays = 0,
                          .VatPercent = 7,
                          .Exemption = ""};
             // The backslashes before the quotes belong to the TOML notation and are gone after
             // reading. The UTF-8 bytes pass through unchanged; they are not turned into code page
             // 437 as the messages are.
             s.Seller.Name = "J\xC3\xB6rg \"&\" S\xC3\xB6hne";
             // Single quotes make a TOML literal string, so its one backslash is kept and does not
             // start an escape.
             s.Seller.TaxNumber = "12/345\\67890";
         }},
        {"[projekt.3]\nkunde = \"Beispiel GmbH\"\nkaeufer_referenz = \"04011000-12345-03\"\n"
         "runden = 15\n",
         [](Settings& s) {
             // Billing keys and client texts share one project section but land in different
             // places: runden in the project itself, the other two in its Client.
             s.Projects[3].StepMinutes = 15;
             s.Projects[3].Client.Name = "Beispiel GmbH";
             s.Projects[3].Client.BuyerReference = "04011000-12345-03";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // Asked first, so that a text refused by mistake shows its message in the failure.
        EXPECT_EQ(Refusal(c.Text), "");
        Settings expected;
        c.Change(expected);
        EXPECT_TRUE(SettingsOfText(c.Text, "GANDELOR.toml") == expected);
    }
}

// Step and mode are looked up separately, each falling back to [abrechnung] when the project does
// not set it. Project 1 has no section and gets 15 and Down; 3 replaces only the step, 4 only the
// mode.
TEST(SettingsReading, AProjectOverridesTheBillingRuleWhereItSetsOne) {
    const Settings settings = SettingsOfText(
        "[abrechnung]\nrunden = 15\nrundungsart = \"ab\"\n"
        "[projekt.3]\nrunden = 6\n[projekt.4]\nrundungsart = \"kaufmaennisch\"\n"
        "[projekt.5]\nrunden = 1\nrundungsart = \"auf\"\n",
        "GANDELOR.toml");
    EXPECT_EQ(settings.RoundingFor(1), (RoundingRule{15, RoundingMode::Down}));
    EXPECT_EQ(settings.RoundingFor(3), (RoundingRule{6, RoundingMode::Down}));
    EXPECT_EQ(settings.RoundingFor(4), (RoundingRule{15, RoundingMode::HalfUp}));
    // 1 and Up are also the start values, yet they must win over the 15 and Down set above: a
    // value written in a project counts as set even when it equals the default.
    EXPECT_EQ(settings.RoundingFor(5), (RoundingRule{1, RoundingMode::Up}));
}

TEST(SettingsReading, ABadFileIsToldWithItsLineAndKey) {
    struct Case {
        std::string_view Text;
        // The fixed German words use code page 437, where 0x81 is ü. In a key from the file, a
        // character beyond printable ASCII becomes one question mark: the two bytes of ä give
        // w?hrung, and an escape and a bell give ?[2J?.
        std::string_view Message;  // after "/daten/GANDELOR.toml, Zeile "
    };
    // 4294967306 is 2^32 + 10: cut to 32 bits it would be 10 and pass, so the range has to be
    // checked on the full number. Project numbers must be written plainly, which is why 03 is
    // refused like 0 and 17. Syntax errors carry a column counted from 1: in "runden = 15x" the x
    // is the 12th character, and the unclosed "  [abrechnung" is noticed at the line end, after 13
    // characters, hence 14.
    const Case cases[] = {
        // Values the keys do not take, or of another type.
        {"[abrechnung]\nrunden = 7\n",
         "2, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60."},
        {"[abrechnung]\nrunden = 0\n",
         "2, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60."},
        {"[abrechnung]\nrunden = \"15\"\n",
         "2, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60."},
        {"[abrechnung]\nrunden = 15.0\n",
         "2, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60."},
        {"[abrechnung]\nwaehrung = \"eur\"\n",
         "2, abrechnung.waehrung: erlaubt sind \"DM\" oder \"EUR\"."},
        {"[abrechnung]\nwaehrung = true\n",
         "2, abrechnung.waehrung: erlaubt sind \"DM\" oder \"EUR\"."},
        {"[abrechnung]\nrundungsart = \"kaufm\xC3\xA4nnisch\"\n",
         "2, abrechnung.rundungsart: erlaubt sind \"auf\", \"ab\" oder \"kaufmaennisch\"."},
        // A byte of the printer's own half of its character set, not ASCII.
        {"[abrechnung]\ndrucker_euro = 0x45\n",
         "2, abrechnung.drucker_euro: erlaubt sind ganze Zahlen von 128 bis 255."},
        {"[abrechnung]\ndrucker_euro = 256\n",
         "2, abrechnung.drucker_euro: erlaubt sind ganze Zahlen von 128 bis 255."},
        {"[abrechnung]\ndrucker_euro = \"\u20AC\"\n",
         "2, abrechnung.drucker_euro: erlaubt sind ganze Zahlen von 128 bis 255."},
        {"[abrechnung]\nlange_laufzeit = 0\n",
         "2, abrechnung.lange_laufzeit: erlaubt sind ganze Zahlen von 1 bis 99."},
        {"[abrechnung]\nlange_laufzeit = 100\n",
         "2, abrechnung.lange_laufzeit: erlaubt sind ganze Zahlen von 1 bis 99."},
        {"[abrechnung]\nlange_laufzeit = 4294967306\n",
         "2, abrechnung.lange_laufzeit: erlaubt sind ganze Zahlen von 1 bis 99."},
        {"[abrechnung]\nlange_laufzeit = [10]\n",
         "2, abrechnung.lange_laufzeit: erlaubt sind ganze Zahlen von 1 bis 99."},
        {"[projekt.2]\n\nrunden = 45\n",
         "3, projekt.2.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60."},
        // Names the tables do not know.
        {"\n[abrechnung]\nrunde = 15\n", "3, abrechnung.runde: unbekannter Schl\x81ssel."},
        {"[abrechnung]\n\"w\xC3\xA4hrung\" = \"EUR\"\n",
         "2, abrechnung.w?hrung: unbekannter Schl\x81ssel."},
        {"[abrechnung]\n\"\\u001b[2J\\u0007\" = 1\n",
         "2, abrechnung.?[2J?: unbekannter Schl\x81ssel."},
        {"waehrung = \"EUR\"\n", "1, waehrung: unbekannter Schl\x81ssel."},
        {"[abrechnung.runden]\n",
         "1, abrechnung.runden: erlaubt sind 1, 5, 6, 10, 15, 30 oder 60."},
        {"[abrechnung]\n[mahnung]\nstufe = 1\n", "2, [mahnung]: unbekannter Abschnitt."},
        {"[rechnung]\nnummer = 1\n", "2, rechnung.nummer: erlaubt sind Texte ohne Steuerzeichen."},
        {"[verkaeufer]\nname = \"Petra\\nMuster\"\n",
         "2, verkaeufer.name: erlaubt sind Texte ohne Steuerzeichen."},
        {"[rechnung]\numsatzsteuer = 0\n",
         "2, rechnung.umsatzsteuer: erlaubt sind ganze Zahlen von 1 bis 99."},
        {"[projekt.3]\nkunde = \"A\"\nstrasse = 5\n",
         "3, projekt.3.strasse: erlaubt sind Texte ohne Steuerzeichen."},
        {"abrechnung = 5\n", "1, abrechnung: erlaubt ist nur ein Abschnitt [abrechnung]."},
        {"[projekt.3]\nrunde = 6\n", "2, projekt.3.runde: unbekannter Schl\x81ssel."},
        {"[projekt.3]\nwaehrung = \"EUR\"\n", "2, projekt.3.waehrung: unbekannter Schl\x81ssel."},
        {"[projekt.17]\nrunden = 6\n",
         "1, [projekt.17]: unbekannter Abschnitt, Projektnummern gehen von 1 bis 16."},
        {"[projekt.0]\n",
         "1, [projekt.0]: unbekannter Abschnitt, Projektnummern gehen von 1 bis 16."},
        {"[projekt.03]\n",
         "1, [projekt.03]: unbekannter Abschnitt, Projektnummern gehen von 1 bis 16."},
        {"[projekt.drei]\n",
         "1, [projekt.drei]: unbekannter Abschnitt, Projektnummern gehen von 1 bis 16."},
        {"[projekt]\nrunden = 6\n", "2, projekt.runden: unbekannter Schl\x81ssel."},
        {"projekt.3 = 6\n", "1, projekt.3: erlaubt ist nur ein Abschnitt [projekt.3]."},
        {"projekt = 6\n", "1, projekt: unbekannter Schl\x81ssel."},
        {"s = \"\"\"\\\n\xC2\xA7\"\"\"\n", "1, s: unbekannter Schl\x81ssel."},
        // No TOML: the line's key or section is named where it has one.
        {"[abrechnung]\nrunden = 15x\n", "2, runden: kein g\x81ltiges TOML (Spalte 12)."},
        {"[abrechnung]\nrunden = 15\nrunden = 30\n",
         "3, runden: kein g\x81ltiges TOML (Spalte 10)."},
        {"[abrechnung]\nw\xC3\xA4hrung = \"EUR\"\n",
         "2, w?hrung: kein g\x81ltiges TOML (Spalte 2)."},
        {"\n  [abrechnung\nrunden = 15\n", "2, [abrechnung: kein g\x81ltiges TOML (Spalte 14)."},
        {"[abrechnung]\n[abrechnung]\n", "2, [abrechnung]: kein g\x81ltiges TOML (Spalte 1)."},
        // Characters beyond ASCII where TOML allows none.
        {"\xEF\xBB\xB7"
         "a = 1\n",
         "1, ?a: kein g\x81ltiges TOML (Spalte 1)."},
        {"[abrechnung]\nwaehrung = \"EUR\" \xC2\xA7\n",
         "2, waehrung: kein g\x81ltiges TOML (Spalte 18)."},
        {"[abrechnung]\nEUR\n", "2: kein g\x81ltiges TOML (Spalte 4)."},
        {"[abrechnung]\nwaehrung = \"\xFF\"\n", "2, waehrung: kein g\x81ltiges TOML (Spalte 12)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Refusal(c.Text), "/daten/GANDELOR.toml, Zeile " + std::string(c.Message));
    }
}

TEST(SettingsReading, OfSeveralFaultsTheFirstInTheFileIsTold) {
    // The library keeps keys in the order of their names, not of the file.
    EXPECT_EQ(Refusal("[projekt.9]\nrunden = 2\n[abrechnung]\nwaehrung = \"DM\"\nxyz = 1\n"),
              "/daten/GANDELOR.toml, Zeile 2, projekt.9.runden: erlaubt sind 1, 5, 6, 10, 15, "
              "30 oder 60.");
    EXPECT_EQ(Refusal("[zzz]\n[abrechnung]\nrunden = 2\n"),
              "/daten/GANDELOR.toml, Zeile 1, [zzz]: unbekannter Abschnitt.");
}

}  // namespace
}  // namespace gandelor
