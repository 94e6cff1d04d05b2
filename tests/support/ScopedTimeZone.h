#pragma once
// The time zone (TZ) set for the life of a test, and put back as it was afterwards; the C library
// reads it anew both times.

#include <string>

#include "ScopedEnvironment.h"

namespace gandelor::test {

class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const std::string& zone);
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    // Destroyed after the variable is put back, so that the C library reads the zone it was.
    struct ReadAgain {
        ~ReadAgain();
    } readAgain_;
    ScopedEnvironment variable_;
};

}  // namespace gandelor::test
