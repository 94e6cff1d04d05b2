/*
 * Compares the listing of the settings in force with the exact expected text and, where they were
 * read from a text, reads the listing back and expects equal settings. The listing is itself TOML:
 * the origin stands in a comment line, so the whole can serve as a settings file. The [abrechnung]
 * part is there even when nothing was set, while further sections appear only where there is
 * something to list.
 */
#include "settings/SettingsListing.h"

#include <gtest/gtest.h>

#include "settings/SettingsReading.h"

namespace gandelor {
namespace {

// The listing of settings read from GANDELOR.toml.
std::string ListingFromFile(const Settings& read) {
    LoadedSettings loaded;
    loaded.Values = read;
    loaded.File = "GANDELOR.toml";
    loaded.FromFile = true;
    return SettingsListing(loaded);
}

TEST(SettingsListing, TellsWhereTheSettingsComeFromAndEveryValueInForce) {
    LoadedSettings none;
    // FromFile is left at its default, so File names the place where the settings would have been,
    // not one they were read from.
    none.File = "daten/GANDELOR.toml";
    EXPECT_EQ(SettingsListing(none),
              "# daten/GANDELOR.toml gibt es nicht: es gelten die Voreinstellungen.\n"
              "\n"
              "[abrechnung]\n"
              "waehrung = \"DM\"\n"
              "runden = 1\n"
              "rundungsart = \"auf\"\n"
              "lange_laufzeit = 10\n");

    // The sections stand out of order here. The listing puts [abrechnung] first and then the
    // projects by number, 3 before 12, where sorting the names as text would put 12 first.
    const Settings read = SettingsOfText(
        "[projekt.12]\nrundungsart = \"kaufmaennisch\"\n"
        "[projekt.3]\nrunden = 6\n"
        "[abrechnung]\nlange_laufzeit = 4\nwaehrung = \"EUR\"\nrunden = 15\nrundungsart = \"ab\"\n",
        "GANDELOR.toml");
    const std::string listing = ListingFromFile(read);
    EXPECT_EQ(listing,
              "# Einstellungen aus GANDELOR.toml\n"
              "\n"
              "[abrechnung]\n"
              "waehrung = \"EUR\"\n"
              "runden = 15\n"
              "rundungsart = \"ab\"\n"
              "lange_laufzeit = 4\n"
              "\n"
              "[projekt.3]\n"
              "runden = 6\n"
              "\n"
              "[projekt.12]\n"
              "rundungsart = \"kaufmaennisch\"\n");
    EXPECT_TRUE(SettingsOfText(listing, "GANDELOR.toml") == read) << "a file that sets the same";
}

TEST(SettingsListing, TextsAreListedAsTomlStringsThatReadBackTheSame) {
    // Between single quotes TOML takes double quotes and backslashes as they are; the listing
    // writes double-quoted strings and so must escape both. The empty befreiung is not listed, and
    // the comparison at the end still has to hold without it.
    const Settings read = SettingsOfText(
        "[verkaeufer]\nname = 'Gro\xC3\x9F \"&\" \\ Sohn'\n[projekt.2]\nkunde = \"\xC3\x84rzte\"\n"
        "[rechnung]\nbefreiung = \"\"\numsatzsteuer = 19\n",
        "GANDELOR.toml");
    const std::string listing = ListingFromFile(read);
    EXPECT_EQ(listing,
              "# Einstellungen aus GANDELOR.toml\n"
              "\n"
              "[abrechnung]\n"
              "waehrung = \"DM\"\n"
              "runden = 1\n"
              "rundungsart = \"auf\"\n"
              "lange_laufzeit = 10\n"
              "\n"
              "[rechnung]\n"
              "umsatzsteuer = 19\n"
              "\n"
              "[verkaeufer]\n"
              "name = \"Gro\xC3\x9F \\\"&\\\" \\\\ Sohn\"\n"
              "\n"
              "[projekt.2]\n"
              "kunde = \"\xC3\x84rzte\"\n");
    EXPECT_TRUE(SettingsOfText(listing, "GANDELOR.toml") == read);
}

}  // namespace
}  // namespace gandelor
