/*
 * Plays a scripted user against the program on a virtual clock. The script methods queue events;
 * KeyPressed and ReadKey take them from the front, with PlayStep carrying out mouse events and
 * pauses on the way to the next key. Time moves only in Delay and in scripted pauses, and tones
 * and Now are reckoned from it. Charge counts the program's calls, and InputTaken starts the count
 * again whenever the script moves on.
 */
#include "platform/VirtualBackend.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

namespace gandelor::platform {

VirtualBackend::VirtualBackend(DateTime start) : start_(start) {}

void VirtualBackend::Type(std::string_view bytes, bool oneBurst) {
    bool scanCodeNext = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        script_.emplace_back(KeyByte{byte, {}, scanCodeNext || (oneBurst && i > 0)});
        // A 0 announces a scan code, which belongs to the same key press; a 0 that is itself a
        // scan code announces nothing. The bytes 0, 0, 65 thus make two presses: the first two
        // bytes, then 65.
        scanCodeNext = !scanCodeNext && byte == 0;
    }
}

void VirtualBackend::TypeKeys(std::string_view bytes) {
    Type(bytes, false);
}

void VirtualBackend::TypeBurst(std::string_view bytes) {
    Type(bytes, true);
}

void VirtualBackend::TypeKey(PcKey key) {
    TypeKeys(key.Bytes());
}

void VirtualBackend::Paste(std::string_view cp437) {
    // The text travels with the scan code, so PastedText changes only when the program reads that
    // byte.
    script_.emplace_back(KeyByte{0});
    script_.emplace_back(KeyByte{Keys::Paste.Code, std::string(cp437), true});
}

void VirtualBackend::MoveMouse(int x, int y) {
    script_.emplace_back(MouseMove{x, y});
}
void VirtualBackend::ClickMouse(int button) {
    script_.emplace_back(MouseClick{button});
}
void VirtualBackend::Idle(int milliseconds) {
    script_.emplace_back(Pause{milliseconds});
}

void VirtualBackend::InputTaken() {
    callsSinceInput_ = 0;
    inputTakenAtMs_ = elapsedMs_;
}

void VirtualBackend::Charge() {
    const long idleMs = elapsedMs_ - inputTakenAtMs_;
    // The call that reaches the budget still passes and the next one throws. Finding a waiting key
    // in KeyPressed does not reset the count, so a loop that polls but never reads is stopped too.
    if (++callsSinceInput_ <= CallBudget && idleMs <= TimeBudgetMs) return;
    std::string report = "the program ran on for ";
    report += std::to_string(callsSinceInput_) + " calls and " + std::to_string(idleMs / 1000) +
              " virtual seconds without taking its next scripted input; the screen:\n" +
              Video().Dump();
    throw RunawayProgram(report);
}

void VirtualBackend::Write(std::string_view cp437) {
    Charge();
    transcript_ += cp437;
    VideoBackend::Write(cp437);
}

bool VirtualBackend::PlayStep() {
    if (script_.empty() || std::holds_alternative<KeyByte>(script_.front())) return false;
    Event& event = script_.front();
    if (auto* pause = std::get_if<Pause>(&event)) {
        // A pause is used up in slices, one for each call: 25 ms goes as 10, 10 and 5. Each slice
        // counts as input taken, so a long scripted pause does not use up the budgets.
        const int step = std::min(pause->Milliseconds, PollStepMs);
        elapsedMs_ += step;
        pause->Milliseconds -= step;
        InputTaken();
        if (pause->Milliseconds > 0) return true;
    } else if (const auto* move = std::get_if<MouseMove>(&event)) {
        mouse_.MoveTo(move->X, move->Y);
    } else if (const auto* click = std::get_if<MouseClick>(&event)) {
        mouse_.Press(click->Button);
    }
    script_.pop_front();
    InputTaken();
    return true;
}

bool VirtualBackend::KeyPressed() {
    Charge();
    if (!script_.empty() && std::holds_alternative<KeyByte>(script_.front())) return true;
    if (!PlayStep()) throw ScriptExhausted();
    // A step was played, so this poll reports no key even if one is now at the front; the next
    // poll finds it.
    return false;
}

std::uint8_t VirtualBackend::ReadKey() {
    // A blocking read plays out the pauses and mouse events before the key in one go.
    while (PlayStep()) {
    }
    if (script_.empty()) throw ScriptExhausted();
    KeyByte key = std::move(std::get<KeyByte>(script_.front()));
    script_.pop_front();
    InputTaken();
    // Bytes that join the key before them leave the number alone, so bytes with the same number
    // arrived together.
    if (!key.JoinsBurst) ++burst_;
    if (key.Byte == Keys::Paste.Code) pasted_ = std::move(key.Pasted);
    return key.Byte;
}

void VirtualBackend::EndTone() {
    if (!toneSounding_) return;
    // Until a tone is ended its logged length stays 0. Sound ends the one before it, so tones do
    // not overlap.
    tones_.back().LengthMs = elapsedMs_ - tones_.back().StartMs;
    toneSounding_ = false;
}

void VirtualBackend::Sound(int hertz) {
    EndTone();
    tones_.push_back(Tone{hertz, elapsedMs_, 0});
    toneSounding_ = true;
}

void VirtualBackend::NoSound() {
    EndTone();
}

void VirtualBackend::Delay(int milliseconds) {
    // The clock moves before the charge, so that this pause counts towards the time budget; a
    // negative pause counts as none.
    elapsedMs_ += std::max(milliseconds, 0);
    Charge();
}

DateTime VirtualBackend::Now() {
    Charge();
    using namespace std::chrono;
    // Reckoned on the calendar, so that midnight, month ends and leap years carry over. From 5
    // March 1996, 09:05:00, a clock at 54,000,000 ms (15 hours) gives 6 March, 00:05:00. The
    // weekday comes from the new date, not from the start's own field.
    const sys_days startDay{year{start_.Year} / start_.Month / start_.Day};
    const auto startTime = startDay + hours{start_.Hour} + minutes{start_.Minute} +
                           seconds{start_.Second} + milliseconds{start_.Hundredths * 10};
    const auto now = startTime + milliseconds{elapsedMs_};
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{floor<milliseconds>(now - day)};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(weekday{day}.c_encoding()),
                    static_cast<int>(time.hours().count()),
                    static_cast<int>(time.minutes().count()),
                    static_cast<int>(time.seconds().count()),
                    static_cast<int>(time.subseconds().count() / 10)};
}

MouseRegisters VirtualBackend::CallMouseDriver(MouseRegisters in) {
    Charge();
    return mouse_.Call(in);
}

bool VirtualBackend::Print(std::string_view cp437) {
    Charge();
    // A failing printer captures nothing, not even part of the job.
    if (printerFails_) return false;
    printer_ += cp437;
    return true;
}

}  // namespace gandelor::platform
