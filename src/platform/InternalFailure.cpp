/*
 * Sorts exceptions by their dynamic type and turns them into one German line for the user. A
 * derived type counts as its base, so std::out_of_range is a program fault.
 */
#include "platform/InternalFailure.h"

#include <new>
#include <stdexcept>

#include "platform/Cp437.h"

namespace gandelor::platform {

bool IsProgramFault(const std::exception& failure) {
    return dynamic_cast<const std::logic_error*>(&failure) != nullptr ||
           dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
}

std::string InternalFailureMessage(std::string_view program, const std::exception& failure) {
    std::string message(program);
    // Lack of memory has a fixed text without what(); any type not recognised here still gets a
    // line, as an unexpected error.
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        message += ": Nicht genug Arbeitsspeicher.";
        return message;
    }
    message += dynamic_cast<const std::logic_error*>(&failure) != nullptr
                   ? ": Programmfehler: "
                   : ": Unerwarteter Fehler: ";
    message += Cp437ToUtf8(failure.what());
    return message;
}

}  // namespace gandelor::platform
