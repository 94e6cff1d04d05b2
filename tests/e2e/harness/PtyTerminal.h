#pragma once
// A built program running in a pseudo-terminal under libvterm, the terminal emulator of the
// real-terminal tests. The program gets a fresh temporary working directory and a chosen TERM;
// its output goes into the emulator, whose screen the test reads cell by cell (character,
// colours); keys and the mouse go through libvterm's own keyboard and mouse functions, so the
// program receives exactly the bytes a terminal sends for the modes it switched on.
//
//     PtyTerminal terminal("gandelor");                   // 80 x 25, xterm-256color
//     ASSERT_TRUE(terminal.WaitForText("F10")) << terminal.Dump();
//     terminal.PressFunctionKey(1, VTERM_MOD_SHIFT);
//     terminal.Type("M\u00e4rz\r");
//     ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.RowText(3).contains("M\u00e4rz"); }));
//     EXPECT_EQ(terminal.ForegroundAt(2, 3), 14);         // ANSI palette index
//     EXPECT_TRUE(terminal.ReadFile("GANDELOR.DAT").size() == 58289);
//
// Nothing here sleeps: every wait pumps the program's output into the emulator until its
// condition holds or the timeout passes.

#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gandelor::test {

// A program of the build: GANDELOR_BIN (set by ctest) or the test executable's own directory.
std::filesystem::path ProgramPath(const std::string& name);

class PtyTerminal {
  public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    struct Options {
        std::string TerminalType = "xterm-256color";
        int Columns = 80;
        int Rows = 25;
        std::vector<std::string> Arguments;
        std::vector<std::pair<std::string, std::string>> Environment;  // added to the test's
        // Answer xterm's window operation CSI 8 ; rows ; columns t by resizing, as xterm does.
        bool HonourResizeRequests = false;
        // Working directory; empty: a fresh temporary one, removed afterwards.
        std::filesystem::path Directory;
    };

    // `program` is a name in the build's bin directory or a path.
    explicit PtyTerminal(const std::string& program);
    PtyTerminal(const std::string& program, std::string terminalType);
    PtyTerminal(const std::string& program, Options options);
    ~PtyTerminal();  // kills a program still running; removes the temporary directory
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // The emulator's screen; columns and rows from 1.
    char32_t CharAt(int column, int row) const;                 // U+0020 for an empty cell
    std::string TextAt(int column, int row, int length) const;  // UTF-8
    std::string RowText(int row) const;
    bool ScreenContains(std::string_view utf8) const;
    int ForegroundAt(int column, int row) const;  // palette index 0..255, -1 the default colour
    int BackgroundAt(int column, int row) const;
    bool BoldAt(int column, int row) const;
    bool ReverseAt(int column, int row) const;
    std::pair<int, int> CursorPosition() const;  // column, row
    std::string Dump() const;                    // the whole screen, for failure messages

    // Modes the program left the emulator in.
    int MouseMode() const { return mouseMode_; }  // VTERM_PROP_MOUSE_NONE, _CLICK, _DRAG, _MOVE
    bool AlternateScreen() const { return alternateScreen_; }
    int Bells() const { return bells_; }
    termios Settings() const;  // the pseudo-terminal's settings (echo, canonical mode, signals)
    const std::string& Output() const { return output_; }  // every byte the program wrote

    // Input.
    void PressKey(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
    void PressFunctionKey(int number, VTermModifier modifiers = VTERM_MOD_NONE);
    void Type(std::string_view utf8, VTermModifier modifiers = VTERM_MOD_NONE);
    void MoveMouse(int column, int row);
    void ClickMouse(int column, int row, int button = 1);  // libvterm's 1 left, 2 middle, 3 right
    void SendBytes(std::string_view bytes);
    void Resize(int columns, int rows);  // the emulator and the pseudo-terminal; SIGWINCH follows
    void Signal(int signal);
    // The terminal goes away, as when its window is closed: the program's side reads its end and
    // gets SIGHUP, and nothing it writes arrives any more.
    void Hangup();

    // Waiting; false when the timeout passed first.
    bool WaitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = DefaultTimeout);
    bool WaitForText(std::string_view utf8, std::chrono::milliseconds timeout = DefaultTimeout);
    bool WaitForFileText(const std::string& name, std::string_view text,
                         std::chrono::milliseconds timeout = DefaultTimeout);
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = DefaultTimeout);  // status
    bool Stopped() const;  // the program is stopped (job control)

    int ProcessId() const { return child_; }
    const std::filesystem::path& Directory() const { return directory_; }
    std::string ReadFile(const std::string& name) const;  // empty when missing

  private:
    static void OnOutput(const char* bytes, std::size_t length, void* user);
    static int OnTermProp(VTermProp property, VTermValue* value, void* user);
    static int OnBell(void* user);
    static int OnUnrecognisedCsi(const char* leader, const long arguments[], int count,
                                 const char* intermediates, char command, void* user);
    VTermScreenCell CellAt(int column, int row) const;
    // Takes in what the program wrote, waiting up to `timeout`; false when nothing came.
    bool Pump(std::chrono::milliseconds timeout);
    void Start(const std::string& program);
    bool Exited();

    Options options_;
    std::filesystem::path directory_;
    bool ownDirectory_ = false;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int master_ = -1;
    int child_ = -1;
    bool programSideClosed_ = false;
    std::optional<int> status_;
    std::string output_;
    int mouseMode_ = VTERM_PROP_MOUSE_NONE;
    bool alternateScreen_ = false;
    int bells_ = 0;
    std::optional<std::pair<int, int>> pendingResize_;  // columns, rows
};

}  // namespace gandelor::test
