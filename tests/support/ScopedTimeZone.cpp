/*
 * Calls tzset once TZ is set and again after it is restored.
 */
#include "ScopedTimeZone.h"

#include <ctime>

namespace gandelor::test {

ScopedTimeZone::ScopedTimeZone(const std::string& zone) : variable_("TZ", zone) {
    ::tzset();
}

ScopedTimeZone::ReadAgain::~ReadAgain() {
    ::tzset();
}

}  // namespace gandelor::test
