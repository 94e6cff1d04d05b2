#pragma once
// F8 on the virtual machine: a project of ended entries, one a day in March 1996, 8:00 to 9:15
// at 50 DM (62.50 DM each), chosen with Enter as the first project of the list.

#include <set>
#include <string>
#include <utility>

#include "RecordBuilder.h"
#include "VirtualMachine.h"
#include "billing/ProjectReport.h"
#include "report/ReportLines.h"
#include "report/ReportWalk.h"
#include "settings/SettingsInForce.h"

namespace gandelor::test {

class ProjectReportTest : public VirtualMachineTest {
  protected:
    static constexpr int Project = 1;

    // `count` entries, those in `billed` with a billing mark; the last one optionally still open.
    void UseEntries(int count, const std::set<int>& billed = {}, bool openBegin = false) {
        RecordBuilder record;
        record.Project(Project, "Kunde M\x81ller").Rates({50});
        for (int slot = 1; slot <= count; ++slot) {
            const std::string begin = std::to_string(slot) + ".3.1996 8:00";
            if (openBegin && slot == count)
                record.Begun(Project, begin);
            else if (billed.contains(slot))
                record.Billed(Project, begin, "9:15", 1);
            else
                record.Ended(Project, begin, "9:15", 1);
        }
        Program.Database = record.Build();
    }

    // Runs F8 with the scripted input; false when the script ran out while the report waited.
    bool RunReport() {
        try {
            ProjectReport();
            return true;
        } catch (const platform::ScriptExhausted&) {
            return false;
        }
    }

    void PressKey() { Machine.TypeKeys("x"); }
    void PressEscape() { Machine.TypeKey(Keys::Escape); }

    // The entry line of a slot as the screen shows it.
    std::string ScreenLine(int slot) const {
        const Report report =
            ComputeReport(Program.Database, Project, CurrentSettings().RoundingFor(Project));
        return Utf8(EntryLine(report.Entries.at(static_cast<std::size_t>(slot - 1)),
                              LineFormat::Screen, CurrentSettings()));
    }

    std::pair<ColourSet, ColourSet> ColoursAt(int column, int row) const {
        const platform::Cell& cell = CellAt(column, row);
        return {static_cast<ColourSet>(cell.Background), static_cast<ColourSet>(cell.Foreground)};
    }
};

}  // namespace gandelor::test
