/*
 * Ties each menu line to its screen row, its key and the function that carries it out, so that
 * painting, clicks and keys all draw on one table. An entry is found by row for painting, a click
 * or Enter, and by key for a direct command. The entries do not stand in row order, so both
 * lookups search the table.
 */
#include "shell/MenuTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "billing/BillingMarks.h"
#include "billing/ProjectReport.h"
#include "corrections/ChangeRateOfBlock.h"
#include "corrections/DeleteLatestBegin.h"
#include "corrections/DeleteLatestEnd.h"
#include "masterdata/EditProjectNames.h"
#include "masterdata/EditRates.h"
#include "masterdata/EnterProjectNames.h"
#include "masterdata/EnterRates.h"
#include "recording/ProjectBegin.h"
#include "recording/ProjectEnd.h"
#include "shell/HelpScreen.h"
#include "shell/OutputSwitch.h"

namespace gandelor {

namespace Keys = platform::Keys;

// clang-format off
const std::array<MenuEntry, LastMenuRow - FirstMenuRow + 1> MenuTable = {{
    {8, "   Alt f1   =  H i l f e ", Keys::AltF1, ShowHelp},
    {9, "       f1   =  Zeiterfassung: Projektbeginn ", Keys::F1, ProjectBegin},
    {10, "       f2   =  Zeiterfassung: Projektende ", Keys::F2, ProjectEnd},
    {11, "       f3   =  Erfassung: Projektbezeichnungen ", Keys::F3, EnterProjectNames},
    {12, "       f4   =  Editor: Projektbezeichnungen ", Keys::F4, EditProjectNames},
    {13, "       f5   =  Erfassung: Verrechnungss\x84tze ", Keys::F5, EnterRates},
    {14, "       f6   =  Editor: Verrechnungss\x84tze ", Keys::F6, EditRates},
    {15, "       f7   =  Abrechnung ", Keys::F7, SetBillingMark},
    {16, "       f8   =  Datenausgabe ", Keys::F8, ProjectReport},
    {21, "       f9   =  Ausgabe auf Bildschirm <---> Drucker: ", Keys::F9, SwitchOutput},
    {17, " Shift f1   =  J\x81ngsten Eintrag Projektbeginn l\x94schen ", Keys::ShiftF1, DeleteLatestBegin},
    {18, " Shift f2   =  J\x81ngsten Eintrag Projektende l\x94schen ", Keys::ShiftF2, DeleteLatestEnd},
    {19, " Shift f6   =  \x8Endern von Verrechnungss\x84tzen in Projekten ", Keys::ShiftF6, ChangeRateOfBlock},
    {20, " Shift f7   =  J\x81ngste Abrechnungsmarkierung l\x94schen ", Keys::ShiftF7, DeleteBillingMark},
    {22, "       f10  =  E N D E  des Programms  --->  DOS ", Keys::F10, nullptr},
}};
// clang-format on

const MenuEntry& MenuEntryOnRow(int row) {
    // The row cannot serve as an index: row 17 stands at index 10, behind the F9 line of row 21,
    // not at 17 - 8 = 9. Rows 8 to 22 occur once each, so only a row outside them fails.
    const auto entry = std::ranges::find(MenuTable, row, &MenuEntry::Row);
    if (entry == MenuTable.end())
        throw std::out_of_range("no menu line in row " + std::to_string(row));
    return *entry;
}

const MenuEntry* MenuEntryForKey(platform::PcKey key) {
    const auto entry = std::ranges::find(MenuTable, key, &MenuEntry::Key);
    // The pointer leads into the table itself, so it stays valid and the caller frees nothing.
    return entry == MenuTable.end() ? nullptr : &*entry;
}

}  // namespace gandelor
