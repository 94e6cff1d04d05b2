/*
 * Runs a program on the far side of a pseudo-terminal and plays the terminal for it. Pump carries
 * output from master_ into output_ and libvterm, whose callbacks record modes and bells and whose
 * screen the getters read. Keys and mouse events take the other way: libvterm encodes them and
 * OnOutput writes the bytes to master_. Only the waits call Pump, so screen, modes and output are
 * as old as the last wait, and a test has to wait before it looks at the effect of its input.
 */
#include "PtyTerminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/Cp437.h"

namespace gandelor::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An empty GANDELOR_BIN counts as unset.
fs::path ProgramPath(const std::string& name) {
    if (const char* bin = std::getenv("GANDELOR_BIN"); bin != nullptr && *bin != '\0')
        return fs::path(bin) / name;
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

namespace {
std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            character = character << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        characters.push_back(character);
        i += length;
    }
    return characters;
}

// A colour given as RGB also yields -1, so -1 alone does not prove the default colour.
int PaletteIndex(const VTermColor& colour, bool isDefault) {
    return isDefault || !VTERM_COLOR_IS_INDEXED(&colour) ? -1 : colour.indexed.idx;
}
}  // namespace

PtyTerminal::PtyTerminal(const std::string& program) : PtyTerminal(program, Options()) {}

PtyTerminal::PtyTerminal(const std::string& program, std::string terminalType)
    : PtyTerminal(program, [&] {
          Options options;
          options.TerminalType = std::move(terminalType);
          return options;
      }()) {}

PtyTerminal::PtyTerminal(const std::string& program, Options options)
    : options_(std::move(options)), directory_(options_.Directory) {
    if (directory_.empty()) {
        // mkdtemp writes the chosen name over the X's, so it needs a string that can be changed.
        std::string pattern = (fs::temp_directory_path() / "gandelor-e2e-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        directory_ = pattern;
        // Set only for a directory made here; one handed in by the test outlives the terminal.
        ownDirectory_ = true;
    }

    vterm_ = vterm_new(options_.Rows, options_.Columns);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, OnOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    // libvterm keeps the pointers: the tables live as long as the program.
    static const VTermScreenCallbacks screenCallbacks = [] {
        VTermScreenCallbacks callbacks{};
        callbacks.settermprop = OnTermProp;
        callbacks.bell = OnBell;
        return callbacks;
    }();
    static const VTermParserCallbacks fallbacks = [] {
        VTermParserCallbacks callbacks{};
        callbacks.csi = OnUnrecognisedCsi;
        return callbacks;
    }();
    vterm_screen_set_callbacks(screen_, &screenCallbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm wants a reset before the screen is first used; it has to come before any output is
    // fed in.
    vterm_screen_reset(screen_, 1);

    Start(program);
}

// A name without a slash is looked up among the build's programs; anything else is taken as a
// path.
void PtyTerminal::Start(const std::string& program) {
    std::string path =
        program.find('/') == std::string::npos ? ProgramPath(program).string() : program;
    std::vector<std::string> arguments = {path};
    arguments.insert(arguments.end(), options_.Arguments.begin(), options_.Arguments.end());
    // The test's environment without what would contradict the emulator, plus the options'.
    std::vector<std::string> environment;
    // Inherited entries of the same name have to go: with two of them in the list, getenv would
    // usually find the first, which is the test's and not the option's.
    const auto overridden = [&](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        return name == "TERM" || name == "COLUMNS" || name == "LINES" ||
               std::any_of(options_.Environment.begin(), options_.Environment.end(),
                           [&](const auto& variable) { return variable.first == name; });
    };
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!overridden(*entry)) environment.emplace_back(*entry);
    environment.push_back("TERM=" + options_.TerminalType);
    for (const auto& [name, value] : options_.Environment)
        environment.push_back(name + "=" + value);
    // The result points into the strings themselves, so neither vector may change between here and
    // execve. The closing null pointer is what ends the list for execve.
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& string : strings) result.push_back(string.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);

    // Handed to forkpty, so the program finds the right size at its first query and needs no
    // SIGWINCH for it.
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options_.Columns);
    size.ws_row = static_cast<unsigned short>(options_.Rows);
    const pid_t child = forkpty(&master_, nullptr, nullptr, &size);
    if (child < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
    if (child == 0) {
        // execve returns only on failure. Then, as after a failed chdir, the child ends with 127,
        // the shell's code for a command not found; _exit keeps it from running the test process's
        // exit handlers and flushing its copied buffers.
        if (chdir(directory_.c_str()) == 0) execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    child_ = child;
}

// Exited comes first because it reaps a program that has ended; its process id must not be
// signalled after that. A program still running is killed and then waited for, so no zombie stays
// behind.
PtyTerminal::~PtyTerminal() {
    if (!Exited()) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    // After Hangup this is close(-1), which merely fails.
    close(master_);
    vterm_free(vterm_);
    if (ownDirectory_) {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
}

// libvterm's way out to the program, also used by SendBytes. A write may take only part of the
// bytes, so it goes on until all are gone; on an error other than EINTR, as after Hangup, the rest
// is dropped.
void PtyTerminal::OnOutput(const char* bytes, std::size_t length, void* user) {
    auto& self = *static_cast<PtyTerminal*>(user);
    while (length > 0) {
        const ssize_t written = write(self.master_, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

int PtyTerminal::OnTermProp(VTermProp property, VTermValue* value, void* user) {
    auto& self = *static_cast<PtyTerminal*>(user);
    if (property == VTERM_PROP_MOUSE) self.mouseMode_ = value->number;
    if (property == VTERM_PROP_ALTSCREEN) self.alternateScreen_ = value->boolean;
    return 1;
}

int PtyTerminal::OnBell(void* user) {
    ++static_cast<PtyTerminal*>(user)->bells_;
    return 1;
}

// Picks out the one sequence libvterm leaves unhandled that matters here. CSI 8 ; 50 ; 132 t names
// the rows first and is kept as {132, 50}, columns first.
int PtyTerminal::OnUnrecognisedCsi(const char* leader, const long arguments[], int count,
                                   const char* intermediates, char command, void* user) {
    auto& self = *static_cast<PtyTerminal*>(user);
    const bool resizeRequest = command == 't' && leader == nullptr && intermediates == nullptr &&
                               count == 3 && CSI_ARG(arguments[0]) == 8;
    if (!resizeRequest || !self.options_.HonourResizeRequests) return 0;
    // Only noted here, because this runs inside vterm_input_write; Pump resizes once that call has
    // returned.
    self.pendingResize_ = {static_cast<int>(CSI_ARG(arguments[2])),
                           static_cast<int>(CSI_ARG(arguments[1]))};
    return 1;
}

// One poll and at most one read of up to 8192 bytes, so a longer output takes several calls.
bool PtyTerminal::Pump(std::chrono::milliseconds timeout) {
    // Once the program's side is closed only its exit is still to come.
    pollfd readable{master_, POLLIN, 0};
    // With no descriptors poll just lets the timeout pass, which keeps WaitUntil from spinning
    // while the exit is awaited.
    if (poll(&readable, programSideClosed_ ? 0 : 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    char buffer[8192];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) {
        programSideClosed_ = true;  // EIO: all the program wrote is read
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(count));
    // The callbacks run within this call, and libvterm's answers to queries in the output go back
    // through OnOutput.
    vterm_input_write(vterm_, buffer, static_cast<std::size_t>(count));
    if (pendingResize_) {
        const auto [columns, rows] = *pendingResize_;
        pendingResize_.reset();
        Resize(columns, rows);
    }
    return true;
}

// A child can be reaped only once, so the status is kept and later calls answer from it.
bool PtyTerminal::Exited() {
    if (status_) return true;
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) != child_) return false;
    // As in the shell, death by a signal is 128 plus its number: SIGKILL gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

// The condition is tested before the time, so one that already holds succeeds even with a timeout
// of zero.
bool PtyTerminal::WaitUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        // Short slices, because conditions on files or on the exit can come true without any
        // output to wake the poll.
        Pump(std::min(left, std::chrono::milliseconds(20)));
    }
}

bool PtyTerminal::WaitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return ScreenContains(utf8); }, timeout);
}

bool PtyTerminal::WaitForFileText(const std::string& name, std::string_view text,
                                  std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return ReadFile(name).find(text) != std::string::npos; }, timeout);
}

std::optional<int> PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
    if (!WaitUntil([&] { return Exited(); }, timeout)) return std::nullopt;
    // The last output can still lie in the pseudo-terminal when the exit is seen; it is drained so
    // that screen and Output() are complete.
    while (Pump(std::chrono::milliseconds(0))) {
    }
    return status_;
}

bool PtyTerminal::Stopped() const {
    // The state follows the command's name in parentheses: "pid (name) T ...".
    const std::string stat = ReadFile("/proc/" + std::to_string(child_) + "/stat");
    // The name may itself contain parentheses, so the last one is searched for. A process that is
    // gone gives an empty text and thus false.
    const auto nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && stat.compare(nameEnd, 3, ") T") == 0;
}

VTermScreenCell PtyTerminal::CellAt(int column, int row) const {
    VTermScreenCell cell{};
    // libvterm counts rows and columns from 0 and takes the row first.
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
}

char32_t PtyTerminal::CharAt(int column, int row) const {
    const VTermScreenCell cell = CellAt(column, row);
    // Only the first code point of a cell is returned; combining marks after it are left out.
    return cell.chars[0] == 0 ? U' ' : cell.chars[0];
}

std::string PtyTerminal::TextAt(int column, int row, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) platform::AppendUtf8(text, CharAt(column + i, row));
    return text;
}

std::string PtyTerminal::RowText(int row) const {
    int rows = 0;
    int columns = 0;
    // Asked of libvterm and not of options_, which keeps the starting size after a Resize.
    vterm_get_size(vterm_, &rows, &columns);
    return TextAt(1, row, columns);
}

// Searches row by row, so a text that wraps onto the next row is not found.
bool PtyTerminal::ScreenContains(std::string_view utf8) const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(vterm_, &rows, &columns);
    for (int row = 1; row <= rows; ++row)
        if (RowText(row).find(utf8) != std::string::npos) return true;
    return false;
}

int PtyTerminal::ForegroundAt(int column, int row) const {
    const VTermScreenCell cell = CellAt(column, row);
    return PaletteIndex(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
}

int PtyTerminal::BackgroundAt(int column, int row) const {
    const VTermScreenCell cell = CellAt(column, row);
    return PaletteIndex(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
}

bool PtyTerminal::BoldAt(int column, int row) const {
    return CellAt(column, row).attrs.bold != 0;
}

bool PtyTerminal::ReverseAt(int column, int row) const {
    return CellAt(column, row).attrs.reverse != 0;
}

std::pair<int, int> PtyTerminal::CursorPosition() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return {position.col + 1, position.row + 1};
}

std::string PtyTerminal::Dump() const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(vterm_, &rows, &columns);
    std::ostringstream dump;
    // Opens with a line break so that the rows line up when appended to a failure message.
    dump << "\n";
    for (int row = 1; row <= rows; ++row)
        dump << (row < 10 ? " " : "") << row << " |" << RowText(row) << "|\n";
    return dump.str();
}

termios PtyTerminal::Settings() const {
    termios settings{};
    // On Linux the master side reports the settings the program made on its own side.
    tcgetattr(master_, &settings);
    return settings;
}

// The bytes depend on modes such as application cursor keys, so the output that switches them must
// have been taken in before.
void PtyTerminal::PressKey(VTermKey key, VTermModifier modifiers) {
    vterm_keyboard_key(vterm_, key, modifiers);
}

void PtyTerminal::PressFunctionKey(int number, VTermModifier modifiers) {
    PressKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(number)), modifiers);
}

void PtyTerminal::Type(std::string_view utf8, VTermModifier modifiers) {
    for (const char32_t character : DecodeUtf8(utf8))
        vterm_keyboard_unichar(vterm_, character, modifiers);
}

void PtyTerminal::MoveMouse(int column, int row) {
    vterm_mouse_move(vterm_, row - 1, column - 1, VTERM_MOD_NONE);
}

void PtyTerminal::ClickMouse(int column, int row, int button) {
    // The button calls carry no position; libvterm reports the click where the pointer was last
    // moved.
    MoveMouse(column, row);
    vterm_mouse_button(vterm_, button, true, VTERM_MOD_NONE);
    vterm_mouse_button(vterm_, button, false, VTERM_MOD_NONE);
}

// Goes past libvterm's encoding, for sequences its keyboard and mouse functions would not produce.
void PtyTerminal::SendBytes(std::string_view bytes) {
    OnOutput(bytes.data(), bytes.size(), this);
}

// Both sides need the same size, or the program would paint for another grid than the emulator
// shows. The repaint is visible only after the next wait.
void PtyTerminal::Resize(int columns, int rows) {
    vterm_set_size(vterm_, rows, columns);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::Signal(int signal) {
    kill(child_, signal);
}

// The -1 keeps the destructor from closing a descriptor number that has been reused since, and the
// flag keeps Pump from polling it.
void PtyTerminal::Hangup() {
    close(master_);
    master_ = -1;
    programSideClosed_ = true;
}

std::string PtyTerminal::ReadFile(const std::string& name) const {
    std::ifstream file(directory_ / name, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace gandelor::test
