/*
 * Scripts a random user for the virtual machine before the program runs: ScriptRandomSession
 * queues 20 to 160 steps, each a key, typed text, a mouse action or a pause chosen by ScriptStep,
 * and then input meant to lead out of any screen to F10. Nothing here sees the program's screen,
 * so a step may be nonsense where it lands. The choices come from the caller's generator, so
 * adding, dropping or reordering a draw changes the session that a seed stands for.
 */
#include "RandomSession.h"

#include <array>
#include <cstdint>
#include <string>

namespace gandelor::test {

namespace {

namespace Keys = platform::Keys;

constexpr std::array MenuKeys = {Keys::AltF1,   Keys::F1,      Keys::F2,      Keys::F3,
                                 Keys::F4,      Keys::F5,      Keys::F6,      Keys::F7,
                                 Keys::F8,      Keys::F9,      Keys::ShiftF1, Keys::ShiftF2,
                                 Keys::ShiftF6, Keys::ShiftF7, Keys::ShiftF8, Keys::AltF7,
                                 Keys::F10,     Keys::Home,    Keys::PageDown};

int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

void Press(platform::VirtualBackend& machine, platform::PcKey key) {
    machine.TypeKey(key);
}

// One in ten is an odd input, for example signed, spaced, too large for 32 bits or empty. The rest
// are half from 0 to 3 and half from 0 to 30, so small numbers come up often.
std::string Number(std::mt19937& random) {
    static constexpr std::array<const char*, 6> odd = {"-1", " 3", "$A", "99999999999", "1x", ""};
    if (Between(random, 0, 9) == 0) return odd[static_cast<std::size_t>(Between(random, 0, 5))];
    return std::to_string(Between(random, 0, Between(random, 0, 1) ? 3 : 30));
}

// Day 0 or 32 and month 0 or 13 lie just outside the calendar; one year in six is the two-digit
// 96.
std::string Date(std::mt19937& random) {
    return std::to_string(Between(random, 0, 32)) + "." + std::to_string(Between(random, 0, 13)) +
           "." + std::to_string(Between(random, 0, 5) ? Between(random, 1979, 2045) : 96);
}

std::string Name(std::mt19937& random) {
    static const std::string letters = "abcxyzABCXYZ019 .\x84\x94\x81\xE1";
    std::string name(static_cast<std::size_t>(Between(random, 0, 45)), ' ');
    for (char& c : name)
        c = letters[static_cast<std::size_t>(
            Between(random, 0, static_cast<int>(letters.size()) - 1))];
    return name;
}

// One thing the user does.
void ScriptStep(platform::VirtualBackend& machine, std::mt19937& random) {
    // Each bound below is a running total in percent: 18 % menu keys, then 36 - 18 = 18 % Enter,
    // down to 3 % for a single random byte.
    const int kind = Between(random, 0, 99);
    if (kind < 18) {
        // F10 ends the session: rare, or the sessions would be short.
        const auto key =
            MenuKeys[static_cast<std::size_t>(Between(random, 0, MenuKeys.size() - 1))];
        // An F10 that is not let through leaves the step empty.
        if (key != Keys::F10 || Between(random, 0, 9) == 0) Press(machine, key);
    } else if (kind < 36) {
        machine.TypeKeys("\r");
    } else if (kind < 46) {
        Press(machine, Between(random, 0, 1) ? Keys::Down : Keys::Up);
    } else if (kind < 50) {
        machine.TypeKeys("\x1b");
    } else if (kind < 66) {
        machine.TypeKeys(Number(random) + "\r");
    } else if (kind < 73) {
        machine.TypeKeys(Date(random) + "\r");
    } else if (kind < 79) {
        machine.TypeKeys(Name(random) + "\r");
    } else if (kind < 82) {
        machine.TypeKeys("0\r");
    } else if (kind < 87) {
        machine.MoveMouse(Between(random, 0, 700), Between(random, 0, 250));
    } else if (kind < 92) {
        machine.ClickMouse(Between(random, 0, 2));
    } else if (kind < 95) {
        machine.TypeKeys("\b");
    } else if (kind < 97) {
        // Every 10 ms of a pause is a pass of the menu loop: long ones are few.
        machine.Idle(Between(random, 0, 4) ? Between(random, 0, 3000)
                                           : Between(random, 0, 300'000));
    } else {
        machine.TypeKeys(std::string(1, static_cast<char>(Between(random, 0, 255))));
    }
}

}  // namespace

void ScriptRandomSession(platform::VirtualBackend& machine, std::mt19937& random) {
    const int steps = Between(random, 20, 160);
    for (int step = 0; step < steps; ++step) ScriptStep(machine, random);
    // Every screen can be left with one of these: a cancelled choice, "0" or nothing typed, or a
    // valid block of entries and a rate for the block rate change.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Each round closes with F10, which ends the session once the menu is back; the rounds
        // after that go unread.
        machine.TypeKeys("\x1b\r0\r\r");
        machine.TypeKeys("1\r1\r\r");
        machine.ClickMouse(1);
        Press(machine, Keys::F10);
    }
}

}  // namespace gandelor::test
