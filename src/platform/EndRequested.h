#pragma once
// The program was asked to end from outside: a signal whose default would end it (SIGTERM,
// SIGHUP, SIGINT sent with kill, ...) or a terminal that went away.
//
// The terminal back end notes the request when the signal arrives and throws EndRequested from
// its next waiting call (KeyPressed, ReadKey, Delay, Print; a pause or a print already running is
// cut short), so that no screen is left half done. main catches it, saves what is to be saved and
// returns; the back end's destructor gives the terminal back. Every later waiting call throws
// again.

#include <stdexcept>

namespace gandelor::platform {

struct EndRequested : std::runtime_error {
    EndRequested() : std::runtime_error("the program was asked to end") {}
};

}  // namespace gandelor::platform
