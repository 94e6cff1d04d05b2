#pragma once
// The entries an export puts out, with the report's own figures: one walk per project and data
// file, the files taken one after the other as one history (archive files first, then the data
// file), so that entry and block numbers count on from file to file.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/PackedStamp.h"
#include "database/TimeDatabase.h"
#include "report/ReportArithmetic.h"
#include "settings/Settings.h"

namespace gandelor {

struct ExportEntry {
    int Project = 0;
    std::string Name;                      // UTF-8, from the file that holds the entry
    int Number = 0;                        // 1, 2, … over all files
    EntryState State = EntryState::Ended;  // as the record holds it: Billed on a billing mark
    bool Billed = false;  // up to and including the project's last billing mark: invoiced
    StampParts Begin;
    StampParts End;       // not for a begun entry
    int BeginOffset = 0;  // minutes east of UTC, as the duration reads the stamps
    int EndOffset = 0;
    HoursMinutes RealDuration;  // the time that really passed
    HoursMinutes Duration;      // the time billed for it
    HoursMinutes TimeSum;       // of the block so far, as the report's "Summe"
    int RateNumber = 0;
    int Rate = 0;
    Pfennig Wage = 0;
    int Block = 1;  // a begun entry belongs to the block it is part of
    // On the entry that closes a block (a billing mark, or the last counted entry of a file):
    // the balance the report shows for it.
    std::optional<Pfennig> Balance;
};

struct ExportSelection {
    std::vector<int> Projects;  // in any order; empty: every project with entries
    bool OpenOnly = false;      // only the entries after the last billing mark
};

// Whether an export shows the billed minutes beside the real ones: only where a rule bills in
// steps, so that an export under exact minutes stays as it always was.
enum class BilledMinutes { Hidden, Shown };

BilledMinutes BilledMinutesFor(const Settings& settings);

// The walk over the files one after the other, keeping of each file only the entries it gives,
// each billed by its project's rule in the settings.
class ExportWalk {
  public:
    ExportWalk(const ExportSelection& selection, const Settings& settings);

    void Add(const TimeDatabase& file);

    // The highest project number that any of the files added lists.
    int ProjectListEnd() const { return listEnd_; }

    // Projects in ascending order, each with its entries in order. Project numbers chosen must
    // lie in 1..ProjectListEnd().
    std::vector<ExportEntry> Entries() &&;

  private:
    struct ProjectWalk {
        int Project = 0;
        RoundingRule Rule;
        int Number = 0;  // the last entry's so far
        int Block = 1;   // the one the next entry belongs to
        std::vector<ExportEntry> Entries;
    };

    std::vector<ProjectWalk> projects_;
    bool openOnly_ = false;
    int listEnd_ = 0;
};

// The walk over files at hand.
std::vector<ExportEntry> ExportEntries(std::span<const TimeDatabase> files,
                                       const ExportSelection& selection, const Settings& settings);

// The name of project p as a UTF-8 text: the PC's glyph for every byte.
std::string ProjectNameText(const TimeDatabase& database, int p);

int MinutesOf(HoursMinutes time);

}  // namespace gandelor
