/*
 * Looks up capabilities in one terminal type's terminfo entry and turns them into bytes to send.
 * ncurses works on one current entry, cur_term, so the constructor puts the previous one back
 * after loading its own, while each lookup first calls Select and leaves its entry current.
 * Expanded strings pass through Output, whose collecting pointer is shared by all instances, so
 * two expansions must not run at once.
 */
#include "platform/terminal/Terminfo.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <stdexcept>

namespace gandelor::platform {

namespace {
// tputs hands each byte to a plain function; it collects into the string of the current call.
std::string* collecting = nullptr;
int Collect(int byte) {
    collecting->push_back(static_cast<char>(byte));
    return byte;
}

std::string Output(const char* expanded) {
    std::string bytes;
    if (expanded == nullptr) return bytes;
    collecting = &bytes;
    tputs(expanded, 1, Collect);
    collecting = nullptr;
    return bytes;
}

// tigetstr returns null for an absent capability and (char*)-1 for a name that is no string
// capability; both become null here.
const char* Present(char* capability) {
    return capability == nullptr || capability == reinterpret_cast<char*>(-1) ? nullptr
                                                                              : capability;
}
}  // namespace

Terminfo::Terminfo(const std::string& terminalType) : type_(terminalType) {
    TERMINAL* previous = cur_term;
    int status = 0;
    // With a status pointer given, setupterm reports a failure instead of ending the program;
    // status 1 means the entry was found.
    if (setupterm(type_.c_str(), -1, &status) != OK || status != 1) {
        set_curterm(previous);
        throw std::runtime_error("Unbekannter Terminaltyp \"" + type_ + "\" (terminfo).");
    }
    entry_ = cur_term;
    set_curterm(previous);
}

Terminfo::~Terminfo() {
    TERMINAL* previous = cur_term;
    del_curterm(entry_);
    // The previous entry becomes current again unless it is the one just freed.
    if (previous != entry_) set_curterm(previous);
}

void Terminfo::Select() const {
    set_curterm(entry_);
}

std::optional<std::string> Terminfo::String(const char* capability) const {
    Select();
    const char* value = Present(tigetstr(capability));
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

int Terminfo::Number(const char* capability) const {
    Select();
    const int value = tigetnum(capability);
    // tigetnum answers -2 for a name that is not numeric and -1 for an absent one; callers see -1
    // for both.
    return value < 0 ? -1 : value;
}

bool Terminfo::Flag(const char* capability) const {
    Select();
    return tigetflag(capability) > 0;
}

std::string Terminfo::Expand(const char* capability) const {
    Select();
    return Output(Present(tigetstr(capability)));
}

std::string Terminfo::Expand(const char* capability, int p1) const {
    Select();
    const char* value = Present(tigetstr(capability));
    return value == nullptr ? std::string() : Output(tiparm(value, p1));
}

std::string Terminfo::Expand(const char* capability, int p1, int p2) const {
    Select();
    const char* value = Present(tigetstr(capability));
    return value == nullptr ? std::string() : Output(tiparm(value, p1, p2));
}

}  // namespace gandelor::platform
