/*
 * Runs a scripted machine: the test queues keys, pastes, mouse events and idle time, then plays
 * the program by polling with KeyPressed and taking bytes with ReadKey. Polls work through the
 * mouse events and idle time that come before the next key. The clock is virtual and advances with
 * polls and delays, so no test really waits. Exceptions end a run whose script is used up or that
 * goes on without taking its input.
 */
#include "platform/VirtualBackend.h"

#include <gtest/gtest.h>

namespace gandelor::platform {
namespace {

TEST(VirtualBackend, PlaysKeysAndEndsTheRunWhenTheScriptIsUsedUp) {
    VirtualBackend machine;
    machine.TypeKeys("a");
    machine.TypeKey(Keys::F1);
    EXPECT_TRUE(machine.KeyPressed());
    EXPECT_EQ(machine.ReadKey(), 'a');
    // F1 takes two reads, a 0 and then its scan code 59.
    EXPECT_EQ(machine.ReadKey(), 0);
    EXPECT_EQ(machine.ReadKey(), 59);
    EXPECT_THROW(machine.KeyPressed(), ScriptExhausted);
    EXPECT_THROW(machine.ReadKey(), ScriptExhausted);
}

TEST(VirtualBackend, KeysTypedAreBurstsOfTheirOwnAndTheKeysOfABurstShareOne) {
    VirtualBackend machine;
    machine.TypeKeys("a");
    machine.TypeKey(Keys::F1);
    machine.TypeBurst("b" + Keys::Up.Bytes() + "c");
    machine.Paste("d");
    const auto burstOfNextByte = [&machine] {
        machine.ReadKey();
        return machine.KeyBurst();
    };
    // One number for each ReadKey: 'a' is burst 1, the two bytes of F1 burst 2, 'b', the two bytes
    // of Up and 'c' burst 3, and the paste, which takes two reads, burst 4.
    const std::vector<std::uint64_t> expected = {1, 2, 2, 3, 3, 3, 3, 4, 4};
    std::vector<std::uint64_t> bursts;
    for (std::size_t i = 0; i < expected.size(); ++i) bursts.push_back(burstOfNextByte());
    EXPECT_EQ(bursts, expected);
}

TEST(VirtualBackend, IdleTimePassesWhileThePollFindsNoKey) {
    // A minute from 23:59:30 on the last day of 1999 carries through hour, day, month and year to
    // 00:00:30 on 1 January 2000, and the weekday from 5 to 6.
    VirtualBackend machine(DateTime{1999, 12, 31, 5, 23, 59, 30, 0});
    machine.Idle(60'000);
    machine.TypeKeys("x");
    int polls = 0;
    while (!machine.KeyPressed()) ++polls;
    EXPECT_EQ(polls, 60'000 / VirtualBackend::PollStepMs);
    const DateTime now = machine.Now();
    EXPECT_EQ(now.Year, 2000);
    EXPECT_EQ(now.Month, 1);
    EXPECT_EQ(now.Day, 1);
    EXPECT_EQ(now.DayOfWeek, 6);  // a Saturday
    EXPECT_EQ(now.Minute, 0);
    EXPECT_EQ(now.Second, 30);
}

TEST(VirtualBackend, MouseEventsReachTheDriverInScriptOrder) {
    VirtualBackend machine;
    machine.MoveMouse(8, 80);
    machine.ClickMouse(0);
    // One poll plays one mouse event and finds no key: the first moves the pointer, the second
    // clicks.
    EXPECT_FALSE(machine.KeyPressed());
    EXPECT_EQ(machine.CallMouseDriver({3, 0, 0, 0}).DX, 80);
    EXPECT_EQ(machine.CallMouseDriver({5, 0, 0, 0}).BX, 0);  // the click is not played yet
    EXPECT_FALSE(machine.KeyPressed());
    EXPECT_EQ(machine.CallMouseDriver({5, 0, 0, 0}).BX, 1);
}

// A runaway loop: polls that never read the waiting key, or pauses that never end.
TEST(VirtualBackend, ProgramRunningOnWithoutTakingItsInputIsStoppedWithTheScreen) {
    VirtualBackend machine;
    machine.TypeKeys("ab");
    machine.Write("Hauptmen\x81");
    const auto pollUntilStopped = [&machine] {
        long polls = 0;
        try {
            // The limit of twice the budget ends the loop even if no exception comes. A call that
            // throws skips the increment, so the result counts the polls that returned.
            for (; polls <= 2 * VirtualBackend::CallBudget; ++polls) machine.KeyPressed();
        } catch (const RunawayProgram& stop) {
            EXPECT_NE(std::string(stop.what()).find("|Hauptmen\u00fc"), std::string::npos)
                << stop.what();
        }
        return polls;
    };
    // One call short of the budget, then the key is read: the budget starts again.
    for (long call = 1; call < VirtualBackend::CallBudget; ++call) machine.KeyPressed();
    EXPECT_EQ(machine.ReadKey(), 'a');
    EXPECT_EQ(pollUntilStopped(), VirtualBackend::CallBudget);

    VirtualBackend sleeper;
    sleeper.TypeKeys("x");
    // The two delays add up to exactly the budget, which is still allowed; one more millisecond
    // stops the run. Reading the key then gives the full budget back.
    sleeper.Delay(VirtualBackend::TimeBudgetMs - 1);
    sleeper.Delay(1);
    EXPECT_THROW(sleeper.Delay(1), RunawayProgram);
    EXPECT_EQ(sleeper.ReadKey(), 'x');
    EXPECT_NO_THROW(sleeper.Delay(VirtualBackend::TimeBudgetMs));
}

TEST(VirtualBackend, LogsTonesOnTheVirtualClock) {
    VirtualBackend machine;
    machine.Sound(400);
    machine.Delay(85);
    machine.NoSound();
    machine.Delay(100);
    machine.Sound(320);
    machine.Delay(85);
    machine.NoSound();
    // Each tone is frequency, start and length in ms: the second starts at 85 + 100 = 185, and the
    // clock ends at 185 + 85 = 270.
    EXPECT_EQ(machine.Tones(), (std::vector<Tone>{{400, 0, 85}, {320, 185, 85}}));
    EXPECT_EQ(machine.ElapsedMs(), 270);
}

TEST(VirtualBackend, CapturesPrintedBytesOrFails) {
    VirtualBackend machine;
    EXPECT_TRUE(machine.Print("a\r\n"));
    machine.SetPrinterFails(true);
    EXPECT_FALSE(machine.Print("b"));
    EXPECT_EQ(machine.PrinterOutput(), "a\r\n");
}

}  // namespace
}  // namespace gandelor::platform
