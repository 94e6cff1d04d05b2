#include "platform/terminal/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/Cp437.h"

namespace gandelor::platform {

namespace {

constexpr char Esc = '\033';
// An escape sequence still unfinished at this length is garbage, not a key: its rest is dropped
// as it comes, without being kept.
constexpr std::size_t MaxSequence = 256;
constexpr std::string_view PasteStart = "\033[200~";
constexpr std::string_view PasteEnd = "\033[201~";
// A paste beyond this is not kept: the longest field takes far less, even in four-byte UTF-8.
constexpr std::size_t MaxPasteBytes = 1024;
// Mouse report numbers saturate here, far above any terminal's size.
constexpr int MaxNumber = 100000;

// How the bytes after a step are read.
enum class Then { Decode, Skip, Paste };

// What the bytes at the head of the buffer make up.
struct Step {
    std::size_t Length = 0;  // 0: incomplete, wait for more bytes
    std::optional<InputEvent> Event;
    Then Next = Then::Decode;
};
constexpr Step Incomplete{};
Step Drop(std::size_t length) {
    return {length, std::nullopt};
}

bool Between(char byte, int low, int high) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= low && value <= high;
}

MouseReport MakeMouseReport(int code, int column, int row, bool released) {
    MouseReport report;
    report.Column = std::clamp(column, 1, MouseReport::MaxCoordinate);
    report.Row = std::clamp(row, 1, MouseReport::MaxCoordinate);
    if (code & 64) {
        report.Action = MouseAction::Wheel;
    } else if (code & 32) {
        report.Action = MouseAction::Move;
    } else if (released || (code & 3) == 3) {
        report.Action = MouseAction::Release;
    } else {
        report.Action = MouseAction::Press;
        report.Button = code & 3;
    }
    return report;
}

// The rest of a CSI or SS3 sequence from `from` on: parameter and intermediate bytes in any
// order (a malformed one has them mixed), then one final byte. Any other byte ends the sequence
// without being part of it.
Step SkipSequence(std::string_view bytes, std::size_t from) {
    std::size_t i = from;
    while (i < bytes.size() && Between(bytes[i], 0x20, 0x3F)) ++i;
    if (i == bytes.size()) return Incomplete;
    return Drop(Between(bytes[i], 0x40, 0x7E) ? i + 1 : i);
}

// SGR report: CSI < button ; column ; row, then M (press, motion) or m (release).
Step DecodeSgrMouse(std::string_view bytes) {
    std::array<int, 3> values{};
    std::size_t count = 0;
    int value = 0;
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (Between(byte, '0', '9')) {
            value = std::min(value * 10 + (byte - '0'), MaxNumber);
            continue;
        }
        if (byte != ';' && byte != 'M' && byte != 'm') return SkipSequence(bytes, i);
        if (count < values.size()) values[count] = value;
        ++count;
        value = 0;
        if (byte == ';') continue;
        if (count != values.size()) return Drop(i + 1);
        return {i + 1, MakeMouseReport(values[0], values[1], values[2], byte == 'm')};
    }
    return Incomplete;
}

// X10 report: CSI M and three bytes, each value plus 32.
Step DecodeX10Mouse(std::string_view bytes) {
    if (bytes.size() < 6) return Incomplete;
    const auto value = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]) - 32; };
    return {6, MakeMouseReport(std::max(value(3), 0), value(4), value(5), false)};
}

// The longest binding the bytes begin with; incomplete while they may grow into a longer one.
std::optional<Step> DecodeBinding(const KeyDecoder::Bindings& bindings, std::string_view bytes,
                                  bool expired) {
    const auto& bySequence = bindings.BySequence;
    auto longer = bySequence.lower_bound(bytes);
    if (longer != bySequence.end() && longer->first == bytes) ++longer;
    if (!expired && longer != bySequence.end() && longer->first.starts_with(bytes))
        return Incomplete;
    for (std::size_t length = std::min(bytes.size(), bindings.Longest); length >= 2; --length) {
        const auto match = bySequence.find(bytes.substr(0, length));
        if (match != bySequence.end()) return Step{length, match->second};
    }
    return std::nullopt;
}

Step DecodeEscape(const KeyDecoder::Bindings& bindings, std::string_view bytes, bool expired) {
    if (bytes.size() == 1) return Incomplete;
    if (bytes.starts_with("\033[<")) return DecodeSgrMouse(bytes);
    if (bytes.starts_with("\033[M")) return DecodeX10Mouse(bytes);
    if (bytes.starts_with(PasteStart)) return {PasteStart.size(), std::nullopt, Then::Paste};
    if (!expired && PasteStart.starts_with(bytes)) return Incomplete;
    if (const auto step = DecodeBinding(bindings, bytes, expired)) return *step;
    if (bytes[1] == '[' || bytes[1] == 'O') {
        const Step step = SkipSequence(bytes, 2);
        if (step.Length != 2) return step;
        // Nothing of a sequence followed: Alt-[ or Alt-O.
        return {2, AltKey(bytes[1])};
    }
    // Terminals send Alt and a character as ESC and the character.
    if (const auto alt = AltKey(bytes[1])) return {2, *alt};
    return {1, Keys::Escape};  // Esc, then whatever follows on its own
}

Step DecodeUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t character = 0;
    // The range of the second byte excludes overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return Drop(1);
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return Incomplete;
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < low || byte > high) return Drop(1);
        character = character << 6 | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    // The PC's glyphs for control bytes (a typed arrow or note) must not act as control keys.
    const auto cp437 = UnicodeToCp437(character);
    if (!cp437 || *cp437 < 0x20 || *cp437 == 0x7F) return Drop(length);
    return {length, CharacterKey(*cp437)};
}

Step DecodeOne(const KeyDecoder::Bindings& bindings, std::string_view bytes, bool expired) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    Step step;
    if (lead == Esc) {
        step = DecodeEscape(bindings, bytes, expired);
    } else if (lead == 0) {
        step = {1, Keys::CtrlAt};  // a terminal's Ctrl-@ and Ctrl-Space
    } else if (lead < 0x80) {
        step = {1, CharacterKey(lead)};
    } else {
        step = DecodeUtf8(bytes);
    }
    if (step.Length == 0 && bytes.size() >= MaxSequence) return {bytes.size(), {}, Then::Skip};
    if (step.Length == 0 && expired) {
        if (bytes.size() == 1 && lead == Esc) return {1, Keys::Escape};
        // Alt-[ and Alt-O, which begin the longer sequences, once nothing followed them.
        if (bytes.size() == 2 && lead == Esc)
            if (const auto alt = AltKey(bytes[1])) return {2, *alt};
        return Drop(bytes.size());
    }
    return step;
}

// The characters of a paste, in code page 437; control bytes and line ends are no typing.
std::string PastedCharacters(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && text.size() < Paste::MaxLength;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            if (lead >= 0x20 && lead != 0x7F) text.push_back(bytes[i]);
            ++i;
            continue;
        }
        const Step step = DecodeUtf8(bytes.substr(i));
        if (step.Length == 0) break;  // cut off where the paste was no longer kept
        if (step.Event) text.push_back(static_cast<char>(std::get<PcKey>(*step.Event).Code));
        i += step.Length;
    }
    return text;
}

}  // namespace

KeyDecoder::KeyDecoder(const KeyTable& table) {
    for (const KeyBinding& binding : table) {
        bindings_.BySequence.emplace(binding.Sequence, binding.Key);  // the first one holds
        bindings_.Longest = std::max(bindings_.Longest, binding.Sequence.size());
    }
}

void KeyDecoder::Feed(std::string_view bytes) {
    pending_ += bytes;
    Decode(false);
}

void KeyDecoder::Expire() {
    Decode(true);
}

std::optional<InputEvent> KeyDecoder::Next() {
    if (ready_.empty()) return std::nullopt;
    InputEvent event = ready_.front();
    ready_.pop_front();
    return event;
}

void KeyDecoder::Decode(bool expired) {
    const std::string_view bytes = pending_;
    std::size_t position = 0;
    while (position < bytes.size()) {
        const std::string_view rest = bytes.substr(position);
        if (skipping_) {
            const Step skipped = SkipSequence(rest, 0);
            skipping_ = skipped.Length == 0;
            position += skipping_ ? rest.size() : skipped.Length;
            continue;
        }
        if (paste_) {
            position += TakePaste(rest);
            if (paste_) break;  // its end is yet to come
            continue;
        }
        const Step step = DecodeOne(bindings_, rest, expired);
        if (step.Length == 0) break;
        if (step.Event) ready_.push_back(*step.Event);
        position += step.Length;
        skipping_ = step.Next == Then::Skip;
        if (step.Next == Then::Paste) paste_.emplace();
    }
    pending_.erase(0, position);
}

std::size_t KeyDecoder::TakePaste(std::string_view bytes) {
    const auto keep = [this](std::string_view part) {
        paste_->append(part.substr(0, MaxPasteBytes - std::min(paste_->size(), MaxPasteBytes)));
    };
    const auto end = bytes.find(PasteEnd);
    if (end != std::string_view::npos) {
        keep(bytes.substr(0, end));
        ready_.push_back(Paste{PastedCharacters(*paste_)});
        paste_.reset();
        return end + PasteEnd.size();
    }
    // What may be the beginning of the end mark waits for the next bytes.
    std::size_t held = std::min(bytes.size(), PasteEnd.size() - 1);
    while (held > 0 && !PasteEnd.starts_with(bytes.substr(bytes.size() - held))) --held;
    keep(bytes.substr(0, bytes.size() - held));
    return bytes.size() - held;
}

}  // namespace gandelor::platform
