#pragma once
// The machine of the tests: the video memory, a scripted queue of keys and mouse events, a
// virtual clock that pauses and polls advance (nothing really waits), a log of tones and a
// capture of printed bytes. When the program waits for a key after the script is used up, the
// run ends with ScriptExhausted, so even the endless menu loop comes to an end in a test. A
// program that runs on without taking its next scripted input (a runaway loop) is stopped by
// RunawayProgram, with the screen, before it has eaten the machine's memory.

#include <deque>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/MouseDriver.h"
#include "platform/Platform.h"
#include "platform/VideoBackend.h"

namespace gandelor::platform {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script is used up") {}
};

struct RunawayProgram : std::logic_error {
    using std::logic_error::logic_error;
};

struct Tone {
    int Hertz = 0;
    long StartMs = 0;
    long LengthMs = 0;
    bool operator==(const Tone&) const = default;
};

class VirtualBackend : public VideoBackend {
  public:
    // Each poll for a key that finds none lets this much virtual time pass.
    static constexpr int PollStepMs = 10;
    // Far beyond any real use between two inputs: calls into the machine (polls, writes, clock
    // readings, pauses) and virtual time.
    static constexpr long CallBudget = 1'000'000;
    static constexpr long TimeBudgetMs = 24L * 60 * 60 * 1000;

    explicit VirtualBackend(DateTime start = DateTime{1996, 3, 5, 2, 9, 5, 0, 0});

    // The script, played in order. Keys typed are taken one by one as the program reads them,
    // each a burst of its own; the keys of TypeBurst all wait at once, one burst.
    void TypeKeys(std::string_view bytes);
    void TypeKey(PcKey key);
    void TypeBurst(std::string_view bytes);
    void Paste(std::string_view cp437);  // one key, Keys::Paste, standing for the text
    void MoveMouse(int x, int y);
    void ClickMouse(int button);
    void Idle(int milliseconds);  // no input for that long

    // Inspection.
    MouseDriver& Mouse() { return mouse_; }
    const std::string& Transcript() const { return transcript_; }
    const std::vector<Tone>& Tones() const { return tones_; }
    long ElapsedMs() const { return elapsedMs_; }
    const std::string& PrinterOutput() const { return printer_; }
    void SetPrinterFails(bool fails) { printerFails_ = fails; }
    bool ScriptUsedUp() const { return script_.empty(); }

    void Write(std::string_view cp437) override;
    bool KeyPressed() override;
    std::uint8_t ReadKey() override;
    std::string PastedText() override { return pasted_; }
    std::uint64_t KeyBurst() override { return burst_; }
    void Sound(int hertz) override;
    void NoSound() override;
    void Delay(int milliseconds) override;
    DateTime Now() override;
    MouseRegisters CallMouseDriver(MouseRegisters in) override;
    bool Print(std::string_view cp437) override;

  private:
    struct KeyByte {
        std::uint8_t Byte;
        std::string Pasted{};     // the text of a paste's scan code
        bool JoinsBurst = false;  // of the key before it: a scan code, or the rest of a burst
    };
    struct MouseMove {
        int X, Y;
    };
    struct MouseClick {
        int Button;
    };
    struct Pause {
        int Milliseconds;
    };
    using Event = std::variant<KeyByte, MouseMove, MouseClick, Pause>;

    void Type(std::string_view bytes, bool oneBurst);
    // Plays one step that is no key; false when the next event is a key or nothing is left.
    bool PlayStep();
    void EndTone();
    // The script moved on: the budgets start again.
    void InputTaken();
    // One call of the program; throws RunawayProgram when a budget is used up.
    void Charge();

    DateTime start_;
    long elapsedMs_ = 0;
    std::deque<Event> script_;
    std::string pasted_;
    std::uint64_t burst_ = 0;
    MouseDriver mouse_;
    std::string transcript_;
    std::vector<Tone> tones_;
    bool toneSounding_ = false;
    std::string printer_;
    bool printerFails_ = false;
    long callsSinceInput_ = 0;
    long inputTakenAtMs_ = 0;
};

}  // namespace gandelor::platform
