#include "billing/ProjectReport.h"

#include <optional>
#include <string>

#include "billing/ScreenReport.h"
#include "platform/Platform.h"
#include "recording/ProjectChooser.h"
#include "report/PrinterReport.h"
#include "screen/Messages.h"
#include "screen/Window.h"
#include "screen/WorkScreen.h"
#include "settings/SettingsInForce.h"
#include "state/ProgramState.h"

namespace gandelor {

namespace {

constexpr int NoticeRow = 12;

// The whole job goes out at once. A printer that is off or off-line costs the user a message,
// not the run's unsaved changes.
void PrintReport(int project) {
    PleaseWait(ColourSet::LightCyan);
    if (platform::Print(
            PrinterReport(Program.Database, project, CurrentSettings().RoundingFor(project))))
        return;
    BlankRow(NoticeRow);
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, 29, NoticeRow, " Drucker nicht bereit ! ",
                 1500, Beep::Yes);
}

}  // namespace

void ProjectReport() {
    const std::optional<int> project =
        ChooseProjectOnWorkScreen(ColourSet::Yellow, " Datenausgabe ");
    if (!project) return;
    std::string title = " ";
    title += Program.Database.name(*project);
    title += ' ';
    OpenWorkScreen(ColourSet::Green, title);
    switch (Program.OutputToPrinter) {
        case 0:
            ScreenReport(*project, title);
            break;
        case 1:
            PrintReport(*project);
            break;
        default:  // a printer flag from the data file that names no destination
            break;
    }
}

}  // namespace gandelor
