#pragma once
// An environment variable set for the life of a test, and put back as it was afterwards.

#include <optional>
#include <string>

namespace gandelor::test {

class ScopedEnvironment {
  public:
    ScopedEnvironment(std::string name, const std::string& value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace gandelor::test
