// The terminal's input decoder on arbitrary byte streams for several terminal types: escape
// sequences cut anywhere, invalid UTF-8, mouse reports with any numbers, pastes. The first byte
// picks the terminal type and the places where the stream is cut; where its bit 0x80 is set, the
// escape delay runs out after each piece. Every key must be one the PC could deliver, every mouse
// report within its bounds, nothing may stay buffered once the delay ran out, and without expiries
// the pieces must decode as the whole stream does.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/Terminfo.h"

namespace {

using namespace gandelor::platform;

constexpr std::array<const char*, 5> TerminalTypes = {"xterm-256color", "linux", "screen",
                                                      "tmux-256color", "xterm"};

const KeyTable& TableFor(std::size_t type) {
    static const auto tables = [] {
        std::vector<KeyTable> built;
        for (const char* name : TerminalTypes) built.push_back(BuildKeyTable(Terminfo(name)));
        return built;
    }();
    return tables[type];
}

void Check(bool holds) {
    if (!holds) std::abort();
}

// The PC's keyboard gives characters 1..255 and extended keys with scan codes in 1..255; a paste
// holds characters to type, no control bytes.
void CheckEvent(const InputEvent& event) {
    if (const auto* key = std::get_if<PcKey>(&event)) {
        Check(key->Code != 0);
        return;
    }
    if (const auto* paste = std::get_if<Paste>(&event)) {
        Check(paste->Text.size() <= Paste::MaxLength);
        for (const char character : paste->Text)
            Check(static_cast<unsigned char>(character) >= 0x20 && character != 0x7F);
        return;
    }
    const auto& mouse = std::get<MouseReport>(event);
    Check(mouse.Column >= 1 && mouse.Column <= MouseReport::MaxCoordinate);
    Check(mouse.Row >= 1 && mouse.Row <= MouseReport::MaxCoordinate);
    Check(mouse.Button >= 0 && mouse.Button <= 2);
}

std::vector<InputEvent> Drain(KeyDecoder& decoder) {
    std::vector<InputEvent> events;
    while (auto event = decoder.Next()) {
        CheckEvent(*event);
        events.push_back(*event);
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t control = data[0];
    const KeyTable& table = TableFor(control % TerminalTypes.size());
    const bool expireAfterEachPiece = control & 0x80;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    KeyDecoder pieces(table);
    std::vector<InputEvent> events;
    // Pieces of 1 to 8 bytes, their lengths drawn from the stream itself.
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t length = 1 + (static_cast<std::uint8_t>(stream[at]) + control) % 8;
        pieces.Feed(stream.substr(at, length));
        at += length;
        if (expireAfterEachPiece) {
            pieces.Expire();
            Check(!pieces.Waiting());
        }
        const auto more = Drain(pieces);
        events.insert(events.end(), more.begin(), more.end());
    }
    pieces.Expire();
    Check(!pieces.Waiting());
    const auto rest = Drain(pieces);
    events.insert(events.end(), rest.begin(), rest.end());

    // A sequence shorter than the longest the decoder buffers decodes the same however it is cut.
    if (!expireAfterEachPiece && stream.size() < 256) {
        KeyDecoder whole(table);
        whole.Feed(stream);
        whole.Expire();
        Check(Drain(whole) == events);
    }
    return 0;
}
