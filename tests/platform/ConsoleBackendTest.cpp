/*
 * Tests the console back end on real file descriptors: pipes stand for redirected input and
 * output, a pseudo-terminal for a user at a terminal. The test holds the far end of each, reads
 * there what the back end wrote and writes there what a user would type. Both helpers own their
 * descriptors and close them on destruction, so they are declared before the back end that uses
 * them.
 */
#include "platform/ConsoleBackend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace gandelor::platform {
namespace {

// One end to hand to the back end, the other to read or write in the test.
struct Channel {
    Channel() {
        std::array<int, 2> ends{};
        EXPECT_EQ(::pipe(ends.data()), 0);
        Read = ends[0];
        Write = ends[1];
        ::fcntl(Read, F_SETFL, O_NONBLOCK);
    }
    ~Channel() {
        ::close(Read);
        ::close(Write);
    }
    std::string Drain() const {
        std::string text;
        std::array<char, 4096> buffer{};
        // The write end is still open, so a blocking read would wait here for good once the pipe
        // is empty. Because the read end is non-blocking, read returns -1 instead and the loop
        // ends.
        for (ssize_t got; (got = ::read(Read, buffer.data(), buffer.size())) > 0;)
            text.append(buffer.data(), static_cast<std::size_t>(got));
        return text;
    }
    int Read = -1;
    int Write = -1;
};

// A pseudo-terminal: the back end gets the terminal side, the test plays the user.
struct PseudoTerminal {
    PseudoTerminal() {
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process. The terminal side can be opened only after grantpt and unlockpt.
        User = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(User, 0);
        EXPECT_EQ(::grantpt(User), 0);
        EXPECT_EQ(::unlockpt(User), 0);
        Terminal = ::open(::ptsname(User), O_RDWR | O_NOCTTY);
        EXPECT_GE(Terminal, 0);
    }
    ~PseudoTerminal() {
        ::close(Terminal);
        ::close(User);
    }
    tcflag_t LocalModes() const {
        struct termios mode {};
        ::tcgetattr(Terminal, &mode);
        return mode.c_lflag;
    }
    int User = -1;
    int Terminal = -1;
};

TEST(ConsoleBackend, WritesCp437AsUtf8WithAnsiColoursAndPutsTheColoursBack) {
    Channel output;
    Channel input;
    {
        // The inner block destroys the back end while the pipe is still open, so that the colour
        // reset it writes at its end can be read below.
        ConsoleBackend console(output.Write, input.Read);
        console.Write("Gew\x84hlt\r\n");
        console.GotoXY(28, 12);
        console.SetBackground(1);   // Blue
        console.SetTextColour(13);  // LightMagenta
        console.Sound(400);         // no terminal, no bell
        console.Delay(0);
        // The carriage return is dropped, and column 28, row 12 turn into the ANSI order
        // row;column. PC colours number blue 1 and red 4, ANSI the other way round: background 1
        // becomes 44, and text colour 13 becomes 95.
        EXPECT_EQ(output.Drain(), "Gewählt\n\x1b[12;28H\x1b[44m\x1b[95m");
        console.ClearScreen();
    }
    EXPECT_EQ(output.Drain(), "\x1b[2J\x1b[H\x1b[0m");
}

TEST(ConsoleBackend, WithoutATerminalAKeyNeedsNoWaitAndThereIsNoMouseOrPrinter) {
    Channel output;
    Channel input;
    ConsoleBackend console(output.Write, input.Read);
    // Nothing was written to the input, yet a key is reported and read as Enter, so a caller
    // waiting for a key does not hang.
    EXPECT_TRUE(console.KeyPressed());
    EXPECT_EQ(console.ReadKey(), '\r');
    EXPECT_EQ(console.CallMouseDriver({0, 0, 0, 0}).AX, 0);
    EXPECT_FALSE(console.Print("x"));
}

TEST(ConsoleBackend, OnATerminalRingsTheBellAndReadsOneKeyWithoutEnter) {
    PseudoTerminal pty;
    const tcflag_t before = pty.LocalModes();
    ASSERT_NE(before & ICANON, 0u);
    ConsoleBackend console(pty.Terminal, pty.Terminal);
    console.Sound(400);
    console.Delay(0);
    std::array<char, 8> rang{};
    EXPECT_EQ(::read(pty.User, rang.data(), rang.size()), 1);
    EXPECT_EQ(rang[0], '\a');

    // No newline follows, so in the terminal's line mode the byte would not be delivered; ReadKey
    // must switch that mode off for the read and restore it, as the last check shows.
    ASSERT_EQ(::write(pty.User, "q", 1), 1);
    EXPECT_EQ(console.ReadKey(), 'q');
    EXPECT_EQ(pty.LocalModes(), before);
}

// Ctrl-@ and Ctrl-Space send NUL; on the PC that is an extended key, whose scan code follows its
// 0 at once: the key typed next is not taken for it.
TEST(ConsoleBackend, ATypedNulIsTheExtendedKeyCtrlAt) {
    PseudoTerminal pty;
    ConsoleBackend console(pty.Terminal, pty.Terminal);
    ASSERT_EQ(::write(pty.User, "\0", 1), 1);
    EXPECT_EQ(console.ReadKey(), 0);
    // Typed between the two halves of the extended key: the next read must still give the scan
    // code, not the q.
    ASSERT_EQ(::write(pty.User, "q", 1), 1);
    EXPECT_TRUE(console.KeyPressed());
    EXPECT_EQ(console.ReadKey(), Keys::CtrlAt.Code);
}

TEST(ConsoleBackend, TheClockIsTheSystemClock) {
    ConsoleBackend console;
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    const DateTime clock = console.Now();
    // The C library counts tm_year from 1900.
    EXPECT_EQ(clock.Year, local.tm_year + 1900);
    EXPECT_EQ(clock.DayOfWeek, local.tm_wday);
    EXPECT_LT(clock.Hundredths, 100);
}

}  // namespace
}  // namespace gandelor::platform
