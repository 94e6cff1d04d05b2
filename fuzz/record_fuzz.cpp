// Any data file, whole, short or long, through loading and one command that reads it, driven by
// keys and mouse events taken from the input. Input: a selector byte, the length of the script
// (two bytes, little-endian), the script, then the file's bytes. The selector's bit 0x80 takes
// the mouse away, 0x40 makes the printer fail, 0x20 runs GANDELKO with the script as its command
// line, and otherwise its low bits pick a command of GANDELOR. In the script the byte 0xFF
// starts a mouse event: 0xFF 0xFF types the key 0xFF; 0xFF b with b odd clicks button b / 2 % 2,
// with b even moves the pointer to height b. The program must neither crash nor touch a byte it
// may not, the file it saves must be the record in memory with the file's tail behind it, and a
// sound record must stay sound.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RecordInvariants.h"
#include "batch/Gandelko.h"
#include "billing/BillingMarks.h"
#include "billing/ProjectReport.h"
#include "cli/GandelkoCommandLine.h"
#include "corrections/ChangeRateOfBlock.h"
#include "corrections/DeleteLatestBegin.h"
#include "corrections/DeleteLatestEnd.h"
#include "database/DataFile.h"
#include "masterdata/EditProjectNames.h"
#include "masterdata/EditRates.h"
#include "masterdata/EnterProjectNames.h"
#include "masterdata/EnterRates.h"
#include "masterdata/ProjectNameScreen.h"
#include "masterdata/RateScreen.h"
#include "platform/VirtualBackend.h"
#include "recording/ProjectBegin.h"
#include "recording/ProjectChooser.h"
#include "recording/ProjectEnd.h"
#include "recording/RateChooser.h"
#include "screen/Mouse.h"
#include "shell/MainMenu.h"
#include "shell/TitleScreen.h"
#include "state/ProgramState.h"

namespace {

using namespace gandelor;
namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view why) {
    std::fprintf(stderr, "record fuzz: %.*s\n", static_cast<int>(why.size()), why.data());
    std::abort();
}

void Require(bool holds, std::string_view why) {
    if (!holds) Fail(why);
}

// The scratch directory of the run, in memory where there is such a place, so that saving costs
// no disk flushes; removed when the fuzzer ends.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "gandelor-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) Fail("no scratch directory");
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path& ScratchDataFile() {
    static const ScratchDirectory scratch;
    static const fs::path path = scratch.Path() / DataFileName;
    return path;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void PlayScript(platform::VirtualBackend& machine, std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(script[i]);
        if (byte != 0xFF || i + 1 == script.size()) {
            machine.TypeKeys(script.substr(i, 1));
            continue;
        }
        const auto event = static_cast<std::uint8_t>(script[++i]);
        if (event == 0xFF)
            machine.TypeKeys(script.substr(i, 1));
        else if (event % 2 == 1)
            machine.ClickMouse(event / 2 % 2);
        else
            machine.MoveMouse(7, event);
    }
}

// What one command did to the record: only what commands may change, and a sound record stays
// sound.
void CheckCommand(const TimeDatabase& before) {
    if (const auto change = test::ForbiddenChange(before, Program.Database)) Fail(*change);
    if (!test::BrokenInvariant(before))
        if (const auto broken = test::BrokenInvariant(Program.Database)) Fail(*broken);
}

// Runs the command and checks it, also when the keys ran out inside it.
template <typename Command>
auto RunChecked(Command command) {
    struct CheckAtEnd {
        const TimeDatabase before = Program.Database;
        ~CheckAtEnd() { CheckCommand(before); }
    } check;
    return command();
}

template <void (*Command)()>
void Checked() {
    RunChecked(Command);
}

// The commands of GANDELOR that read the record, and their checks of what they hand back.
void PaintLists() {
    for (int highlight = 2; highlight <= 20; ++highlight) {
        PaintProjectList(highlight);
        PaintRateList(highlight);
    }
    OpenProjectNameScreen(ColourSet::Green, " Editor: Projekte ");
    OpenRateScreen(ColourSet::Yellow, " Editor: Verrechnungss\x84tze ");
}

void ChooseProject() {
    if (const std::optional<int> project = ProjectChooser())
        Require(*project >= 1 && *project <= Program.Database.projectListLength(),
                "the project chooser chose no listed project");
}

void ChooseRate() {
    const ListPlacement list = PaintRateList(3);
    const int rates = Program.Database.rateListLength();
    if (rates < 1) return;
    const int rate = RateChooser(list);
    Require(rate >= 1 && rate <= rates, "the rate chooser chose no listed rate");
}

void ReportOnPrinter() {
    Program.OutputToPrinter = Program.Database.PrinterFlag;
    ProjectReport();
}

// Title screen and menu until F10, each command checked on its own.
void MenuSession() {
    do DrawTitleScreen();
    while (RunChecked(MenuLoop) != AfterCommand::EndProgram);
}

constexpr std::array<void (*)(), 18> GandelorCommands = {Checked<PaintLists>,
                                                         Checked<ChooseProject>,
                                                         Checked<ChooseRate>,
                                                         Checked<ProjectReport>,
                                                         Checked<ReportOnPrinter>,
                                                         Checked<SetBillingMark>,
                                                         Checked<DeleteBillingMark>,
                                                         Checked<DeleteLatestBegin>,
                                                         Checked<DeleteLatestEnd>,
                                                         Checked<ChangeRateOfBlock>,
                                                         Checked<ProjectBegin>,
                                                         Checked<ProjectEnd>,
                                                         Checked<EnterProjectNames>,
                                                         Checked<EditProjectNames>,
                                                         Checked<EnterRates>,
                                                         Checked<EditRates>,
                                                         MenuSession,
                                                         MenuSession};

// Opens the file as GANDELOR does at its start, runs the command, which saves its change, and ends
// as F10 does.
void RunGandelorCommand(std::uint8_t selector, const std::string& fileBefore) {
    try {
        Program.File.emplace(ScratchDataFile(), Program.Database, LockPatience{});
    } catch (const DataFileError& failure) {
        Require(failure.Problem() == DataFileProblem::TooShort && fileBefore.size() < RecordSize &&
                    FileBytes(ScratchDataFile()) == fileBefore,
                "a file that could not be loaded was not left alone");
        return;
    }
    const auto loaded = RecordBytes(Program.Database);
    if (fileBefore.empty()) {
        TimeDatabase empty{};
        empty.PrinterFlag = 1;
        Require(std::ranges::equal(loaded, RecordBytes(empty)), "a new file is not empty");
    } else {
        Require(std::memcmp(loaded.data(), fileBefore.data(), RecordSize) == 0,
                "the record in memory is not the file's");
    }

    Program.MouseButtons = selector & 0x80 ? 0 : MouseReset();
    try {
        GandelorCommands[(selector & 0x1F) % GandelorCommands.size()]();
    } catch (const platform::ScriptExhausted&) {
        // The user would go on typing; what was done so far is kept.
    }

    Program.File->Refresh(Program.Database);
    Require(!Program.File->TakeFailure(), "a save failed on a sound scratch file");
    const std::string saved = FileBytes(ScratchDataFile());
    const auto record = RecordBytes(Program.Database);
    Require(saved.size() == std::max(fileBefore.size(), RecordSize) &&
                std::memcmp(record.data(), saved.data(), RecordSize) == 0 &&
                std::string_view(saved).substr(RecordSize) ==
                    std::string_view(fileBefore).substr(std::min(fileBefore.size(), RecordSize)),
            "the saved file is not the record followed by the old tail");
}

// GANDELKO with parameters split from the script at blanks.
void RunGandelkoCommand(platform::VirtualBackend& machine, std::string_view script,
                        const std::string& fileBefore) {
    std::vector<std::string_view> parameters;
    for (std::size_t start = 0; start < script.size();) {
        const std::size_t blank = std::min(script.find(' ', start), script.size());
        if (blank > start) parameters.push_back(script.substr(start, blank - start));
        start = blank + 1;
    }
    machine.TypeKeys("\r");  // for the usage screen
    const cli::GandelkoRun run = cli::GandelkoRunOf(parameters);
    const auto* command = std::get_if<GandelkoCommand>(&run);
    const ExitCode exit = command ? RunGandelko(*command, ScratchDataFile()) : ExitCode::Done;
    const std::string after = FileBytes(ScratchDataFile());
    if (exit == ExitCode::FileProblem || !command ||
        std::holds_alternative<UsageScreen>(*command)) {
        Require(after == fileBefore && fs::exists(ScratchDataFile()) == !fileBefore.empty(),
                "GANDELKO changed a file it could not use");
        return;
    }
    Require(after.size() == fileBefore.size() &&
                after.substr(RecordSize) == fileBefore.substr(RecordSize),
            "GANDELKO did not keep the file's tail");
    TimeDatabase before;
    TimeDatabase stamped;
    std::memcpy(RecordBytes(before).data(), fileBefore.data(), RecordSize);
    std::memcpy(RecordBytes(stamped).data(), after.data(), RecordSize);
    if (exit == ExitCode::Refused)
        Require(std::ranges::equal(RecordBytes(before), RecordBytes(stamped)),
                "GANDELKO changed the record of a refused command");
    if (const auto change = test::ForbiddenChange(before, stamped)) Fail(*change);
    if (!test::BrokenInvariant(before))
        if (const auto broken = test::BrokenInvariant(stamped)) Fail(*broken);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t selector = data[0];
    const std::size_t scriptLength = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
    const std::string_view script(reinterpret_cast<const char*>(data + 3), scriptLength);
    const std::string fileBefore(reinterpret_cast<const char*>(data + 3 + scriptLength),
                                 size - 3 - scriptLength);

    std::error_code ignored;
    fs::remove(ScratchDataFile(), ignored);
    if (!fileBefore.empty()) {
        std::ofstream file(ScratchDataFile(), std::ios::binary);
        file.write(fileBefore.data(), static_cast<std::streamsize>(fileBefore.size()));
    }

    ResetProgramState();
    platform::VirtualBackend machine;
    platform::InstallBackend(machine);
    machine.SetPrinterFails(selector & 0x40);
    if (selector & 0x20) {
        RunGandelkoCommand(machine, script, fileBefore);
    } else {
        PlayScript(machine, script);
        RunGandelorCommand(selector, fileBefore);
    }
    platform::UninstallBackend();
    for (const auto& entry : fs::directory_iterator(ScratchDataFile().parent_path()))
        Require(entry.path() == ScratchDataFile(), "a file was left beside the data file");
    return 0;
}
