/*
 * Turns signals into flags that the program reads outside the handler. NoteSignal sets a flag and
 * writes a byte to a pipe, so a poll() on the read end wakes; Drain empties the pipe and the Take
 * methods read and clear their flags. Handlers can reach only globals, so the state they share
 * lives there and allows one watch at a time. Callers drain before they test the flags: a signal
 * arriving in between then leaves a new byte and is not slept through.
 */
#include "platform/terminal/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace gandelor::platform {

namespace {
volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t continued = 0;
int wakeWrite = -1;
// Doubles as the mark that a watch exists: null means none.
void (*restore)() noexcept = nullptr;

enum class Course { Note, Ignore, RestoreAndDie };

struct Handling {
    int Signal;
    Course How;
};

// The real-time signals end the program too; being no constants, they are added by number.
constexpr std::array<Handling, 24> Fixed = {{
    {SIGTERM, Course::Note},         {SIGHUP, Course::Note},
    {SIGINT, Course::Note},          {SIGQUIT, Course::Note},
    {SIGUSR1, Course::Note},         {SIGUSR2, Course::Note},
    {SIGALRM, Course::Note},         {SIGVTALRM, Course::Note},
    {SIGPROF, Course::Note},         {SIGPWR, Course::Note},
    {SIGXCPU, Course::Note},         {SIGIO, Course::Note},
    {SIGSTKFLT, Course::Note},       {SIGTSTP, Course::Note},
    {SIGCONT, Course::Note},         {SIGWINCH, Course::Note},
    {SIGPIPE, Course::Ignore},       {SIGSEGV, Course::RestoreAndDie},
    {SIGBUS, Course::RestoreAndDie}, {SIGFPE, Course::RestoreAndDie},
    {SIGILL, Course::RestoreAndDie}, {SIGABRT, Course::RestoreAndDie},
    {SIGSYS, Course::RestoreAndDie}, {SIGTRAP, Course::RestoreAndDie},
}};

// Runs inside a handler, so errno is put back for the interrupted code. A full pipe makes the
// write fail, which does no harm: the pipe is readable already.
void Wake() {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(wakeWrite, &byte, 1);
    errno = saved;
}

void NoteSignal(int signal) {
    switch (signal) {
        case SIGWINCH:
            resized = 1;
            break;
        case SIGTSTP:
            stopRequested = 1;
            break;
        case SIGCONT:
            continued = 1;
            break;
        default:
            endRequested = 1;
    }
    Wake();
}

void RestoreAndDie(int signal) {
    restore();
    // The handler was installed to run once: on return the signal, blocked meanwhile, takes its
    // default course.
    raise(signal);
}

// Cleared before the caller acts, so a signal arriving during that work counts for the next call;
// several before one call count as one.
bool Take(volatile std::sig_atomic_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
}
}  // namespace

SignalWatch::SignalWatch(void (*restoreTerminal)() noexcept) {
    if (restore != nullptr) throw std::logic_error("the terminal's signals are watched already");
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    // The pipe and the restore function must be in place before the first sigaction below, as a
    // handler may run right after it.
    wakeRead_ = pipeEnds[0];
    wakeWrite = pipeEnds[1];
    restore = restoreTerminal;
    endRequested = 0;
    resized = 0;
    stopRequested = 0;
    continued = 0;
    sigemptyset(&changed_);
    const auto handle = [this](int signal, Course how) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (how == Course::Ignore) action.sa_handler = SIG_IGN;
        if (how == Course::Note) {
            action.sa_handler = NoteSignal;
            action.sa_flags = SA_RESTART;
        }
        if (how == Course::RestoreAndDie) {
            action.sa_handler = RestoreAndDie;
            action.sa_flags = SA_RESETHAND;
        }
        // Only signals whose handling really changed enter the set, so the destructor never puts
        // back an entry that was not filled.
        if (sigaction(signal, &action, &previous_[static_cast<std::size_t>(signal)]) == 0)
            sigaddset(&changed_, signal);
    };
    for (const auto& [signal, how] : Fixed) handle(signal, how);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) handle(signal, Course::Note);
}

// Handlers go back first; until then one could still write to the pipe or call restore.
SignalWatch::~SignalWatch() {
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&changed_, signal) == 1)
            sigaction(signal, &previous_[static_cast<std::size_t>(signal)], nullptr);
    close(wakeRead_);
    close(wakeWrite);
    wakeWrite = -1;
    restore = nullptr;
}

void SignalWatch::Drain() {
    char bytes[64];
    // Ends when the empty non-blocking pipe makes read return -1; a blocking one would hang here.
    while (read(wakeRead_, bytes, sizeof bytes) > 0) {
    }
}

// Not cleared by reading, so an end request stays up for every later check.
bool SignalWatch::EndRequested() const {
    return endRequested != 0;
}

bool SignalWatch::TakeResized() {
    return Take(resized);
}

bool SignalWatch::TakeStop() {
    return Take(stopRequested);
}

bool SignalWatch::TakeContinued() {
    return Take(continued);
}

}  // namespace gandelor::platform
