#include "corrections/ChangeRateOfBlock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corrections/CorrectionMessages.h"
#include "database/NumberFromText.h"
#include "recording/ProjectChooser.h"
#include "recording/RateChooser.h"
#include "screen/Colours.h"
#include "screen/LineInput.h"
#include "screen/Messages.h"
#include "screen/Window.h"
#include "state/ProgramState.h"
#include "state/RecordChange.h"

namespace gandelor {

namespace {

constexpr int InputRow = 5;
constexpr int MessageRow = 7;

struct Block {
    int First;
    int Last;
};

void RefuseInput(std::string_view message) {
    FlashMessage(ColourSet::Blue, ColourSet::Yellow, 19, MessageRow, message, 1500, Beep::Yes);
    BlankRow(MessageRow);
}

// The typed entry number, or nothing after its refusal was shown.
std::optional<int> EntryNumber(int column, std::string_view prompt, int entries) {
    const std::optional<std::int32_t> number =
        NumberFromText(LineInput(column, InputRow, 3, prompt));
    if (!number) {
        RefuseInput(" Numerische Eingabe erforderlich ! ");
        return std::nullopt;
    }
    if (*number < 1 || *number > entries) {
        RefuseInput(" Nur Eingaben 1 bis " + std::to_string(entries) + " erlaubt ! ");
        return std::nullopt;
    }
    return *number;
}

int AskFirstEntry(int entries) {
    for (;;) {
        SetTextColour(ColourSet::LightGreen);
        WriteAt(25, 3, "Eintr\x84ge von  1 bis " + std::to_string(entries));
        SetTextColour(ColourSet::LightCyan);
        BlankRow(InputRow);
        if (const auto first =
                EntryNumber(11, "Verrechnungssatz \x84ndern. Eintr\x84ge von: ", entries))
            return *first;
    }
}

int AskLastEntry(int entries) {
    for (;;) {
        SetTextColour(ColourSet::LightCyan);
        if (const auto last = EntryNumber(53, " bis: ", entries)) return *last;
    }
}

// Once the project is chosen there is no way back: the block is asked until it is valid.
Block AskBlock(int entries) {
    for (;;) {
        const int first = AskFirstEntry(entries);
        const int last = AskLastEntry(entries);
        if (first <= last) return {first, last};
        RefuseInput(
            " 1. Eingabe gr\x94\xE1"
            "er als 2. Eingabe ! ");
    }
}

std::vector<PackedStamp> BeginsOf(const TimeDatabase& record, int project, Block block) {
    std::vector<PackedStamp> begins;
    for (int entry = block.First; entry <= block.Last; ++entry)
        begins.push_back(record.beginStamp(project, entry));
    return begins;
}

// The rate list with the number entry `first` carries now, then the choice of the new one.
int ChooseRate(int project, int first) {
    const ListPlacement rates = PaintRateList(FirstListRow);
    SetTextColour(ColourSet::LightGreen);
    WriteAt(rates.Column, rates.RowBelow + 2,
            "No. " + std::to_string(first) + "  Verrechnungssatz = " +
                std::to_string(Program.Database.rateNumber(project, first)));
    SetTextColour(ColourSet::LightCyan);
    WriteAt(16, rates.RowBelow + 4, RateChoicePrompt);
    return RateChooser(rates);
}

}  // namespace

void ChangeRateOfBlock() {
    const std::optional<int> project =
        ChooseProjectOnWorkScreen(ColourSet::Yellow, " Verrechnungssatz \x84ndern ");
    if (!project) return;
    for (int row = 3; row <= 23; ++row) BlankRow(row);

    const int entries = Program.Database.entryCount(*project);
    if (entries == 0) {
        ShowNoEntries();
        return;
    }
    // Without rates no number could be chosen, and the inputs could not be left.
    if (Program.Database.rateListLength() == 0) {
        FlashInClearedWindow(
            ColourSet::Blue, ColourSet::Yellow, 5,
            " K e i n    V e r r e c h n u n g s s a t z    e i n g e t r a g e n ! ", 1500,
            Beep::Yes);
        return;
    }

    const Block block = AskBlock(entries);
    const std::vector<PackedStamp> begins = BeginsOf(Program.Database, *project, block);
    const auto rate = static_cast<std::uint8_t>(ChooseRate(*project, block.First));
    const bool changed = ChangeRecord([p = *project, block, begins, rate](TimeDatabase& record) {
        // The numbers typed name the entries as they were listed: an archive run or a deletion
        // meanwhile puts other entries under them.
        if (record.entryCount(p) < block.Last || BeginsOf(record, p, block) != begins) return false;
        for (int entry = block.First; entry <= block.Last; ++entry)
            record.setRateNumber(p, entry, rate);
        return true;
    });
    if (!changed)
        FlashInClearedWindow(ColourSet::Blue, ColourSet::Yellow, 25, ChangedMeanwhile, 1500,
                             Beep::Yes);
}

}  // namespace gandelor
