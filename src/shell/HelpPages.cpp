/*
 * Holds the function description as constant tables, one per page, which ShowPage writes from top
 * to bottom. An entry gives its screen row, colour and text; a row without an entry comes out
 * empty, so the tables carry no blank lines. HelpPages gathers the tables under one index, and
 * EuroAmountsLine stands ready for the one line that depends on the currency in force. Rows must
 * ascend within a page, because the writer only moves down. Limits named in the text, such as 16
 * projects or 12 rates, are plain words and do not follow the program's constants.
 */
#include "shell/HelpPages.h"

namespace gandelor {

namespace {

// Closes pages 2 to 4, where Enter goes back one page; page 1 has its own closing line, because
// Enter goes forward there. The literal is split after \x81 because a hex escape takes in every
// hex digit that follows: unsplit, the c of "ck" would become part of the number, which then no
// longer fits a char. The same split is needed wherever a letter from a to f follows such a byte,
// but not before r, n or h.
constexpr std::string_view BackOrMenu =
    "              RETURN = Eine Seite zur\x81"
    "ck.  ESCAPE = Zur\x81"
    "ck zum MENU";

// The length must match the number of lines. One too small does not compile; one too large is
// filled up with entries of row 0 and empty text, which ShowPage would still write as line breaks
// and so scroll the page. The closing line stands in row 24 here, so a line break follows it and
// leaves the cursor in row 25 without scrolling.
constexpr std::array<HelpLine, 17> Page1 = {{
    {1, ColourSet::LightCyan, "                               G A N D E L O R"},
    {2, ColourSet::LightCyan, "                  F u n k t i o n s b e s c h r e i b u n g       "},
    {5, ColourSet::Yellow, "   Alt f1: Diese Hilfefunktion"},
    {7, ColourSet::Yellow,
     "   f1:  Projektbeginn.   Es  wird  die  Auswahl  der  gespeicherten  Projekte"},
    {8, ColourSet::Yellow,
     "   angezeigt. Nach  Wahl eines  Projektes wird  die aktuelle Startzeit, sowie"},
    {9, ColourSet::Yellow,
     "   das Datum angezeigt und f\x81r dieses Projekt gespeichert.                   "},
    {11, ColourSet::Yellow,
     "   f2: Projektende.  Sie erhalten  eine Auswahl  der gespeicherten  Projekte."},
    {12, ColourSet::Yellow,
     "   Nach Wahl  eines Projektes  wird die  aktuelle Schlu\xE1zeit, sowie das Datum"},
    {13, ColourSet::Yellow,
     "   angezeigt und  f\x81r dieses  Projekt gespeichert.  Sollte  f\x81r das  gew\x84hlte"},
    {14, ColourSet::Yellow,
     "   Projekt  kein   Projektbeginn  gespeichert   sein,   so   erscheint   eine"},
    {15, ColourSet::Yellow,
     "   Fehlermeldung.                                                            "},
    {17, ColourSet::Yellow,
     "   f3: Erfassung:  Projekte. Mit dieser Funktion k\x94nnen Sie die Bezeichnungen"},
    {18, ColourSet::Yellow,
     "   der Projekte  (bis 16) als Textzeilen mit 40 Zeichen eingeben. Return ohne"},
    {19, ColourSet::Yellow,
     "   Eingabe bewirkt L\x94schen der jeweils letzten Eingabe.                      "},
    {21, ColourSet::Yellow,
     "   f4: Editor:  Projekte. Einzelne  Projekte werden  angew\x84hlt, die Textzeile"},
    {22, ColourSet::Yellow,
     "   wird gel\x94scht und der neue Text kann eingeben werden.                     "},
    {24, ColourSet::LightGreen,
     "                           ESCAPE = Zur\x81"
     "ck zum MENU"},
}};

// The line in row 3 names the currency. When the rates are in euro, ShowPage writes
// EuroAmountsLine in its place and finds it by page and row alone, so moving this line means
// changing the numbers there too; otherwise another line would be replaced.
constexpr std::array<HelpLine, 21> Page2 = {{
    {1, ColourSet::Yellow,
     "   f5:  Erfassung:   Verrechnungss\x84tze.  Hiermit   k\x94nnen  Sie   bis  zu   12"},
    {2, ColourSet::Yellow,
     "   verschiedene  Verrechnungss\x84tze  (Stundens\x84tze)  speichern.  Es  sind  nur"},
    {3, ColourSet::Yellow,
     "   ganzzahlige DM-Betr\x84ge  zul\x84ssig. Return  ohne Eingabe bewirkt L\x94schen der"},
    {4, ColourSet::Yellow,
     "   jeweils letzten Eingabe.                                                  "},
    {6, ColourSet::Yellow,
     "   f6:   Editor:   Verrechnungss\x84tze.   Einzelne   Verrechnungss\x84tze   werden"},
    {7, ColourSet::Yellow,
     "   angew\x84hlt, der  Betrag wird  gel\x94scht und  der neue  Betrag kann  eingeben"},
    {8, ColourSet::Yellow,
     "   werden.                                                                   "},
    {10, ColourSet::Yellow,
     "   f7: Abrechnung.  Diese Funktion  erlaubt in den Tabellen Zwischensummen zu"},
    {11, ColourSet::Yellow,
     "   bilden.  Es   ist  die  Eingabe  eines  Kalenderdatums  erforderlich.  Die"},
    {12, ColourSet::Yellow,
     "   Zwischensumme wird nach diesem Kalenderdatum gebildet. In der Tabelle wird"},
    {13, ColourSet::Yellow,
     "   nach einer Zwischensumme neu aufsummiert.  Wird f\x81r  die Zwischensumme das"},
    {14, ColourSet::Yellow,
     "   das Datum 0.0.1980 angezeigt,  so bedeutet dies,  da\xE1 das angegebene Datum"},
    {15, ColourSet::Yellow,
     "   \x84lter als der \x84lteste Eintrag dieses Projektes ist.                       "},
    {17, ColourSet::Yellow,
     "   f8: Ausgabe.  Abh\x84ngig vom  Schalter  f9  werden  die  einzelnen  Projekte"},
    {18, ColourSet::Yellow,
     "   entweder auf dem Bildschirm oder auf einem an LPT1 angeschlossenen Drucker"},
    {19, ColourSet::Yellow,
     "   ausgegeben. Bei Ausgabe auf einem Drucker werden keine druckerspezifischen"},
    {20, ColourSet::Yellow,
     "   Steuerzeichen verwendet.  Es  werden  der  aktuelle  Zeichensatz  und  die"},
    {21, ColourSet::Yellow,
     "   voreingestellten R\x84nder verwendet. Jeder 10. Eintrag wird mit einem Strich"},
    {22, ColourSet::Yellow,
     "   am Ende  der  Zeile markiert.  Ein Ausrufezeichen  zu  Beginn  der letzten"},
    {23, ColourSet::Yellow,
     "   Zeile weist auf einen offenen Projektbeginn hin.                          "},
    {25, ColourSet::LightGreen, BackOrMenu},
}};

// Rows 2, 8, 12, 21 and 24 have no entry; the empty lines they leave set one key's description
// apart from the next.
constexpr std::array<HelpLine, 20> Page3 = {{
    {1, ColourSet::Yellow, "   f9: Bildschirm / Drucker Umschalter."},
    {3, ColourSet::Yellow,
     "   Shift  f1:  Projektbeginn  l\x94schen.  Sie  erhalten  die  Auswahl  aus  den"},
    {4, ColourSet::Yellow,
     "   gespeicherten Projekten.  Nach Wahl eines Projektes wird die Startzeit des"},
    {5, ColourSet::Yellow,
     "   Projektes gel\x94scht,  wenn dieses  Projekt  nicht  mit  einer  Abschlu\xE1zeit"},
    {6, ColourSet::Yellow,
     "   beendet wurde.  Im letzteren  Fall erscheint  eine Fehlermeldung  mit  der"},
    {7, ColourSet::Yellow,
     "   Aufforderung  zun\x84"
     "chst  die  Projektschlu\xE1zeit zu  l\x94schen.               "},
    {9, ColourSet::Yellow,
     "   Shift f2:  Projektende l\x94schen.  Nach Auswahl  eines  Projektes  wird  das"},
    {10, ColourSet::Yellow,
     "   Projektende des  j\x81ngsten Eintrags  gel\x94scht. (Zur  vollst\x84ndigen L\x94schung"},
    {11, ColourSet::Yellow,
     "   eines Eintrags ist au\xE1"
     "erdem \x81"
     "ber shift f1 der Projektbeginn zu l\x94schen.)  "},
    {13, ColourSet::Yellow,
     "   Shift f6:  \x8Endern von  Verrechnungss\x84tzen in  Projekten. Zun\x84"
     "chst wird das"},
    {14, ColourSet::Yellow,
     "   Projekt angew\x84hlt.  Es wird  die  Anzahl  der  Projekteintr\x84ge  angezeigt."},
    {15, ColourSet::Yellow,
     "   Gleichzeitig wird  nach der Position des ersten Eintrags f\x81r die  \x8Enderung"},
    {16, ColourSet::Yellow,
     "   gefragt. Danach  ist das  Ende des  Blockes zu  markieren. Die  Liste  der"},
    {17, ColourSet::Yellow,
     "   Verrechnungss\x84tze und der aktuelle Verrechnungssatz f\x81r den ersten Eintrag"},
    {18, ColourSet::Yellow,
     "   des   markierten    Blockes   werden    angezeigt.   Nach    Wahl    eines"},
    {19, ColourSet::Yellow,
     "   Verrechnungssatzes wird der markierte Block mit dem neuen Verrechnungssatz"},
    {20, ColourSet::Yellow,
     "   versehen.                                                                 "},
    {22, ColourSet::Yellow,
     "   Shift f7:  Abrechnung l\x94schen.  Nach Wahl  des Projektes  wird jeweils die"},
    {23, ColourSet::Yellow,
     "   j\x81ngste Abrechnungsmarkierung gel\x94scht.                                   "},
    {25, ColourSet::LightGreen, BackOrMenu},
}};

// The gap between the first two entries is made by the writer: after row 1 it stands in row 2 and
// writes seven line breaks, for rows 2 to 8, before the line of row 9.
constexpr std::array<HelpLine, 7> Page4 = {{
    {1, ColourSet::Yellow, "   f10: Programmende."},
    {9, ColourSet::LightCyan, "                             O R V A - S o f t w a r e"},
    {11, ColourSet::LightCyan, "                             ORVA Software-Werkstatt"},
    {12, ColourSet::LightCyan, "                             Am Zeitweg 10"},
    {14, ColourSet::LightCyan, "                             99999 Musterstadt"},
    {16, ColourSet::LightCyan, "                             Telefon 0000 / 123456"},
    {25, ColourSet::LightGreen, BackOrMenu},
}};

}  // namespace

// The spans hide the different lengths of the tables and copy nothing; they stay valid because the
// tables last as long as the program. The order is the page order, and page n is read at index n -
// 1. A further page needs a higher HelpPageCount, which also sizes the table of page turns in the
// help screen.
const std::array<std::span<const HelpLine>, HelpPageCount> HelpPages = {Page1, Page2, Page3, Page4};

// Page 2, row 3. Like the line it replaces, the text is 77 characters long: "Euro" takes two more
// than "DM", and two double blanks became single ones to make room.
const PageLine EuroAmountsLine = {
    2,
    {3, ColourSet::Yellow,
     "   ganzzahlige Euro-Betr\x84ge zul\x84ssig. Return ohne Eingabe bewirkt L\x94schen der"}};

}  // namespace gandelor
